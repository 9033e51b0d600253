/*
 * Keeps one Xlib connection for the test process and answers questions about the X server through
 * it. topLevels lists the root window's children and maps each to the program's window through
 * clientOf, then reads its title, PID and state atoms with readProperty. holdsKeyboard follows the
 * focus up the window tree, ping sends a client a ping and waits for its reply, and picture copies
 * pixels into a Picture. Each public function goes through Connection::instance(), which opens the
 * display on first use; when it could not open one, each returns an empty, zero or false result.
 */
#include "XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <thread>

// Clips the rectangle to the picture through the loop bounds: left -5 and width 10 on an
// 8-pixel-wide picture scans x from 0 to 4, since the bounds are max(-5, 0) and min(5, 8).
int Picture::count(uint32_t colour, int left, int top, int width, int height) const
{
    int found = 0;
    for (int y = std::max(top, 0); y < std::min(top + height, this->height); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, this->width); ++x)
            found += pixel(x, y) == colour ? 1 : 0;
    return found;
}

bool Picture::writePng(const std::filesystem::path& path) const
{
    if (empty())
        return false;
    // The pixels go first to a binary PPM file (header, then 3 bytes a pixel), which the convert
    // command then turns into the PNG.
    const std::filesystem::path raw = path.string() + ".ppm";
    {
        std::ofstream file(raw, std::ios::binary);
        file << "P6\n" << width << " " << height << "\n255\n";
        for (uint32_t value : pixels)
        {
            // Red, green and blue are the bytes of 0xRRGGBB; the char casts drop any higher bits.
            const char rgb[3] = {static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value)};
            file.write(rgb, 3);
        }
    }
    // An old file is removed first, so the exists() check below reports only a file this call
    // produced.
    std::filesystem::remove(path);
    const std::string command = "convert '" + raw.string() + "' '" + path.string() + "' 2>/dev/null";
    const bool converted = std::system(command.c_str()) == 0;
    std::filesystem::remove(raw);
    // True only when the command exited with 0 and the file is there afterwards.
    return converted && std::filesystem::exists(path);
}

namespace xserver
{
namespace
{

// Windows come and go while the test looks at them: an error about one that went is expected.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

class Connection
{
public:
    // A function-local static: the display opens on the first call and closes through the
    // destructor when the program ends.
    static Connection& instance()
    {
        static Connection connection;
        return connection;
    }

