// The main frame as the user meets it: the Window menu lists the document windows, the standard
// toolbar is the flat bar, the status bar follows its menu entry, bars that may dock nowhere or
// have no dock bar to start at stay undocked, and the panels show empty without a document.
#include "VornInterface/HostMenus.h"
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/HostWindows.h"
#include "VornInterface/SmallControls.h"
#include "VornInterface/VornInterfaceApp.h"
#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginDialog.h"
#include "plugins/VornPluginMenuItem.h"
#include "tests/host/HostApplicationForTests.h"

#include "platform/qt/WindowState.h"

#include <QDockWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

const platform::ModuleHandle panelModule = static_cast<platform::ModuleHandle>(0x7E58);
constexpr int32_t panelTemplate = 611;
constexpr int32_t stripTemplate = 612;
constexpr int32_t stripCancelId = 1072;

// A toolbar plugin that names no dock bar to start at.
class UndockedToolbar : public VornPluginToolbar
{
public:
    const char* getName() override { return "Loose Options"; }
    const char* getButtonText() override { return "Loose Options"; }
    const char* getMenuPath() override { return "&Tools\\&Toolbars\\&Loose Options"; }
    void about(PluginWindowHandle*) override {}
    void execute(MAI_View*) override {}
    void updateCommandUI(platform::CommandState*, MAI_View*) override {}
    int32_t getDockAlignment() override { return 0xF000; }
};

// A dialog plugin whose bar may dock on no side.
class FixedPanel : public VornPluginDialog
{
public:
    FixedPanel() { module = panelModule; }
    const char* getName() override { return "Fixed Panel"; }
    void about(PluginWindowHandle*) override {}
    PluginWindowRequest* getWindowRequest() override
    {
        if (dialogObject == nullptr)
            dialogObject = &dialog;
        return requestWindow(panelTemplate);
    }
    const char* getWindowTitle() override { return "Fixed Panel"; }
    int32_t getDockInfo(uint32_t) override { return 0; }

    platform::Dialog dialog;
};

// A dialog plugin docked in the top row that asks for a docked size much smaller than its dialog,
// whose Cancel button sits at the dialog's bottom right.
class StripPanel : public VornPluginDialog
{
public:
    StripPanel() { module = panelModule; }
    const char* getName() override { return "Strip Panel"; }
    void about(PluginWindowHandle*) override {}
    PluginWindowRequest* getWindowRequest() override
    {
        if (dialogObject == nullptr)
            dialogObject = &dialog;
        return requestWindow(stripTemplate);
    }
    const char* getWindowTitle() override { return "Strip Panel"; }
    int32_t getDockInfo(uint32_t key) override
    {
        switch (key)
        {
        case DockInfo::AllowedSides:
            return 0xF000;
        case DockInfo::InitialDockBar:
            return platform::IDW_DOCKBAR_TOP;
        case DockInfo::HorizontalSize:
            return 0x001D0040; // 64 x 29
        case DockInfo::BarParameter:
            return 15;
        default:
            return 0;
        }
    }

    platform::Dialog dialog;
};

// A dialog plugin floating at first whose dialog stretches with its bar, as the property list's.
class StretchPanel : public VornPluginDialog
{
public:
    StretchPanel() { module = panelModule; }
    const char* getName() override { return "Stretch Panel"; }
    void about(PluginWindowHandle*) override {}
    PluginWindowRequest* getWindowRequest() override
    {
        if (dialogObject == nullptr)
            dialogObject = &dialog;
        return requestWindow(panelTemplate);
    }
    const char* getWindowTitle() override { return "Stretch Panel"; }
    int32_t getDockInfo(uint32_t key) override
    {
        switch (key)
        {
        case DockInfo::AllowedSides:
            return 0xA000;
        case DockInfo::BarParameter:
            return platform::dialog_bar_mode::StretchChildren;
        case DockInfo::MinimumSize:
            return 0x005000C0; // 192 x 80
        default:
            return 0;
        }
    }

    platform::Dialog dialog;
};

class MainFrameTest : public ::testing::Test
{
protected:
    // Made once per program, as the program makes its frame: its plugins' bars are made with it.
    static void SetUpTestSuite()
    {
        if (frame != nullptr)
            return;
        registerPlugins();
        frame = new CMainFrame;
        ASSERT_TRUE(frame->create());
        platform::Application::instance()->setMainWindow(frame);
    }

    // The document windows a test opened close after it: the next test starts with none, whichever
    // ran before.
    void TearDown() override
    {
        if (frame == nullptr)
            return;
        for (platform::ChildFrame* child : frame->childFrames())
            child->close();
        platform::Application::instance()->processMessages();
    }

