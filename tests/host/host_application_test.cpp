// The application object: the key channels before dispatch and the start-up without plugins.
#include "VornInterface/VornInterfaceApp.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "tests/host/HostApplicationForTests.h"
#include "tests/platform/RecordedCommandState.h"

#include <gtest/gtest.h>

namespace
{

// Records the wParam of every message the channel hands it; the payload is taken to be a
// platform::Message.
struct KeyListener : NotifierListener
{
    void notify(void* payload) override { keys.push_back(static_cast<platform::Message*>(payload)->wParam); }
    std::vector<platform::WParam> keys;
};

// Only the message kind and key are set; the other fields keep their defaults.
platform::Message keyDown(uint32_t key)
{
    platform::Message message;
    message.message = platform::WM_KEYDOWN;
    message.wParam = key;
    return message;
}

// Only Escape has a listener. preTranslateMessage returns true only for a key-down whose channel
// has a listener, and that listener receives the key. Tab, a key-up and a plain letter all return
// false, and so does Escape after unlink, which shows the listener is detached before the local
// goes out of scope.
TEST(HostApplication, KeyChannelsTakeTheirKeyOnlyWhileSomebodyListens)
{
    CVornInterfaceApp& app = testHost();
    KeyListener escape;
    app.mai().notifierRegistry.addListener(Channel::EscapeKey, &escape);

    platform::Message tab = keyDown(platform::VK_TAB);
    EXPECT_FALSE(app.preTranslateMessage(tab)) << "nobody listens to KP_TAB: the key goes on";
    platform::Message esc = keyDown(platform::VK_ESCAPE);
    EXPECT_TRUE(app.preTranslateMessage(esc));
    EXPECT_EQ(escape.keys, std::vector<platform::WParam>{platform::VK_ESCAPE});
    platform::Message keyUp = esc;
    keyUp.message = platform::WM_KEYUP;
    // The same Escape key, as a key-up, is not taken.
    EXPECT_FALSE(app.preTranslateMessage(keyUp)) << "only key-downs";
    platform::Message letter = keyDown('A');
    EXPECT_FALSE(app.preTranslateMessage(letter));
    escape.unlink();
    EXPECT_FALSE(app.preTranslateMessage(esc));
}

// The box text names "system\" whatever folder was passed. The splash hook runs, one error box
// with the error icon is shown, and loadPlugins returns false.
TEST(HostApplication, NoPluginLibraryShowsTheFatalMessage)
{
    CVornInterfaceApp& app = testHost();
    // Created before the call so it records the box.
    platform::ScriptedInteraction script;
    bool splashClosed = false;
    app.hooks.closeSplash = [&] { splashClosed = true; };
    EXPECT_FALSE(app.loadPlugins("no-such-folder", nullptr));
    EXPECT_TRUE(splashClosed);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "No Plugin Library found in \"system\\\"");
    EXPECT_EQ(script.boxes[0].caption, "FATAL ERROR:");
    EXPECT_EQ(script.boxes[0].type & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

} // namespace

#include "VornData/generalException.h"
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/HostWindows.h"
#include "VornInterface/MAI_View_VornInterface.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginMenuItem.h"
#include "platform/DeviceContext.h"
#include "platform/InputSimulation.h"
#include "tests/plugins/PluginTestDoubles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

// Menu item double: the two switches make execute and updateCommandUI throw Exc_InternalError,
// whose text the host later shows in its box; the counters and sawView record what the host did.
class TestItem : public VornPluginMenuItem
{
public:
    TestItem(std::string name, std::string path, bool throwsOnRun, bool throwsOnUpdate)
        : name(std::move(name)), path(std::move(path)), throwsOnRun(throwsOnRun), throwsOnUpdate(throwsOnUpdate)
    {
    }
    const char* getName() override { return name.c_str(); }
    const char* getMenuPath() override { return path.c_str(); }
    const char* getToolTipText() override { return "Tip of the item"; }
    void about(PluginWindowHandle*) override {}
    void execute(MAI_View* view) override
    {
        ++runs;
        sawView = view != nullptr;
        if (throwsOnRun)
            throw Exc_InternalError("TestItem::execute");
    }
    void updateCommandUI(platform::CommandState* state, MAI_View*) override
    {
        ++updates;
        if (throwsOnUpdate)
            throw Exc_InternalError("TestItem::updateCommandUI");
        // Reached only when the update does not throw.
        state->Enable(true);
    }
    std::string name, path;
    bool throwsOnRun, throwsOnUpdate;
    // Reset at the start of each run of the test, since the item lives for the whole process.
    int runs = 0;
    int updates = 0;
    bool sawView = false;
};

// A view type that paints the view red and counts its paints.
struct PaintingViewType : FakeViewType
{
    void draw(platform::DeviceContext* context, ViewTypeInfo*) override
    {
        ++paints;
        // The test reads pixel (5, 5), which lies inside this 10 by 10 rectangle.
        context->fillSolidRect({0, 0, 10, 10}, 0x0000FF);
    }
    int paints = 0;
};

// The plugins the main frame's test adds to the host's one registry: added once per process, as a
// library adds its own, so that a repeated run of the test finds each once.
struct AddedPlugins
{
    PaintingViewType* viewType;
    TestItem* good;
    TestItem* bad;
};

// The lambda runs once per process because the initialization of a function-local static happens
// once; later calls return the same three pointers without adding the plugins again.
const AddedPlugins& addedPlugins()
{
    static const AddedPlugins plugins = [] {
        CVornInterfaceApp& app = testHost();
        registerHostPluginTypes(app.registry(), app.mai());
        // Menu paths use '\' between levels and '&' before the access letter; the update text
        // later shows the last level, "&Good Iteration".
        const AddedPlugins added{new PaintingViewType,
                                 new TestItem("Good", "&Calculate\\&Method\\&Good Iteration", false, false),
                                 new TestItem("Bad", "&Create\\&Bad", true, true)};
        app.registry().addPlugin(added.viewType);
        app.registry().addPlugin(added.good);
        app.registry().addPlugin(added.bad);
        return added;
    }();
    return plugins;
}

TEST(HostMainFrame, PluginCommandsRouteToTheirItemsAndFailuresAreReportedOnce)
{
    CVornInterfaceApp& app = testHost();
    // Copies the three pointers out of the shared record.
    const auto [viewType, good, bad] = addedPlugins();
    // The counts start afresh in each run of the test.
    viewType->paints = 0;
    for (TestItem* item : {good, bad})
    {
        item->runs = item->updates = 0;
        item->sawView = false;
    }
    RecordingMenuItem shiftD("Shift D");
    RecordingMenuItem plainD("Plain D");
    // The two keys differ only by 256, the Shift offset, so exactly one of them may fire for a
    // Shift+D release.
    app.mai().accelerators.addBinding(72 + 'D' + 256, &shiftD);
    app.mai().accelerators.addBinding(72 + 'D', &plainD);
    // Closing the frame writes system/plugin.cfg, so the folder must exist.
    std::filesystem::create_directories("system");

    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->create());
    platform::Application::instance()->setMainWindow(frame);
    // Processing messages lets the first document window build the plugin entries and give them
    // command ids.
    ASSERT_NE(frame->newDocument(), nullptr);
    platform::Application::instance()->processMessages();
    ASSERT_NE(good->commandId, 0u) << "the first document window built the plugin entries";

