// Every entry of the library that shows, hides or checks a bar (Tools > Toolbars, Edit > Grouping >
// Group, the show entries of the docked dialogs, Tools > Property List > Add Selected), with each
// bar made as the host makes it, floated and closed as the window manager closes it: the entry is
// unchecked, the bar's windows say they are hidden, and one press shows the bar again.
#include "Lumbra/CreateGroupDialog.h"
#include "Lumbra/GroupMenuItems.h"
#include "Lumbra/LumbraPlugins.h"
#include "platform/DialogBar.h"
#include "platform/MainFrame.h"
#include "platform/Menu.h"
#include "platform/SystemValues.h"
#include "platform/Toolbar.h"
#include "plugins/VornPluginDialog.h"
#include "plugins/VornPluginMenuItem.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/platform/PlatformTestApplication.h"
#include "uikit/PluginWindowHandleImpl.h"

#include "platform/qt/WindowState.h"

#include <QDockWidget>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// An entry and the bar it shows: the bar's window and the window inside it that the plugin knows
// (the dialog a dialog bar carries; a toolbar itself).
struct BarEntry
{
    std::string name;
    VornPluginMenuItem* item = nullptr;
    platform::Window* bar = nullptr;
    platform::Window* inside = nullptr;
};

class BarEntries : public LumbraCommandTest
{
protected:
    void SetUp() override
    {
        platformApplication();
        ASSERT_TRUE(frame.createFrame("Quorl2 beta", &menu));
        frame.show();
        for (uint32_t index = 0; index < lumbra::pluginTable.size(); ++index)
        {
            std::unique_ptr<VornPlugin> plugin(lumbra::createPlugin(index));
            plugin->mai = &mai;
            if (auto* toolbar = dynamic_cast<VornPluginToolbar*>(plugin.get()))
            {
                auto made = std::make_unique<platform::Toolbar>();
                ASSERT_TRUE(made->create(platform::WS_VISIBLE, {0, 0, 24, 22}, &frame, 0xE800));
                made->setWindowText(toolbar->getButtonText());
                frame.addToolbar(*made, static_cast<uint32_t>(toolbar->getDockAlignment()));
                toolbar->barHandle = handle(made.get());
                entries.push_back({toolbar->getName(), toolbar, made.get(), made.get()});
                windows.push_back(std::move(made));
            }
            else if (auto* dialog = dynamic_cast<VornPluginDialog*>(plugin.get()))
            {
                // Its entries are the menu items it packages.
                BarEntry shown;
                makeDialogBar(*dialog, shown);
                for (uint32_t part = 0; VornPluginBase* packaged = dialog->GetPackagedPlugin(part); ++part)
                {
                    owned.emplace_back(packaged);
                    if (auto* item = dynamic_cast<VornPluginMenuItem*>(packaged))
                        entries.push_back({item->getMenuPath(), item, shown.bar, shown.inside});
                }
            }
            else if (auto* group = dynamic_cast<lumbra::PluginMenuItemGroupCreate*>(plugin.get()))
            {
                // Its entry is the item that packages it.
                owned.emplace_back(group->GetPackagedPlugin(0));
                BarEntry shown{group->getName(), group};
                makeDialogBar(*group->dialog, shown);
                entries.push_back(shown);
            }
            else
                continue;
            owned.push_back(std::move(plugin));
        }
        processMessages();
    }

    void TearDown() override
    {
        for (const BarEntry& entry : entries)
            if (auto* toolbar = dynamic_cast<VornPluginToolbar*>(entry.item))
                toolbar->barHandle = nullptr;
        for (VornPluginDialog* dialog : dialogs)
            dialog->barHandle = dialog->windowHandle = nullptr;
        windows.clear();
        frame.destroyWindow();
        processMessages();
    }

    PluginWindowHandle* handle(platform::Window* window)
    {
        handles.push_back(std::make_unique<PluginWindowHandleImpl>(window));
        return handles.back().get();
    }

