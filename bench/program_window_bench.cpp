// The real program with a large model, measured from outside as a user meets it: the program is
// started on the X display (a 1280 x 1024 screen, its default layout with the OpenGL view), a grid
// model of 10,000 or 99,856 members (as the OpenGL view's own benchmark makes it) is imported
// through File > Import and fitted with View > Zoom All. Reported per model, and for the empty
// program:
// - paint_ms: the median paint of the OpenGL view in the program's window while the Rotate View
//   tool turns the model a few pixels at a time (the program writes each view paint's time to the
//   file that VORN_PAINT_LOG names);
// - timer_paints and timer_paint_ms: the view paints of the 20 idle seconds and their median;
// - idle_cpu_pct: the CPU the idle program uses over 20 s, in percent of one core;
// - menu_ms: the median time from the key that opens the File menu until the menu is mapped;
// - rss_MB and kB_per_member: the resident memory, and what each member adds to the empty program.
// Run it on an X display (xvfb-run -a -s "-screen 0 1280x1024x24"); the machine's load shows in
// every figure, so compare medians of runs with the load noted.
#include "tests/e2e/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The CPU time (user and system) the process has used, in seconds.
double cpuSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0.0;
    for (int index = 3; index <= 15 && fields >> field; ++index)
        if (index == 14 || index == 15)
            ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The resident memory of the process, in kB.
double residentKilobytes(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6));
    return 0.0;
}

// The times the paint log holds, in the order written.
std::vector<double> paintTimes(const std::filesystem::path& log)
{
    std::vector<double> times;
    std::ifstream file(log);
    for (double time; file >> time;)
        times.push_back(time);
    return times;
}

