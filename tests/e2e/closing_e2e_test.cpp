// Closing an edited model in the real program: File, Close asks whether to export the changes;
// Cancel keeps the document, Yes exports it through the export dialog and closes it; with no
// edited document left, Exit ends the program without a question. A termination, interrupt or
// hang-up signal ends the program as Exit does but asks nothing, also while the beta notice, a
// question or a box of the file dialog is up: the question answers No (or Cancel), and its caller
// is done before the documents go.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <regex>
#include <string>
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
    ProgramRun::clickAt(546, 637);
    return window;
}

// Waits until no question box is up; a failure saying so when one still is.
testing::AssertionResult questionGone(ProgramRun& run)
{
    return run.waitUntilGone(questionTitle);
}

TEST(ClosingEndToEnd, AJointMadeThenFileCloseAsksCancelKeepsTheDocumentAndYesExportsIt)
{
    ProgramRun run("close_edited_document");
    const std::string window = startWithAJointMade(run);
    ASSERT_FALSE(window.empty()) << "no main frame";

    run.sendKeys(window, "Escape alt+f c");
    const std::string question = run.waitForWindow(questionTitle, longestWait);
    ASSERT_FALSE(question.empty()) << "File, Close of the edited document asks";
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "close_question.png"));
    run.sendKeys(question, "Escape");
    ASSERT_TRUE(questionGone(run)) << "Cancel closes the question";
    ProgramRun::catchUp();
    EXPECT_EQ(run.waitForTitle(window, "Quorl21", 2s), "Quorl2 beta - Quorl21 - [Quorl21]")
        << "Cancel keeps the document";

    run.sendKeys(window, "alt+f c");
    const std::string asked = run.waitForWindow(questionTitle, longestWait);
    ASSERT_FALSE(asked.empty()) << "the document is still edited";
    run.sendKeys(asked, "y");
    const std::string dialog = run.waitForWindow("^Export$", longestWait);
    ASSERT_FALSE(dialog.empty()) << "Yes opens the export dialog";
    run.enterFileName(dialog, run.folder() / "joint.sfa");
    EXPECT_EQ(run.waitForTitle(window, "^Quorl2 beta$", longestWait), "Quorl2 beta") << "the exported document closes";
    EXPECT_NE(run.readFile("joint.sfa").find("JOINTS\r\n1\r\n"), std::string::npos) << run.readFile("joint.sfa");

    run.sendKeys(window, "alt+f x");
    EXPECT_EQ(run.waitForExit(), 0) << "nothing edited is left: Exit asks nothing";
}

TEST(ClosingEndToEnd, FileCloseOfAChangedDocumentInTwoWindowsAsksOnceAndClosesBoth)
{
    ProgramRun run("close_document_of_two_windows");
    const std::string window = startWithAJointMade(run);
    ASSERT_FALSE(window.empty()) << "no main frame";
    run.sendKeys(window, "Escape");
    const int oneWindowListed = run.popupHeightAfter(window, "alt+w");
    run.sendKeys(window, "Escape Escape alt+w n");
    ASSERT_EQ(run.waitForTitle(window, "Quorl21:2", longestWait), "Quorl2 beta - Quorl21 - [Quorl21:2]");
    const int twoWindowsListed = run.popupHeightAfter(window, "alt+w");
    run.sendKeys(window, "Escape Escape");
    ASSERT_GT(twoWindowsListed, oneWindowListed) << "Window, New Window opened a second window";

    run.sendKeys(window, "alt+f c");
    const std::string question = run.waitForWindow(questionTitle, longestWait);
    ASSERT_FALSE(question.empty()) << "File, Close asks about the changed document";
    run.sendKeys(question, "Escape");
    ASSERT_TRUE(questionGone(run));
    ProgramRun::catchUp();
    EXPECT_EQ(run.popupHeightAfter(window, "alt+w"), twoWindowsListed) << "Cancel keeps both windows";
    run.sendKeys(window, "Escape Escape");

    run.sendKeys(window, "alt+f c");
    const std::string asked = run.waitForWindow(questionTitle, longestWait);
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "close_question_two_windows.png"));
    run.sendKeys(asked, "n");
    ASSERT_TRUE(questionGone(run));
    EXPECT_EQ(run.waitForTitle(window, "^Quorl2 beta$", longestWait), "Quorl2 beta") << "both windows closed";
    ProgramRun::catchUp();
    EXPECT_TRUE(run.waitForWindow(questionTitle, 0s).empty()) << "one question for both windows";
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "document_closed.png"));

    run.sendKeys(window, "alt+f x");
    EXPECT_EQ(run.waitForExit(), 0);
}

