/*
 * Implements the history pagette: a dialog holding a tree control that lists the modifier history
 * of the active document's selection, its right-click menu, the plugin that owns it and the
 * resources it registers. Listener notifications call rebuild, which gathers document state into a
 * HistoryInput, asks buildHistoryTree for entries and turns them into tree items. Each item's data
 * is a record pointer, a type ID or a single-creation marker. picked and openMenuAt read that data
 * back, checking record pointers against the document's live modifier list, and runCommand acts on
 * what the menu click left in clickedRecord and clickedType.
 */
#include "Lumbra/Modifiers/HistoryPagette.h"

#include "Lumbra/Console/ConsoleResources.h"
#include "Lumbra/Console/EditPage.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/MenuItemImages.h"
#include "Lumbra/Modifiers/HistoryCommands.h"
#include "Lumbra/Modifiers/ModifierLinks.h"
#include "VornData/VornForceInstance.h"
#include "VornData/VornGroup.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMember.h"
#include "VornData/VornModifier.h"
#include "VornData/VornSelection.h"
#include "VornData/generalException.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/ControlNotifications.h"
#include "platform/Cursor.h"
#include "platform/DialogTemplate.h"
#include "platform/Menu.h"
#include "platform/Message.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"
#include "plugins/MAI.h"

#include <new>

