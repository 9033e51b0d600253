// The host's application and document interfaces: menu items in the menus and on toolbars, the
// active calculator switch, and the document lock helper.
#include "VornInterface/HostFrame.h"
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/MAI_Doc_VornInterface.h"
#include "VornInterface/MAI_VornInterface.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/Application.h"
#include "platform/ImageList.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Threads.h"
#include "platform/Time.h"
#include "platform/Toolbar.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginCalculator.h"
#include "plugins/VornPluginMenuItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <stdlib.h>

namespace
{

// The application is made on the first call and never destroyed, so argc and argv are static to
// stay valid as long as it does; its name "Quorl2" is the caption a box without one gets.
platform::Application& application()
{
    static int argc = 1;
    static char name[] = "host_interfaces_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new platform::Application(argc, argv, "Quorl2");
    return *app;
}

// A module handle of its own for the test's bitmaps.
const platform::ModuleHandle testModule = static_cast<platform::ModuleHandle>(0x7E57);
// Registered under testModule by the fixture; an item giving this id and no toolbar name gets a
// button on the "Main Options" toolbar.
constexpr int32_t arrowBitmap = 301;

// A menu item whose name, menu path, bitmap id and toolbar name are given and whose actions do
// nothing; toolbar is kept as a raw pointer, so it must outlive the item, as a string literal
// does.
class Item : public VornPluginMenuItem
{
public:
    Item(std::string name, std::string path, int32_t bitmap = 0, const char* toolbar = nullptr)
        : name(std::move(name)), path(std::move(path)), bitmap(bitmap), toolbar(toolbar)
    {
        // The host looks the item's bitmap up in this module, where the fixture registered it.
        module = testModule;
    }
    const char* getName() override { return name.c_str(); }
    const char* getMenuPath() override { return path.c_str(); }
    int32_t getBitmapID() override { return bitmap; }
    const char* getToolbarName() override { return toolbar; }
    void about(PluginWindowHandle*) override {}
    void execute(MAI_View*) override {}
    void updateCommandUI(platform::CommandState*, MAI_View*) override {}

    std::string name;
    std::string path;
    int32_t bitmap;
    const char* toolbar;
};

class ToolbarPlugin : public VornPluginToolbar
{
public:
    explicit ToolbarPlugin(std::string name) : name(std::move(name)) {}
    const char* getName() override { return name.c_str(); }
    void about(PluginWindowHandle*) override {}
    void execute(MAI_View*) override {}
    void updateCommandUI(platform::CommandState*, MAI_View*) override {}
    std::string name;
};

class FakeFrame : public HostFrame
{
public:
    FakeFrame() : images(platform::Size{16, 16}) {}
    platform::Menu* currentMenu() override { return menu.get(); }
    void redrawMenuBar() override { ++menuRedraws; }
    platform::Toolbar* pluginToolbar(VornPluginToolbar* plugin) override
    {
        auto found = toolbars.find(plugin);
        // A toolbar plugin without an entry in the map has no toolbar, so items naming it get no
        // button.
        return found != toolbars.end() ? found->second.get() : nullptr;
    }
    platform::ImageList& buttonImages() override { return images; }
    void toolbarChanged(platform::Toolbar&) override {}
    void redrawToolbars() override {}
    platform::Window* window() override { return nullptr; }

    // The bar starts empty; resetting it makes currentMenu return null.
    std::unique_ptr<platform::Menu> menu = std::make_unique<platform::Menu>(platform::Menu::Kind::Bar);
    std::map<VornPluginToolbar*, std::unique_ptr<platform::Toolbar>> toolbars;
    platform::ImageList images;
    int menuRedraws = 0;
};

struct Interfaces : ::testing::Test
{
    MAI_VornInterface mai;
    FakeFrame frame;
    PluginManager registry;
    ToolbarPlugin* mainOptions = new ToolbarPlugin("Main Options");

    Interfaces()
    {
        application();
        registerHostPluginTypes(registry, mai);
        registry.addPlugin(mainOptions);
        // Only "Main Options" has a toolbar; any other toolbar name finds none.
        frame.toolbars[mainOptions] = std::make_unique<platform::Toolbar>();
        mai.setFrame(&frame);
        // A 16x16 bitmap, 256 pixels all 0x0000FF, to match the image list's 16x16 size.
        platform::BitmapResource bitmap{16, 16, std::vector<uint32_t>(256, 0x0000FF)};
        platform::registerBitmapResource(testModule, arrowBitmap, bitmap);
        // The bar starts with one popup, "C&alculate", holding a plain "&Method" item with id
        // 65535, so items are added next to existing entries, not into an empty bar.
        platform::Menu* calculate = frame.menu->appendPopup("C&alculate");
        calculate->appendItem(65535, "&Method");
    }

