#pragma once

// The test's own connection to the X server of DISPLAY (most end-to-end tests run without a
// window manager; a few start a desktop of their own): top-level windows, titles, the keyboard
// focus and pixels read directly, and a program pinged to learn that it has taken everything sent
// to it before. Reading in the test's process is quick also on a busy machine, where starting a
// tool for each look is not.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// Pixels as the X server has them, 0xRRGGBB row by row.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    uint32_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of the rectangle (clipped to the picture) have the colour.
    int count(uint32_t colour, int left, int top, int width, int height) const;
    bool operator==(const Picture&) const = default;
    // Written as a PNG file (through ImageMagick), for a person to look at; true when written.
    bool writePng(const std::filesystem::path& path) const;
};

namespace xserver
{

using WindowId = unsigned long;

struct TopLevel
{
    WindowId id = 0;
    std::string title;
    bool mapped = false;
    pid_t pid = 0; // 0 when the window does not say
    bool modal = false;
    int width = 0;
    int height = 0;
};

// False when no X server could be reached; every other function then finds nothing.
bool connected();
// The children of the root window, from the bottom of the stack to the top; under a window manager,
// the program's windows inside the frames it put around them.
std::vector<TopLevel> topLevels();
// The window's title, empty when it has none or is gone.
std::string titleOf(WindowId window);
// True while the window exists and is shown.
bool isMapped(WindowId window);
// The window that has the keyboard, or one inside it.
bool holdsKeyboard(WindowId window);
// Sends the window's client a ping (the window manager's question whether a program still
// answers) and waits for the answer. A client answers from its event loop, after everything that
// the X server had sent to it before; false when none came within `timeout` or the window went.
bool ping(WindowId window, std::chrono::milliseconds timeout);
// The pixels of a rectangle of the window (the root window when 0); empty when the window is not
// shown, so a picture of a window alone is only ever taken while it stands.
Picture picture(WindowId window, int left, int top, int width, int height);
// The size of the screen.
std::pair<int, int> screenSize();

} // namespace xserver