namespace lumbra
{

namespace
{

// These amounts come off the new client width and height when windowProc resizes the tree.
// Example: a 200×150 client with the tree's top-left at (5, 20) gives a tree spanning (5, 20) to
// (195, 139).
constexpr int32_t treeMargin = 10;
constexpr int32_t treeTopAndBottom = 31;
// This is the name passed to Exc_OutOfMemory when a tree item cannot be inserted during rebuild.
constexpr const char* rebuildThrower = "PluginEditStaticPageHistoryListener";

// Returns null when there is no selection or the selection holds no objects.
VornSelectable* firstObjectOf(VornSelection* selection)
{
    knot* first = selection != nullptr ? selection->objects.getFirst() : nullptr;
    return first != nullptr ? VornSelection::objectOf(first) : nullptr;
}

// The first creator of the application that makes objects of the type.
VornPluginObjectCreator* creatorOf(MAI* mai, int32_t typeId)
{
    // Walks the application's object-creator plugin list; without an MAI the loop starts at null
    // and the result is null.
    for (VornPluginBase* entry = mai != nullptr ? mai->pluginLists.objectCreators : nullptr; entry != nullptr;
         entry = entry->getNext())
        if (auto* creator = dynamic_cast<VornPluginObjectCreator*>(entry);
            creator != nullptr && creator->getObjectTypeID() == typeId)
            return creator;
    return nullptr;
}

} // namespace

// ---- context menu ----

void buildHistoryMenu(platform::Menu& menu, const HistoryMenuContext& context)
{
    using Target = HistoryMenuContext::Target;
    namespace Command = HistoryCommand;
    // Items that need history are added only when it is enabled; navigation items and the options
    // submenu always appear.
    const bool enabled = context.historyEnabled;
    // Paste entries are always added greyed out; nothing in this menu enables them.
    auto addPastes = [&menu] {
        menu.appendItem(Command::PasteModifier, "&Paste Modifier");
        menu.setEnabled(menu.entryCount() - 1, false);
        menu.appendItem(Command::PasteModifierInstance, "Paste Modifier &Instance");
        menu.setEnabled(menu.entryCount() - 1, false);
    };
    if (!enabled)
    {
        menu.appendItem(Command::ToggleHistory, "&Enable History");
        menu.appendSeparator();
    }
    switch (context.target)
    {
    case Target::SingleCreation:
    case Target::GroupedCreation:
        // The two creation targets share the paste block; only grouped creation entries also offer
        // selecting the objects of their type.
        if (context.target == Target::GroupedCreation)
            menu.appendItem(Command::SelectObjects, "&Select Objects");
        if (enabled)
        {
            menu.appendSeparator();
            addPastes();
        }
        break;
    case Target::Record:
        menu.appendItem(Command::SelectAllModifiedObjects, "&Select All Modified Objects");
        menu.appendItem(Command::SelectOriginalSelection, "Select &Original Selection");
        if (enabled)
        {
            menu.appendSeparator();
            // A disabled record shows a checked "Modifier Disabled" item under the same command ID
            // as the unchecked variant.
            if (context.recordDisabled)
            {
                menu.appendItem(Command::DisableModifier, "Modifier Dis&abled");
                menu.setCheck(menu.entryCount() - 1, 1);
            }
            else
                menu.appendItem(Command::DisableModifier, "Dis&able Modifier");
            menu.appendItem(Command::DetachModifier, "De&tach Modifier");
            menu.appendItem(Command::DeleteModifier, "&Delete Modifier");
            menu.appendSeparator();
            menu.appendItem(Command::CutModifier, "Cu&t Modifier");
            menu.appendItem(Command::CopyModifier, "&Copy Modifier");
            addPastes();
        }
        break;
    case Target::Nothing:
        if (enabled)
            addPastes();
        break;
    }
    menu.appendSeparator();
    if (enabled)
        menu.appendItem(Command::DeleteHistory, "&Delete History");
    platform::Menu* options = menu.appendPopup("History &Options");
    options->appendItem(Command::AutoSelectModifier, "&Auto-Select Modifier");
    // setCheck works by position in the submenu, so these indices follow the order of appendItem;
    // inserting an item earlier would shift them.
    options->setCheck(0, context.autoSelectModifier ? 1 : 0);
    options->appendItem(Command::DisplayModifierOptions, "Display Modifier &Options");
    options->setCheck(1, context.displayModifierOptions ? 1 : 0);
    if (enabled)
    {
        options->appendSeparator();
        options->appendItem(Command::ToggleHistory, "&Disable History");
    }
}

// ---- window ----

CPageEditStaticHistory::CPageEditStaticHistory(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), owner(dynamic_cast<PluginEditStaticPageHistory*>(plugin))
{
    // An openHeight of -1 marks the frame as not yet laid out; windowProc skips resizing the tree
    // until onInitDialog stores the real height.
    frame.resizable = true;
    frame.openHeight = -1;
}

bool CPageEditStaticHistory::onInitDialog()
{
    Dialog::onInitDialog();
    frame.subclassDlgItem(frameId, this);
    const platform::Rect client = clientRect();
    // The frame's open and minimum heights come from the client size at creation, and the frame is
    // then stretched over the whole client area.
    frame.openHeight = client.height();
    frame.minOpenHeight = client.height();
    frame.bottomMargin = 10;
    frame.eraseLimit = 22;
    frame.moveWindow(client, false);
    tree.subclassDlgItem(treeId, this);

    // The first four bitmaps are loaded in this order so that CreationGroup and NotShared sit at
    // indices 2 and 3, which rebuild, picked and openMenuAt use by number.
    images = std::make_unique<platform::ImageList>(platform::Size{16, 16});
    // Bitmaps come from the owner plugin's module when there is an owner, and from this module
    // otherwise.
    const platform::ModuleHandle module = owner != nullptr ? owner->module : thisModule();
    for (int32_t id :
         {HistoryImage::Image0, HistoryImage::Image1, HistoryImage::CreationGroup, HistoryImage::NotShared})
        addBitmapImage(module, id, *images);
    if (owner != nullptr)
    {
        const std::pair<int32_t, int32_t> typeBitmaps[] = {
            {VornGroup::staticTypeID(), HistoryImage::Group},
            {VornJoint::staticTypeID(), HistoryImage::Joint},
            {VornMember::staticTypeID(), HistoryImage::Member},
            {VornForceInstance::staticTypeID(), HistoryImage::Force},
        };
        for (const auto& [type, bitmap] : typeBitmaps)
        {
            const int32_t image = addBitmapImage(module, bitmap, *images);
            // The index is stored only when the type fits the owner's table and the bitmap loaded;
            // other types keep image 0.
            if (type >= 0 && static_cast<size_t>(type) < owner->typeImages.size() && image >= 0)
                owner->typeImages[static_cast<size_t>(type)] = image;
        }
    }
    tree.setImageList(images.get());
    return true;
}

platform::LResult CPageEditStaticHistory::windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    // Tree notifications are handled here before the base dialog sees the message.
    if (message == platform::WM_NOTIFY && static_cast<int32_t>(wParam) == treeId)
    {
        const auto* header = reinterpret_cast<const platform::NotifyHeader*>(lParam);
        if (header->code == platform::TVN_SELCHANGED)
        {
            picked();
            return 0;
        }
        if (header->code == platform::NM_RCLICK)
        {
            // The cursor is converted into tree coordinates so that hitTest in openMenuAt can find
            // the item under it.
            openMenuAt(tree.screenToClient(platform::cursorPosition()));
            return 1;
        }
    }
    const platform::LResult result = Dialog::windowProc(message, wParam, lParam);
    // After base handling, WM_SIZE keeps the tree's top-left corner and sizes it from the new
    // client width and height in lParam's low and high words. This waits until onInitDialog has
    // run and the tree exists.
    if (message == platform::WM_SIZE && frame.openHeight != -1 && tree.exists())
    {
        const int32_t width = static_cast<int32_t>(platform::lowWord(static_cast<uint64_t>(lParam)));
        const int32_t height = static_cast<int32_t>(platform::highWord(static_cast<uint64_t>(lParam)));
        const platform::Rect place = tree.windowRect();
        const platform::Rect inDialog = screenToClient(place);
        tree.moveWindow(
            {inDialog.left, inDialog.top, inDialog.left + width - treeMargin, inDialog.top + height - treeTopAndBottom},
            false);
    }
    return result;
}

