#pragma once

// The application object and its message loop.

#include "platform/DynamicLibrary.h"
#include "platform/Message.h"
#include "platform/PlatformApi.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform
{

class Window;

// The process's one GUI application: created first in main, before any window.
//
// Every message taken from the queue (input, posted messages, timers) goes this way:
//   1. the pre-translate hook (the host's),
//   2. preTranslateMessage of the target window and then of each ancestor (dialogs do their
//      keyboard handling there),
//   3. the libraries' filters, the one added last first, until one consumes it,
//   4. dispatch to the window.
// When the queue becomes empty after at least one message, the idle phase runs: the idle
// handler with count 0, 1, 2, ... while it answers true, then each library's idle function, the
// one added last first. Inside a modal loop neither runs: the modal dialog gets WM_KICKIDLE.
// A close of a window that a modal loop blocks waits for the modal loops to end (putOffBlockedClose).
class PLATFORM_API Application
{
public:
    using MessageHook = std::function<bool(Message&)>;
    using IdleHandler = std::function<bool(int32_t count)>;
    using LibraryIdle = std::function<void()>;

    Application(int& argc, char** argv, const std::string& name);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application, or null before it is made.
    static Application* instance();
    // The name boxes use as their default caption.
    const std::string& name() const;

    // Runs the message loop until quit(); answers the exit code.
    int run();
    void quit(int exitCode = 0);
    // Handles everything that is waiting (messages, timers, paints) and then the idle phase.
    // Tests call it where the real program would return to its loop.
    void processMessages();

    // The main window owns message boxes; destroying it ends the loop. A session that ended
    // begins anew with a new main window.
    void setMainWindow(Window* window);
    Window* mainWindow() const;

    // From now on SIGTERM, SIGINT and SIGHUP end the session: the main window is closed as its
    // close box closes it, with sessionEnding() true so that nothing waits for a person. Like every
    // close of a window that a modal loop blocks, it waits until the modal loops have ended. A
    // second signal (the first one's close hangs or has not begun, however busy the program is)
    // ends the process at once with the signal's default action, as does one that comes while
    // there is no main window (before it is made, or after it closed while something still waits).
    // A signal ignored at the call stays ignored; the handlers in place before come back when the
    // application goes.
    void endSessionOnSignals();
    // True from a signal that ends the session until there is another main window (or the main
    // window stayed open after all). Any thread.
    bool sessionEnding() const;

    // The icon of every top-level window: an icon resource of a module (a null or unknown
    // module throws ResourceError; a missing icon leaves the icon as it is).
    void setWindowIcon(ModuleHandle module, int32_t iconId);

    void setPreTranslateHook(MessageHook hook);
    void setIdleHandler(IdleHandler handler);
    // A library's message filter (FilterDllMsg) and idle function (ProcessDllIdle), a pair.
    void addLibraryHooks(MessageHook filter, LibraryIdle idle);
    // Forgets every library's hooks (libraries are never unloaded; tests start afresh).
    void clearLibraryHooks();

    struct State;
    // Internal: used by the platform's own code.
    void windowDestroyed(WindowHandle window);
    bool preTranslate(Message& message);
    void armIdle();
    void runIdle();
    // A modal loop starts: for `window`, a modal dialog, or a toolkit box when None. `end` ends it
    // at once with its cancel answer. False while a close waits for the modal loops to end: then
    // nothing starts and the caller takes its cancel answer at once.
    bool enterModal(WindowHandle window, std::function<void()> end);
    void leaveModal();
    bool inModalLoop() const;
    // True while a close waits for the modal loops to end.
    bool modalLoopsEnding() const;
    // A close (WM_CLOSE) of a window that a modal loop blocks never runs inside that loop: every
    // modal loop ends with its cancel answer (also one the toolkit started inside ours, such as a
    // common dialog's own box), and the close runs once the outermost has returned and the loop
    // outside is back. True when the close was put off so.
    bool putOffBlockedClose(WindowHandle window);
    State* state() const { return state_.get(); }

private:
    void endSession();
    void resumeSession();
    void resumeSessionIfMainWindowStays();
    void runWaitingCloses();

    std::unique_ptr<State> state_;
};

// A modal loop of the toolkit's own (a box, a common dialog, a context menu) for the scope's
// lifetime: no idle work runs inside, as in every modal loop. `end` ends the loop with its cancel
// answer when a close waits for it; runs() is false when the loop must not start at all.
class ModalScope
{
public:
    explicit ModalScope(std::function<void()> end)
    {
        if (Application* application = Application::instance())
            entered_ = runs_ = application->enterModal(WindowHandle::None, std::move(end));
    }
    ~ModalScope()
    {
        if (Application* application = Application::instance(); application != nullptr && entered_)
            application->leaveModal();
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
    bool runs() const { return runs_; }

private:
    bool runs_ = true;
    bool entered_ = false;
};

// What an error box shows for an exception.
struct ExceptionText
{
    std::string text;
    std::string caption;
};

// Describes an exception of the modules' own types (the host installs one that knows the
// program's exceptions); answers nothing for an exception it does not know.
using ExceptionDescriber = std::function<std::optional<ExceptionText>(const std::exception_ptr&)>;

// Installs the describer every report asks first; an empty one removes it.
PLATFORM_API void setExceptionDescriber(ExceptionDescriber describer);

// Reports the exception being handled (call inside a catch block) in an error box: as the
// installed describer describes it, else a std::exception by its what() under the application's
// name, anything else as "Unknown error".
PLATFORM_API void reportCurrentException();

} // namespace platform
