// Closing an edited model in the real program: File, Close asks whether to export the changes;
// Cancel keeps the document, Yes exports it through the export dialog and closes it; with no
// edited document left, Exit ends the program without a question. A termination, interrupt or
// hang-up signal ends the program as Exit does but asks nothing, also while the beta notice or a
// question is up.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// The question's box carries the program's caption.
const std::string questionTitle = "^Quorl2$";

// Starts the program with its first document and makes a joint in it (Create, Joint, and a click
// on the grid); the main frame's X id, empty when it did not appear.
std::string startWithAJointMade(ProgramRun& run)
{
    run.makePerspectiveTheDefaultView();
    const std::string window = run.startWithFirstDocument();
    if (window.empty())
        return window;
    run.sendKeys(window, "alt+c j");
    std::this_thread::sleep_for(500ms);
    ProgramRun::clickAt(546, 637);
    return window;
}

// Waits until no question box is up; true when none is.
bool questionGone(ProgramRun& run)
{
    for (int attempt = 0; attempt < 50 && !run.waitForWindow(questionTitle, 0s).empty(); ++attempt)
        std::this_thread::sleep_for(100ms);
    return run.waitForWindow(questionTitle, 0s).empty();
}

TEST(ClosingEndToEnd, AJointMadeThenFileCloseAsksCancelKeepsTheDocumentAndYesExportsIt)
{
    ProgramRun run("close_edited_document");
    const std::string window = startWithAJointMade(run);
    ASSERT_FALSE(window.empty()) << "no main frame";

    run.sendKeys(window, "Escape alt+f c");
    const std::string question = run.waitForWindow(questionTitle, 10s);
    ASSERT_FALSE(question.empty()) << "File, Close of the edited document asks";
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "close_question.png"));
    run.sendKeys(question, "Escape");
    EXPECT_TRUE(questionGone(run)) << "Cancel closes the question";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(run.waitForTitle(window, "Quorl21", 2s), "Quorl2 beta - Quorl21 - [Quorl21]")
        << "Cancel keeps the document";

    run.sendKeys(window, "alt+f c");
    const std::string asked = run.waitForWindow(questionTitle, 10s);
    ASSERT_FALSE(asked.empty()) << "the document is still edited";
    run.sendKeys(asked, "y");
    const std::string dialog = run.waitForWindow("^Export$", 10s);
    ASSERT_FALSE(dialog.empty()) << "Yes opens the export dialog";
    ProgramRun::xdotool("windowfocus --sync " + dialog);
    ProgramRun::xdotool("type --delay 20 '" + (run.folder() / "joint.sfa").string() + "'");
    run.sendKeys(dialog, "Return");
    EXPECT_EQ(run.waitForTitle(window, "^Quorl2 beta$", 10s), "Quorl2 beta") << "the exported document closes";
    EXPECT_NE(run.readFile("joint.sfa").find("JOINTS\r\n1\r\n"), std::string::npos) << run.readFile("joint.sfa");

    run.sendKeys(window, "alt+f x");
    EXPECT_EQ(run.waitForExit(20s), 0) << "nothing edited is left: Exit asks nothing";
}

TEST(ClosingEndToEnd, FileCloseOfAChangedDocumentInTwoWindowsAsksOnceAndClosesBoth)
{
    ProgramRun run("close_document_of_two_windows");
    const std::string window = startWithAJointMade(run);
    ASSERT_FALSE(window.empty()) << "no main frame";
    run.sendKeys(window, "Escape");
    const int oneWindowListed = run.popupHeightAfter(window, "alt+w");
    run.sendKeys(window, "Escape Escape alt+w n");
    std::this_thread::sleep_for(1s);
    const int twoWindowsListed = run.popupHeightAfter(window, "alt+w");
    run.sendKeys(window, "Escape Escape");
    ASSERT_GT(twoWindowsListed, oneWindowListed) << "Window, New Window opened a second window";

    run.sendKeys(window, "alt+f c");
    const std::string question = run.waitForWindow(questionTitle, 10s);
    ASSERT_FALSE(question.empty()) << "File, Close asks about the changed document";
    run.sendKeys(question, "Escape");
    EXPECT_TRUE(questionGone(run));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(run.popupHeightAfter(window, "alt+w"), twoWindowsListed) << "Cancel keeps both windows";
    run.sendKeys(window, "Escape Escape");

    run.sendKeys(window, "alt+f c");
    const std::string asked = run.waitForWindow(questionTitle, 10s);
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "close_question_two_windows.png"));
    run.sendKeys(asked, "n");
    EXPECT_TRUE(questionGone(run));
    EXPECT_EQ(run.waitForTitle(window, "^Quorl2 beta$", 10s), "Quorl2 beta") << "both windows closed";
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(run.waitForWindow(questionTitle, 0s).empty()) << "one question for both windows";
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "document_closed.png"));

    run.sendKeys(window, "alt+f x");
    EXPECT_EQ(run.waitForExit(20s), 0);
}

