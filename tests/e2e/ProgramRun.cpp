/*
 * Drives one run of the program under test through the X command-line tools and the xserver
 * helpers. A ProgramRun builds its folder, forks the program into it and records the pid in
 * programUnderTest. The static input helpers read that pid to find a window to ping through. The
 * destructor kills and reaps the program unless waitForExit has already seen it end, then clears
 * that pid. Input goes through xdotool and then catchUp, so each step is taken before the next.
 * Waits poll a condition through waitUntil, and require turns a failed wait into the end of the
 * test.
 */
#include "ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace
{

// The program that the static helpers wait for: the one run started last and that still runs.
// The end-to-end tests run one program at a time.
pid_t programUnderTest = -1;

xserver::WindowId windowId(const std::string& window)
{
    try
    {
        // stoul reads the leading decimal digits and ignores anything after them, so "123abc"
        // gives 123.
        return std::stoul(window);
    }
    catch (const std::exception&)
    {
        // A text with no leading digits, or one too large for the type, gives window id 0.
        return 0;
    }
}

// A window of the program, to ping it through; 0 when it has none.
xserver::WindowId windowOfProgram(pid_t program)
{
    // This returns the first matching window in the order topLevels lists them.
    for (const xserver::TopLevel& window : xserver::topLevels())
        if (window.pid == program)
            return window.id;
    return 0;
}

} // namespace

testing::AssertionResult ranOut(const std::string& what, std::chrono::milliseconds timeout)
{
    testing::AssertionResult failure = testing::AssertionFailure() << "waited ";
    // A whole number of seconds is printed in seconds and anything else in milliseconds: 30000
    // gives "waited 30 s", 1500 gives "waited 1500 ms".
    if (timeout.count() % 1000 == 0)
        failure << timeout.count() / 1000 << " s";
    else
        failure << timeout.count() << " ms";
    return failure << " in vain for " << what;
}

void require(const testing::AssertionResult& reached)
{
    if (reached)
        return;
    // FAIL returns from the function it is written in, so it sits in a lambda: the fatal failure
    // is recorded and control comes back here for the throw that ends the test.
    [&] { FAIL() << reached.message(); }();
    throw testing::AssertionException(
        testing::TestPartResult(testing::TestPartResult::kFatalFailure, __FILE__, __LINE__, reached.message()));
}

std::string runCommand(const std::string& command)
{
    std::string output;
    // Only standard output is read; a command that cannot be started gives an empty string.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> buffer;
    size_t read;
    // The whole output is read in chunks of up to 4096 bytes until end of file, so a long tree
    // listing arrives complete.
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    pclose(pipe);
    return output;
}

