// The real program with a large model, measured from outside as a user meets it: the program is
// started on the X display (a 1280 x 1024 screen, its default layout with the OpenGL view), a model
// is imported through File > Import and fitted with View > Zoom All.
//
// BM_ProgramWindow: a grid model of 10,000 or 99,856 members (as the OpenGL view's own benchmark
// makes it), at rest. Reported per model, and for the empty program:
// - paint_ms: the median paint of the OpenGL view in the program's window while the Rotate View
//   tool turns the model a few pixels at a time (the program writes each view paint's time to the
//   file that VORN_PAINT_LOG names);
// - timer_paints and timer_paint_ms: the view paints of the 20 idle seconds and their median;
// - idle_cpu_pct: the CPU the idle program uses over 20 s, in percent of one core;
// - menu_ms: the median time from the key that opens the File menu until the menu is mapped;
// - rss_MB and kB_per_member: the resident memory, and what each member adds to the empty program.
//
// BM_ProgramWindowCalculating: a vertical square frame of tube members (0.1 m outside, 0.08 m
// inside diameter, 2 m bays, rigid joints, the bottom row pinned) of about 10,000 or 100,800
// members, while Calculate > Calculate runs (the view shows the displaced frame over the X-rayed
// one and paints at every tick of the view-update timer). Reported per model:
// - paint_ms and paint_max_ms: the median and the longest paint of 15 s of the calculation;
// - paints: how many paints those 15 s held;
// - menu_ms and menu_max_ms: the median and the longest time until the File menu was mapped, of
//   menus opened at different moments of the timer.
//
// Run it on an X display (xvfb-run -a -s "-screen 0 1280x1024x24"); the machine's load shows in
// every figure, so compare medians of runs with the load noted (load_1min counts it at the start).
// A benchmark that cannot measure (its program did not start, a window did not come) says why, and
// the program ends with a failure status.
#include "tests/e2e/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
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

// The document text with one more record at the end of a section: its count raised by one and the
// record put before the header of the section that follows; empty when the sections are not there.
std::string withRecord(const std::string& document, const std::string& header, const std::string& nextHeader,
                       const std::string& record)
{
    const size_t at = document.find(header + "\r\n");
    if (at == std::string::npos)
        return {};
    const size_t countStart = at + header.size() + 2;
    const size_t countEnd = document.find("\r\n", countStart);
    const size_t next = document.find(nextHeader + "\r\n", countStart);
    if (countEnd == std::string::npos || next == std::string::npos)
        return {};
    const int count = std::atoi(document.substr(countStart, countEnd - countStart).c_str());
    return document.substr(0, countStart) + std::to_string(count + 1) + document.substr(countEnd, next - countEnd) +
        record + document.substr(next);
}

// The number of records of a section of the document text.
int recordCount(const std::string& document, const std::string& header)
{
    const size_t at = document.find(header + "\r\n");
    return at == std::string::npos ? 0 : std::atoi(document.c_str() + at + header.size() + 2);
}

// The bays of the square frame whose member count comes nearest to `members`: n bays a side have
// 2 n (n + 1) members.
int frameBays(int64_t members)
{
    return static_cast<int>(std::lround((std::sqrt(1.0 + 2.0 * static_cast<double>(members)) - 1.0) / 2.0));
}