    static void registerPlugins()
    {
        app = &testHost();
        registerHostPluginTypes(app->registry(), app->mai());
        platform::DialogTemplate panel;
        panel.rect = {0, 0, 100, 60};
        panel.style = platform::WS_CHILD;
        platform::registerDialogTemplate(panelModule, panelTemplate, panel);
        platform::registerDialogTemplate(
            panelModule, stripTemplate,
            platform::dialogTemplateOf({0, 0, 117, 45}, platform::WS_CHILD, "",
                                       {platform::pushButtonItem(stripCancelId, {75, 25, 30, 15}, "&Cancel")}));
        toolbarPlugin = new UndockedToolbar;
        panelPlugin = new FixedPanel;
        stripPlugin = new StripPanel;
        stretchPlugin = new StretchPanel;
        app->registry().addPlugin(toolbarPlugin);
        app->registry().addPlugin(panelPlugin);
        app->registry().addPlugin(stripPlugin);
        app->registry().addPlugin(stretchPlugin);
        std::filesystem::create_directories("system");
    }

    template <typename Kind>
    static Kind* childOfKind()
    {
        for (platform::Window* child : frame->children())
            if (auto* found = dynamic_cast<Kind*>(child))
                return found;
        return nullptr;
    }

    static inline CVornInterfaceApp* app = nullptr;
    static inline CMainFrame* frame = nullptr;
    static inline UndockedToolbar* toolbarPlugin = nullptr;
    static inline FixedPanel* panelPlugin = nullptr;
    static inline StripPanel* stripPlugin = nullptr;
    static inline StretchPanel* stretchPlugin = nullptr;
};

TEST_F(MainFrameTest, TheWindowMenuListsTheDocumentWindowsAndActivatesTheChosenOne)
{
    ASSERT_NE(frame->newDocument(), nullptr);
    ASSERT_NE(frame->newDocument(), nullptr);
    platform::Application::instance()->processMessages();
    const std::vector<platform::ChildFrame*> children = frame->childFrames();
    ASSERT_EQ(children.size(), 2u);
    platform::Menu* window = windowMenuOf(*frame->currentMenu());
    ASSERT_NE(window, nullptr);
    const int first = window->entryCount() - 2;
    ASSERT_TRUE(window->isSeparator(first - 1)) << "the list follows the menu's own entries";
    EXPECT_EQ(window->entryText(first), "&1 " + children[0]->title());
    EXPECT_EQ(window->entryText(first + 1), "&2 " + children[1]->title());
    EXPECT_EQ(window->checkState(first + 1), 1) << "the newest window is active";
    EXPECT_EQ(window->checkState(first), 0);

    ASSERT_TRUE(frame->executeCommand(window->commandId(first)));
    platform::Application::instance()->processMessages();
    EXPECT_EQ(frame->activeChild(), children[0]);
    EXPECT_EQ(window->checkState(first), 1);
    EXPECT_EQ(window->checkState(first + 1), 0);

    children[1]->close();
    platform::Application::instance()->processMessages();
    EXPECT_EQ(window->entryText(window->entryCount() - 1), "&1 " + children[0]->title())
        << "a closed window leaves the list";
}

TEST_F(MainFrameTest, TheStandardToolbarIsTheFlatBar)
{
    CFlatToolBar* bar = childOfKind<CFlatToolBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->style() & (platform::TBSTYLE_FLAT | platform::TBSTYLE_TRANSPARENT),
              platform::TBSTYLE_FLAT | platform::TBSTYLE_TRANSPARENT);
    EXPECT_EQ(bar->windowText(), "Standard Toolbar");
    EXPECT_EQ(bar->buttonCount(), 5);
    EXPECT_EQ(bar->buttonRect(0).left, 4) << "the buttons lie inside the bar's frame and borders";
    EXPECT_EQ(frame->toolbarDockBar(*bar), platform::IDW_DOCKBAR_TOP);
}

TEST_F(MainFrameTest, BarsWithoutADockBarOrDockSideStayUndocked)
{
    auto* toolbar = frame->pluginToolbar(toolbarPlugin);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(frame->isBarFloating(*toolbar));
    EXPECT_EQ(frame->toolbarDockBar(*toolbar), 0u);
    platform::Window* panel = panelPlugin->barHandle->getWnd();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(frame->isBarFloating(*panel));
    EXPECT_NE(toolbar->style() & platform::WS_VISIBLE, 0u) << "shown with the frame";
}