// Sends the signals to the running program, whose plugin configuration was read at start and is
// then removed; true when the program ended with 0 within a few seconds and wrote it again.
bool endsNormallyOn(ProgramRun& run, const std::vector<int>& signals)
{
    std::filesystem::remove(run.folder() / "system" / "plugin.cfg");
    for (int signal : signals)
        run.sendSignal(signal);
    const std::optional<int> exitCode = run.waitForExit();
    // A program that does not end ends the test: the checks after would wait as long for it.
    if (!exitCode)
        require(ranOut("the program to end on the signals", programWait));
    EXPECT_EQ(exitCode, 0) << "ended otherwise";
    const std::string written = run.readFile("system/plugin.cfg");
    EXPECT_TRUE(written.starts_with("PLUGINCONFIG\r\nversion 1\r\n")) << "plugin.cfg written: " << written;
    return exitCode == 0 && !written.empty();
}

struct SignalCase
{
    const char* name;
    std::vector<int> signals;
};

// Each case below starts the program once, in a test of its own: the cases are dealt out to the
// parts the tests run in (one run of the program each), so that no part waits for several slow
// starts.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

struct StartUpCase : SignalCase
{
    const char* fileArgument; // a file no importer takes: a box says so before the notice
};

class ASignalUnderTheBetaNoticeOrABoxOfTheStartUp : public testing::TestWithParam<StartUpCase>
{
};

TEST_P(ASignalUnderTheBetaNoticeOrABoxOfTheStartUp, EndsTheProgramAsExitDoes)
{
    const StartUpCase& signalCase = GetParam();
    ProgramRun run(std::string("signal_at_start_") + signalCase.name);
    run.writeFile("notes.txt", "no model\n");
    run.start(signalCase.fileArgument);
    ASSERT_FALSE(run.waitForWindow("^Quorl2 beta", programWait).empty()) << "no main frame";
    ASSERT_FALSE(run.waitForWindow(questionTitle, longestWait).empty()) << "no notice or box";
    // The program answers from the box's own loop: the box is up in front of the frame.
    ProgramRun::catchUp();
    if (*signalCase.fileArgument != '\0')
    {
        EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "import_box.png"));
    }
    EXPECT_TRUE(endsNormallyOn(run, signalCase.signals));
}

INSTANTIATE_TEST_SUITE_P(ClosingEndToEnd, ASignalUnderTheBetaNoticeOrABoxOfTheStartUp,
                         testing::Values(StartUpCase{{"terminate", {SIGTERM}}, ""},
                                         StartUpCase{{"interrupt", {SIGINT}}, ""},
                                         StartUpCase{{"hang_up", {SIGHUP}}, ""},
                                         StartUpCase{{"terminate_under_the_import_box", {SIGTERM}}, "notes.txt"}),
                         caseName<StartUpCase>);

struct ChangedDocumentCase : SignalCase
{
    bool exitQuestionUp;
};

class ASignalWithAChangedDocument : public testing::TestWithParam<ChangedDocumentCase>
{
};

TEST_P(ASignalWithAChangedDocument, EndsTheProgramWithoutAQuestion)
{
    const ChangedDocumentCase& signalCase = GetParam();
    ProgramRun run(std::string("signal_changed_document_") + signalCase.name);
    const std::string window = startWithAJointMade(run);
    ASSERT_FALSE(window.empty()) << "no main frame";
    if (signalCase.exitQuestionUp)
    {
        run.sendKeys(window, "Escape alt+f x");
        ASSERT_FALSE(run.waitForWindow(questionTitle, longestWait).empty()) << "Exit asks about the changed document";
        EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "exit_question.png"));
    }
    EXPECT_TRUE(endsNormallyOn(run, signalCase.signals));
}