CMCPageEdit* CPageEditStaticHistory::editPage() const
{
    // Walks up the parent chain and returns the nearest CMCPageEdit, or null when the pagette is
    // not inside one.
    for (platform::Window* window = parent(); window != nullptr; window = window->parent())
        if (auto* page = dynamic_cast<CMCPageEdit*>(window))
            return page;
    return nullptr;
}

int32_t CPageEditStaticHistory::recordImage(VornModifier* record)
{
    VornPluginObjectModifier* plugin = pluginOf(record);
    if (plugin == nullptr || images == nullptr)
        return 0;
    // An image index of -1 means the plugin's bitmap is not in the list yet. It is loaded once and
    // the index is cached on the plugin; a failed load leaves -1, so a later call tries again.
    if (plugin->getImageIndex() == -1)
    {
        platform::ResourceModuleScope scope(plugin->module);
        const int32_t image = addBitmapImage(plugin->module, plugin->getSecondBitmapID(), *images);
        if (image >= 0)
            plugin->setImageIndex(image);
    }
    // Records without a plugin or a loaded image fall back to image 0.
    return plugin->getImageIndex() >= 0 ? plugin->getImageIndex() : 0;
}

int32_t CPageEditStaticHistory::typeImage(int32_t typeId) const
{
    // Type IDs outside the owner's table get image 0.
    if (owner == nullptr || typeId < 0 || static_cast<size_t>(typeId) >= owner->typeImages.size())
        return 0;
    return owner->typeImages[static_cast<size_t>(typeId)];
}

VornModifier* CPageEditStaticHistory::liveRecord(MAI_Doc* document, intptr_t data) const
{
    // Tree item data holds raw record pointers. A record is returned only if its pointer still
    // equals the address of an element in the document's VornModifier block list. The data is
    // compared, not dereferenced, and the search is linear in the list size.
    auto* list = document != nullptr
        ? dynamic_cast<BlockList<VornModifier>*>(document->document.getBlockList("VornModifier"))
        : nullptr;
    if (list == nullptr || data == 0 || data == historySingleCreationData)
        return nullptr;
    for (uint32_t index = 0; index < list->getCount(); ++index)
        if (reinterpret_cast<intptr_t>(&(*list)[index]) == data)
            return &(*list)[index];
    return nullptr;
}

