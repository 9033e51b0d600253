// Several documents and windows in the real program. Only the user changes the active document:
// what he does on the main console (a page with the keyboard focus that gives way to another, a
// field left with Tab, a tool chosen) leaves the document he chose active, and a cross-section
// that the CrossSections page makes lands in it, not in another document. The keys close and
// change windows; the perspective view keeps its picture while the user goes from window to
// window.
#include "ProgramRun.h"

#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// Where the main console's page buttons, fields and the tool bar's Select tool are on the
// program's screen (1280 x 1024, the main frame maximised).
constexpr int consoleButtonsY = 112;
constexpr int viewPageX = 1250;
constexpr int crossSectionsPageX = 1209;
constexpr int advancedViewSetupHeader[2] = {1170, 302}; // on the OpenGL view's page
constexpr int pointOfViewXField[2] = {1188, 328}; // on the perspective view's page
constexpr int newCrossSectionButton[2] = {1100, 143};
constexpr int selectTool[2] = {10, 398};

// The number of cross-sections of the active document, read from what it exports.
int crossSectionsOfTheActiveDocument(ProgramRun& run, const std::string& window, const std::string& file)
{
    const std::vector<std::string> lines = linesOf(run.exportModel(window, file));
    const size_t count = lineAfter(lines, "CROSS-SECTIONS");
    return count < lines.size() ? std::stoi(lines[count]) : -1;
}

// Starts the program and makes documents with New until there are `documents`; the main frame's
// X id, empty when the last document did not come.
std::string startWithDocuments(ProgramRun& run, int documents)
{
    const std::string window = run.startWithFirstDocument();
    if (window.empty())
        return window;
    for (int made = 1; made < documents; ++made)
        run.sendKeys(window, "ctrl+n");
    const std::string last = "Quorl2" + std::to_string(documents);
    return run.waitForTitle(window, last, longestWait) == "Quorl2 beta - " + last + " - [" + last + "]" ? window
                                                                                                        : std::string();
}

// After what the user did, the document `chosen` is still the active one: New on the
// CrossSections page makes a cross-section in it (two: its default one and the new one) and not
// in the document of the first window, which still has only its default one.
void expectTheChosenDocumentStillActive(ProgramRun& run, const std::string& window, const std::string& chosen)
{
    ProgramRun::catchUp();
    const std::string title = "Quorl2 beta - " + chosen + " - [" + chosen + "]";
    EXPECT_EQ(ProgramRun::titleOf(window), title) << "the user chose " << chosen;
    ProgramRun::clickAt(crossSectionsPageX, consoleButtonsY);
    ProgramRun::clickAt(newCrossSectionButton[0], newCrossSectionButton[1]);
    EXPECT_EQ(ProgramRun::titleOf(window), title);
    EXPECT_EQ(crossSectionsOfTheActiveDocument(run, window, "chosen.sfa"), 2) << "the new one is in " << chosen;
    run.sendKeys(window, "Escape alt+w 1");
    EXPECT_EQ(crossSectionsOfTheActiveDocument(run, window, "other.sfa"), 1) << "the other document has no new one";
}

TEST(DocumentWindowsEndToEnd, AConsolePageThatGivesWayLeavesTheChosenDocumentActive)
{
    ProgramRun run("page_gives_way");
    const std::string window = startWithDocuments(run, 2);
    ASSERT_FALSE(window.empty()) << "no second document";

    // The View page, a click on a pagette's header (it takes the keyboard focus), then the
    // CrossSections page: the View page hides with the focus in it.
    ProgramRun::clickAt(viewPageX, consoleButtonsY);
    ProgramRun::clickAt(advancedViewSetupHeader[0], advancedViewSetupHeader[1]);
    ProgramRun::clickAt(crossSectionsPageX, consoleButtonsY);
    expectTheChosenDocumentStillActive(run, window, "Quorl22");
}

TEST(DocumentWindowsEndToEnd, AFieldLeftWithTabAndAToolChosenLeaveTheChosenDocumentActive)
{
    ProgramRun run("field_and_tool");
    run.makePerspectiveTheDefaultView();
    const std::string window = startWithDocuments(run, 3);
    ASSERT_FALSE(window.empty()) << "no third document";

    // The View page: a value typed into pov X and Tab; then the Select tool.
    ProgramRun::clickAt(viewPageX, consoleButtonsY);
    ProgramRun::clickAt(pointOfViewXField[0], pointOfViewXField[1]);
    ProgramRun::sendInput("key --clearmodifiers ctrl+a");
    ProgramRun::sendInput("type 400");
    ProgramRun::sendInput("key Tab");
    ProgramRun::clickAt(selectTool[0], selectTool[1]);
    expectTheChosenDocumentStillActive(run, window, "Quorl23");
}

