// Closing never loses an edited model without a word: the last window of an edited document, and
// the program at Exit, ask "Export the changes to <title>?" once per document. Yes exports (a
// cancelled dialog or a failed export keeps the document), No lets the changes go, Cancel keeps
// everything open. Unedited and freshly exported documents close without a question. File, Close
// closes every window of the document; a frame closed under the beta notice ends it and closes as
// Exit does. A termination signal closes the frame as Exit does but asks nothing: nobody is there
// to answer, so the changes go.
#include "VornInterface/CommandIds.h"
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/HostWindows.h"
#include "VornInterface/MAI_Doc_VornInterface.h"
#include "VornInterface/StartupDialogs.h"
#include "VornInterface/VornInterfaceApp.h"
#include "platform/Application.h"
#include "platform/ChildFrame.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "plugins/DocumentChangeLock.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginCalculator.h"
#include "plugins/VornPluginFile.h"
#include "tests/host/FreshMainFrame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Writes nothing; remembers which document it was asked to write and answers as told.
class RecordingExporter : public VornPluginFileExport
{
public:
    const char* getName() override { return "Closing Format"; }
    void about(PluginWindowHandle*) override {}
    const char* getExtension() override { return "cls"; }
    const char* getFormatName() override { return "Closing Format"; }
    bool canExport() override { return true; }
    // Records the document that is active at the moment of the export, which is how tests tell
    // which document was exported.
    bool exportFile(const char*) override
    {
        exported.push_back(testHost().mai().activeDocument);
        return succeeds;
    }
    bool succeeds = true;
    std::vector<MAI_Doc*> exported;
};

// Runs for every document until the program's close stops it.
class EndlessCalculator : public VornPluginCalculator
{
public:
    const char* getName() override { return "Endless Calculation"; }
    void about(PluginWindowHandle*) override {}
    // Not single-run, so it stays Running until stopCalculation; tests check `running` to see
    // whether closing stopped it.
    bool isSingleRun() override { return false; }
    int32_t getCalculationState(VornDocument*) override { return running ? Running : 0; }
    // Counts the stop and clears `running`, so the state query no longer reports Running.
    int32_t stopCalculation(VornDocument*) override
    {
        ++stops;
        running = false;
        return 0;
    }
    bool running = false;
    int stops = 0;
};

// What the person does when asked.
struct Answer
{
    const char* name;
    int32_t button;
    std::optional<std::string> exportPath; // the export dialog's answer; nullopt: Cancel
    bool exportSucceeds;
    bool closes;
    bool exports;
};

// Only "Yes, exported" and "No" let the document close; "Yes, export failed" still makes one
// export call.
const Answer answers[] = {
    {"Yes, exported", platform::IDYES, "/models/closing.cls", true, true, true},
    {"Yes, export dialog cancelled", platform::IDYES, std::nullopt, true, false, false},
    {"Yes, export failed", platform::IDYES, "/models/closing.cls", false, false, true},
    {"No", platform::IDNO, std::nullopt, true, true, false},
    {"Cancel", platform::IDCANCEL, std::nullopt, true, false, false},
};

// Answers from its script and remembers the document window that was active at each box.
class ScriptRecordingTheActiveWindow : public platform::ScriptedInteraction
{
public:
    // Records the main frame's active child before the base class answers, or null when there is
    // no main frame; activeWhileAskedAbout pairs these entries with script.boxes by index.
    int32_t messageBox(const platform::MessageBoxRequest& request) override
    {
        auto* frame = dynamic_cast<platform::MainFrame*>(platform::Application::instance()->mainWindow());
        activeAtBoxes.push_back(frame != nullptr ? frame->activeChild() : nullptr);
        return ScriptedInteraction::messageBox(request);
    }
    std::vector<platform::ChildFrame*> activeAtBoxes;
};