    // The dialog's bar with the dialog inside, as the host makes them, for `shown`.
    void makeDialogBar(VornPluginDialog& dialog, BarEntry& shown)
    {
        auto bar = std::make_unique<platform::DialogBar>();
        ASSERT_TRUE(bar->create("#32770", dialog.getName(), platform::WS_CHILD | platform::WS_VISIBLE,
                                {0, 0, 200, 80}, &frame));
        auto inside = std::make_unique<platform::Window>();
        ASSERT_TRUE(inside->create("Window", "", platform::WS_CHILD | platform::WS_VISIBLE, {0, 0, 180, 70}, bar.get()));
        frame.addDialogBar(*bar, platform::CBRS_ALIGN_ANY);
        dialog.barHandle = handle(bar.get());
        dialog.windowHandle = handle(inside.get());
        dialogs.push_back(&dialog);
        shown.bar = bar.get();
        shown.inside = inside.get();
        windows.push_back(std::move(inside));
        windows.push_back(std::move(bar));
    }

    platform::Menu menu{platform::Menu::Kind::Bar};
    platform::MainFrame frame;
    std::vector<BarEntry> entries;
    std::vector<VornPluginDialog*> dialogs;
    std::vector<std::unique_ptr<VornPluginBase>> owned;
    std::vector<std::unique_ptr<PluginWindowHandle>> handles;
    std::vector<std::unique_ptr<platform::Window>> windows;
};

TEST_F(BarEntries, AFloatingBarTheWindowManagerClosedIsUncheckedHiddenAndShownByOnePress)
{
    // Add Selected shows the property list for a selection that holds something.
    select({"J1", "M2"});
    std::set<std::string> named;
    for (const BarEntry& entry : entries)
    {
        SCOPED_TRACE(entry.name);
        named.insert(entry.name);
        // The check the entry shows for a bar shown or hidden; Add Selected only shows the bar and
        // checks nothing.
        const bool checks = entry.name != "&Tools\\&Property List\\&Add Selected";
        auto checkFor = [checks](bool shown) { return checks ? (shown ? 1 : 0) : -1; };
        ASSERT_TRUE(frame.showControlBar(*entry.bar, true));
        if (auto* toolbar = dynamic_cast<platform::Toolbar*>(entry.bar))
            frame.floatToolbar(*toolbar, {300, 300});
        else
            frame.floatDialogBar(*static_cast<platform::DialogBar*>(entry.bar), {300, 300});
        processMessages();
        EXPECT_EQ(update(*entry.item, &view).check, checkFor(true));

        auto* dock = qobject_cast<QDockWidget*>(entry.bar->state()->widget->parentWidget());
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isFloating());
        dock->close(); // as the window manager closes it
        processMessages();
        EXPECT_FALSE(entry.bar->isVisible());
        EXPECT_FALSE(entry.inside->isVisible());
        EXPECT_EQ(update(*entry.item, &view).check, checkFor(false));

        entry.item->execute(&view);
        processMessages();
        EXPECT_TRUE(entry.bar->isVisible()) << "one press shows it";
        EXPECT_TRUE(entry.inside->isVisible());
        EXPECT_TRUE(dock->isVisible()) << "on the screen";
        EXPECT_EQ(update(*entry.item, &view).check, checkFor(true));
    }
    // The five toolbars, Group, and the show entries of the docked dialogs with Add Selected.
    for (const char* name :
         {"Main Options", "Snap Options", "Zoom Options", "View Options", "Joint Properties", "Create Group",
          "&Tools\\&Toolbars\\Main &Console", "&Tools\\&Toolbars\\&Properties\\&Material",
          "&Tools\\&Toolbars\\&Properties\\&Cross-section", "&Tools\\&Property List\\&Show",
          "&Tools\\&Property List\\&Add Selected", "C&alculate\\&Setup..."})
        EXPECT_EQ(named.count(name), 1u) << name;
}

} // namespace