TEST(DocumentWindowsEndToEnd, CtrlF4ClosesTheActiveWindowAndAsksOnlyForTheLastWindowOfAChangedDocument)
{
    ProgramRun run("window_keys");
    const std::string window = run.startWithFirstDocument();
    ASSERT_FALSE(window.empty()) << "no main frame";
    // A changed document (a joint made) in two windows.
    run.sendKeys(window, "alt+c j");
    ProgramRun::clickAt(546, 637);
    run.sendKeys(window, "Escape alt+w n");
    ASSERT_EQ(run.waitForTitle(window, "Quorl21:2", longestWait), "Quorl2 beta - Quorl21 - [Quorl21:2]");

    // Ctrl+F6 goes to the other window, Ctrl+F4 closes it without a question.
    run.sendKeys(window, "ctrl+F6");
    EXPECT_EQ(run.waitForTitle(window, "Quorl21:1", longestWait), "Quorl2 beta - Quorl21 - [Quorl21:1]");
    run.sendKeys(window, "ctrl+F4");
    EXPECT_EQ(run.waitForTitle(window, "\\[Quorl21\\]", longestWait), "Quorl2 beta - Quorl21 - [Quorl21]")
        << "one window left, titled by its document alone";
    ProgramRun::catchUp();
    EXPECT_TRUE(run.waitForWindow("^Quorl2$", 0s).empty()) << "no question for a window that is not the last";

    // Ctrl+F4 on the last window of the changed document asks; Cancel keeps it.
    run.sendKeys(window, "ctrl+F4");
    const std::string question = run.waitForWindow("^Quorl2$", longestWait);
    ASSERT_FALSE(question.empty()) << "the last window of a changed document asks";
    run.sendKeys(question, "Escape");
    EXPECT_EQ(run.waitForTitle(window, "Quorl21", 2s), "Quorl2 beta - Quorl21 - [Quorl21]");
}

// The view's part of the screen, where the maximised document window shows its view.
platform::Surface viewArea(const std::filesystem::path& shot)
{
    const platform::Surface screen = platform::Surface::loadImage(shot.string());
    platform::Surface area(1000, 900, 0);
    for (int32_t y = 0; y < area.height(); ++y)
        for (int32_t x = 0; x < area.width(); ++x)
            area.setPixel(x, y, screen.pixel(40 + x, 90 + y));
    return area;
}

int differingPixels(const platform::Surface& a, const platform::Surface& b)
{
    int count = 0;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST(DocumentWindowsEndToEnd, ThePerspectiveViewKeepsItsPictureWhileTheUserGoesFromWindowToWindow)
{
    ProgramRun run("perspective_switches");
    run.makePerspectiveTheDefaultView();
    const std::string window = run.startWithFirstDocument();
    ASSERT_FALSE(window.empty()) << "no main frame";
    ProgramRun::moveMouseTo(1270, 1010);
    ProgramRun::waitUntilStill(40, 90, 1000, 900);
    ASSERT_TRUE(ProgramRun::screenshot(run.folder() / "before_switching.png"));
    const platform::Surface before = viewArea(run.folder() / "before_switching.png");

    run.sendKeys(window, "alt+w n");
    ASSERT_EQ(run.waitForTitle(window, "Quorl21:2", longestWait), "Quorl2 beta - Quorl21 - [Quorl21:2]");
    for (int round = 0; round < 5; ++round)
    {
        run.sendKeys(window, "alt+w 1");
        ASSERT_EQ(run.waitForTitle(window, "Quorl21:1", longestWait), "Quorl2 beta - Quorl21 - [Quorl21:1]");
        run.sendKeys(window, "alt+w 2");
        ASSERT_EQ(run.waitForTitle(window, "Quorl21:2", longestWait), "Quorl2 beta - Quorl21 - [Quorl21:2]");
    }
    run.sendKeys(window, "alt+w 1");
    ASSERT_EQ(run.waitForTitle(window, "Quorl21:1", longestWait), "Quorl2 beta - Quorl21 - [Quorl21:1]");
    ProgramRun::moveMouseTo(1270, 1010);
    ProgramRun::waitUntilStill(40, 90, 1000, 900);
    ASSERT_TRUE(ProgramRun::screenshot(run.folder() / "after_switching.png"));
    EXPECT_EQ(differingPixels(before, viewArea(run.folder() / "after_switching.png")), 0)
        << "the first window shows the picture it had";
}

} // namespace