void CPageEditStaticHistory::rebuild()
{
    if (!exists())
        return;
    MAI* mai = owner != nullptr ? owner->mai : nullptr;
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    HistoryInput input;
    if (document != nullptr)
    {
        input.selection = document->document.findSelection();
        input.activeRecord = document->getActiveModifier();
        // The active record counts as having its tool active only when its plugin has a menu item
        // and that item is the document's active one.
        VornPluginObjectModifier* activePlugin = pluginOf(input.activeRecord);
        input.activeRecordToolActive = activePlugin != nullptr && activePlugin->menuItem != nullptr &&
            activePlugin->menuItem == document->getActiveMenuItem();
    }
    input.autoSelectModifier = mai != nullptr && mai->autoSelectModifier;
    // The type table grows with the largest type id in use.
    if (owner != nullptr)
        if (VornSelectable* first = firstObjectOf(input.selection))
            if (const int32_t type = first->getTypeID();
                type >= 0 && static_cast<size_t>(type) >= owner->typeImages.size())
                owner->typeImages.resize((static_cast<size_t>(type) / 256 + 1) * 256, 0);

    // By now, a first object of type 300, for example, has grown the type table from 256 to
    // (300/256+1)*256 = 512 slots, and the new slots hold image 0.
    const HistoryTree built = buildHistoryTree(input);
    tree.deleteAllItems();
    CMCPageEdit* page = editPage();
    // The no-selection tree is shown as one imageless item in a disabled control, and the edit
    // page is told to show no creator pagettes.
    if (built.entries.size() == 1 && built.entries.front().kind == HistoryEntryKind::NoObjectsSelected)
    {
        tree.enableWindow(false);
        tree.insertItem(built.entries.front().text, -1, -1);
        if (page != nullptr)
            page->showCreatorPagettes(nullptr, nullptr, nullptr);
        return;
    }
    tree.enableWindow(true);
    // items runs parallel to built.entries, so built.selected indexes it directly.
    std::vector<platform::TreeItem> items;
    platform::TreeItem group = platform::TreeItem::None;
    for (const HistoryEntry& entry : built.entries)
    {
        platform::TreeItem item = platform::TreeItem::None;
        switch (entry.kind)
        {
        case HistoryEntryKind::Record: {
            const int32_t image = recordImage(entry.record);
            // Record items carry the record pointer as data; picked and openMenuAt read it back
            // through liveRecord.
            item = tree.insertItem(entry.text, image, image, platform::TreeItem::None, platform::TreeItem::Last,
                                   reinterpret_cast<intptr_t>(entry.record));
            break;
        }
        case HistoryEntryKind::NotShared:
            item = tree.insertItem(entry.text, 3, 3);
            break;
        case HistoryEntryKind::SingleCreation:
            // The single creation entry is tagged with historySingleCreationData so it can be told
            // apart from record pointers and from 0.
            item = tree.insertItem(entry.text, typeImage(entry.typeId), typeImage(entry.typeId),
                                   platform::TreeItem::None, platform::TreeItem::Last, historySingleCreationData);
            break;
        case HistoryEntryKind::CreationGroup:
            // Grouped creation entries are inserted under the most recent header, and
            // addCreationEntries always adds that header before them.
            item = group = tree.insertItem(entry.text, 2, 2);
            break;
        case HistoryEntryKind::GroupedCreation:
            // Grouped items store the type ID as data rather than a pointer, which picked and
            // openMenuAt rely on.
            item = tree.insertItem(entry.text, typeImage(entry.typeId), typeImage(entry.typeId), group,
                                   platform::TreeItem::Last, entry.typeId);
            break;
        case HistoryEntryKind::NoObjectsSelected:
            item = tree.insertItem(entry.text, -1, -1);
            break;
        }
        // A failed insert aborts the rebuild with an exception, leaving any items inserted so far
        // in the tree.
        if (item == platform::TreeItem::None)
            throw Exc_OutOfMemory(rebuildThrower);
        items.push_back(item);
    }
    if (group != platform::TreeItem::None)
        tree.expand(group, platform::TreeExpand::Expand);
    // Deactivation happens once the items exist, and only for the active record gathered above.
    if (built.deactivateActive && document != nullptr)
        if (VornPluginObjectModifier* plugin = pluginOf(input.activeRecord))
            plugin->deactivate(document);
    if (built.selected >= 0 && static_cast<size_t>(built.selected) < items.size())
        tree.selectItem(items[static_cast<size_t>(built.selected)]);
    if (built.showNothing && page != nullptr)
        page->showCreatorPagettes(nullptr, nullptr, nullptr);
}