// Fixture over a fresh main frame, with the exporter and calculator shared by every test and reset
// in SetUp.
class HostClosing : public FreshMainFrame
{
protected:
    // Made once per program: the plugins are the program's.
    static void SetUpTestSuite()
    {
        // The statics outlive each suite, so the plugins are registered only once per process.
        if (exporter != nullptr)
            return;
        // As from a terminal, whatever signals the test's own starter ignores; once, before the
        // program takes them.
        for (int signal : {SIGINT, SIGHUP})
            std::signal(signal, SIG_DFL);
        // Types are registered before the two plugins are added.
        CVornInterfaceApp& app = testHost();
        registerHostPluginTypes(app.registry(), app.mai());
        exporter = new RecordingExporter;
        calculator = new EndlessCalculator;
        app.registry().addPlugin(exporter);
        app.registry().addPlugin(calculator);
        // Exit and frame close write system/plugin.cfg, which needs this folder.
        std::filesystem::create_directories("system");
    }

    // Resets the shared plugins before the base fixture opens a new frame.
    void SetUp() override
    {
        exporter->succeeds = true;
        exporter->exported.clear();
        calculator->running = false;
        calculator->stops = 0;
        FreshMainFrame::SetUp();
    }

    // A frame still open at the end closes with every question answered No.
    void TearDown() override
    {
        if (frameOpen())
            script.boxAnswers.assign(frame->docTemplate().documents().size(), platform::IDNO);
        closeFrame();
    }

    // A change of the model, taken the way every editing operation takes it.
    static void edit(CVornInterfaceDoc& document)
    {
        // Taking the lock is what marks the model as edited, so the close question is asked
        // afterwards.
        const DocumentChangeLock lock(&document.documentInterface(), "Edit");
        ASSERT_TRUE(lock);
    }

    std::vector<platform::Document*> documents() const { return frame->docTemplate().documents(); }

    // A new edited document shown in a second window too (Window, New Window); null when none.
    CVornInterfaceDoc* editedDocumentInTwoWindows()
    {
        CVornInterfaceDoc* document = newDocument();
        if (document == nullptr)
            return nullptr;
        edit(*document);
        // Opens the second window on the active document, the one just created.
        EXPECT_TRUE(frame->executeCommand(HostCommand::NewWindow));
        platform::Application::instance()->processMessages();
        EXPECT_EQ(document->views().size(), 2u);
        return document;
    }

    // A dialog answer is queued only for Yes, since the other buttons open no export dialog;
    // nullopt makes that dialog return Cancel.
    void answerWith(const Answer& answer)
    {
        script.boxAnswers.push_back(answer.button);
        if (answer.button == platform::IDYES)
            script.fileAnswers.push_back(
                answer.exportPath ? std::optional(platform::ScriptedInteraction::FileAnswer{*answer.exportPath, 1})
                                  : std::nullopt);
        exporter->succeeds = answer.exportSucceeds;
    }

    // Edits a new document, scripts `answer` and runs the command that closes it (File, Close or
    // Exit), which must ask about it; the document's model interface, only to compare with once the
    // document may have closed.
    MAI_Doc* closeEditedDocument(const Answer& answer, std::uint32_t command)
    {
        // The title and model are taken before the command, because a document that closes is gone
        // afterwards.
        CVornInterfaceDoc* document = newDocument();
        if (document == nullptr)
        {
            ADD_FAILURE() << "no document";
            return nullptr;
        }
        const std::string title = document->title();
        // Taken now: a document that closes is gone after the command.
        MAI_Doc* model = &document->documentInterface();
        edit(*document);
        // Previous boxes and exports are cleared so the checks see only this command's effects.
        script.boxes.clear();
        exporter->exported.clear();
        answerWith(answer);
        EXPECT_TRUE(frame->executeCommand(command));
        platform::Application::instance()->processMessages();
        expectQuestionAbout(title);
        return model;
    }

    // The close question about the document, the box asked at `index`.
    void expectQuestionAbout(const std::string& title, std::size_t index = 0)
    {
        // The question must name the document's title, carry the caption "Quorl2" and offer Yes,
        // No and Cancel.
        ASSERT_GT(script.boxes.size(), index);
        EXPECT_EQ(script.boxes[index].text, "Export the changes to " + title + "?");
        EXPECT_EQ(script.boxes[index].caption, "Quorl2");
        EXPECT_EQ(script.boxes[index].type & platform::MB_TYPEMASK, platform::MB_YESNOCANCEL);
    }