    platform::Toolbar& toolbar() { return *frame.toolbars[mainOptions]; }
};

TEST_F(Interfaces, MenuItemGetsItsIdOnceAndIsInsertedOnce)
{
    Item basic("Basic", "&Calculate\\&Method\\&Basic Iteration");
    Item full("Full", "&Calculate\\&Method\\&Full Iteration");
    EXPECT_TRUE(mai.addMenuItem(&basic));
    EXPECT_TRUE(mai.addMenuItem(&full));
    EXPECT_TRUE(mai.addMenuItem(&basic));
    // Ids count down from 0xBFFE: the first item gets 0xBFFE, the second 0xBFFD, and adding basic
    // again keeps its id and makes no second entry.
    EXPECT_EQ(basic.commandId, 0xBFFEu);
    EXPECT_EQ(full.commandId, 0xBFFDu);
    // The path's "&Calculate" found the existing "C&alculate" popup at position 0 though its
    // ampersand sits elsewhere, and the plain "&Method" item was turned into a popup for the two
    // items.
    platform::Menu* method = frame.menu->submenu(0)->submenu(0);
    ASSERT_NE(method, nullptr) << "\"&Method\" became a popup";
    ASSERT_EQ(method->entryCount(), 2);
    EXPECT_EQ(method->entryText(0), "&Basic Iteration\t");
    // The newest item, full, is the first, so items are listed newest first.
    EXPECT_EQ(mai.firstMenuItem(), &full);
    EXPECT_EQ(mai.findMenuItem(0xBFFE), &basic);
}

TEST_F(Interfaces, RemovedItemKeepsItsIdAndComesBackWithItsButton)
{
    Item tool("Zoom", "&View\\&Zoom", arrowBitmap);
    ASSERT_TRUE(mai.addMenuItem(&tool));
    ASSERT_EQ(toolbar().buttonCount(), 1);
    const uint32_t id = tool.commandId;
    EXPECT_TRUE(mai.removeMenuItem(&tool));
    EXPECT_EQ(toolbar().buttonCount(), 0);
    // Only "C&alculate" remains: removing the item also took away the "&View" popup made for it.
    EXPECT_EQ(frame.menu->entryCount(), 1) << "the popup made for it went with it";
    EXPECT_EQ(mai.findMenuItem(id), nullptr);
    EXPECT_TRUE(mai.addMenuItem(&tool));
    EXPECT_EQ(tool.commandId, id);
    ASSERT_EQ(toolbar().buttonCount(), 1) << "re-adding restores the button";
    EXPECT_EQ(toolbar().button(0).commandId, static_cast<int32_t>(id));
    // The image added with the first button is found again rather than added a second time.
    EXPECT_EQ(frame.images.count(), 1) << "its image is reused";
}

TEST_F(Interfaces, ItemForAnUnknownToolbarHasAnEntryButNoButton)
{
    Item snap("Grid", "&View\\&Grid", arrowBitmap, "Snap Options");
    EXPECT_TRUE(mai.addMenuItem(&snap));
    EXPECT_EQ(toolbar().buttonCount(), 0);
    // The item gets a menu entry, so the bar holds "C&alculate" and the new "&View".
    EXPECT_EQ(frame.menu->entryCount(), 2);
}

TEST_F(Interfaces, WithoutMenuNothingChanges)
{
    // With no menu bar, adding fails without giving an id, and removing fails too.
    frame.menu.reset();
    Item item("Item", "&Create\\&Joint");
    EXPECT_FALSE(mai.addMenuItem(&item));
    EXPECT_EQ(item.commandId, 0u);
    EXPECT_FALSE(mai.removeMenuItem(&item));
}

TEST_F(Interfaces, MessageBoxWithoutCaptionShowsTheProgramsName)
{
    platform::ScriptedInteraction script;
    script.boxAnswers.push_back(platform::IDNO);
    // A null caption is replaced by the application's name.
    EXPECT_EQ(mai.messageBox("text", nullptr, platform::MB_YESNO), platform::IDNO);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].caption, "Quorl2");
}