void CPageEditStaticHistory::picked()
{
    MAI* mai = owner != nullptr ? owner->mai : nullptr;
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    // Without an active document, a selection change does nothing.
    if (document == nullptr)
        return;
    VornSelection* selection = document->document.findSelection();
    CMCPageEdit* page = editPage();
    const platform::TreeItem item = tree.selectedItem();
    const intptr_t data = item != platform::TreeItem::None ? tree.itemData(item) : 0;
    const platform::TreeItem parentItem =
        item != platform::TreeItem::None ? tree.parentItem(item) : platform::TreeItem::None;
    // A parent with image 2 is the creation group header, so its children are grouped creation
    // entries whose data is a type ID.
    const bool grouped = parentItem != platform::TreeItem::None && tree.itemImage(parentItem) == 2;
    // Data 0 covers "not shared" entries, the group header and the case of no selected item.
    // Together with creation entries, these clear the active modifier and show creator pagettes,
    // with a null creator unless a type is known.
    if (data == 0 || data == historySingleCreationData || grouped)
    {
        document->setActiveModifier(nullptr);
        VornPluginObjectCreator* creator = nullptr;
        if (data == historySingleCreationData)
        {
            // The single creation entry takes its type from the first selected object.
            if (VornSelectable* first = firstObjectOf(selection))
                creator = creatorOf(mai, first->getTypeID());
        }
        else if (grouped)
            creator = creatorOf(mai, static_cast<int32_t>(data));
        if (page != nullptr)
            page->showCreatorPagettes(document, selection, creator);
        return;
    }
    // A record whose pointer no longer matches a live modifier is ignored.
    VornModifier* record = liveRecord(document, data);
    if (record == nullptr)
        return;
    // The modifier pagettes are shown before the record becomes the active modifier.
    if (page != nullptr)
        page->showModifierPagettes(document, record, pluginOf(record));
    document->setActiveModifier(record);
}

void CPageEditStaticHistory::openMenuAt(platform::Point treePoint)
{
    MAI* mai = owner != nullptr ? owner->mai : nullptr;
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    HistoryMenuContext context;
    // With no document, history counts as enabled; with no MAI, modifier options count as
    // displayed.
    context.historyEnabled = document == nullptr || document->historyEnabled;
    context.autoSelectModifier = mai != nullptr && mai->autoSelectModifier;
    context.displayModifierOptions = mai == nullptr || mai->displayModifierOptions;
    // These are reset before the hit test, so a click on empty space or on a "not shared" entry
    // leaves no stale target for runCommand.
    clickedType = 0;
    clickedRecord = nullptr;
    const platform::TreeItem item = tree.hitTest(treePoint);
    if (item != platform::TreeItem::None)
    {
        const intptr_t data = tree.itemData(item);
        const platform::TreeItem parentItem = tree.parentItem(item);
        if (parentItem != platform::TreeItem::None && tree.itemImage(parentItem) == 2)
        {
            context.target = HistoryMenuContext::Target::GroupedCreation;
            clickedType = static_cast<int32_t>(data);
        }
        else if (data == historySingleCreationData)
        {
            context.target = HistoryMenuContext::Target::SingleCreation;
            // -1 marks the single creation entry; runCommand's SelectObjects needs a positive
            // type, so it ignores this case.
            clickedType = -1;
        }
        else if (VornModifier* record = liveRecord(document, data))
        {
            context.target = HistoryMenuContext::Target::Record;
            context.recordDisabled = record->isDisabled();
            clickedRecord = record;
        }
    }
    platform::Menu menu;
    buildHistoryMenu(menu, context);
    menu.trackPopup(platform::cursorPosition(), true, handle());
}