    // The view paints through the view type and hands its keys to the bindings.
    auto* view = dynamic_cast<CVornInterfaceView*>(frame->activeView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->viewInterface(), nullptr);
    EXPECT_EQ(app.mai().activeView, view->viewInterface());
    // After the invalidation and update, the view type must have painted at least once and its
    // colour must be on the surface.
    view->invalidate(false);
    view->updateWindow();
    EXPECT_GE(viewType->paints, 1);
    EXPECT_EQ(view->surface()->pixel(5, 5), 0x0000FFu);
    platform::simulateKey(view->handle(), "D", true, platform::MK_SHIFT);
    platform::simulateKey(view->handle(), "D", false, platform::MK_SHIFT);
    platform::Application::instance()->processMessages();
    // Press and release with Shift both go to the view; only the Shift binding runs.
    EXPECT_EQ(shiftD.calls, std::vector<std::string>{"execute"}) << "released with Shift held: 72 + key + 256";
    EXPECT_TRUE(plainD.calls.empty());
    EXPECT_EQ(app.mai().findMenuItem(good->commandId), good);

    // Created here so only the boxes raised by the commands below are counted.
    platform::ScriptedInteraction script;
    EXPECT_TRUE(frame->executeCommand(good->commandId));
    EXPECT_EQ(good->runs, 1);
    EXPECT_TRUE(good->sawView) << "commands get the active view";
    // The command counts as handled even though the item throws; ten beeps and one box with the
    // exception text follow.
    EXPECT_TRUE(frame->executeCommand(bad->commandId));
    EXPECT_EQ(script.beeps.size(), 10u);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "TestItem::execute");
    EXPECT_EQ(script.boxes[0].caption, "Internal Error") << "the program's own exception, as the host describes it";

    // Three update passes for the failing item; only the first reaches the handler, and its
    // failure adds the second box.
    for (int pass = 0; pass < 3; ++pass)
    {
        RecordedCommandState state(bad->commandId);
        frame->commandRouter().update(state);
    }
    EXPECT_EQ(bad->updates, 1) << "a failing update handler is left alone after its report";
    EXPECT_EQ(script.boxes.size(), 2u);
    // The good item is enabled and its text is the last menu level followed by a tab.
    RecordedCommandState goodState(good->commandId);
    frame->commandRouter().update(goodState);
    EXPECT_EQ(goodState.enabled, 1);
    EXPECT_EQ(goodState.text, "&Good Iteration\t");
    EXPECT_EQ(frame->tooltipText(good->commandId), "Tip of the item");

    // Closing writes the plugin configuration into the working folder and ends with the frame.
    std::filesystem::remove("system/plugin.cfg");
    frame->postMessage(platform::WM_CLOSE);
    platform::Application::instance()->processMessages();
    // Read in binary so the CRLF line ends survive the comparison.
    std::ifstream written("system/plugin.cfg", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "PLUGINCONFIG\r\nversion 1\r\n");
    EXPECT_EQ(platform::Application::instance()->mainWindow(), nullptr);
    // The bindings point at local items, so they are removed before those items are destroyed.
    app.mai().accelerators.clear();
}

} // namespace
