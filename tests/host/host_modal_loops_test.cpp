// The main frame's modal loops: a question whose caller goes on after its answer is answered No
// when a signal or the frame's close comes while it is up, and the frame (with its documents)
// closes only once the caller is back; a box that the file dialog opens inside its own loop ends
// too; a second signal ends the process however busy it is; the update timer goes on repainting
// the active document's views while a box or dialog is up during a calculation.
#include "VornInterface/HostDialogResources.h"
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/HostWindows.h"
#include "VornInterface/MAI_Doc_VornInterface.h"
#include "VornInterface/StartupDialogs.h"
#include "VornInterface/VornInterfaceApp.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginCalculator.h"
#include "tests/host/FreshMainFrame.h"
#include "tests/plugins/PluginTestDoubles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

// Runs `action` once after `milliseconds`, from inside whatever loop runs then (a box's too); or,
// given a condition, as soon as it holds (looked at every 20 ms), after `milliseconds` at the latest.
class Later : public platform::Window
{
public:
    Later(uint32_t milliseconds, std::function<void()> action) : Later(milliseconds, nullptr, std::move(action)) {}
    Later(uint32_t milliseconds, std::function<bool()> holds, std::function<void()> action)
        : holds_(std::move(holds)), action_(std::move(action)),
          latest_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds))
    {
        create("Window", "later", platform::WS_POPUP, {0, 0, 1, 1}, nullptr);
        setTimer(timerId, holds_ ? 20 : milliseconds);
    }
    platform::LResult windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam) override
    {
        if (message == platform::WM_TIMER && wParam == timerId && !ran)
        {
            if (holds_ && !holds_() && std::chrono::steady_clock::now() < latest_)
                return 0;
            killTimer(timerId);
            ran = true;
            action_();
            return 0;
        }
        return Window::windowProc(message, wParam, lParam);
    }
    bool ran = false;

private:
    static constexpr uint32_t timerId = 1;
    std::function<bool()> holds_;
    std::function<void()> action_;
    std::chrono::steady_clock::time_point latest_;
};

// Runs until it is stopped; a stop may hang first, as a calculation that does not stop does.
class StubCalculator : public VornPluginCalculator
{
public:
    explicit StubCalculator(const char* name) : name(name) {}
    const char* getName() override { return name; }
    void about(PluginWindowHandle*) override {}
    bool isSingleRun() override { return false; }
    int32_t getCalculationState(VornDocument*) override { return running ? Running : 0; }
    int32_t stopCalculation(VornDocument*) override
    {
        ++stops;
        if (onStop)
            onStop();
        running = false;
        return 0;
    }
    const char* name;
    bool running = false;
    int stops = 0;
    std::function<void()> onStop;
};

// Counts the paints of its views.
struct PaintCountingViewType : FakeViewType
{
    void draw(platform::DeviceContext*, ViewTypeInfo*) override { ++paints; }
    int paints = 0;
};

class ModalLoops : public FreshMainFrame
{
protected:
    static void SetUpTestSuite()
    {
        CVornInterfaceApp& app = testHost();
        registerHostPluginTypes(app.registry(), app.mai());
        calculation = new StubCalculator("Running Calculation");
        otherMethod = new StubCalculator("Other Calculation");
        viewType = new PaintCountingViewType;
        app.registry().addPlugin(calculation);
        app.registry().addPlugin(otherMethod);
        app.registry().addPlugin(viewType);
        std::filesystem::create_directories("system");
        platform::Application::instance()->endSessionOnSignals();
    }

    void SetUp() override
    {
        calculation->running = false;
        calculation->stops = 0;
        calculation->onStop = nullptr;
        FreshMainFrame::SetUp();
    }

    // The documents hold no edit: the frame closes without a question.
    void TearDown() override { closeFrame(); }

    // A new document calculating with `calculation`; its model interface.
    MAI_Doc_VornInterface* calculatingDocument()
    {
        CVornInterfaceDoc* document = newDocument();
        if (document == nullptr)
            return nullptr;
        auto* model = static_cast<MAI_Doc_VornInterface*>(&document->documentInterface());
        model->setActiveCalculator(calculation);
        calculation->running = true;
        return model;
    }