// A vertical square frame as a model file: the new document's material (steel), a tube section of
// 0.1 m outside and 0.08 m inside diameter, (n + 1)^2 rigid joints 2 m apart in the plane x = 0,
// those of the bottom row pinned, and the 2 n (n + 1) members between neighbours.
std::string frameModel(const std::string& emptyDocument, int bays)
{
    constexpr double outer = 0.05, inner = 0.04;
    constexpr double pi = 3.14159265358979323846;
    const double area = pi * (outer * outer - inner * inner);
    const double second = pi / 4.0 * (std::pow(outer, 4) - std::pow(inner, 4));
    const auto real = [](double value) {
        std::ostringstream text;
        text.precision(17);
        text << std::scientific << value;
        return text.str() + "\r\n";
    };
    // Tube: circular, outer radii, not solid, inner radii.
    const std::string tube = "Tube 0.1\r\n8454016\r\n" + real(area) + real(second) + real(second) + real(0.0) +
        real(2.0 * second) + "Tube\r\n1\r\n" + real(outer) + real(outer) + "0\r\n" + real(inner) + real(inner);
    const int section = recordCount(emptyDocument, "CROSS-SECTIONS");
    const std::string withTube = withRecord(emptyDocument, "CROSS-SECTIONS", "JOINTS", tube);
    const std::string emptyLists = "JOINTS\r\n0\r\nMEMBERS\r\n0\r\n";
    const size_t at = withTube.find(emptyLists);
    if (at == std::string::npos)
        return {};
    constexpr uint8_t rigid = 0xC0, pinned = 0xC7;
    const int side = bays + 1;
    std::string text = withTube.substr(0, at);
    text += "JOINTS\r\n" + std::to_string(side * side) + "\r\n";
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            text += "J\r\n8454016\r\n" + real(0.0) + real(2.0 * (column - bays / 2.0)) + real(2.0 * row) +
                std::to_string(row == 0 ? pinned : rigid) + "\r\n";
    text += "MEMBERS\r\n" + std::to_string(2 * bays * side) + "\r\n";
    const auto member = [&text, section](int start, int end) {
        text += "M\r\n8454016\r\n" + std::to_string(start) + "\r\n" + std::to_string(end) + "\r\n0\r\n" +
            std::to_string(section) + "\r\n2e+00\r\n0e+00\r\n";
    };
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
        {
            const int joint = row * side + column;
            if (column < bays)
                member(joint, joint + 1);
            if (row < bays)
                member(joint, joint + side);
        }
    return text + withTube.substr(at + emptyLists.size());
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

// Whether a benchmark could not measure: the program's status is then a failure.
bool anyBenchmarkFailed = false;

// Ends the benchmark with the reason it could not measure.
void fail(benchmark::State& state, const std::string& why)
{
    anyBenchmarkFailed = true;
    state.SkipWithError(why.c_str());
}

// Runs the benchmark's body. A step of the end-to-end helpers that cannot go on (a wait that ran
// out, the program that ended) ends it with a testing::AssertionException, which fails the
// benchmark with the step's message.
void measure(benchmark::State& state, void (*body)(benchmark::State&))
{
    try
    {
        body(state);
    }
    catch (const testing::AssertionException& failure)
    {
        fail(state, failure.what());
    }
}

// Starts the program with its paint log and, unless `makeModel` is empty, imports the model it makes
// from the new document's exported text and fits it in the view; the main frame's X id, empty (with
// the benchmark told why) when that failed.
std::string startWithModel(benchmark::State& state, ProgramRun& run, const std::filesystem::path& log,
                           const std::function<std::string(const std::string&)>& makeModel)
{
    setenv("VORN_PAINT_LOG", log.c_str(), 1);
    const std::string window = run.startWithFirstDocument();
    unsetenv("VORN_PAINT_LOG");
    if (window.empty())
    {
        fail(state, "no main frame");
        return {};
    }
    if (!makeModel)
        return window;
    const std::string model = makeModel(run.exportModel(window, "empty.sfa"));
    if (model.empty())
    {
        fail(state, "the new document was not exported");
        return {};
    }
    run.writeFile("model.sfa", model);
    run.sendKeys(window, "alt+f i");
    const std::string dialog = run.waitForWindow("^Import$", 10s);
    if (dialog.empty())
    {
        fail(state, "no Import dialog");
        return {};
    }
    ProgramRun::xdotool("windowfocus --sync " + dialog);
    ProgramRun::xdotool("type --delay 20 '" + (run.folder() / "model.sfa").string() + "'");
    run.sendKeys(dialog, "Return");
    // Zoom All waits in the queue until the import is done; a paint follows it.
    const size_t before = paintTimes(log).size();
    run.sendKeys(window, "alt+v a");
    if (!waitForPaints(log, before, 120s))
    {
        fail(state, "no paint after Zoom All");
        return {};
    }
    return window;
}

// The load average of the last minute, which every figure of a shared machine depends on.
double loadAverage()
{
    std::ifstream file("/proc/loadavg");
    double load = 0.0;
    file >> load;
    return load;
}

// The median time until the File menu was mapped, of menus opened and closed again at different
// moments of the view-update timer; the longest in `longest` when given.
double fileMenuMilliseconds(const std::string& window, double* longest = nullptr)
{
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
    if (longest != nullptr)
        *longest = menuTimes.empty() ? 0.0 : *std::max_element(menuTimes.begin(), menuTimes.end());
    return median(menuTimes);
}

void programWindow(benchmark::State& state)
{
    const int gridSize = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    ProgramRun run("program_window_" + std::to_string(state.range(0)));
    const std::filesystem::path log = run.folder() / "paints.log";
    std::function<std::string(const std::string&)> makeModel;
    if (gridSize > 0)
        makeModel = [gridSize](const std::string& empty) { return gridModel(empty, gridSize); };
    const std::string window = startWithModel(state, run, log, makeModel);
    if (window.empty())
        return;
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

        const double menuMilliseconds = fileMenuMilliseconds(window);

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
        state.counters["menu_ms"] = menuMilliseconds;
        state.counters["rss_MB"] = resident / 1024.0;
        if (gridSize > 0 && emptyProgramKilobytes > 0.0)
            state.counters["kB_per_member"] = (resident - emptyProgramKilobytes) / (gridSize * gridSize);
    }
    ProgramRun::screenshot(run.folder() / "turned.png");
}
void BM_ProgramWindow(benchmark::State& state)
{
    measure(state, programWindow);
}
// The empty program first: the models' memory per member is counted from it.
BENCHMARK(BM_ProgramWindow)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(99856)
    ->ArgName("members")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void programWindowCalculating(benchmark::State& state)
{
    const int bays = frameBays(state.range(0));
    ProgramRun run("program_window_calculating_" + std::to_string(state.range(0)));
    const std::filesystem::path log = run.folder() / "paints.log";
    const std::string window =
        startWithModel(state, run, log, [bays](const std::string& empty) { return frameModel(empty, bays); });
    if (window.empty())
        return;
    const double load = loadAverage();
    // Calculate > Calculate; the view paints at every tick while the calculation runs.
    const size_t beforeStart = paintTimes(log).size();
    run.sendKeys(window, "alt+a c");
    if (!waitForPaints(log, beforeStart + 3, 60s))
    {
        fail(state, "no paints while calculating");
        return;
    }

    for (auto _ : state)
    {
        const size_t paintsBefore = paintTimes(log).size();
        std::this_thread::sleep_for(15s);
        std::vector<double> paints = paintTimes(log);
        paints.erase(paints.begin(), paints.begin() + static_cast<std::ptrdiff_t>(paintsBefore));
        ProgramRun::screenshot(run.folder() / "calculating.png");
        double menuLongest = 0.0;
        const double menuMilliseconds = fileMenuMilliseconds(window, &menuLongest);
        if (!run.waitForWindow("^Calculation stopped$", 0ms).empty())
        {
            fail(state, "the calculation stopped by itself");
            return;
        }
        state.counters["paint_ms"] = median(paints);
        state.counters["paint_max_ms"] = paints.empty() ? 0.0 : *std::max_element(paints.begin(), paints.end());
        state.counters["paints"] = static_cast<double>(paints.size());
        state.counters["menu_ms"] = menuMilliseconds;
        state.counters["menu_max_ms"] = menuLongest;
    }
    state.counters["members"] = 2.0 * bays * (bays + 1);
    state.counters["load_1min"] = load;
    run.sendKeys(window, "alt+a c");
}
void BM_ProgramWindowCalculating(benchmark::State& state)
{
    measure(state, programWindowCalculating);
}
BENCHMARK(BM_ProgramWindowCalculating)
    ->Arg(10000)
    ->Arg(100800)
    ->ArgName("members")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anyBenchmarkFailed ? 1 : 0;
}