    // The document window that was active while the close question about `title` was asked.
    platform::ChildFrame* activeWhileAskedAbout(const std::string& title) const
    {
        // Returns the window recorded for the first question that names this title.
        for (std::size_t index = 0; index < script.boxes.size(); ++index)
            if (script.boxes[index].text == "Export the changes to " + title + "?")
                return script.activeAtBoxes[index];
        ADD_FAILURE() << "no question about " << title;
        return nullptr;
    }

    // Closes every document, each question answered No.
    void closeEveryDocument()
    {
        // Each File Close closes every window of the active document, so the loop ends when no
        // document is left.
        script.boxAnswers.assign(documents().size(), platform::IDNO);
        script.fileAnswers.clear();
        while (frame->activeDocument() != nullptr)
            ASSERT_TRUE(frame->executeCommand(HostCommand::FileClose));
        platform::Application::instance()->processMessages();
        ASSERT_TRUE(documents().empty());
    }

    // Shared by every test in the process; set once by SetUpTestSuite.
    static inline RecordingExporter* exporter = nullptr;
    static inline EndlessCalculator* calculator = nullptr;
    ScriptRecordingTheActiveWindow script;
};

// Each row edits and closes a new document. When the document stays, the failed export adds a
// second box, the model is still marked and it is still the active document; it is then closed
// with No so the next row starts with none.
TEST_F(HostClosing, FileCloseOfAnEditedDocumentAsksAndFollowsTheAnswer)
{
    for (const Answer& answer : answers)
    {
        SCOPED_TRACE(answer.name);
        MAI_Doc* model = closeEditedDocument(answer, HostCommand::FileClose);

        const bool closed = documents().empty();
        EXPECT_EQ(closed, answer.closes);
        EXPECT_EQ(exporter->exported, answer.exports ? std::vector<MAI_Doc*>{model} : std::vector<MAI_Doc*>{});
        if (!closed)
        {
            EXPECT_EQ(script.boxes.size(), answer.exports ? 2u : 1u) << "a failed export says so";
            EXPECT_TRUE(model->hasUnexportedChanges());
            EXPECT_EQ(testHost().mai().activeDocument, model) << "the document window stays";
            script.boxAnswers = {platform::IDNO};
            ASSERT_TRUE(frame->executeCommand(HostCommand::FileClose));
            platform::Application::instance()->processMessages();
            ASSERT_TRUE(documents().empty());
        }
    }
}

// The unedited `other` document is there to show that only the edited document's two windows
// close: one question covers both windows, and a second box appears only when an export was tried
// and failed.
TEST_F(HostClosing, FileCloseClosesEveryWindowOfTheDocumentAfterOneQuestion)
{
    for (const Answer& answer : answers)
    {
        SCOPED_TRACE(answer.name);
        CVornInterfaceDoc* other = newDocument();
        CVornInterfaceDoc* document = editedDocumentInTwoWindows();
        ASSERT_NE(document, nullptr);
        const std::string title = document->title();
        MAI_Doc* model = &document->documentInterface();
        script.boxes.clear();
        script.boxAnswers.clear();
        script.fileAnswers.clear();
        exporter->exported.clear();
        answerWith(answer);

        EXPECT_TRUE(frame->executeCommand(HostCommand::FileClose));
        platform::Application::instance()->processMessages();
        expectQuestionAbout(title);
        EXPECT_EQ(script.boxes.size(), answer.exports && !answer.closes ? 2u : 1u) << "one question for both windows";
        EXPECT_EQ(exporter->exported, answer.exports ? std::vector<MAI_Doc*>{model} : std::vector<MAI_Doc*>{});
        if (answer.closes)
        {
            EXPECT_EQ(documents(), std::vector<platform::Document*>{other}) << "both windows closed";
        }
        else
        {
            ASSERT_EQ(documents().size(), 2u);
            EXPECT_EQ(document->views().size(), 2u) << "both windows stay";
            EXPECT_EQ(testHost().mai().activeDocument, model);
        }
        // Clears every remaining document with No answers before the next row.
        script.boxAnswers.assign(documents().size(), platform::IDNO);
        while (frame->activeDocument() != nullptr)
            ASSERT_TRUE(frame->executeCommand(HostCommand::FileClose));
        platform::Application::instance()->processMessages();
        ASSERT_TRUE(documents().empty());
    }
}

