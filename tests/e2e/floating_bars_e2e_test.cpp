// The real program under the openbox window manager, on an X server of the test's own: the Select
// Material and Select CrossSection bars, floated by a double click on their titles in the top row,
// go where a drag of their titles takes them, in every run of the program. Their floating windows
// have a fixed size; the window manager leaves such a window where it asked to be without a word,
// and the program must still know where the window stands when the user drags it.
#include "DesktopOfItsOwn.h"
#include "ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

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

class FloatingBarsUnderAWindowManager : public ::testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite()
    {
        if (std::system("command -v openbox >/dev/null && command -v Xvfb >/dev/null && command -v xprop >/dev/null") !=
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

} // namespace