// The program writes its settings back into the folder it was started in: however deep that lies
// (Linux allows 4096 bytes), the working folder names it whole, never a folder whose name begins
// the same.
TEST(WorkingFolder, IsTheWholeFolderTheProgramStartedIn)
{
    std::string made = (std::filesystem::temp_directory_path() / "vorn-working-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so made then names the folder it created; a
    // std::string's data() is writable since C++17.
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    std::filesystem::path deep = made;
    // Each step adds 47 bytes, a 46-character name plus its separator, until the path is at least
    // 1500 bytes, e.g. a 24-byte temp folder gets 32 steps and ends at 1528 bytes.
    while (deep.string().size() < 1500)
        deep /= "structural_models_of_the_bridge_over_the_river";
    std::filesystem::create_directories(deep);
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(deep);
    MAI_VornInterface mai;
    // The working folder is restored before getWorkingFolder is called, so the interface must have
    // taken its working folder when it was constructed.
    std::filesystem::current_path(started);
    EXPECT_EQ(std::string(mai.getWorkingFolder()), deep.string());
    // remove_all deletes the whole deep tree under the temporary folder.
    std::filesystem::remove_all(made);
}

// Records each colour it is told of, in order.
struct ColourListener : ColorChoiceListener
{
    void colorChosen(uint32_t* colour) override { chosen.push_back(*colour); }
    std::vector<uint32_t> chosen;
};

TEST_F(Interfaces, CancelledColourChangesNothingAndTellsNobody)
{
    platform::ScriptedInteraction script;
    // The first dialog is cancelled and the second answers 0x123456.
    script.colourAnswers.push_back(std::nullopt);
    script.colourAnswers.push_back(0x123456u);
    ColourListener listener;
    uint32_t colour = 0xABCDEF;
    mai.chooseColor(&colour, &listener);
    // After the cancel, the colour keeps its value and the listener hears nothing.
    EXPECT_EQ(colour, 0xABCDEFu);
    EXPECT_TRUE(listener.chosen.empty());
    mai.chooseColor(&colour, &listener);
    EXPECT_EQ(colour, 0x123456u);
    EXPECT_EQ(listener.chosen, std::vector<uint32_t>{0x123456u});
}

// ---- The active calculator ----

class Calculator : public VornPluginCalculator
{
public:
    explicit Calculator(std::string name) : name(std::move(name)) {}
    const char* getName() override { return name.c_str(); }
    void about(PluginWindowHandle*) override {}
    bool isSingleRun() override { return false; }
    int32_t getCalculationState(VornDocument*) override { return running ? Running : 0; }
    // Each call is counted; when stops_work holds, the worker is told to stop and waited for, and
    // running is cleared; the result is 1 while still running and 0 once stopped.
    int32_t stopCalculation(VornDocument*) override
    {
        ++stops;
        if (stops_work)
        {
            workerStop = true;
            worker.wait(5000);
            running = false;
        }
        return running ? 1 : 0;
    }
    // A calculation on a worker thread that holds the document lock for each iteration, as the
    // calculators do; its last act takes the lock once more. Exit code 1: the lock was not granted.
    void startWorker(DocumentLock* lock)
    {
        // running is set before the thread starts so getCalculationState reports Running at once.
        running = true;
        workerStop = false;
        ASSERT_TRUE(worker.start([this, lock] {
            for (bool last = false; !last;)
            {
                // The stop request is read before the lock is taken, so after a stop one more
                // locked iteration runs, ending with 0; a lock not granted within 1 second ends
                // with 1.
                last = workerStop.load();
                if (!lock->try_lock_for(std::chrono::seconds(1)))
                    return 1u;
                ++iterations;
                lock->unlock();
                // The pause comes after the unlock so the main thread can take the lock between
                // iterations.
                platform::sleepMilliseconds(1);
            }
            return 0u;
        }));
    }
    std::string name;
    bool running = false;
    bool stops_work = true;
    int stops = 0;
    platform::WorkerThread worker;
    std::atomic<bool> workerStop{false};
    std::atomic<int> iterations{0};
};

struct CountingListener : NotifierListener
{
    void notify(void*) override { ++count; }
    int count = 0;
};

// The two calculators are added in the order basic, then full; the listener counts each active
// calculator change and the script answers every box.
struct Calculators : Interfaces
{
    Calculator* basic = new Calculator("Basic Iterator");
    Calculator* full = new Calculator("Full Iterator");
    CountingListener switches;
    platform::ScriptedInteraction script;

    Calculators()
    {
        registry.addPlugin(basic);
        registry.addPlugin(full);
        mai.notifierRegistry.addListener(Channel::ActiveCalculatorChanged, &switches);
    }
};

TEST_F(Calculators, NewDocumentStartsWithTheFirstCalculator)
{
    MAI_Doc_VornInterface document(&mai, nullptr);
    // full, added last, heads the list, so it is active in a new document.
    EXPECT_EQ(document.getActiveCalculator(), full) << "the head of the list";
    document.setActiveCalculator(full);
    EXPECT_EQ(switches.count, 0) << "the active one again: nothing";
    document.setActiveCalculator(basic);
    EXPECT_EQ(document.getActiveCalculator(), basic);
    EXPECT_EQ(switches.count, 1);
    EXPECT_TRUE(script.boxes.empty()) << "nothing runs: no question";
}

TEST_F(Calculators, RunningCalculationIsStoppedOnlyWhenTheUserAgrees)
{
    MAI_Doc_VornInterface document(&mai, nullptr);
    full->running = true;
    // The boxes are answered in order: No to the first, Yes to the second.
    script.boxAnswers = {platform::IDNO, platform::IDYES};
    document.setActiveCalculator(basic);
    // After No the switch is refused: full stays active and running and nobody is told.
    EXPECT_EQ(document.getActiveCalculator(), full);
    EXPECT_TRUE(full->running);
    EXPECT_EQ(switches.count, 0);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].caption, "Shut down calculation?");

    // After Yes, full is stopped, basic becomes active, and one change is sent.
    document.setActiveCalculator(basic);
    EXPECT_FALSE(full->running);
    EXPECT_EQ(document.getActiveCalculator(), basic);
    EXPECT_EQ(switches.count, 1);
}