// Exit ends the frame when the answer lets the document close, so the next row needs SetUp again.
// The configuration file and the stopped calculation appear only when the answer closes, so the
// question comes before both.
TEST_F(HostClosing, ExitAsksForEveryEditedDocumentBeforeCalculationsStopAndTheConfigurationIsWritten)
{
    for (const Answer& answer : answers)
    {
        SCOPED_TRACE(answer.name);
        if (!frameOpen())
            SetUp();
        std::filesystem::remove("system/plugin.cfg");
        calculator->running = true;
        closeEditedDocument(answer, HostCommand::Exit);

        EXPECT_EQ(!frameOpen(), answer.closes);
        EXPECT_EQ(exporter->exported.size(), answer.exports ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists("system/plugin.cfg"), answer.closes);
        EXPECT_EQ(calculator->running, !answer.closes) << "a cancelled exit leaves the calculation running";
        if (frameOpen())
        {
            EXPECT_EQ(documents().size(), 1u);
            // Cleared by hand because a cancelled Exit left it running.
            calculator->running = false;
            script.boxAnswers = {platform::IDNO};
            ASSERT_TRUE(frame->executeCommand(HostCommand::FileClose));
            platform::Application::instance()->processMessages();
        }
    }
}

// A folder with something inside sits where the file should be, so writing fails with EISDIR. The
// box gives the cause code, the absolute path and the reason, and the frame still closes.
TEST_F(HostClosing, AConfigurationThatCannotBeWrittenIsReportedWithItsFileAndReasonAndTheFrameClosesAllTheSame)
{
    // A folder where the file should be: the finished file cannot replace it.
    std::filesystem::remove_all("system/plugin.cfg");
    std::filesystem::create_directories("system/plugin.cfg/in the way");
    // The box shows the path absolute and normalized, so the expected text is built the same way.
    const std::string shownPath = std::filesystem::absolute("system/plugin.cfg").lexically_normal().string();
    script.boxes.clear();
    closeFrame();
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text,
              "Could not save plugin settings\nErrorCode:" +
                  std::to_string(static_cast<int>(platform::fileErrorCauseFromErrno(EISDIR))) + "\n\"" + shownPath +
                  "\":\nIs a directory");
    EXPECT_EQ(script.boxes[0].caption, "FileError");
    EXPECT_TRUE(std::filesystem::is_directory("system/plugin.cfg/in the way")) << "nothing in the way is touched";
    std::filesystem::remove_all("system/plugin.cfg");
}

// The beta notice, up while its frame is closed (by the window manager, by code or by a signal);
// a timer ends it after a while should its loop not end with the frame.
class NoticeOverAClosingFrame : public CDialogBetaWarning
{
public:
    explicit NoticeOverAClosingFrame(std::function<void()> closeFrame) : closeFrame(std::move(closeFrame)) {}
    bool onInitDialog() override
    {
        // The base dialog is initialized before the frame close is requested; the timer fires
        // after 3000 ms.
        CDialogBetaWarning::onInitDialog();
        closeFrame();
        setTimer(rescueTimer, 3000);
        return true;
    }
    platform::LResult windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam) override
    {
        // IDRETRY differs from the IDCANCEL the tests expect, so a notice ended by the timer fails
        // the check.
        if (message == platform::WM_TIMER && wParam == rescueTimer)
            endDialog(platform::IDRETRY);
        return CDialogBetaWarning::windowProc(message, wParam, lParam);
    }
    static constexpr uint32_t rescueTimer = 7;
    std::function<void()> closeFrame;
};

// The notice returns IDCANCEL, but the frame stays open until messages are processed; after that,
// the frame is closed, the configuration is written and the calculation stopped, as at Exit.
TEST_F(HostClosing, AFrameClosedUnderTheBetaNoticeEndsItAndClosesAsExitDoes)
{
    ASSERT_NE(newDocument(), nullptr);
    std::filesystem::remove("system/plugin.cfg");
    calculator->running = true;
    NoticeOverAClosingFrame notice([this] { frame->postMessage(platform::WM_CLOSE); });
    EXPECT_EQ(notice.run("."), platform::IDCANCEL) << "the notice ended for the frame's close";
    EXPECT_TRUE(frameOpen()) << "the close waits until the notice's caller is back in the loop";
    platform::Application::instance()->processMessages();
    EXPECT_FALSE(frameOpen());
    EXPECT_TRUE(std::filesystem::exists("system/plugin.cfg"));
    EXPECT_FALSE(calculator->running) << "the calculation was stopped";
}