INSTANTIATE_TEST_SUITE_P(ClosingEndToEnd, ASignalWithAChangedDocument,
                         testing::Values(ChangedDocumentCase{{"terminate", {SIGTERM}}, false},
                                         ChangedDocumentCase{{"interrupt_while_exit_asks", {SIGINT}}, true}),
                         caseName<ChangedDocumentCase>);

// A cantilever of forty members with a load at its tip, along the view's horizontal axis: its
// calculation runs on for a good while.
std::string cantileverModel()
{
    std::string text = "Quorl2 TempASCII\r\nVERSION\r\n1\r\n"
                       "MATERIALS\r\n1\r\nSteel\r\n8454016\r\n7.8e+03\r\n2e+11\r\n1.2e-07\r\n2e+08\r\n2e+08\r\n"
                       "CROSS-SECTIONS\r\n1\r\nBox\r\n0\r\n1e-02\r\n1e-05\r\n1e-05\r\n0e+00\r\n2e-05\r\n"
                       "Rectangle\r\n1\r\n1e-01\r\n1e-01\r\n1\r\n8e-02\r\n8e-02\r\n";
    constexpr int members = 40;
    text += "JOINTS\r\n" + std::to_string(members + 1) + "\r\n";
    for (int joint = 0; joint <= members; ++joint)
        text += "J" + std::to_string(joint + 1) + "\r\n0\r\n0\r\n" + std::to_string(joint * 0.25) + "\r\n0\r\n" +
            (joint == 0 ? "191" : "128") + "\r\n";
    text += "MEMBERS\r\n" + std::to_string(members) + "\r\n";
    for (int member = 0; member < members; ++member)
        text += "M" + std::to_string(member + 1) + "\r\n0\r\n" + std::to_string(member) + "\r\n" +
            std::to_string(member + 1) + "\r\n0\r\n0\r\n1\r\n0\r\n";
    text += "FORCEDEFINITIONS\r\n1\r\nLoad\r\n0\r\n0\r\n0\r\n-5e+03\r\n"
            "FORCEINSTANCES\r\n1\r\nF1\r\n0\r\n0\r\n" +
        std::to_string(members) + "\r\n";
    return text;
}

// Each question's caller goes on with the document after Yes: it switches the calculation method,
// or takes the document's lock to delete the history.
struct QuestionCase
{
    const char* name;
    std::function<void(ProgramRun& run, const std::string& window)> ask;
    const char* questionTitle;
};

class ASignalUnderAYesNoQuestionWhoseCallerGoesOn : public testing::TestWithParam<QuestionCase>
{
};

TEST_P(ASignalUnderAYesNoQuestionWhoseCallerGoesOn, EndsTheProgramAsExitDoes)
{
    const QuestionCase& question = GetParam();
    ProgramRun run(std::string("signal_under_a_question_") + question.name);
    run.writeFile("cantilever.sfa", cantileverModel());
    run.start("cantilever.sfa");
    const std::string window = run.waitForWindow("^Quorl2 beta", programWait);
    ASSERT_FALSE(window.empty()) << "no main frame";
    const std::string notice = run.waitForWindow(questionTitle, longestWait);
    ASSERT_FALSE(notice.empty()) << "no notice";
    run.frameAfterBetaNotice();
    ASSERT_EQ(run.waitForTitle(window, "Quorl21", longestWait), "Quorl2 beta - Quorl21 - [Quorl21]");
    ProgramRun::waitUntilStill();
    question.ask(run, window);
    ASSERT_FALSE(run.waitForWindow(question.questionTitle, longestWait).empty()) << "the question is up";
    ProgramRun::catchUp();
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "question.png"));
    EXPECT_TRUE(endsNormallyOn(run, {SIGTERM}));
}