    Display* display = nullptr;
    ::Window root = 0;
    Atom protocols = 0;
    Atom ping = 0;
    Atom pid = 0;
    Atom state = 0;
    Atom modal = 0;
    Atom name = 0;
    Atom utf8 = 0;
    Atom wmState = 0;

private:
    Connection()
    {
        // A null name makes Xlib use the DISPLAY environment variable.
        display = XOpenDisplay(nullptr);
        // On failure display stays null and every atom stays 0; each caller checks display before
        // use.
        if (display == nullptr)
            return;
        // Replaces Xlib's default handler, which ends the process on an error, so a request about
        // a vanished window only fails.
        XSetErrorHandler(ignoreError);
        root = DefaultRootWindow(display);
        // A client answers a ping with the same message sent to the root window.
        XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
        protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        ping = XInternAtom(display, "_NET_WM_PING", False);
        pid = XInternAtom(display, "_NET_WM_PID", False);
        state = XInternAtom(display, "_NET_WM_STATE", False);
        modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
        name = XInternAtom(display, "_NET_WM_NAME", False);
        wmState = XInternAtom(display, "WM_STATE", False);
        utf8 = XInternAtom(display, "UTF8_STRING", False);
    }
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};

// Reads a window property of the type and hands its items (their size, 8 or 32 bits, and how
// many) to `take`; Xlib gives 32-bit items as longs.
template <class Take>
void readProperty(::Window window, Atom property, Atom type, Take take)
{
    Connection& x = Connection::instance();
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads from offset 0, at most 1024 32-bit units, without deleting the property; take runs
    // only when the call succeeded and returned data.
    if (XGetWindowProperty(x.display, window, property, 0, 1024, False, type, &actualType, &format, &items, &after,
                           &data) == Success &&
        data != nullptr)
    {
        take(format, data, items);
        XFree(data);
    }
}

// The values of a window property of 32-bit items (atoms, cardinals).
std::vector<unsigned long> longProperty(::Window window, Atom property, Atom type)
{
    std::vector<unsigned long> values;
    readProperty(window, property, type, [&](int format, const unsigned char* data, unsigned long items) {
        // A property of another format leaves the vector empty, as does an absent one.
        if (format == 32)
            values.assign(reinterpret_cast<const unsigned long*>(data),
                          reinterpret_cast<const unsigned long*>(data) + items);
    });
    return values;
}

std::string title(::Window window)
{
    Connection& x = Connection::instance();
    std::string text;
    readProperty(window, x.name, x.utf8, [&](int format, const unsigned char* data, unsigned long items) {
        if (format == 8)
            text.assign(reinterpret_cast<const char*>(data), items);
    });
    // Falls back to WM_NAME through XFetchName when _NET_WM_NAME is absent, empty or not 8-bit.
    if (text.empty())
    {
        char* plain = nullptr;
        if (XFetchName(x.display, window, &plain) != 0 && plain != nullptr)
        {
            text = plain;
            XFree(plain);
        }
    }
    return text;
}

// The program's window that a child of the root window stands for: under a window manager that
// frames windows (openbox), the child of the frame that the manager marked as managed (WM_STATE);
// the child itself where no manager runs, and for windows it does not frame (menus, withdrawn ones).
::Window clientOf(::Window topLevel)
{
    Connection& x = Connection::instance();
    auto managed = [&](::Window window) {
        bool marked = false;
        // WM_STATE serves as both the property and its type; a window counts as managed when it
        // holds at least one item.
        readProperty(window, x.wmState, x.wmState,
                     [&](int, const unsigned char*, unsigned long items) { marked = items > 0; });
        return marked;
    };
    if (managed(topLevel))
        return topLevel;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x.display, topLevel, &root, &parent, &children, &count) == 0)
        return topLevel;
    ::Window client = topLevel;
    // The loop stops at the first managed child, because client then differs from topLevel.
    for (unsigned int index = 0; index < count && client == topLevel; ++index)
        if (managed(children[index]))
            client = children[index];
    if (children != nullptr)
        XFree(children);
    return client;
}

} // namespace

bool connected()
{
    return Connection::instance().display != nullptr;
}

