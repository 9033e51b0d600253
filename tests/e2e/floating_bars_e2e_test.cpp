// The real program under the openbox window manager, on an X server of the test's own: the Select
// Material and Select CrossSection bars, floated by a double click on their titles in the top row,
// go where a drag of their titles takes them, in every run of the program. Their floating windows
// have a fixed size; the window manager leaves such a window where it asked to be without a word,
// and the program must still know where the window stands when the user drags it. A floating bar
// the window manager closes is hidden as far as every entry that shows it is concerned too (Tools >
// Toolbars, Edit > Grouping > Group, Tools > Property List).
#include "DesktopOfItsOwn.h"
#include "ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// Where the bars' titles are in the top row, from the main frame's top left corner inside the
// window manager's frame. Select Material stands right of Select CrossSection: it floats first, so
// that the other stays in its place.
struct DockedBar
{
    const char* title;
    int titleX;
    int titleY;
};
constexpr DockedBar selectBars[] = {
    {"Select Material", 630, 28},
    {"Select CrossSection", 480, 28},
};
// A drag of a floating bar's title: from a point of its title, so far.
constexpr int titleLeft = 30;
constexpr int titleTop = 8;
constexpr int dragRight = 160;
constexpr int dragDown = 240;
// Each run of the program is a test of its own, so that the runs can be dealt out to shards.
constexpr int programRuns = 10;
// Where the gripper of the Main Options toolbar, docked at the left below the standard toolbar,
// is, from the main frame's top left corner inside the window manager's frame; and a point of the
// title of its narrow floating window, left of the button that docks it again.
constexpr int mainOptionsGripperX = 12;
constexpr int mainOptionsGripperY = 76;
constexpr int narrowTitleLeft = 8;

// The desktop, started once for all tests of the program.
class UnderAWindowManager : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (desktop != nullptr ||
            std::system("command -v openbox >/dev/null && command -v Xvfb >/dev/null && command -v xprop >/dev/null") !=
                0)
            return;
        desktop = std::make_unique<DesktopOfItsOwn>(vorn_test::testSourceFolder() / "box_captions", "rc.xml");
        // The program and the X tools find the desktop through DISPLAY; the test's own connection
        // is made at its first look, after this.
        if (!desktop->display().empty())
            ::setenv("DISPLAY", desktop->display().c_str(), 1);
    }

    void SetUp() override
    {
        if (desktop == nullptr)
            GTEST_SKIP() << "openbox, Xvfb or xprop is not installed (scripts/install-deps.sh installs them)";
        ASSERT_FALSE(desktop->display().empty()) << "no X server with openbox could be started:\n"
                                                 << desktop->failure();
    }

    // Ends with the test program, after the test's own connection to its X server has closed.
    static inline std::unique_ptr<DesktopOfItsOwn> desktop;
};

class FloatingBarsUnderAWindowManager : public UnderAWindowManager, public ::testing::WithParamInterface<int>
{
};

TEST_P(FloatingBarsUnderAWindowManager, AFloatedSelectBarMovesByItsTitle)
{
    const int runNumber = GetParam();
    ProgramRun run("floating_select_bars_" + std::to_string(runNumber));
    run.start();
    const std::string frame = run.frameAfterBetaNotice();
    const WindowPlacement framePlace = placementOf(frame);
    for (const DockedBar& bar : selectBars)
    {
        SCOPED_TRACE(bar.title);
        // A double click on its title floats the bar in place.
        ProgramRun::moveMouseTo(framePlace.x + bar.titleX, framePlace.y + bar.titleY);
        ProgramRun::sendInput("click --repeat 2 --delay 100 1");
        const std::string floating = run.waitForWindow(std::string("^") + bar.title + "$", longestWait);
        ASSERT_FALSE(floating.empty()) << "the double click on the title did not float the bar";
        const WindowPlacement before = placementOf(floating);

        ProgramRun::dragMouse(before.x + titleLeft, before.y + titleTop, before.x + titleLeft + dragRight,
                              before.y + titleTop + dragDown);
        const bool arrived = waitUntil("the bar to stand where the drag took it", [&] {
            const WindowPlacement now = placementOf(floating);
            return now.x == before.x + dragRight && now.y == before.y + dragDown;
        }, 10s);
        const WindowPlacement after = placementOf(floating);
        EXPECT_TRUE(arrived) << "the bar stands at " << after.x << ", " << after.y << " after a drag from "
                             << before.x << ", " << before.y << " by " << dragRight << ", " << dragDown;
        EXPECT_EQ(after.width, before.width) << "the bar keeps its size";
        EXPECT_EQ(after.height, before.height) << "the bar keeps its size";
    }
    if (runNumber == 1)
        ProgramRun::screenshot(run.folder() / "moved_select_bars.png");
}

INSTANTIATE_TEST_SUITE_P(ProgramRuns, FloatingBarsUnderAWindowManager, ::testing::Range(1, programRuns + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "run" + std::to_string(info.param);
                         });

// The picture of the submenu that `keys` open (Tools > Toolbars with "alt+t t"), with the pointer
// away from it; the menus are closed again after.
Picture submenuPicture(ProgramRun& run, const std::string& frame, const std::string& keys)
{
    const auto [screenWidth, screenHeight] = xserver::screenSize();
    ProgramRun::moveMouseTo(screenWidth - 1, screenHeight - 1);
    const std::vector<xserver::TopLevel> menus = run.windowsShownBy(frame, keys);
    ProgramRun::waitUntilStill();
    // The submenu opens right of the menu that holds it.
    std::string submenu;
    int submenuX = -1;
    for (const xserver::TopLevel& menu : menus)
    {
        const std::string window = std::to_string(menu.id);
        if (const int x = placementOf(window).x; x > submenuX)
        {
            submenu = window;
            submenuX = x;
        }
    }
    Picture shown = submenu.empty() ? Picture{} : ProgramRun::pictureOf(submenu);
    run.sendKeys(frame, "Escape Escape");
    require(waitUntil("the menu to close", [&] { return submenu.empty() || !xserver::isMapped(std::stoul(submenu)); }));
    return shown;
}