TEST_F(Calculators, CalculatorThatDoesNotStopStaysActive)
{
    MAI_Doc_VornInterface document(&mai, nullptr);
    full->running = true;
    full->stops_work = false;
    script.boxAnswers = {platform::IDYES};
    document.setActiveCalculator(basic);
    EXPECT_EQ(document.getActiveCalculator(), full);
    // The question is followed by a second box saying the calculator did not stop, and full stays
    // active.
    ASSERT_EQ(script.boxes.size(), 2u);
    EXPECT_EQ(script.boxes[1].text, "The active calculator does not shutdown");
    EXPECT_EQ(switches.count, 0);
    full->stops_work = true;
}

TEST_F(Calculators, ClosingADocumentStopsItsCalculationFirstAndStopAllReachesEveryDocument)
{
    // The first document is on the heap so it can be closed in the middle.
    auto first = std::make_unique<MAI_Doc_VornInterface>(&mai, nullptr);
    MAI_Doc_VornInterface second(&mai, nullptr);
    full->running = true;
    // full ran for both documents but is asked to stop once; once stopped, the second document
    // does not ask it again.
    stopAllCalculations(mai);
    EXPECT_FALSE(full->running);
    EXPECT_EQ(full->stops, 1) << "a stopped calculation is not asked again";
    full->startWorker(first->getLock());
    // After three iterations the worker has taken and released the first document's lock more than
    // once.
    while (full->iterations.load() < 3)
        platform::sleepMilliseconds(1);
    // Closing the document stops its calculation before the lock goes, so the worker's last
    // iteration still gets the lock and ends with 0.
    first.reset();
    EXPECT_FALSE(full->running);
    EXPECT_FALSE(full->worker.isRunning()) << "the worker ended before the document went";
    EXPECT_EQ(full->worker.exitCode(), 0u) << "its last iteration still found the document lock";
    // mai.documents heads the chain of open documents; only second is left.
    EXPECT_EQ(mai.documents, &second) << "the closed document left the chain";
}

} // namespace

#include "VornInterface/HostMenus.h"