    static inline StubCalculator* calculation = nullptr;
    static inline StubCalculator* otherMethod = nullptr;
    static inline PaintCountingViewType* viewType = nullptr;
};

TEST_F(ModalLoops, AQuestionWhoseCallerGoesOnIsAnsweredNoAndTheFrameClosesOnceTheCallerIsBack)
{
    // "Shut down calculation?" (Yes/No) is up, in a real box, when the close comes; its caller
    // switches the method and stops the calculation after Yes, with its document.
    struct Trigger
    {
        const char* name;
        std::function<void(CMainFrame&)> close;
    };
    const Trigger triggers[] = {
        {"a signal", [](CMainFrame&) { std::raise(SIGTERM); }},
        {"the frame's close", [](CMainFrame& closing) { closing.postMessage(platform::WM_CLOSE); }},
    };
    for (const Trigger& trigger : triggers)
    {
        SCOPED_TRACE(trigger.name);
        if (!frameOpen())
            SetUp();
        MAI_Doc_VornInterface* model = calculatingDocument();
        ASSERT_NE(model, nullptr);
        Later close(300, [&] { trigger.close(*frame); });
        // A box that did not end would hang the test: its owner goes after a while instead.
        Later rescue(30000, [&] { frame->destroyWindow(); });

        model->setActiveCalculator(otherMethod);
        const bool openForTheCaller = frameOpen();
        const bool callerSawNo =
            openForTheCaller && model->getActiveCalculator() == calculation && calculation->stops == 0;
        platform::Application::instance()->processMessages();

        EXPECT_TRUE(close.ran);
        EXPECT_FALSE(rescue.ran);
        EXPECT_TRUE(openForTheCaller) << "the close waited until the question's caller was done";
        EXPECT_TRUE(callerSawNo) << "the method stays and the calculation runs on";
        EXPECT_FALSE(frameOpen()) << "the close ran once the caller was back";
        EXPECT_EQ(calculation->stops, 1) << "the close stopped the calculation";
    }
}

TEST_F(ModalLoops, ASignalUnderABoxThatTheFileDialogOpensItselfEndsBothAndThenTheFrameCloses)
{
    // The file dialog says so in a box of its own, run inside its own loop, when the name typed
    // into it names a file that exists (saving) or none (opening); the signal comes under that box.
    const std::filesystem::path existing = std::filesystem::absolute("existing.sfa");
    const std::filesystem::path missing = std::filesystem::absolute("missing.sfa");
    std::ofstream(existing) << "kept\r\n";
    std::filesystem::remove(missing);
    struct FileCase
    {
        const char* name;
        bool save;
        uint32_t flags;
        std::filesystem::path typed;
        const char* boxSays;
    };
    const FileCase cases[] = {
        {"export over an existing file", true, platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT, existing,
         "already exists"},
        {"open of a missing file", false, platform::OFN_FILEMUSTEXIST, missing, "File not found."},
    };
    for (const FileCase& fileCase : cases)
    {
        SCOPED_TRACE(fileCase.name);
        if (!frameOpen())
            SetUp();
        std::string boxText;
        // Types the name into the dialog's name field and accepts it, as Return does; the signal
        // once the box is up.
        bool typed = false;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            QWidget* up = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(up); dialog != nullptr && !typed)
            {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (name == nullptr)
                    return;
                typed = true;
                const QString path = QString::fromStdString(fileCase.typed.string());
                QMetaObject::invokeMethod(
                    dialog,
                    [dialog, name, path] {
                        name->setText(path);
                        static_cast<QDialog*>(dialog)->accept();
                    },
                    Qt::QueuedConnection);
            }
            else if (auto* box = qobject_cast<QMessageBox*>(up))
            {
                person.stop();
                boxText = box->text().toStdString();
                std::raise(SIGTERM);
            }
        });
        person.start(10);
        // A box that did not end would hang the test: the boxes are closed after a while instead.
        bool rescued = false;
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            rescued = true;
            for (int left = 5; left > 0 && QApplication::activeModalWidget() != nullptr; --left)
                QApplication::activeModalWidget()->close();
        });
        rescue.start(30000);

        platform::FileDialogRequest request;
        request.owner = frame->handle();
        request.save = fileCase.save;
        request.title = fileCase.save ? "Export" : "Import";
        request.filters = {{"Models", "*.sfa"}};
        request.flags = fileCase.flags;
        const bool chosen = platform::chooseFile(request);
        const bool openForTheCaller = frameOpen();
        platform::Application::instance()->processMessages();

        EXPECT_TRUE(typed) << "the dialog's name field was found";
        EXPECT_NE(boxText.find(fileCase.boxSays), std::string::npos) << boxText;
        EXPECT_FALSE(rescued) << "no box waited for a person";
        EXPECT_FALSE(chosen) << "the dialog ended with no file chosen";
        EXPECT_TRUE(openForTheCaller) << "the close waited until the dialog's caller had its answer";
        EXPECT_FALSE(frameOpen()) << "the close ran once the caller was back";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    std::ifstream kept(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept\r\n");
}