// Closes a floating bar as a user has the window manager close it: a click on its title makes it
// the active window, and Alt+F4 closes it.
void closeByTheWindowManager(ProgramRun& run, const std::string& floating, const std::string& title)
{
    const WindowPlacement barPlace = placementOf(floating);
    ProgramRun::clickAt(barPlace.x + narrowTitleLeft, barPlace.y + titleTop);
    require(waitUntil("the floating bar to hold the keyboard",
                      [&] { return xserver::holdsKeyboard(std::stoul(floating)); }));
    ProgramRun::sendInput("key alt+F4");
    require(run.waitUntilGone("^" + title + "$"));
}

TEST_F(UnderAWindowManager, AFloatingToolbarTheWindowManagerClosedIsUncheckedAndOnePressShowsIt)
{
    ProgramRun run("closed_floating_toolbar");
    const std::string frame = run.startWithFirstDocument();
    // Tools > Toolbars > Main Options hides the bar and shows it again, and the menu says which.
    const Picture checked = submenuPicture(run, frame, "alt+t t");
    run.sendKeys(frame, "alt+t t o");
    const Picture unchecked = submenuPicture(run, frame, "alt+t t");
    ASSERT_FALSE(checked.empty());
    ASSERT_NE(checked, unchecked) << "the menu shows whether Main Options is shown";
    run.sendKeys(frame, "alt+t t o");
    ASSERT_EQ(submenuPicture(run, frame, "alt+t t"), checked);

    // A double click on its gripper floats it.
    const WindowPlacement framePlace = placementOf(frame);
    ProgramRun::moveMouseTo(framePlace.x + mainOptionsGripperX, framePlace.y + mainOptionsGripperY);
    ProgramRun::sendInput("click --repeat 2 --delay 100 1");
    const std::string floating = run.waitForWindow("^Main Options$", longestWait);
    ASSERT_FALSE(floating.empty()) << "the double click on the gripper did not float the bar";

    closeByTheWindowManager(run, floating, "Main Options");
    EXPECT_EQ(submenuPicture(run, frame, "alt+t t"), unchecked) << "the entry is unchecked once the bar is gone";
    run.sendKeys(frame, "alt+t t o");
    EXPECT_FALSE(run.waitForWindow("^Main Options$", longestWait).empty()) << "one press shows the bar again";
    EXPECT_EQ(submenuPicture(run, frame, "alt+t t"), checked);
}

// An entry that shows a bar floating and works on a selection, and the entry that shows the bar
// again after the window manager closed it (the same one, or another one of its menu).
struct SelectionBarEntry
{
    const char* name; // of the test and its run folder
    const char* menuKeys; // open the menu that holds the entries
    const char* showKey; // the entry that shows the bar, checked while it shows
    const char* showAgainKey;
    const char* barTitle;
};
constexpr SelectionBarEntry selectionBarEntries[] = {
    // Edit > Grouping > Group shows the Create Group bar; one press of it shows the bar again.
    {"create_group", "alt+e g", "g", "g", "Create Group"},
    // Tools > Property List > Show shows the list; Add Selected shows it again.
    {"property_list", "alt+t p", "s", "a", "Property List"},
};

class ASelectionBarUnderAWindowManager : public UnderAWindowManager,
                                         public ::testing::WithParamInterface<SelectionBarEntry>
{
};

TEST_P(ASelectionBarUnderAWindowManager, TheWindowManagerClosedItsEntryIsUncheckedAndOnePressShowsIt)
{
    const SelectionBarEntry& entry = GetParam();
    ProgramRun::Options options;
    options.extraLibrary = vorn_test::builtFile(FRAME_MODEL_LIBRARY_BUILT).string();
    ProgramRun run(std::string("closed_") + entry.name, options);
    run.makePerspectiveTheDefaultView();
    const std::string frame = run.startWithFirstDocument();
    // A band over the view selects most of the document's small frame.
    const WindowPlacement framePlace = placementOf(frame);
    ProgramRun::dragMouse(framePlace.x + 330, framePlace.y + 140, framePlace.x + 980, framePlace.y + 940);
    const Picture unchecked = submenuPicture(run, frame, entry.menuKeys);
    run.sendKeys(frame, std::string(entry.menuKeys) + " " + entry.showKey);
    const std::string title = std::string("^") + entry.barTitle + "$";
    const std::string floating = run.waitForWindow(title, longestWait);
    ASSERT_FALSE(floating.empty()) << "the bar shows";
    const Picture checked = submenuPicture(run, frame, entry.menuKeys);
    ASSERT_FALSE(unchecked.empty());
    ASSERT_NE(checked, unchecked) << "the entry is checked while its bar shows";

    closeByTheWindowManager(run, floating, entry.barTitle);
    EXPECT_EQ(submenuPicture(run, frame, entry.menuKeys), unchecked) << "the entry is unchecked once the bar is gone";
    run.sendKeys(frame, std::string(entry.menuKeys) + " " + entry.showAgainKey);
    EXPECT_FALSE(run.waitForWindow(title, longestWait).empty()) << "one press shows the bar again";
    EXPECT_EQ(submenuPicture(run, frame, entry.menuKeys), checked);
}

INSTANTIATE_TEST_SUITE_P(Entries, ASelectionBarUnderAWindowManager, ::testing::ValuesIn(selectionBarEntries),
                         [](const ::testing::TestParamInfo<SelectionBarEntry>& info) { return info.param.name; });

} // namespace
