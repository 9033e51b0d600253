#pragma once

// One run of the real program for an end-to-end test: a fresh run folder beside the test, the
// program started in it on the test's X display, and the X tools that drive and photograph it.
// Every step waits for the state the next one needs (a window shown or gone, a title, a file, the
// program having taken its input), up to a generous limit, and goes on as soon as it holds: a
// fixed pause is too short on a busy machine and too long on an idle one. A wait that runs out
// fails the test where it ran out, naming what it waited for and how long: the waits that answer
// it to the test (a testing::AssertionResult, a window's X id, a title) are all [[nodiscard]], and
// a step that waits on its way (typing, catching up, starting) ends the test itself.

#include "XServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// The most a step waits for a state it needs. Generous, for a busy machine; no wait lasts longer
// than its state takes to come.
inline constexpr std::chrono::seconds longestWait{30};
// The most a run waits for the program itself where only its pace decides: its start (its first
// window), its answer to a ping (while it starts up it answers late) and its end (under the
// sanitizers the leak check runs then). On a busy machine the sanitizer build takes most of a
// minute to show its first window. A test ends where such a wait runs out, so that it fails by
// itself well inside its time limit of five minutes.
inline constexpr std::chrono::minutes programWait{2};

// The failure of a wait for `what` that ran out after `timeout`.
testing::AssertionResult ranOut(const std::string& what, std::chrono::milliseconds timeout);

// Looks at `condition` until it holds, at most `timeout`; a failure naming `what` was waited for
// and how long when it did not hold in time.
template <class Condition>
[[nodiscard]] testing::AssertionResult waitUntil(const std::string& what, Condition condition,
                                                 std::chrono::milliseconds timeout = longestWait)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        if (condition())
            return testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() >= end)
            return ranOut(what, timeout);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// For a step that cannot go on without what it waited for: when `reached` is a failure, the test
// fails with its message and ends here (Google Test takes the testing::AssertionException as a
// failure already told and goes on with the next test).
void require(const testing::AssertionResult& reached);

class ProgramRun
{
public:
    // What sendKeys does when a modal box of the program blocks the window.
    enum class WhenBlocked
    {
        wait, // until the box is gone
        sendAnyway, // for a test that the blocked window takes no input
    };

    struct Options
    {
        bool withPluginLibraries = true; // false: an empty "_W2K_system" folder
        std::string extraLibrary; // a further plugin library put beside the real ones
    };

    // Makes the folder "<test binary dir>/<name>" afresh: the program and the plugin folder are
    // links into the build's run folder, "system" and "doc" are copies.
    explicit ProgramRun(const std::string& name, Options options);
    explicit ProgramRun(const std::string& name) : ProgramRun(name, Options{}) {}
    // Kills the program if it still runs.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The program's process id; -1 before start.
    pid_t pid() const { return pid_; }

    // Starts the program in its folder on the X platform, with the file named on its command line
    // when one is given.
    void start(const std::string& fileArgument = {});
    // Waits for the main frame and the welcome notice in front of it, closes the notice and waits
    // until it is gone and the frame holds the keyboard; the frame's X id. Ends the test when a
    // wait runs out.
    std::string frameAfterBetaNotice();
    // Starts the program, closes its welcome notice and waits until the first document is open
    // and the screen has come to rest; the main frame's X id. Ends the test when a wait runs out.
    std::string startWithFirstDocument();
    bool isRunning();
    // Sends the signal (SIGTERM, ...) to the program.
    void sendSignal(int signal);
    // Waits until the program ended; its exit code, or nothing when it still runs after `timeout`.
    [[nodiscard]] std::optional<int> waitForExit(std::chrono::milliseconds timeout = programWait);

