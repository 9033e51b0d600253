// The property list in the real program reads as a list does: the selected frame added to it
// floats in its bar, the bar made taller shows more of its rows, and the mouse wheel over the list
// scrolls it.
#include "ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{

// The fill right of the columns of a row whose object is selected.
constexpr uint32_t selectedRowFill = 0xC0FFC0;

// Where the rows of the floating bar are read: a column right of the property cells and left of
// the list's scroll bar, and one inside the "Color" cells (the second column).
struct ListProbe
{
    int fillX;
    int colourX;
    int top;
    int bottom;
};

ListProbe probeOf(const WindowPlacement& bar)
{
    return {bar.x + bar.width - 60, bar.x + 75, bar.y + 40, bar.y + bar.height - 4};
}

struct ListReading
{
    int rowPixels = 0; // the height the rows of selected objects take
    int firstColourPixels = 0; // the height of the cells with the first row's colour
};

ListReading readList(const WindowPlacement& bar)
{
    ListReading reading;
    const ListProbe probe = probeOf(bar);
    const auto [screenWidth, screenHeight] = xserver::screenSize();
    const Picture screen = xserver::picture(0, 0, 0, screenWidth, screenHeight);
    if (screen.empty())
        return reading;
    uint32_t firstColour = 0;
    for (int y = probe.top; y < std::min(probe.bottom, screen.height); ++y)
    {
        if (screen.pixel(probe.fillX, y) != selectedRowFill)
            continue;
        ++reading.rowPixels;
        const uint32_t colour = screen.pixel(probe.colourX, y);
        // The cells' frames are white and grey.
        if (firstColour == 0 && colour != 0xFFFFFFu && colour != 0x808080u)
            firstColour = colour;
        reading.firstColourPixels += colour == firstColour ? 1 : 0;
    }
    return reading;
}

// Reads the list until it shows `what` the condition asks; the last reading. Ends the test when
// it does not within the longest wait.
ListReading waitForList(const WindowPlacement& bar, const std::string& what,
                        const std::function<bool(const ListReading&)>& condition)
{
    ListReading reading;
    require(waitUntil("the property list to show " + what, [&] { return condition(reading = readList(bar)); }));
    return reading;
}

} // namespace

TEST(PropertyListEndToEnd, TheBarMadeTallerShowsMoreRowsAndTheWheelScrollsThem)
{
    ProgramRun::Options options;
    options.extraLibrary = vorn_test::builtFile(FRAME_MODEL_LIBRARY_BUILT).string();
    ProgramRun run("property_list_rows", options);
    run.makePerspectiveTheDefaultView();
    const std::string window = run.startWithFirstDocument();
    ASSERT_FALSE(window.empty()) << "no main frame";

    // A band over the whole frame selects its ten joints and ten members; Tools > Property List >
    // Add Selected lists them and shows the bar, on the tab of both.
    ProgramRun::dragMouse(330, 120, 980, 940);
    run.sendKeys(window, "alt+t p a");
    const std::string bar = run.waitForWindow("^Property List$", longestWait);
    ASSERT_FALSE(bar.empty()) << "the bar shows";
    const WindowPlacement opened = placementOf(bar);
    const ListReading first =
        waitForList(opened, "rows", [](const ListReading& reading) { return reading.rowPixels > 0; });
    ASSERT_GT(first.rowPixels, 0) << "the listed objects show";

    // Taller by 150 pixels: as many more rows show, though not yet all twenty.
    ProgramRun::xdotool("windowsize " + bar + " " + std::to_string(opened.width) + " " +
                        std::to_string(opened.height + 150));
    WindowPlacement taller;
    ASSERT_TRUE(waitUntil("the bar to be 150 pixels taller", [&] {
        taller = placementOf(bar);
        return taller.width == opened.width && taller.height == opened.height + 150;
    }));
    const ListReading grown = waitForList(taller, "140 pixels more of rows", [&](const ListReading& reading) {
        return reading.rowPixels >= first.rowPixels + 140;
    });
    EXPECT_GE(grown.rowPixels, first.rowPixels + 140) << "the rows fill the taller list";
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "property_list_taller.png"));

    // A wheel notch over the list scrolls its first rows out of view; the list stays full.
    const ListProbe probe = probeOf(taller);
    ProgramRun::moveMouseTo(probe.fillX, (probe.top + probe.bottom) / 2);
    ProgramRun::sendInput("click 5");
    const ListReading scrolled = waitForList(taller, "its first rows scrolled away", [&](const ListReading& reading) {
        return reading.firstColourPixels < grown.firstColourPixels;
    });
    EXPECT_LT(scrolled.firstColourPixels, grown.firstColourPixels) << "the first rows scrolled away";
    EXPECT_EQ(scrolled.rowPixels, grown.rowPixels) << "as many rows show";
    EXPECT_TRUE(run.isRunning());
}