WindowPlacement placementOf(const std::string& window)
{
    const std::string info = runCommand("xwininfo -id " + window + " 2>/dev/null");
    auto field = [&](const char* name) {
        std::smatch match;
        const std::regex pattern(std::string(name) + ":\\s*(-?\\d+)");
        // A field missing from the output, for example when the window is gone, reads as 0; the
        // first match in the text wins.
        return std::regex_search(info, match, pattern) ? std::stoi(match[1]) : 0;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

ProgramRun::ProgramRun(const std::string& name, Options options) : folder_(vorn_test::testBuildFolder() / name)
{
    const fs::path run = vorn_test::runFolder();
    // The folder is removed first, so nothing left by an earlier run of the same test remains.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::create_symlink(run / "VornInterface", folder_ / "VornInterface");
    fs::create_directory(folder_ / "_W2K_system");
    if (options.withPluginLibraries)
    {
        for (const auto& library : fs::directory_iterator(run / "_W2K_system"))
            fs::create_symlink(library.path(), folder_ / "_W2K_system" / library.path().filename());
        if (!options.extraLibrary.empty())
            fs::create_symlink(options.extraLibrary,
                               folder_ / "_W2K_system" / fs::path(options.extraLibrary).filename());
    }
    // "system" is created before the copy, so it exists even when the run folder has none; the
    // copy then merges into it.
    fs::create_directory(folder_ / "system");
    for (const char* copied : {"system", "doc"})
    {
        if (fs::exists(run / copied))
            fs::copy(run / copied, folder_ / copied,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Any plugin.cfg copied from the build is removed, so a run starts without one unless the test
    // writes its own with makePerspectiveTheDefaultView.
    fs::remove(folder_ / "system" / "plugin.cfg");
}

ProgramRun::~ProgramRun()
{
    // exitCode_ is set only once waitForExit has reaped the program; until then it may still run
    // and is killed without a chance to clean up, then reaped.
    if (pid_ > 0 && !exitCode_)
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (programUnderTest == pid_)
        programUnderTest = -1;
}

void ProgramRun::start(const std::string& fileArgument)
{
    pid_ = fork();
    if (pid_ == 0)
    {
        // The program is started as "./VornInterface", so it must run in its own folder; when the
        // folder cannot be entered the child ends with 127.
        if (chdir(folder_.c_str()) != 0)
            _exit(127);
        // The child keeps the test's other environment variables, DISPLAY among them.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // As from a terminal, whatever signals the test's own starter ignores.
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(signal, SIG_DFL);
        if (fileArgument.empty())
            execl("./VornInterface", "VornInterface", static_cast<char*>(nullptr));
        else
            execl("./VornInterface", "VornInterface", fileArgument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Set in the parent only; when fork fails this is -1 and the static helpers do nothing.
    programUnderTest = pid_;
}

bool ProgramRun::isRunning()
{
    // A zero timeout makes a single non-blocking look.
    return !waitForExit(std::chrono::milliseconds(0)).has_value();
}

void ProgramRun::sendSignal(int signal)
{
    if (pid_ > 0 && !exitCode_)
        kill(pid_, signal);
}

std::optional<int> ProgramRun::waitForExit(std::chrono::milliseconds timeout)
{
    // Once an exit code is known it is returned on every later call without waiting again.
    if (exitCode_ || pid_ <= 0)
        return exitCode_;
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
        {
            // A normal exit gives its status and a signal gives 128 plus its number: an exit with
            // 3 gives 3, and SIGKILL (9) gives 137.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string ProgramRun::xdotool(const std::string& arguments)
{
    return runCommand("xdotool " + arguments + " 2>/dev/null");
}

testing::AssertionResult ProgramRun::windowShown(const std::string& titlePattern, std::chrono::milliseconds timeout,
                                                 std::string& found)
{
    // regex_search is used, so the pattern matches anywhere in the title unless it is anchored.
    const std::regex pattern(titlePattern);
    found.clear();
    const std::string what = "a window titled /" + titlePattern + "/";
    testing::AssertionResult shown = waitUntil(
        what,
        [&] {
            for (const xserver::TopLevel& window : xserver::topLevels())
                if (window.mapped && std::regex_search(window.title, pattern))
                {
                    found = std::to_string(window.id);
                    return true;
                }
            // The wait also ends when the program ends, leaving found empty; the check below turns
            // that success into a failure naming the exit code.
            return !isRunning();
        },
        timeout);
    if (shown && found.empty())
        return testing::AssertionFailure()
            << "the program ended (exit code " << exitCode_.value_or(-1) << ") before it showed " << what;
    return shown;
}

std::string ProgramRun::waitForWindow(const std::string& titlePattern, std::chrono::milliseconds timeout)
{
    std::string found;
    // The failure is dropped; an empty result is the only sign that no window came.
    static_cast<void>(windowShown(titlePattern, timeout, found));
    return found;
}

testing::AssertionResult ProgramRun::waitUntilGone(const std::string& titlePattern, std::chrono::milliseconds timeout)
{
    const std::regex pattern(titlePattern);
    return waitUntil(
        "no window titled /" + titlePattern + "/ to be shown",
        [&] {
            // Only mapped windows count, so a window that is unmapped but not destroyed counts as
            // gone.
            const std::vector<xserver::TopLevel> windows = xserver::topLevels();
            return std::none_of(windows.begin(), windows.end(), [&](const xserver::TopLevel& window) {
                return window.mapped && std::regex_search(window.title, pattern);
            });
        },
        timeout);
}

testing::AssertionResult ProgramRun::titleReached(const std::string& window, const std::string& titlePattern,
                                                  std::chrono::milliseconds timeout, std::string& title)
{
    const std::regex pattern(titlePattern);
    return waitUntil(
               "the title of window " + window + " to match /" + titlePattern + "/",
               [&] { return std::regex_search(title = titleOf(window), pattern); }, timeout)
        << " (its title is \"" << title << "\")";
}

std::string ProgramRun::waitForTitle(const std::string& window, const std::string& titlePattern,
                                     std::chrono::milliseconds timeout)
{
    std::string title;
    static_cast<void>(titleReached(window, titlePattern, timeout, title));
    return title;
}

std::string ProgramRun::titleOf(const std::string& window)
{
    // A non-numeric window text becomes id 0.
    return xserver::titleOf(windowId(window));
}

void ProgramRun::catchUp()
{
    // Two rounds: the first answer comes once the program has read the input, the second once
    // it has also handled what the input posted (paints, messages, the idle phase).
    // A window that goes meanwhile (the program closed it or ended) answers no more: that is no
    // failure, only no answer from a window that is still there.
    for (int round = 0; round < 2 && programUnderTest > 0; ++round)
    {
        // The window is looked up again in each round, because the first one may have gone after
        // the first ping.
        const xserver::WindowId window = windowOfProgram(programUnderTest);
        if (window == 0)
            return;
        if (!xserver::ping(window, programWait))
        {
            // A failed ping counts as a failure only when the same window is still the program's
            // first one; if it has gone, the program closed it or ended.
            if (windowOfProgram(programUnderTest) == window)
                require(ranOut("the program to answer a ping through its window " + std::to_string(window) +
                                   " (to have taken its input)",
                               programWait));
            return;
        }
    }
}

void ProgramRun::sendInput(const std::string& arguments)
{
    xdotool(arguments);
    catchUp();
}

void ProgramRun::moveMouseTo(int x, int y)
{
    sendInput("mousemove " + std::to_string(x) + " " + std::to_string(y));
}

void ProgramRun::clickAt(int x, int y)
{
    moveMouseTo(x, y);
    // The one-pixel detour makes the last move a real change of position, even when the pointer
    // already stood at the point.
    moveMouseTo(x + 1, y);
    moveMouseTo(x, y);
    sendInput("click 1");
}

void ProgramRun::dragMouse(int fromX, int fromY, int toX, int toY)
{
    moveMouseTo(fromX, fromY);
    sendInput("mousedown 1");
    // Integer division places the steps: from (0, 0) to (10, 6) they are (2, 1), (5, 3), (7, 4)
    // and (10, 6), so the last step lands exactly on the target.
    for (int step = 1; step <= 4; ++step)
        moveMouseTo(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4);
    sendInput("mouseup 1");
}

std::string ProgramRun::boxBlocking(const std::string& window) const
{
    // Boxes stack above the windows they block, later ones above earlier ones.
    const std::vector<xserver::TopLevel> windows = xserver::topLevels();
    // When the window is not among the top-level windows, every window from the bottom is searched
    // for a box.
    const auto target = std::find_if(windows.begin(), windows.end(), [&](const xserver::TopLevel& topLevel) {
        return topLevel.id == windowId(window);
    });
    for (auto above = target == windows.end() ? windows.begin() : target + 1; above != windows.end(); ++above)
        if (above->mapped && above->modal && above->pid == pid_)
            return above->title;
    return {};
}

void ProgramRun::sendKeys(const std::string& window, const std::string& keys, WhenBlocked whenBlocked)
{
    if (whenBlocked == WhenBlocked::wait)
    {
        testing::AssertionResult unblocked =
            waitUntil("no box of the program to block window " + window + " before typing \"" + keys + "\"",
                      [&] { return boxBlocking(window).empty(); });
        // The box is looked up once more, so the failure names the box that still blocks.
        if (!unblocked)
            unblocked << " (the box \"" << boxBlocking(window) << "\" still does)";
        require(unblocked);
    }
    // The keyboard is first moved to the window and xdotool waits for that; --clearmodifiers keeps
    // keys the test still holds from changing the typed ones.
    xdotool("windowfocus --sync " + window);
    xdotool("key --clearmodifiers --delay 80 " + keys);
    catchUp();
}

bool ProgramRun::screenshot(const fs::path& path)
{
    // The old file is removed first, so its existence afterwards shows that this call wrote it.
    fs::remove(path);
    runCommand("import -window root '" + path.string() + "' 2>/dev/null");
    return fs::exists(path);
}

void ProgramRun::waitUntilStill(int left, int top, int width, int height)
{
    // Only the size becomes the screen's; left and top stay as given.
    if (width <= 0)
        std::tie(width, height) = xserver::screenSize();
    catchUp();
    Picture last = xserver::picture(0, left, top, width, height);
    require(waitUntil("the screen's rectangle " + std::to_string(width) + "x" + std::to_string(height) + "+" +
                          std::to_string(left) + "+" + std::to_string(top) + " to come to rest",
                      [&] {
                          catchUp();
                          Picture now = xserver::picture(0, left, top, width, height);
                          // The screen counts as still when two pictures taken one catchUp apart
                          // are equal; each look compares with the one before it.
                          const bool still = now == last;
                          last = std::move(now);
                          return still;
                      }));
}

Picture ProgramRun::pictureOf(const std::string& window)
{
    const xserver::WindowId id = windowId(window);
    for (const xserver::TopLevel& topLevel : xserver::topLevels())
        if (topLevel.id == id && topLevel.mapped)
            return xserver::picture(id, 0, 0, topLevel.width, topLevel.height);
    return {};
}

std::string ProgramRun::mappedWindows()
{
    return runCommand("xwininfo -root -tree 2>/dev/null");
}

std::vector<xserver::TopLevel> ProgramRun::windowsShownBy(const std::string& window, const std::string& keys,
                                                          WhenBlocked whenBlocked)
{
    // Only windows mapped before the keys are recorded, so a window that was already mapped is
    // never reported again.
    std::vector<xserver::WindowId> before;
    for (const xserver::TopLevel& topLevel : xserver::topLevels())
        if (topLevel.mapped)
            before.push_back(topLevel.id);
    // sendKeys ends with catchUp, so the windows the keys open are mapped by the time of the
    // second look.
    sendKeys(window, keys, whenBlocked);
    std::vector<xserver::TopLevel> shown;
    for (const xserver::TopLevel& topLevel : xserver::topLevels())
        if (topLevel.mapped && std::find(before.begin(), before.end(), topLevel.id) == before.end())
            shown.push_back(topLevel);
    return shown;
}

int ProgramRun::popupHeightAfter(const std::string& window, const std::string& keys, WhenBlocked whenBlocked)
{
    int tallest = 0;
    for (const xserver::TopLevel& topLevel : windowsShownBy(window, keys, whenBlocked))
        tallest = std::max(tallest, topLevel.height);
    return tallest;
}

std::string ProgramRun::frameAfterBetaNotice()
{
    std::string frame;
    require(windowShown("^Quorl2 beta", programWait, frame));
    // A notice titled exactly "Quorl2" is waited for up to the longest wait; when none comes, the
    // frame is used as it is.
    const std::string notice = waitForWindow("^Quorl2$", longestWait);
    if (!notice.empty())
    {
        sendKeys(notice, "Escape");
        require(waitUntil("the beta notice (window " + notice + ") to go",
                          [&] { return !xserver::isMapped(windowId(notice)); }));
    }
    // With no window manager nobody hands the keyboard back to the frame when the notice goes.
    xdotool("windowfocus --sync " + frame);
    // The frame is asked for the keyboard explicitly, and the wait confirms it holds it before the
    // test types.
    require(waitUntil("the main frame (window " + frame + ") to hold the keyboard",
                      [&] { return xserver::holdsKeyboard(windowId(frame)); }));
    catchUp();
    return frame;
}

std::string ProgramRun::startWithFirstDocument()
{
    start();
    const std::string frame = frameAfterBetaNotice();
    std::string title;
    // The pattern is searched anywhere in the title, so any title containing "Quorl21" satisfies
    // it.
    require(titleReached(frame, "Quorl21", longestWait, title));
    waitUntilStill();
    return frame;
}

void ProgramRun::enterFileName(const std::string& dialog, const fs::path& path)
{
    xdotool("windowfocus --sync " + dialog);
    // The path is wrapped in single quotes, so the shell passes it to xdotool as one argument.
    sendInput("type --delay 20 '" + path.string() + "'");
    // Return goes through sendKeys, which waits until no box of the program stands above the
    // dialog.
    sendKeys(dialog, "Return");
}

std::string ProgramRun::exportModel(const std::string& window, const std::string& fileName)
{
    // Escape comes first to close whatever is open before File is opened with alt+f and s is
    // pressed.
    sendKeys(window, "Escape alt+f s");
    std::string dialog;
    require(windowShown("^Export$", longestWait, dialog));
    enterFileName(dialog, folder_ / fileName);
    // The file name is taken relative to the run folder, the same place the dialog was given.
    return waitForFile(fileName);
}

std::string ProgramRun::waitForFile(const fs::path& relative) const
{
    std::string contents;
    require(waitUntil("the file " + (folder_ / relative).string() + " to be written",
                      [&] { return !(contents = readFile(relative)).empty(); }));
    return contents;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        // A carriage return is stripped from the end of each line: "a\r\nb\r\n" gives {"a", "b"},
        // a final line without an end is kept, and a trailing newline adds no empty line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

size_t lineAfter(const std::vector<std::string>& lines, const std::string& heading)
{
    for (size_t index = 0; index < lines.size(); ++index)
        if (lines[index] == heading)
            return index + 1;
    return lines.size();
}

std::string ProgramRun::readFile(const fs::path& relative) const
{
    // Binary mode keeps carriage returns as they are; a missing file reads as empty.
    std::ifstream file(folder_ / relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void ProgramRun::writeFile(const fs::path& relative, const std::string& contents) const
{
    // An existing file is truncated; the folder of the path must already exist.
    std::ofstream file(folder_ / relative, std::ios::binary);
    file << contents;
}

void ProgramRun::makePerspectiveTheDefaultView() const
{
    // The lines end in carriage return and newline, the line ends that linesOf strips.
    writeFile("system/plugin.cfg", "PLUGINCONFIG\r\nversion 1\r\nView Base\r\nPerspective\r\nDefault\r\n");
}