    // The X id of a visible window whose title matches the regular expression, waiting for it up
    // to `timeout`; empty when none appeared.
    [[nodiscard]] std::string waitForWindow(const std::string& titlePattern, std::chrono::milliseconds timeout);
    // Waits until no visible window's title matches; a failure saying so when one still does.
    [[nodiscard]] testing::AssertionResult waitUntilGone(const std::string& titlePattern,
                                                         std::chrono::milliseconds timeout = longestWait);
    // Waits until the window's title matches; the last title seen.
    [[nodiscard]] std::string waitForTitle(const std::string& window, const std::string& titlePattern,
                                           std::chrono::milliseconds timeout);
    // The window's title now.
    static std::string titleOf(const std::string& window);
    // Runs xdotool with the arguments; its output.
    static std::string xdotool(const std::string& arguments);
    // Waits until the program under test has taken everything sent to it so far and handled what
    // that brought (twice round its event loop, also inside a box's loop); at once when no
    // program runs or it has ended. Ends the test when the program does not answer in time.
    static void catchUp();
    // Input through xdotool (mouse moves and clicks, keys or text for the window that has the
    // keyboard), then waits until the program has taken it.
    static void sendInput(const std::string& arguments);
    // Moves the mouse to the screen point and waits until the program has taken the move.
    static void moveMouseTo(int x, int y);
    // A left click at the screen point, after the mouse has arrived there (views snap on every
    // move, so the click must not come with the move); waits until the program has taken it.
    static void clickAt(int x, int y);
    // A drag with the left mouse button in four steps, each taken by the program before the next
    // (a view snaps on every move, so the press must not come with the move).
    static void dragMouse(int fromX, int fromY, int toX, int toY);
    // Keys as xdotool names them ("ctrl+n", "alt+f", "Return"), typed into the window once no
    // modal box of the program blocks it; waits until the program has taken them. Ends the test
    // when a box still blocks the window after the longest wait.
    void sendKeys(const std::string& window, const std::string& keys, WhenBlocked whenBlocked = WhenBlocked::wait);
    // The screen as a PNG file; true when written.
    static bool screenshot(const std::filesystem::path& path);
    // Waits until the screen's rectangle (the whole screen when `width` is 0) shows the same
    // pixels twice in a row, the program having caught up in between: it has drawn what it had
    // to. Ends the test when it does not come to rest.
    static void waitUntilStill(int left = 0, int top = 0, int width = 0, int height = 0);
    // The window alone as the X server has it; empty when the window is not shown.
    static Picture pictureOf(const std::string& window);
    // The windows that are mapped on the screen (X ids), read with xwininfo.
    static std::string mappedWindows();
    // The windows that appear on the screen once the keys are typed into the window.
    std::vector<xserver::TopLevel> windowsShownBy(const std::string& window, const std::string& keys,
                                                  WhenBlocked whenBlocked = WhenBlocked::wait);
    // The height of the popup menu that the keys open in the window (the tallest window that
    // appears), 0 when none.
    int popupHeightAfter(const std::string& window, const std::string& keys,
                         WhenBlocked whenBlocked = WhenBlocked::wait);

    // Types the path into the file dialog's name field and confirms it with Return.
    void enterFileName(const std::string& dialog, const std::filesystem::path& path);
    // Saves the active document through File > Export as `fileName` in the run folder; the saved
    // text. Ends the test when the dialog or the file does not come.
    std::string exportModel(const std::string& window, const std::string& fileName);

    // Waits until the file of the run folder is there (the program writes a temporary file and
    // renames it: once there, the file is whole); its contents. Ends the test when it does not come.
    std::string waitForFile(const std::filesystem::path& relative) const;
    // Reads a file of the run folder; empty when it does not exist.
    std::string readFile(const std::filesystem::path& relative) const;
    void writeFile(const std::filesystem::path& relative, const std::string& contents) const;
    // Writes a plugin configuration that makes the perspective view the default view type.
    void makePerspectiveTheDefaultView() const;

private:
    // A visible window whose title matches, waited for up to `timeout`: its X id in `found`; a
    // failure saying what was waited for, and how long or that the program ended, when none came.
    [[nodiscard]] testing::AssertionResult windowShown(const std::string& titlePattern,
                                                       std::chrono::milliseconds timeout, std::string& found);
    // Waits until the window's title matches, the last title seen in `title`; a failure naming
    // the pattern, the time and the last title when it did not.
    [[nodiscard]] static testing::AssertionResult titleReached(const std::string& window,
                                                               const std::string& titlePattern,
                                                               std::chrono::milliseconds timeout, std::string& title);
    // The title of a modal box of the program that stands above the window and blocks it;
    // empty when none does.
    std::string boxBlocking(const std::string& window) const;

    std::filesystem::path folder_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs a shell command; its standard output.
std::string runCommand(const std::string& command);

// Where a window is on the screen, its frame included, read with xwininfo.
struct WindowPlacement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
WindowPlacement placementOf(const std::string& window);

// The lines of a saved model file, without their line ends.
std::vector<std::string> linesOf(const std::string& text);
// The index of the line after `heading`; the line count when there is none.
size_t lineAfter(const std::vector<std::string>& lines, const std::string& heading);