bool CPageEditStaticHistory::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Commands that runCommand does not handle go on to the base dialog.
    if (runCommand(id))
        return true;
    return Dialog::onCommand(id, code, control);
}

bool CPageEditStaticHistory::runCommand(uint32_t id)
{
    namespace Command = HistoryCommand;
    MAI* mai = owner != nullptr ? owner->mai : nullptr;
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    // The record may have left its place since the click.
    VornModifier* record = liveRecord(document, reinterpret_cast<intptr_t>(clickedRecord));
    switch (id)
    {
    // The option toggles need only the MAI; each document command does nothing without an active
    // document.
    case Command::AutoSelectModifier:
        if (mai != nullptr)
            mai->autoSelectModifier = !mai->autoSelectModifier;
        return true;
    case Command::DisplayModifierOptions:
        if (mai != nullptr)
            mai->displayModifierOptions = !mai->displayModifierOptions;
        return true;
    case Command::DeleteHistory:
        if (document != nullptr)
            deleteHistory(*document);
        return true;
    case Command::ToggleHistory:
        if (document != nullptr)
            toggleHistory(*document);
        return true;
    case Command::DisableModifier:
        if (document != nullptr)
            disableModifier(*document, record);
        return true;
    case Command::DeleteModifier:
        if (document != nullptr)
            deleteModifier(*document, record);
        return true;
    case Command::DetachModifier:
        if (document != nullptr)
            detachModifier(*document, record);
        return true;
    case Command::SelectAllModifiedObjects:
    case Command::SelectOriginalSelection:
        if (document != nullptr)
            selectRecordObjects(*document, record, id == Command::SelectAllModifiedObjects);
        return true;
    case Command::SelectObjects:
        // Requires a positive clickedType, which only a grouped creation click can leave, since
        // single creation stores -1 and other clicks store 0.
        if (document != nullptr && clickedType > 0)
            selectObjectsOfType(*document, clickedType);
        return true;
    default:
        // Commands not listed here, including the cut, copy and paste items the menu builds,
        // return false.
        return false;
    }
}

// ---- plugin ----

PluginEditStaticPageHistory::PluginEditStaticPageHistory() : typeImages(256, 0)
{
}

const char* PluginEditStaticPageHistory::getDescription()
{
    return "History Pagette:\nEdit the History of the Selected.";
}

void PluginEditStaticPageHistory::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, "History", "History Pagette\n2000");
}

void PluginEditStaticPageHistory::registerListeners()
{
    // Each listener is added only once, and only when the plugin has an MAI.
    if (mai == nullptr)
        return;
    if (!selectionListener.isSubscribed())
        mai->notifierRegistry.addListener(Channel::SelectionChanged, &selectionListener);
    if (!historyListener.isSubscribed())
        mai->notifierRegistry.addListener(Channel::ModifierHistoryChanged, &historyListener);
}

PluginWindowRequest* PluginEditStaticPageHistory::getWindowRequest()
{
    // The dialog object is created on the first request and kept for later ones; dialogObject
    // holds a non-owning pointer to it.
    if (page == nullptr)
    {
        page = std::make_unique<CPageEditStaticHistory>(nullptr, this);
        dialogObject = page.get();
    }
    return requestWindow(CPageEditStaticHistory::dialogId);
}

void PluginEditStaticPageHistory::Listener::notify(void*)
{
    // Both notification channels lead here, and the tree is rebuilt only while the pagette has a
    // window.
    if (CPageEditStaticHistory* window = pagette.window())
        window->rebuild();
}

VornPlugin* makeHistoryPagette()
{
    // Each call hands out a newly allocated plugin.
    return new PluginEditStaticPageHistory;
}

// ---- resources ----