// Every case edits a document and leaves the calculation running. After the signal and one round
// of message processing, the frame is closed, no box was shown, nothing was exported and the
// calculation is stopped.
TEST_F(HostClosing, ASignalClosesTheFrameAsExitDoesButAsksNothingAndLetsTheChangesGo)
{
    struct SignalCase
    {
        const char* name;
        std::vector<int> signals;
        bool underTheNotice;
        // When this is false, a folder takes the file's place.
        bool configurationWritable; // else saving it fails, which a box would report
    };
    const SignalCase cases[] = {
        {"terminate", {SIGTERM}, false, true},
        {"interrupt", {SIGINT}, false, true},
        {"hang-up", {SIGHUP}, false, true},
        {"terminate under the beta notice", {SIGTERM}, true, true},
        {"terminate, configuration not writable", {SIGTERM}, false, false},
    };
    // Called once, before any case raises a signal.
    platform::Application::instance()->endSessionOnSignals();
    for (const SignalCase& signalCase : cases)
    {
        SCOPED_TRACE(signalCase.name);
        if (!frameOpen())
            SetUp();
        CVornInterfaceDoc* document = newDocument();
        ASSERT_NE(document, nullptr);
        edit(*document);
        std::filesystem::remove_all("system/plugin.cfg");
        if (!signalCase.configurationWritable)
            std::filesystem::create_directory("system/plugin.cfg");
        calculator->running = true;
        script.boxes.clear();
        exporter->exported.clear();
        auto raiseSignals = [&] {
            for (int signal : signalCase.signals)
                std::raise(signal);
        };
        if (signalCase.underTheNotice)
        {
            NoticeOverAClosingFrame notice(raiseSignals);
            EXPECT_EQ(notice.run("."), platform::IDCANCEL) << "the notice ended for the frame's close";
        }
        else
        {
            raiseSignals();
        }
        platform::Application::instance()->processMessages();

        EXPECT_FALSE(frameOpen());
        // The streamed text is evaluated only on failure, so front() is read only when a box
        // exists.
        EXPECT_TRUE(script.boxes.empty()) << script.boxes.front().text;
        EXPECT_TRUE(exporter->exported.empty());
        EXPECT_FALSE(calculator->running) << "the calculation was stopped";
        // A regular file appears only when the configuration could be written.
        EXPECT_EQ(std::filesystem::is_regular_file("system/plugin.cfg"), signalCase.configurationWritable);
        std::filesystem::remove_all("system/plugin.cfg");
    }
}

// The unedited document is skipped. The active document is asked about first, then the other
// edited one. Cancel for the second keeps all three documents, shows that document's window during
// its question and brings the active one back. The second Exit answers Yes for `first`, exports
// its model and closes the frame.
TEST_F(HostClosing, ExitAsksOncePerEditedDocumentTheActiveOneFirstAndExportsTheOneAskedAbout)
{
    CVornInterfaceDoc* first = newDocument();
    CVornInterfaceDoc* unedited = newDocument();
    CVornInterfaceDoc* active = newDocument();
    ASSERT_TRUE(first != nullptr && unedited != nullptr && active != nullptr);
    edit(*first);
    edit(*active);
    ASSERT_EQ(frame->activeDocument(), active);

    const std::string firstTitle = first->title();
    const std::string activeTitle = active->title();
    MAI_Doc* firstModel = &first->documentInterface();
    script.boxAnswers = {platform::IDNO, platform::IDCANCEL};
    EXPECT_TRUE(frame->executeCommand(HostCommand::Exit));
    platform::Application::instance()->processMessages();
    ASSERT_EQ(script.boxes.size(), 2u) << "the unedited document is not asked about";
    expectQuestionAbout(activeTitle, 0);
    expectQuestionAbout(firstTitle, 1);
    EXPECT_TRUE(frameOpen()) << "Cancel for one document keeps the program running";
    EXPECT_EQ(documents().size(), 3u);
    EXPECT_EQ(script.activeAtBoxes[1], first->views().front()->frame()) << "the document asked about shows in front";
    EXPECT_EQ(frame->activeDocument(), active) << "after Cancel the user's document is in front again";

    script.boxes.clear();
    script.boxAnswers = {platform::IDNO, platform::IDYES};
    script.fileAnswers = {platform::ScriptedInteraction::FileAnswer{"/models/first.cls", 1}};
    EXPECT_TRUE(frame->executeCommand(HostCommand::Exit));
    platform::Application::instance()->processMessages();
    ASSERT_EQ(script.boxes.size(), 2u);
    expectQuestionAbout(activeTitle, 0);
    expectQuestionAbout(firstTitle, 1);
    EXPECT_EQ(exporter->exported, std::vector<MAI_Doc*>{firstModel}) << "the document asked about is exported";
    EXPECT_FALSE(frameOpen());
}