INSTANTIATE_TEST_SUITE_P(
    ClosingEndToEnd, ASignalUnderAYesNoQuestionWhoseCallerGoesOn,
    testing::Values(QuestionCase{"switching_the_method_of_a_running_calculation",
                                 [](ProgramRun& run, const std::string& window) {
                                     run.sendKeys(window, "alt+a c");
                                     run.sendKeys(window, "alt+a m b");
                                 },
                                 "^Shut down calculation\\?$"},
                    QuestionCase{"deleting_the_history_of_a_moved_selection",
                                 [](ProgramRun& run, const std::string& window) {
                                     // The selection tool at the bottom of the left toolbar, a band
                                     // over the whole model, Modify, Move, then the Edit page's
                                     // history entry and its menu's Delete History.
                                     ProgramRun::clickAt(10, 398);
                                     ProgramRun::dragMouse(330, 110, 980, 920);
                                     run.sendKeys(window, "alt+m m");
                                     ProgramRun::clickAt(1128, 112);
                                     ProgramRun::moveMouseTo(1175, 321);
                                     ProgramRun::sendInput("click 3");
                                     ProgramRun::sendInput("key Up Up Return");
                                 },
                                 "^Delete History$"}),
    caseName<QuestionCase>);

// Waits until at least `count` shown windows of the program carry a title that matches (a file
// dialog and the box it opens carry the same one); a failure saying so when they do not.
testing::AssertionResult waitForWindowsTitled(ProgramRun& run, const std::string& titlePattern, size_t count)
{
    const std::regex pattern(titlePattern);
    return waitUntil(std::to_string(count) + " windows titled /" + titlePattern + "/", [&] {
        const std::vector<xserver::TopLevel> windows = xserver::topLevels();
        return static_cast<size_t>(std::count_if(windows.begin(), windows.end(), [&](const xserver::TopLevel& window) {
                   return window.mapped && window.pid == run.pid() && std::regex_search(window.title, pattern);
               })) >= count;
    });
}

// The file dialog opens the box itself, inside its own loop, when Return accepts a name that names
// an existing file to export over ("... already exists. Do you want to replace it?") or a missing
// file to open ("File not found.").
struct FileDialogCase : SignalCase
{
    const char* command; // the keys that open the file dialog
    const char* dialogTitle;
    const char* typedName;
};

class ASignalUnderABoxThatTheFileDialogOpens : public testing::TestWithParam<FileDialogCase>
{
};

TEST_P(ASignalUnderABoxThatTheFileDialogOpens, EndsTheProgramAsExitDoes)
{
    const FileDialogCase& signalCase = GetParam();
    const std::string existing = "not a model, and it stays so\r\n";
    ProgramRun run(std::string("signal_under_a_file_dialog_box_") + signalCase.name);
    run.writeFile("existing.sfa", existing);
    const std::string window = run.startWithFirstDocument();
    ASSERT_FALSE(window.empty()) << "no main frame";
    run.sendKeys(window, signalCase.command);
    const std::string dialog = run.waitForWindow(signalCase.dialogTitle, longestWait);
    ASSERT_FALSE(dialog.empty()) << "no file dialog";
    run.enterFileName(dialog, run.folder() / signalCase.typedName);
    ASSERT_TRUE(waitForWindowsTitled(run, signalCase.dialogTitle, 2)) << "the file dialog's box is up";
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "file_dialog_box.png"));
    EXPECT_TRUE(endsNormallyOn(run, signalCase.signals));
    EXPECT_EQ(run.readFile("existing.sfa"), existing) << "the existing file is unchanged";
    EXPECT_FALSE(std::filesystem::exists(run.folder() / "missing.sfa")) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(
    ClosingEndToEnd, ASignalUnderABoxThatTheFileDialogOpens,
    testing::Values(FileDialogCase{{"terminate_under_export_over_an_existing_file", {SIGTERM}},
                                   "Escape alt+f e",
                                   "^Export$",
                                   "existing.sfa"},
                    FileDialogCase{{"terminate_under_open_of_a_missing_file", {SIGTERM}},
                                   "Escape alt+f o",
                                   "^Import$",
                                   "missing.sfa"}),
    caseName<FileDialogCase>);

} // namespace
