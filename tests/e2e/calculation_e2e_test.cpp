// A calculation in the real program shows its true state on the Calculate button: pressed while it
// runs, not pressed once it stopped, also when it stopped by itself. Velocity with a Time Base far
// too large for the frame stops with the "Calculation stopped" box; after it, one click on
// Calculate starts the next run, which stops the same way.
#include "ProgramRun.h"

#include "platform/Surface.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{

using namespace std::chrono_literals;

// The Calculate button of the Main Options bar, docked at the left of the frame.
constexpr int buttonX = 10;
constexpr int buttonY = 157;

// The pixels of the Calculate button, with the mouse away from it, once it is drawn.
std::vector<uint32_t> calculateButton(const ProgramRun& run, const std::string& name)
{
    ProgramRun::moveMouseTo(600, 900);
    ProgramRun::waitUntilStill(buttonX - 10, buttonY - 11, 21, 22);
    const std::filesystem::path shot = run.folder() / (name + ".png");
    if (!ProgramRun::screenshot(shot))
        return {};
    const platform::Surface screen = platform::Surface::loadImage(shot.string());
    std::vector<uint32_t> pixels;
    for (int32_t y = buttonY - 11; y < buttonY + 11; ++y)
        for (int32_t x = buttonX - 10; x < buttonX + 11; ++x)
            pixels.push_back(screen.pixel(x, y) & 0xFFFFFFu);
    return pixels;
}

// Types the Time Base into the Velocity page of the setup bar.
void typeTimeBase(const WindowPlacement& setup, const char* text)
{
    ProgramRun::sendInput("mousemove " + std::to_string(setup.x + 155) + " " + std::to_string(setup.y + 95) +
                          " click --repeat 3 1");
    ProgramRun::sendInput(std::string("type --delay 60 '") + text + "'");
}

} // namespace

TEST(CalculationEndToEnd, AfterTheStoppedBoxCalculateIsNotPressedAndOneClickStartsTheNextRun)
{
    ProgramRun::Options options;
    options.extraLibrary = vorn_test::builtFile(FRAME_MODEL_LIBRARY_BUILT).string();
    ProgramRun run("calculation_stopped", options);
    const std::string window = run.startWithFirstDocument();
    ASSERT_FALSE(window.empty()) << "no main frame";

    run.sendKeys(window, "alt+a m v");
    run.sendKeys(window, "alt+a s");
    const std::string setup = run.waitForWindow("^Setup Velocity Iterator$", longestWait);
    ASSERT_FALSE(setup.empty()) << "the setup bar shows the Velocity page";
    const WindowPlacement page = placementOf(setup);
    const std::vector<uint32_t> idle = calculateButton(run, "calculate_idle");
    ASSERT_FALSE(idle.empty());

    // A run that goes on shows the button pressed until the person stops it.
    ProgramRun::clickAt(buttonX, buttonY);
    const std::vector<uint32_t> running = calculateButton(run, "calculate_running");
    EXPECT_NE(running, idle) << "pressed while the calculation runs";
    ProgramRun::clickAt(buttonX, buttonY);
    EXPECT_EQ(calculateButton(run, "calculate_stopped"), idle);

    // A Time Base far too large: the run stops by itself with the box.
    typeTimeBase(page, "1");
    ProgramRun::clickAt(buttonX, buttonY);
    std::string box = run.waitForWindow("^Calculation stopped$", longestWait);
    ASSERT_FALSE(box.empty()) << "the run stopped by itself";
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "calculation_stopped_box.png"));
    run.sendKeys(box, "Return");
    ASSERT_TRUE(run.waitUntilGone("^Calculation stopped$"));
    EXPECT_EQ(calculateButton(run, "calculate_after_box"), idle) << "not pressed after the box";

    // One click starts the next run, which stops itself the same way.
    ProgramRun::clickAt(buttonX, buttonY);
    box = run.waitForWindow("^Calculation stopped$", longestWait);
    EXPECT_FALSE(box.empty()) << "one click started a calculation";
    if (!box.empty())
        run.sendKeys(box, "Return");
    EXPECT_TRUE(run.isRunning());
}