std::vector<TopLevel> topLevels()
{
    Connection& x = Connection::instance();
    std::vector<TopLevel> found;
    if (x.display == nullptr)
        return found;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists the children in stacking order, bottom first, which gives the order of the
    // returned list.
    if (XQueryTree(x.display, x.root, &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned int index = 0; index < count; ++index)
    {
        // Each child is replaced by the program's window inside a frame, so the attributes and
        // properties below are the client's, not the frame's.
        const ::Window client = clientOf(children[index]);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x.display, client, &attributes) == 0)
            continue; // gone meanwhile
        TopLevel window;
        window.id = client;
        window.title = title(client);
        window.mapped = attributes.map_state == IsViewable;
        window.width = attributes.width;
        window.height = attributes.height;
        const std::vector<unsigned long> pid = longProperty(client, x.pid, XA_CARDINAL);
        // 0 when the window sets no _NET_WM_PID.
        window.pid = pid.empty() ? 0 : static_cast<pid_t>(pid.front());
        const std::vector<unsigned long> states = longProperty(client, x.state, XA_ATOM);
        // Modal when the _NET_WM_STATE atoms include _NET_WM_STATE_MODAL.
        window.modal = std::find(states.begin(), states.end(), x.modal) != states.end();
        found.push_back(window);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

std::string titleOf(WindowId window)
{
    return connected() ? title(window) : std::string();
}

bool isMapped(WindowId window)
{
    Connection& x = Connection::instance();
    XWindowAttributes attributes;
    return x.display != nullptr && XGetWindowAttributes(x.display, window, &attributes) != 0 &&
        attributes.map_state == IsViewable;
}

bool holdsKeyboard(WindowId window)
{
    Connection& x = Connection::instance();
    if (x.display == nullptr)
        return false;
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(x.display, &focus, &revert);
    // The focus may be on a window inside the top-level one.
    while (focus != 0 && focus != PointerRoot && focus != x.root)
    {
        if (focus == window)
            return true;
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        // A window that vanished during the climb ends it with false.
        if (XQueryTree(x.display, focus, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        focus = parent;
    }
    return false;
}

bool ping(WindowId window, std::chrono::milliseconds timeout)
{
    Connection& x = Connection::instance();
    if (x.display == nullptr)
        return false;
    // Each ping carries its own number, so an answer to an earlier one is not taken for it.
    static long pings = 0;
    // The first ping carries 1, the next 2, and so on for the life of the process.
    const long number = ++pings;
    XEvent question{};
    question.xclient.type = ClientMessage;
    question.xclient.window = window;
    question.xclient.message_type = x.protocols;
    question.xclient.format = 32;
    question.xclient.data.l[0] = static_cast<long>(x.ping);
    // The number goes in the slot the protocol uses for a timestamp, which the client sends back
    // unchanged.
    question.xclient.data.l[1] = number;
    question.xclient.data.l[2] = static_cast<long>(window);
    // With no event mask the event goes to the client that created the window.
    XSendEvent(x.display, window, False, NoEventMask, &question);
    XFlush(x.display);

    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        // Drains the whole queue; events other than the matching answer are dropped.
        while (XPending(x.display) > 0)
        {
            XEvent event;
            XNextEvent(x.display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == x.protocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == x.ping && event.xclient.data.l[1] == number)
                return true;
        }
        // The deadline is checked only after the queue is empty, so an answer already queued still
        // counts after the time ran out.
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // A window that went (the program ended or closed it) answers no more.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x.display, window, &attributes) == 0)
            return false;
        pollfd connection{ConnectionNumber(x.display), POLLIN, 0};
        // Sleeps until the connection has data or 50 ms pass, so the deadline and the window's
        // existence are checked at least that often.
        poll(&connection, 1, 50);
    }
}

Picture picture(WindowId window, int left, int top, int width, int height)
{
    Connection& x = Connection::instance();
    Picture result;
    if (x.display == nullptr || width <= 0 || height <= 0)
        return result;
    // Window 0 means the whole screen through the root window.
    const ::Window drawable = window == 0 ? x.root : window;
    XImage* image = XGetImage(x.display, drawable, left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // When the server returns no image, the picture stays empty with zero size.
    if (image == nullptr)
        return result;
    result.width = width;
    result.height = height;
    result.pixels.resize(static_cast<size_t>(width) * height);
    // With 32-bit little-endian pixels each row is read as plain words; any other layout goes
    // through XGetPixel pixel by pixel.
    const bool plainWords = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < height; ++y)
    {
        // Rows advance by bytes_per_line, which may exceed width times 4 when rows are padded.
        const auto* row = reinterpret_cast<const uint32_t*>(image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line);
        for (int x = 0; x < width; ++x)
            result.pixels[static_cast<size_t>(y) * width + x] =
                (plainWords ? row[x] : static_cast<uint32_t>(XGetPixel(image, x, y))) & 0xFFFFFFu;
    }
    XDestroyImage(image);
    return result;
}

std::pair<int, int> screenSize()
{
    Connection& x = Connection::instance();
    if (x.display == nullptr)
        return {0, 0};
    // The default screen's size in pixels, width first.
    return {DisplayWidth(x.display, DefaultScreen(x.display)), DisplayHeight(x.display, DefaultScreen(x.display))};
}

} // namespace xserver