// Sends the signals to the running program, whose plugin configuration was read at start and is
// then removed; true when the program ended with 0 within a few seconds and wrote it again.
bool endsNormallyOn(ProgramRun& run, const std::vector<int>& signals)
{
    std::filesystem::remove(run.folder() / "system" / "plugin.cfg");
    for (int signal : signals)
        run.sendSignal(signal);
    const std::optional<int> exitCode = run.waitForExit(10s);
    EXPECT_EQ(exitCode, 0) << (exitCode ? "ended otherwise" : "still running");
    const std::string written = run.readFile("system/plugin.cfg");
    EXPECT_TRUE(written.starts_with("PLUGINCONFIG\r\nversion 1\r\n")) << "plugin.cfg written: " << written;
    return exitCode == 0 && !written.empty();
}

struct SignalCase
{
    const char* name;
    std::vector<int> signals;
};

TEST(ClosingEndToEnd, ASignalUnderTheBetaNoticeOrABoxOfTheStartUpEndsTheProgramAsExitDoes)
{
    struct StartUpCase : SignalCase
    {
        const char* fileArgument; // a file no importer takes: a box says so before the notice
    };
    const StartUpCase cases[] = {
        {{"terminate", {SIGTERM}}, ""},
        {{"interrupt", {SIGINT}}, ""},
        {{"hang_up_twice", {SIGHUP, SIGHUP}}, ""},
        {{"terminate_under_the_import_box", {SIGTERM}}, "notes.txt"},
    };
    for (const StartUpCase& signalCase : cases)
    {
        SCOPED_TRACE(signalCase.name);
        ProgramRun run(std::string("signal_at_start_") + signalCase.name);
        run.writeFile("notes.txt", "no model\n");
        run.start(signalCase.fileArgument);
        ASSERT_FALSE(run.waitForWindow("^Quorl2 beta", 30s).empty()) << "no main frame";
        ASSERT_FALSE(run.waitForWindow(questionTitle, 10s).empty()) << "no notice or box";
        std::this_thread::sleep_for(500ms);
        if (*signalCase.fileArgument != '\0')
        {
            EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "import_box.png"));
        }
        EXPECT_TRUE(endsNormallyOn(run, signalCase.signals));
    }
}

TEST(ClosingEndToEnd, ASignalEndsTheProgramWithAChangedDocumentWithoutAQuestion)
{
    struct ChangedDocumentCase : SignalCase
    {
        bool exitQuestionUp;
    };
    const ChangedDocumentCase cases[] = {
        {{"terminate", {SIGTERM}}, false},
        {{"interrupt_twice_while_exit_asks", {SIGINT, SIGINT}}, true},
    };
    for (const ChangedDocumentCase& signalCase : cases)
    {
        SCOPED_TRACE(signalCase.name);
        ProgramRun run(std::string("signal_changed_document_") + signalCase.name);
        const std::string window = startWithAJointMade(run);
        ASSERT_FALSE(window.empty()) << "no main frame";
        std::this_thread::sleep_for(500ms);
        if (signalCase.exitQuestionUp)
        {
            run.sendKeys(window, "Escape alt+f x");
            ASSERT_FALSE(run.waitForWindow(questionTitle, 10s).empty()) << "Exit asks about the changed document";
            EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "exit_question.png"));
        }
        EXPECT_TRUE(endsNormallyOn(run, signalCase.signals));
    }
}

} // namespace