// Keeps this thread busy (in a long import, a stop that hangs) for up to `limit`, while another
// thread sends this process SIGTERM as a person does from outside.
void signalFromOutsideWhileBusy(std::chrono::milliseconds limit)
{
    std::thread person([] {
        std::this_thread::sleep_for(50ms);
        ::kill(::getpid(), SIGTERM);
    });
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    person.join();
}

TEST_F(ModalLoops, ASecondSignalEndsTheProcessAtOnceHoweverBusyTheProgramIs)
{
    // Each case runs in a fresh copy of this test program, which the signal ends: a case that
    // fails fails as a test, and the other tests go on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second signal comes while the program is busy for up to this long; a process that is
    // still there afterwards has swallowed it.
    constexpr std::chrono::milliseconds busyLimit = 2s;
    struct SignalCase
    {
        const char* name;
        std::function<void()> run;
    };
    const SignalCase cases[] = {
        {"before the first one's close has begun",
         [&] {
             std::raise(SIGTERM);
             signalFromOutsideWhileBusy(busyLimit);
             platform::Application::instance()->processMessages();
         }},
        {"while the first one's close hangs in a calculation that does not stop",
         [&] {
             if (calculatingDocument() == nullptr)
                 return;
             calculation->onStop = [&] { signalFromOutsideWhileBusy(busyLimit); };
             std::raise(SIGTERM);
             platform::Application::instance()->processMessages();
         }},
    };
    for (const SignalCase& signalCase : cases)
    {
        SCOPED_TRACE(signalCase.name);
        EXPECT_EXIT(signalCase.run(), ::testing::KilledBySignal(SIGTERM), "")
            << "the second signal ended the process within " << busyLimit.count() << " ms";
    }
}

TEST_F(ModalLoops, TheUpdateTimerRepaintsTheActiveViewsWhileABoxOrDialogIsUpDuringACalculation)
{
    frame->show();
    ASSERT_NE(calculatingDocument(), nullptr);
    frame->setUpdateRate(40);
    // Each modal loop ends once the views have been painted five times while it ran, or after 30 s
    // (about 750 ticks of the timer) when they are not.
    constexpr int paintsAskedFor = 5;
    constexpr uint32_t longestLoop = 30000;
    int before = 0;
    const auto painted = [&] { return viewType->paints - before >= paintsAskedFor; };
    struct Case
    {
        const char* name;
        std::function<void()> runUntilPainted;
    };
    const Case cases[] = {
        {"the about box",
         [&] {
             CAboutDlg about;
             Later end(longestLoop, painted, [&] { about.endDialog(platform::IDOK); });
             about.doModal(hostResourceModule(), frame);
         }},
        {"a message box",
         [&] {
             platform::Window owner;
             ASSERT_TRUE(owner.create("Window", "owner", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE,
                                      {100, 100, 400, 300}, nullptr));
             Later end(longestLoop, painted, [&] { owner.destroyWindow(); });
             platform::messageBox(owner.handle(), "The calculation runs.", "Quorl2", platform::MB_OK);
         }},
    };
    for (const Case& modal : cases)
    {
        SCOPED_TRACE(modal.name);
        platform::Application::instance()->processMessages();
        before = viewType->paints;
        modal.runUntilPainted();
        EXPECT_TRUE(painted()) << "the update timer repainted the views while the loop ran";
    }
}

} // namespace