// Each question shows over the first window of the document asked about; when the answers keep
// the documents open, the window the user was in is active again, so the next edit goes there.
TEST_F(HostClosing, AnAnswerThatKeepsTheDocumentsOpenGivesTheUserBackTheWindowTheyWereIn)
{
    // Three ways to reach the close question while the user is in a window other than the asked
    // document's first window.
    enum class Way
    {
        FileCloseInTheDocumentsSecondWindow,
        ExitAnsweredNoForTheUsersDocumentFirst,
        CloseBoxOfAnotherDocumentsLastWindow,
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::FileCloseInTheDocumentsSecondWindow, "File, Close in the document's second window"},
        {Way::ExitAnsweredNoForTheUsersDocumentFirst, "Exit, No for the user's document first"},
        {Way::CloseBoxOfAnotherDocumentsLastWindow, "close box of another document's last window"},
    };
    for (const auto& [way, wayName] : ways)
        for (const Answer& answer : answers)
        {
            // Only the answers that keep the documents open are checked here.
            if (answer.closes)
                continue;
            SCOPED_TRACE(std::string(wayName) + ", " + answer.name);
            CVornInterfaceDoc* asked = nullptr;
            // Here the user's window is the second window of the same document, because the new
            // window is active after creation.
            if (way == Way::FileCloseInTheDocumentsSecondWindow)
            {
                asked = editedDocumentInTwoWindows();
            }
            else
            {
                asked = newDocument();
                ASSERT_NE(asked, nullptr);
                edit(*asked);
                CVornInterfaceDoc* users = newDocument();
                ASSERT_NE(users, nullptr);
                // Only in the Exit case is the user's own document edited, and so asked about
                // first and answered No.
                if (way == Way::ExitAnsweredNoForTheUsersDocumentFirst)
                    edit(*users);
            }
            ASSERT_NE(asked, nullptr);
            // The first window of the asked document is where its question must appear.
            platform::ChildFrame* const askedWindow = asked->views().front()->frame();
            platform::ChildFrame* const usersWindow = frame->activeChild();
            ASSERT_NE(usersWindow, nullptr);
            ASSERT_NE(usersWindow, askedWindow);
            platform::Document* const usersDocument = usersWindow->document();
            script.boxes.clear();
            script.activeAtBoxes.clear();
            script.boxAnswers.clear();
            script.fileAnswers.clear();
            if (way == Way::ExitAnsweredNoForTheUsersDocumentFirst)
                script.boxAnswers.push_back(platform::IDNO);
            answerWith(answer);

            switch (way)
            {
            case Way::FileCloseInTheDocumentsSecondWindow:
                EXPECT_TRUE(frame->executeCommand(HostCommand::FileClose));
                break;
            case Way::ExitAnsweredNoForTheUsersDocumentFirst:
                EXPECT_TRUE(frame->executeCommand(HostCommand::Exit));
                break;
            case Way::CloseBoxOfAnotherDocumentsLastWindow:
                // The close box reports false, because the answer kept the window open.
                EXPECT_FALSE(askedWindow->close());
                break;
            }
            platform::Application::instance()->processMessages();

            ASSERT_TRUE(frameOpen());
            EXPECT_EQ(activeWhileAskedAbout(asked->title()), askedWindow) << "asked over the document's own window";
            EXPECT_EQ(frame->activeChild(), usersWindow) << "the user's window is active again";
            EXPECT_EQ(frame->activeDocument(), usersDocument);
            // The model interface must follow the active window back, so later edits land in the
            // user's document.
            EXPECT_EQ(testHost().mai().activeDocument,
                      &dynamic_cast<CVornInterfaceDoc*>(usersDocument)->documentInterface())
                << "the next edit goes into the user's document";
            closeEveryDocument();
        }
}

