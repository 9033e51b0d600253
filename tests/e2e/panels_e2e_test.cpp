// The panels in the real program show the active document and nothing else: after File > Close of
// the last document the OpenGL view's page shows its fields empty and takes no typing, and the
// next document fills them with its own view's values; the calculation setup bar, hidden on the
// Velocity page of the closed document, comes back on the new document's own calculator's page.
#include "ProgramRun.h"

#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{

using namespace std::chrono_literals;

// The View tab of the main console and the Grid Setup's X spacing field on the OpenGL view's page,
// in a frame that fills the screen without a window manager.
constexpr int viewTabX = 1250;
constexpr int viewTabY = 112;
constexpr int gridXLeft = 1146;
constexpr int gridXTop = 367;
constexpr int gridXRight = 1230;
constexpr int gridXBottom = 381;
// Inside the update button of the Auto Basic page, in the setup bar floating at (300, 300).
constexpr int setupUpdateButtonX = 345;
constexpr int setupUpdateButtonY = 517;

// Pixels of text (dark) inside the field, once it is drawn.
int textPixelsInGridX(const ProgramRun& run, const std::string& name)
{
    ProgramRun::moveMouseTo(600, 900);
    ProgramRun::waitUntilStill(gridXLeft, gridXTop, gridXRight - gridXLeft, gridXBottom - gridXTop);
    const std::filesystem::path shot = run.folder() / (name + ".png");
    if (!ProgramRun::screenshot(shot))
        return -1;
    const platform::Surface screen = platform::Surface::loadImage(shot.string());
    int count = 0;
    for (int32_t y = gridXTop; y < gridXBottom; ++y)
        for (int32_t x = gridXLeft; x < gridXRight; ++x)
        {
            const uint32_t pixel = screen.pixel(x, y);
            count += ((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF)) < 3 * 0x60 ? 1 : 0;
        }
    return count;
}

} // namespace

TEST(PanelsEndToEnd, AfterTheLastCloseThePagesShowEmptyAndTheNextDocumentShowsItsOwn)
{
    ProgramRun run("panels_after_close");
    const std::string window = run.startWithFirstDocument();
    ASSERT_FALSE(window.empty()) << "no main frame";
    ProgramRun::clickAt(viewTabX, viewTabY);

    // The setup bar shows the Velocity page, and is hidden again.
    run.sendKeys(window, "alt+a m v");
    run.sendKeys(window, "alt+a s");
    ASSERT_FALSE(run.waitForWindow("^Setup Velocity Iterator$", longestWait).empty());
    run.sendKeys(window, "alt+a s");
    ASSERT_TRUE(run.waitUntilGone("^Setup")) << "the bar is hidden";
    EXPECT_GT(textPixelsInGridX(run, "page_open"), 0) << "the field shows the view's spacing";

    // The last document closes: the field shows nothing and takes no typing.
    run.sendKeys(window, "alt+f c");
    EXPECT_EQ(run.waitForTitle(window, "^Quorl2 beta$", longestWait), "Quorl2 beta");
    EXPECT_EQ(textPixelsInGridX(run, "page_after_close"), 0) << "no value of the closed view";
    ProgramRun::clickAt((gridXLeft + gridXRight) / 2, (gridXTop + gridXBottom) / 2);
    ProgramRun::sendInput("type --delay 60 777");
    EXPECT_EQ(textPixelsInGridX(run, "page_typed_after_close"), 0) << "typing goes nowhere";
    EXPECT_TRUE(run.isRunning());

    // A new document: its view's values, and its own calculator's page in the setup bar.
    run.sendKeys(window, "alt+f n");
    EXPECT_NE(run.waitForTitle(window, "Quorl22", longestWait).find("Quorl22"), std::string::npos);
    EXPECT_GT(textPixelsInGridX(run, "page_after_new"), 0) << "the new view's spacing shows";
    run.sendKeys(window, "alt+a s");
    EXPECT_FALSE(run.waitForWindow("^Setup Auto Basic Iterator$", longestWait).empty());
    EXPECT_TRUE(run.waitForWindow("^Setup Velocity Iterator$", 0ms).empty());
    const std::filesystem::path shot = run.folder() / "setup_after_new.png";
    ProgramRun::waitUntilStill();
    ASSERT_TRUE(ProgramRun::screenshot(shot));
    // The Auto Basic page's wide update button lies where the Velocity page is bare.
    const platform::Surface screen = platform::Surface::loadImage(shot.string());
    EXPECT_GT(screen.pixel(setupUpdateButtonX, setupUpdateButtonY) & 0xFF, 0xE0u) << "the Auto Basic page shows";
}