// Waits until the paint log holds more than `count` paints; false after `timeout`.
bool waitForPaints(const std::filesystem::path& log, size_t count, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (paintTimes(log).size() <= count)
    {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The grid model of the OpenGL view's benchmark as a model file: the material and cross-section
// of the program's new document (its exported text), then (n + 1)^2 joints in the plane x = 0 and
// n^2 members between neighbours, along the rows and the columns by turns.
std::string gridModel(const std::string& emptyDocument, int gridSize)
{
    const std::string emptyLists = "JOINTS\r\n0\r\nMEMBERS\r\n0\r\n";
    const size_t at = emptyDocument.find(emptyLists);
    if (at == std::string::npos)
        return {};
    std::string text = emptyDocument.substr(0, at);
    text += "JOINTS\r\n" + std::to_string((gridSize + 1) * (gridSize + 1)) + "\r\n";
    for (int row = 0; row <= gridSize; ++row)
        for (int column = 0; column <= gridSize; ++column)
            text += "J\r\n8454016\r\n0e+00\r\n" + std::to_string(column - gridSize / 2.0) + "\r\n" +
                std::to_string(row - gridSize / 2.0) + "\r\n0\r\n";
    text += "MEMBERS\r\n" + std::to_string(gridSize * gridSize) + "\r\n";
    for (int row = 0; row < gridSize; ++row)
        for (int column = 0; column < gridSize; ++column)
        {
            const int start = row * (gridSize + 1) + column;
            const int end = (row + column) % 2 == 0 ? start + 1 : start + gridSize + 1;
            text += "M\r\n8454016\r\n" + std::to_string(start) + "\r\n" + std::to_string(end) + "\r\n0\r\n0\r\n1e+00\r\n0e+00\r\n";
        }
    return text + emptyDocument.substr(at + emptyLists.size());
}

// Times the opening of a menu: from the key until the X server maps the menu's window.
class MenuTimer
{
public:
    MenuTimer() : display_(XOpenDisplay(nullptr))
    {
        if (display_ != nullptr)
            XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    }
    ~MenuTimer()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    MenuTimer(const MenuTimer&) = delete;
    MenuTimer& operator=(const MenuTimer&) = delete;

    // Milliseconds from the keys until a popup window is mapped (or unmapped, `opening` false);
    // negative when none was within 10 s.
    double time(const std::string& keys, bool opening)
    {
        if (display_ == nullptr)
            return -1.0;
        drain();
        const Clock::time_point start = Clock::now();
        ProgramRun::xdotool("key --clearmodifiers " + keys);
        const auto end = start + 10s;
        while (Clock::now() < end)
        {
            while (XPending(display_) > 0)
            {
                XEvent event;
                XNextEvent(display_, &event);
                if (opening && event.type == MapNotify && event.xmap.override_redirect)
                    return millisecondsSince(start);
                if (!opening && event.type == UnmapNotify)
                    return millisecondsSince(start);
            }
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, 10);
        }
        return -1.0;
    }

private:
    void drain()
    {
        XSync(display_, False);
        while (XPending(display_) > 0)
        {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    Display* display_;
};

// The resident memory of the empty program, which the models' memory per member is counted from.
double emptyProgramKilobytes = 0.0;

void BM_ProgramWindow(benchmark::State& state)
{
    const int gridSize = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    ProgramRun run("program_window_" + std::to_string(state.range(0)));
    const std::filesystem::path log = run.folder() / "paints.log";
    setenv("VORN_PAINT_LOG", log.c_str(), 1);
    const std::string window = run.startWithFirstDocument();
    unsetenv("VORN_PAINT_LOG");
    if (window.empty())
    {
        state.SkipWithError("no main frame");
        return;
    }
    if (gridSize > 0)
    {
        const std::string model = gridModel(run.exportModel(window, "empty.sfa"), gridSize);
        if (model.empty())
        {
            state.SkipWithError("the new document was not exported");
            return;
        }
        run.writeFile("grid.sfa", model);
        run.sendKeys(window, "alt+f i");
        const std::string dialog = run.waitForWindow("^Import$", 10s);
        if (dialog.empty())
        {
            state.SkipWithError("no Import dialog");
            return;
        }
        ProgramRun::xdotool("windowfocus --sync " + dialog);
        ProgramRun::xdotool("type --delay 20 '" + (run.folder() / "grid.sfa").string() + "'");
        run.sendKeys(dialog, "Return");
        // Zoom All waits in the queue until the import is done; a paint follows it.
        const size_t before = paintTimes(log).size();
        run.sendKeys(window, "alt+v a");
        if (!waitForPaints(log, before, 120s))
        {
            state.SkipWithError("no paint after Zoom All");
            return;
        }
    }
    std::this_thread::sleep_for(3s);
    ProgramRun::screenshot(run.folder() / "fitted.png");
    const pid_t pid = run.pid();

    for (auto _ : state)
    {
        // The idle program.
        const size_t paintsBefore = paintTimes(log).size();
        const double cpuBefore = cpuSeconds(pid);
        const Clock::time_point idleStart = Clock::now();
        std::this_thread::sleep_for(20s);
        const double idleSeconds = millisecondsSince(idleStart) / 1000.0;
        const double idleCpu = cpuSeconds(pid) - cpuBefore;
        std::vector<double> timerPaints = paintTimes(log);
        timerPaints.erase(timerPaints.begin(), timerPaints.begin() + static_cast<std::ptrdiff_t>(paintsBefore));
        const double resident = residentKilobytes(pid);
        if (gridSize == 0)
            emptyProgramKilobytes = resident;

        // The File menu opened and closed again at different moments of the view-update timer.
        ProgramRun::xdotool("windowfocus --sync " + window);
        MenuTimer menu;
        std::vector<double> menuTimes;
        for (int attempt = 0; attempt < 7; ++attempt)
        {
            const double opened = menu.time("alt+f", true);
            if (opened >= 0.0)
                menuTimes.push_back(opened);
            menu.time("Escape", false);
            std::this_thread::sleep_for(std::chrono::milliseconds(400 + 170 * attempt));
        }

        // Frames of the view while the Rotate View tool turns the model to and fro.
        std::vector<double> frames;
        if (gridSize > 0)
        {
            run.sendKeys(window, "alt+v r");
            // The middle of the main frame, which the maximised document's view covers.
            std::istringstream geometry(ProgramRun::xdotool("getwindowgeometry --shell " + window));
            std::map<std::string, int> values;
            for (std::string line; std::getline(geometry, line);)
                if (const size_t equals = line.find('='); equals != std::string::npos)
                    values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
            const int centreX = values["X"] + values["WIDTH"] / 2, centreY = values["Y"] + values["HEIGHT"] / 2;
            ProgramRun::moveMouseTo(centreX, centreY);
            ProgramRun::xdotool("mousedown 1");
            std::this_thread::sleep_for(300ms);
            for (int step = 0; step < 9; ++step)
            {
                const size_t count = paintTimes(log).size();
                ProgramRun::xdotool("mousemove " + std::to_string(centreX + (step % 2 == 0 ? 4 : 0)) + " " +
                                    std::to_string(centreY));
                if (waitForPaints(log, count, 10s))
                    frames.push_back(paintTimes(log).back());
                std::this_thread::sleep_for(200ms);
            }
            ProgramRun::xdotool("mouseup 1");
        }

        state.counters["paint_ms"] = median(frames);
        state.counters["timer_paints"] = static_cast<double>(timerPaints.size());
        state.counters["timer_paint_ms"] = median(timerPaints);
        state.counters["idle_cpu_pct"] = 100.0 * idleCpu / idleSeconds;
        state.counters["menu_ms"] = median(menuTimes);
        state.counters["rss_MB"] = resident / 1024.0;
        if (gridSize > 0 && emptyProgramKilobytes > 0.0)
            state.counters["kB_per_member"] = (resident - emptyProgramKilobytes) / (gridSize * gridSize);
    }
    ProgramRun::screenshot(run.folder() / "turned.png");
}
// The empty program first: the models' memory per member is counted from it.
BENCHMARK(BM_ProgramWindow)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(99856)
    ->ArgName("members")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