namespace
{

// Collects the text of each entry in order.
std::vector<std::string> entryTexts(const platform::Menu& menu)
{
    std::vector<std::string> texts;
    for (int position = 0; position < menu.entryCount(); ++position)
        texts.push_back(menu.entryText(position));
    return texts;
}

TEST(HostMenus, BarsForNoDocumentAndForDocuments)
{
    application();
    auto noDocument = makeNoDocumentMenu();
    EXPECT_EQ(entryTexts(*noDocument), (std::vector<std::string>{"&File", "&View", "&Create", "&Tools", "&Help"}));
    // No popup at position 2: "&Create" is a plain entry in the bar without a document.
    EXPECT_EQ(noDocument->submenu(2), nullptr) << "a plain top-level \"&Create\"";
    auto document = makeDocumentMenu();
    EXPECT_EQ(entryTexts(*document),
              (std::vector<std::string>{"&File", "&Edit", "&Create", "&Modify", "&Tools", "&View", "C&alculate",
                                        "&Window", "&Help"}));
    EXPECT_EQ(document->submenu(0)->entryCount(), 18);
    EXPECT_EQ(document->submenu(6)->commandId(0), HostCommand::Placeholder) << "\"&Method\" waits for plugins";
}

TEST(HostMenus, UpdateRatesAndPrompts)
{
    // Periods are in milliseconds: 0 for never, 1000 / 25 = 40 for 25 per second, 1000 and 15000;
    // a command that sets no rate gives -1.
    EXPECT_EQ(updatePeriodOf(HostCommand::UpdateNever), 0);
    EXPECT_EQ(updatePeriodOf(HostCommand::UpdateTwentyFivePerSecond), 40);
    EXPECT_EQ(updatePeriodOf(HostCommand::UpdateEverySecond), 1000);
    EXPECT_EQ(updatePeriodOf(HostCommand::UpdateEveryFifteenSeconds), 15000);
    EXPECT_EQ(updatePeriodOf(HostCommand::Import), -1);
    // The prompt holds two parts separated by a newline.
    EXPECT_EQ(hostCommandPrompt(32780),
              "View the Readme-file; general remarks about this application.\nView the Readme-file");
}

} // namespace

#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "plugins/VornPluginDialog.h"

namespace
{

constexpr int32_t panelTemplate = 610;

class PanelPlugin : public VornPluginDialog
{
public:
    explicit PanelPlugin(int32_t dialogId) : dialogId(dialogId) { module = testModule; }
    const char* getName() override { return "Panel"; }
    void about(PluginWindowHandle*) override {}
    // The plugin's own dialog becomes its dialog object on the first request, before the window is
    // requested by id.
    PluginWindowRequest* getWindowRequest() override
    {
        if (dialogObject == nullptr)
            dialogObject = &dialog;
        return requestWindow(dialogId);
    }
    const char* getWindowTitle() override { return "Panel"; }
    int32_t getDockInfo(uint32_t) override { return 0; }

    int32_t dialogId;
    platform::Dialog dialog;
};

TEST_F(Interfaces, PluginWindowsComeFromTheirOwnModulesTemplate)
{
    platform::DialogTemplate panel;
    panel.rect = {0, 0, 100, 60};
    panel.style = platform::WS_CHILD;
    // The template is registered only under testModule, so it is found through the plugin's
    // module.
    platform::registerDialogTemplate(testModule, panelTemplate, panel);
    platform::Window parentWindow;
    ASSERT_TRUE(parentWindow.create("Window", "parent", platform::WS_OVERLAPPEDWINDOW, {0, 0, 300, 300}, nullptr));
    PluginWindowHandleImpl parent(&parentWindow);

    PanelPlugin made(panelTemplate);
    PluginWindowHandle* handle = mai.createPluginWindow(made.getWindowRequest(), &parent);
    ASSERT_NE(handle, nullptr);
    // Creating the window writes the handle into the plugin's windowHandle field.
    EXPECT_EQ(made.windowHandle, handle) << "the request's handle field got the handle";
    EXPECT_EQ(handle->parent, &parent);
    ASSERT_NE(handle->getWnd(), nullptr);
    EXPECT_EQ(handle->getWnd()->parent(), &parentWindow);

    // No template is registered for id 611, so this plugin gets a handle with no window.
    PanelPlugin missing(panelTemplate + 1);
    PluginWindowHandle* empty = mai.createPluginWindow(missing.getWindowRequest(), &parent);
    ASSERT_NE(empty, nullptr) << "a handle even when the module has no such template";
    EXPECT_EQ(missing.windowHandle, empty);
    EXPECT_EQ(empty->getWnd(), nullptr);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(mai.requestPluginWindow(&missing, 5, &parent), nullptr) << "its library has no GetPluginWindow";
    // The handles are deleted here, then the parent window is destroyed.
    delete empty;
    delete handle;
    parentWindow.destroyWindow();
}

} // namespace