// clang-format off
void registerHistoryPagetteResources()
{
    using namespace platform;
    using Page = CPageEditStaticHistory;
    // The tree starts disabled; rebuild enables it once there is a selection.
    DialogItemTemplate treeItem = controlItem(TreeControl::kClassName, Page::treeId, {3, 13, 113, 28},
                                              WS_BORDER | WS_TABSTOP | WS_DISABLED);
    treeItem.exStyle = WS_EX_CLIENTEDGE;
    // The dialog holds an owner-drawn "History" button used as the frame, with the tree inside it;
    // these are the IDs that onInitDialog subclasses.
    registerDialogTemplate(thisModule(), Page::dialogId,
                           dialogTemplateOf({0, 0, 120, 47}, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, "",
                                            {controlItem("Button", Page::frameId, {0, 0, 120, 47}, BS_OWNERDRAW, "History"),
                                             treeItem}));
    // A page (unused), a page with a corner (unused), a stack of pages, a split arrow.
    registerMenuItemImage(HistoryImage::Image0, {
        "................", "...kkkkkkkk.....", "...kwwwwwwk.....", "...kwwwwwwk.....",
        "...kwwwwwwk.....", "...kwwwwwwk.....", "...kwwwwwwk.....", "...kwwwwwwk.....",
        "...kwwwwwwk.....", "...kwwwwwwk.....", "...kwwwwwwk.....", "...kwwwwwwk.....",
        "...kkkkkkkk.....", "................", "................", "................",
    });
    registerMenuItemImage(HistoryImage::Image1, {
        "................", "...kkkkkk.......", "...kwwwwkk......", "...kwwwwkwk.....",
        "...kwwwwkkkk....", "...kwwwwwwwk....", "...kwwwwwwwk....", "...kwwwwwwwk....",
        "...kwwwwwwwk....", "...kwwwwwwwk....", "...kwwwwwwwk....", "...kwwwwwwwk....",
        "...kkkkkkkkk....", "................", "................", "................",
    });
    // Each image is sixteen rows of sixteen characters, matching the 16×16 image list created in
    // onInitDialog.
    registerMenuItemImage(HistoryImage::CreationGroup, {
        "................", ".....kkkkkkkk...", ".....kyyyyyyk...", "...kkkkkkkkyk...",
        "...kyyyyyyk.k...", ".kkkkkkkkyk.k...", ".kyyyyyyk.k.k...", ".kyyyyyyk.k.k...",
        ".kyyyyyyk.k.k...", ".kyyyyyyk.k.kkk.", ".kyyyyyyk.k.....", ".kyyyyyyk.kkk...",
        ".kyyyyyyk.......", ".kkkkkkkk.......", "................", "................",
    });
    registerMenuItemImage(HistoryImage::NotShared, {
        "................", "..rr........rr..", "..rrr......rrr..", "...rrr....rrr...",
        "....rrr..rrr....", ".....rrrrrr.....", "......rrrr......", "......rrrr......",
        ".....rrrrrr.....", "....rrr..rrr....", "...rrr....rrr...", "..rrr......rrr..",
        "..rr........rr..", "................", "................", "................",
    });
    registerMenuItemImage(HistoryImage::Group, {
        "................", ".kkkkkkkkkkkkkk.", ".k............k.", ".k..G......G..k.",
        ".k..GGGGGGGG..k.", ".k..G......G..k.", ".k..G......G..k.", ".k..G......G..k.",
        ".k..G......G..k.", ".k..G......G..k.", ".k..GGGGGGGG..k.", ".k..G......G..k.",
        ".k............k.", ".kkkkkkkkkkkkkk.", "................", "................",
    });
    registerMenuItemImage(HistoryImage::Force, {
        "................", ".......rr.......", ".......rr.......", ".......rr.......",
        ".......rr.......", ".......rr.......", ".......rr.......", ".......rr.......",
        "....rrrrrrrr....", ".....rrrrrr.....", "......rrrr......", ".......rr.......",
        "................", "................", "................", "................",
    });
}
// clang-format on

} // namespace lumbra
