// The Create Group bar in the real program: opened from Edit > Grouping > Group over a selected
// frame, it floats at its whole size with the keyboard in its name field; Enter after the name
// makes the group and hides the bar, the menu item hides a shown bar, and Cancel hides it without
// a group. Docked with its title's button it shows whole in the frame, also after the menu item
// hid and showed it, and takes the name and Enter there.
#include "ProgramRun.h"

#include "platform/Surface.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{

using namespace std::chrono_literals;

// Pixels of the new group's colour (the bar's first colour, 0x80FF80) where the frame is drawn,
// below the bar.
int groupColouredPixels(const std::filesystem::path& shot)
{
    const platform::Surface screen = platform::Surface::loadImage(shot.string());
    int count = 0;
    for (int32_t y = 420; y < std::min(980, screen.height()); ++y)
        for (int32_t x = 330; x < std::min(990, screen.width()); ++x)
            count += (screen.pixel(x, y) & 0xFFFFFFu) == 0x80FF80u ? 1 : 0;
    return count;
}

void clickAt(const WindowPlacement& bar, int x, int y)
{
    ProgramRun::sendInput("mousemove " + std::to_string(bar.x + x) + " " + std::to_string(bar.y + y) + " click 1");
}

// A screenshot once the screen has come to rest; true when written.
bool stillScreenshot(const std::filesystem::path& path)
{
    ProgramRun::waitUntilStill();
    return ProgramRun::screenshot(path);
}

} // namespace

TEST(CreateGroupEndToEnd, TheBarOpensWholeMakesTheGroupOnEnterAndHidesOnOkCancelAndItsMenuItem)
{
    ProgramRun::Options options;
    options.extraLibrary = vorn_test::builtFile(FRAME_MODEL_LIBRARY_BUILT).string();
    ProgramRun run("create_group_bar", options);
    run.makePerspectiveTheDefaultView();
    const std::string window = run.startWithFirstDocument();
    ASSERT_FALSE(window.empty()) << "no main frame";

    // A band over the whole frame selects it.
    ProgramRun::dragMouse(330, 120, 980, 940);
    run.sendKeys(window, "alt+e g g");
    std::string bar = run.waitForWindow("^Create Group$", longestWait);
    ASSERT_FALSE(bar.empty()) << "the bar opens";
    const WindowPlacement opened = placementOf(bar);
    // Its floating size holds the whole template, the OK and Cancel buttons included.
    EXPECT_GE(opened.width, 184);
    EXPECT_GE(opened.height, 77);
    EXPECT_TRUE(stillScreenshot(run.folder() / "create_group_opened.png"));

    // The item acts on the shown bar: it hides it, and opens it again at the same size.
    run.sendKeys(window, "alt+e g g");
    ASSERT_TRUE(run.waitUntilGone("^Create Group$")) << "the item hides the shown bar";
    run.sendKeys(window, "alt+e g g");
    bar = run.waitForWindow("^Create Group$", longestWait);
    ASSERT_FALSE(bar.empty());
    const WindowPlacement reopened = placementOf(bar);
    EXPECT_EQ(reopened.width, opened.width);
    EXPECT_EQ(reopened.height, opened.height);

    // A name typed at once and Enter make the group and hide the bar.
    EXPECT_EQ(groupColouredPixels(run.folder() / "create_group_opened.png"), 0);
    ProgramRun::sendInput("type --delay 60 Frame");
    ProgramRun::sendInput("key Return");
    ASSERT_TRUE(run.waitUntilGone("^Create Group$")) << "OK hides the bar";
    ASSERT_TRUE(stillScreenshot(run.folder() / "create_group_made.png"));
    EXPECT_GT(groupColouredPixels(run.folder() / "create_group_made.png"), 100) << "the frame is the new group";

    // The frame has the keyboard again: its menus open the group and the bar once more.
    ProgramRun::sendInput("key --delay 150 alt+e g o");
    ProgramRun::sendInput("key --delay 150 alt+e g g");
    bar = run.waitForWindow("^Create Group$", longestWait);
    ASSERT_FALSE(bar.empty()) << "the bar opens again";
    clickAt(placementOf(bar), 146, 75);
    ASSERT_TRUE(run.waitUntilGone("^Create Group$")) << "Cancel hides the bar";

    // Docked with the title's button, hidden and shown again through the menu: a name typed at
    // once and Enter make a group there too (the frame, its first group opened, takes the colour).
    ASSERT_TRUE(stillScreenshot(run.folder() / "create_group_opened_group.png"));
    EXPECT_LT(groupColouredPixels(run.folder() / "create_group_opened_group.png"), 100);
    ProgramRun::dragMouse(330, 120, 980, 940);
    ProgramRun::sendInput("key --delay 150 alt+e g g");
    bar = run.waitForWindow("^Create Group$", longestWait);
    ASSERT_FALSE(bar.empty());
    clickAt(placementOf(bar), opened.width - 8, 10);
    ASSERT_TRUE(run.waitUntilGone("^Create Group$")) << "docked in the frame";
    EXPECT_TRUE(stillScreenshot(run.folder() / "create_group_docked.png"));
    // The floating window that had the keyboard went (there is no window manager to hand it on).
    run.sendKeys(window, "alt+e g g");
    run.sendKeys(window, "alt+e g g");
    EXPECT_TRUE(run.waitForWindow("^Create Group$", 0ms).empty()) << "shown again docked";
    EXPECT_TRUE(stillScreenshot(run.folder() / "create_group_docked_again.png"));
    ProgramRun::sendInput("type --delay 60 Docked");
    ProgramRun::sendInput("key Return");
    ASSERT_TRUE(stillScreenshot(run.folder() / "create_group_docked_made.png"));
    EXPECT_GT(groupColouredPixels(run.folder() / "create_group_docked_made.png"), 100) << "the second group";
    EXPECT_TRUE(run.isRunning());
}