// A docked bar has the room of its dialog, whatever smaller size the plugin asks for: docked by
// the program, docked again with its title's button after it floated, and shown again after it
// was hidden, its dialog's Cancel button shows whole, inside the frame.
TEST_F(MainFrameTest, ADockedBarHasTheRoomOfItsDialog)
{
    auto* bar = dynamic_cast<platform::DialogBar*>(stripPlugin->barHandle->getWnd());
    ASSERT_NE(bar, nullptr);
    platform::Window* cancel = stripPlugin->dialog.dlgItem(stripCancelId);
    ASSERT_NE(cancel, nullptr);
    auto* dock = qobject_cast<QDockWidget*>(bar->state()->widget->parentWidget());
    ASSERT_NE(dock, nullptr);
    const auto onFrame = [](platform::Window& window) {
        QWidget* widget = window.state()->widget;
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    };
    const QRect frameArea = frame->state()->widget->rect();
    const auto expectWhole = [&](const char* when) {
        platform::Application::instance()->processMessages();
        ASSERT_FALSE(frame->isBarFloating(*bar)) << when;
        EXPECT_TRUE(onFrame(*bar).contains(onFrame(*cancel))) << when << ": Cancel lies inside the bar";
        EXPECT_TRUE(frameArea.contains(onFrame(*cancel))) << when << ": and inside the frame";
    };
    expectWhole("docked by the program");
    frame->floatDialogBar(*bar, platform::Point{300, 300});
    platform::Application::instance()->processMessages();
    dock->setFloating(false);
    expectWhole("docked with the title's button");
    frame->showDialogBar(*bar, false);
    frame->showDialogBar(*bar, true);
    expectWhole("shown again");
}

// A floating bar that the person makes taller and wider lays its stretching dialog out anew: the
// dialog grows with the bar, also when it is sized more than once, and shrinks with it.
TEST_F(MainFrameTest, AFloatingBarSizedByThePersonStretchesItsDialog)
{
    auto* bar = dynamic_cast<platform::DialogBar*>(stretchPlugin->barHandle->getWnd());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(frame->isBarFloating(*bar));
    auto* dock = qobject_cast<QDockWidget*>(bar->state()->widget->parentWidget());
    ASSERT_NE(dock, nullptr);
    frame->showDialogBar(*bar, true);
    platform::Application::instance()->processMessages();
    const QSize barBefore = bar->state()->widget->size();
    const platform::Size before = stretchPlugin->dialog.clientRect().size();
    ASSERT_GT(before.height, 0);

    struct Sizing
    {
        int wider;
        int taller;
    };
    for (const Sizing sizing : {Sizing{0, 150}, Sizing{80, 0}, Sizing{120, 250}, Sizing{40, 30}})
    {
        dock->resize(barBefore.width() + sizing.wider + (dock->width() - bar->state()->widget->width()),
                     barBefore.height() + sizing.taller + (dock->height() - bar->state()->widget->height()));
        platform::Application::instance()->processMessages();
        ASSERT_EQ(bar->state()->widget->size(), barBefore + QSize(sizing.wider, sizing.taller));
        EXPECT_EQ(stretchPlugin->dialog.clientRect().size().height, before.height + sizing.taller)
            << sizing.wider << " x " << sizing.taller;
        // A dialog's width stays a few pixels inside its bar's.
        EXPECT_GE(stretchPlugin->dialog.clientRect().size().width, before.width + sizing.wider - 15)
            << sizing.wider << " x " << sizing.taller;
        EXPECT_LE(stretchPlugin->dialog.clientRect().size().width, bar->state()->widget->width());
    }
    frame->showDialogBar(*bar, false);
}

// Every panel shows the active document: after the last document closed each one shows empty
// and takes no input, and the next document fills them again.
TEST_F(MainFrameTest, ThePanelsShowEmptyWhileNoDocumentIsOpen)
{
    platform::Window* panel = panelPlugin->barHandle->getWnd();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(frame->newDocument(), nullptr);
    platform::Application::instance()->processMessages();
    EXPECT_FALSE(panel->isShownEmpty());

    for (platform::ChildFrame* child : frame->childFrames())
        child->close();
    platform::Application::instance()->processMessages();
    ASSERT_TRUE(frame->childFrames().empty());
    EXPECT_EQ(app->mai().activeDocument, nullptr);
    EXPECT_TRUE(panel->isShownEmpty());

    ASSERT_NE(frame->newDocument(), nullptr);
    platform::Application::instance()->processMessages();
    EXPECT_FALSE(panel->isShownEmpty());
}

TEST_F(MainFrameTest, TheStatusBarEntryShowsAndHidesTheStatusBarAndIsCheckedWhileShown)
{
    ASSERT_NE(frame->newDocument(), nullptr);
    platform::Menu* toolbars = frame->currentMenu()->submenu(4)->submenu(0);
    ASSERT_NE(toolbars, nullptr);
    const int entry = toolbars->findCommand(HostCommand::StatusBar);
    ASSERT_GE(entry, 0);
    toolbars->updateCommandStates(frame->commandRouter());
    EXPECT_TRUE(toolbars->isEnabled(entry));
    EXPECT_EQ(toolbars->checkState(entry), 1);
    ASSERT_TRUE(frame->executeCommand(HostCommand::StatusBar));
    EXPECT_FALSE(frame->isStatusBarVisible());
    toolbars->updateCommandStates(frame->commandRouter());
    EXPECT_EQ(toolbars->checkState(entry), 0);
    ASSERT_TRUE(frame->executeCommand(HostCommand::StatusBar));
    EXPECT_TRUE(frame->isStatusBarVisible());
}

} // namespace