// An unedited document closes without a box. A successful Export clears the mark; a failed one
// leaves the later edit's mark. A final successful export lets Exit close the frame without a
// question.
TEST_F(HostClosing, UneditedAndFreshlyExportedDocumentsCloseWithoutAQuestion)
{
    CVornInterfaceDoc* unedited = newDocument();
    ASSERT_NE(unedited, nullptr);
    EXPECT_FALSE(unedited->documentInterface().hasUnexportedChanges()) << "a new document holds no edit";
    EXPECT_TRUE(frame->executeCommand(HostCommand::FileClose));
    platform::Application::instance()->processMessages();
    EXPECT_TRUE(documents().empty());

    CVornInterfaceDoc* exported = newDocument();
    ASSERT_NE(exported, nullptr);
    edit(*exported);
    script.fileAnswers = {platform::ScriptedInteraction::FileAnswer{"/models/exported.cls", 1}};
    EXPECT_TRUE(frame->executeCommand(HostCommand::Export));
    ASSERT_EQ(exporter->exported.size(), 1u);
    EXPECT_FALSE(exported->documentInterface().hasUnexportedChanges());

    // A failed export keeps the mark of a later edit.
    edit(*exported);
    exporter->succeeds = false;
    script.fileAnswers = {platform::ScriptedInteraction::FileAnswer{"/models/exported.cls", 1}};
    EXPECT_TRUE(frame->executeCommand(HostCommand::Export));
    EXPECT_TRUE(exported->documentInterface().hasUnexportedChanges());
    exporter->succeeds = true;
    script.fileAnswers = {platform::ScriptedInteraction::FileAnswer{"/models/exported.cls", 1}};
    EXPECT_TRUE(frame->executeCommand(HostCommand::Export));
    // Boxes from the failed export are cleared so that only Exit's boxes are checked.
    script.boxes.clear();

    EXPECT_TRUE(frame->executeCommand(HostCommand::Exit));
    platform::Application::instance()->processMessages();
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_FALSE(frameOpen());
}

// The edited document has two windows while another document is active. The first close asks
// nothing; the last window asks once. The exporter records the edited model as active during the
// export, so the edited document, not the active one, is exported.
TEST_F(HostClosing, OnlyTheLastWindowOfADocumentAsksAndItsOwnDocumentIsExported)
{
    CVornInterfaceDoc* edited = editedDocumentInTwoWindows();
    ASSERT_NE(edited, nullptr);
    const std::string title = edited->title();
    MAI_Doc* editedModel = &edited->documentInterface();
    CVornInterfaceDoc* other = newDocument();
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(frame->activeDocument(), other);

    // Windows of a document that is not the active one close through their own close boxes.
    EXPECT_TRUE(edited->views().front()->frame()->close());
    platform::Application::instance()->processMessages();
    EXPECT_TRUE(script.boxes.empty()) << "another window still shows the model";
    ASSERT_EQ(edited->views().size(), 1u);

    script.boxAnswers = {platform::IDYES};
    script.fileAnswers = {platform::ScriptedInteraction::FileAnswer{"/models/edited.cls", 1}};
    EXPECT_TRUE(edited->views().front()->frame()->close());
    platform::Application::instance()->processMessages();
    ASSERT_EQ(script.boxes.size(), 1u);
    expectQuestionAbout(title);
    EXPECT_EQ(exporter->exported, std::vector<MAI_Doc*>{editedModel}) << "the document asked about is exported";
    EXPECT_EQ(documents(), std::vector<platform::Document*>{other});
}

} // namespace
