/*
 * Shows, as a dockable tool window, the objects of the active document's property-list selection,
 * with one tab per type and one owner-drawn row per object of the chosen tab's type. On the first
 * getName after the host is known, the plugin registers two listeners. A property-list notice or
 * an active-document notice then makes the window refresh: it rebuilds the tabs from the listed
 * objects' types, keeps the shown type when its tab survives, and rebuilds the rows. A row's item
 * data is an index into the shared PropertyListTracer, and a timer repaints the list every three
 * seconds.
 */
#include "Lumbra/Console/PropertyListDialog.h"

#include "Lumbra/Console/PropertyListTabs.h"
#include "Lumbra/EditMenuItems.h"
#include "VornData/VornSelection.h"
#include "VornData/VornTypeIDManager.h"
#include "VornData/generalException.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/ControlNotifications.h"
#include "platform/DrawingObjects.h"
#include "platform/SystemValues.h"
#include "plugins/MAI.h"
#include "uikit/PropertyColumns.h"
#include "uikit/PropertyListTracer.h"

#include <new>

namespace lumbra
{

namespace
{

const DialogPluginTexts propertyListTexts = {
    "PropertyList Dialog",
    "PropertyList Dialog:\nLists properties of indicated objects.",
    "PropertyList Dialog",
    "PropertyList Dialog, 2002",
    "Property List",
    "&Tools\\&Property List\\&Show",
    "PluginDialogPropertyList::GetPackagedPlugin",
};

} // namespace

// Both registered listeners are of this class, so either notice runs the same refresh. A notice
// that arrives while the window does not exist is dropped.
void PropertyListRefreshListener::notify(void*)
{
    if (CDialogPropertyList* window = plugin.window(); window != nullptr && window->exists())
        window->refresh();
}

PluginDialogPropertyList::PluginDialogPropertyList() : LumbraDialogPlugin(propertyListTexts, dialogId) {}

const char* PluginDialogPropertyList::getName()
{
    // Registration waits until the host is set and then happens only once, guarded by listChanged.
    // A getName before that registers nothing and only answers the name.
    if (listChanged == nullptr && mai != nullptr)
    {
        listChanged = std::make_unique<PropertyListRefreshListener>(*this);
        documentChanged = std::make_unique<PropertyListRefreshListener>(*this);
        mai->notifierRegistry.addListener(Channel::PropertyListChanged, listChanged.get());
        mai->notifierRegistry.addListener(Channel::ActiveDocumentChanged, documentChanged.get());
    }
    return LumbraDialogPlugin::getName();
}

VornPluginBase* PluginDialogPropertyList::GetPackagedPlugin(uint32_t index)
{
    // Only packaged index 1 is handled here, as the add-to-property-list menu item; every other
    // index belongs to the base plugin. An allocation failure becomes Exc_OutOfMemory, named by
    // the packaging thrower text.
    if (index != 1)
        return LumbraDialogPlugin::GetPackagedPlugin(index);
    auto* item = new (std::nothrow) PluginMenuItemAddToPropList(this);
    if (item == nullptr)
        throw Exc_OutOfMemory(texts.packagingThrower);
    return package(item);
}

int32_t PluginDialogPropertyList::getDockInfo(uint32_t key)
{
    switch (key)
    {
    case DockInfo::AllowedSides:
        return 0xA000; // top or bottom
    case DockInfo::StartHidden:
        return 1;
    case DockInfo::BarParameter:
        return 8;
    case DockInfo::MinimumSize:
        return 0x5000C0; // 192 x 80
    default:
        return 0;
    }
}

CDialogPropertyList* PluginDialogPropertyList::window() const
{
    return static_cast<CDialogPropertyList*>(dialog());
}

std::unique_ptr<platform::Dialog> PluginDialogPropertyList::makeDialog()
{
    return std::make_unique<CDialogPropertyList>(nullptr, this);
}

CDialogPropertyList::CDialogPropertyList(platform::Window*, PluginDialogPropertyList* owner)
    : Dialog(PluginDialogPropertyList::dialogId), owner(owner)
{
    const platform::Font font = platform::Font::stock(platform::ANSI_VAR_FONT);
    // layout sizes the header from this height. A font height can be stored as a negative number,
    // so its absolute value is kept.
    fontHeight = font.height < 0 ? -font.height : font.height;
}

// The controls are subclassed and then laid out at once for the current client size, because
// windowProc skips any WM_SIZE that arrives while the tabs do not exist yet.
bool CDialogPropertyList::onInitDialog()
{
    list.subclassDlgItem(listId, this);
    header.subclassDlgItem(headerId, this);
    tabs.subclassDlgItem(tabsId, this);
    Dialog::onInitDialog();
    const platform::Rect client = clientRect();
    layout(client.width(), client.height());
    setTimer(repaintTimer, 3000);
    return true;
}

platform::LResult CDialogPropertyList::windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    switch (message)
    {
    case platform::WM_TIMER:
        if (static_cast<uint32_t>(wParam) != repaintTimer)
            break;
        // Values that change without a notice (a running calculation's) are repainted.
        if (isVisible())
            list.invalidate(false);
        return 0;
    case platform::WM_DESTROY:
        killTimer(repaintTimer);
        break;
    case platform::WM_NOTIFY:
        if (static_cast<int32_t>(wParam) == tabsId &&
            reinterpret_cast<const platform::NotifyHeader*>(lParam)->code == platform::TCN_SELCHANGE)
        {
            tabChanged();
            return 0;
        }
        break;
    default:
        break;
    }
    const platform::LResult result = Dialog::windowProc(message, wParam, lParam);
    // Resizing runs after the base has handled WM_SIZE. The low word of lParam is the new client
    // width and the high word is the height.
    if (message == platform::WM_SIZE && tabs.exists())
        layout(static_cast<int32_t>(platform::lowWord(static_cast<uint64_t>(lParam))),
               static_cast<int32_t>(platform::highWord(static_cast<uint64_t>(lParam))));
    return result;
}

void CDialogPropertyList::layout(int32_t width, int32_t height)
{
    const uint32_t flags = platform::SWP_NOZORDER;
    // With fontHeight 13, the header spans y 30 to 48 and the list starts at 48 with a height of
    // height - 53. The list therefore always ends 5 pixels above the bottom, whatever the font;
    // the tab strip takes y 2 to 29.
    header.setWindowPos(nullptr, 2, 30, width - 2, fontHeight + 5, flags);
    list.setWindowPos(nullptr, 2, fontHeight + 35, width - 2, height - (fontHeight + 40), flags);
    tabs.setWindowPos(nullptr, 2, 2, width - 2, 27, flags);
}

void CDialogPropertyList::tabChanged()
{
    const int tab = tabs.curSel();
    // Each tab's item data is the type id it stands for. With no tab selected the type is -1,
    // which rebuildRows treats as nothing to list. Picking the tab already shown rebuilds nothing.
    const int32_t type = tab >= 0 ? static_cast<int32_t>(tabs.itemData(tab)) : -1;
    if (type == currentProplistType)
        return;
    currentProplistType = type;
    rebuildRows();
    header.invalidate(false);
}

void CDialogPropertyList::rebuildRows()
{
    // The tracer is cleared together with the list, so no row keeps an index into an earlier
    // build. With no type or no document, the list stays empty.
    list.resetContent();
    PropertyListTracer& tracer = PropertyListTracer::instanciate();
    tracer.clearTracedItems();
    MAI* mai = owner->mai;
    if (currentProplistType == -1 || mai == nullptr || mai->activeDocument == nullptr)
        return;
    VornSelection* listed = mai->activeDocument->document.getPropertyListSelection();
    for (knot* link = listed->objects.getFirst(); link != nullptr; link = link->getNext())
    {
        VornSelectable* object = VornSelection::objectOf(link);
        if (!object->isKindOf(currentProplistType))
            continue;
        const int32_t index = tracer.addTracedItem(object);
        // -1 means the tracer took no more items, and the rows end at that point.
        if (index == -1)
            break;
        // The row's item data is the tracer index of its object.
        list.setItemData(list.addString(" "), index);
    }
}

void CDialogPropertyList::refresh()
{
    MAI* mai = owner->mai;
    if (mai == nullptr || !exists())
        return;
    if (mai->activeDocument == nullptr)
    {
        // No document, no objects listed: no tabs and no rows, as before the first.
        tabs.deleteAllItems();
        currentProplistType = -1;
        header.invalidate(false);
        rebuildRows();
        return;
    }
    initProplistTypeArray();
    // The type of each listed object is collected, duplicates included. propertyListTabTypes
    // decides which tabs appear and in what order.
    std::vector<int32_t> listedTypes;
    VornSelection* listed = mai->activeDocument->document.getPropertyListSelection();
    for (knot* link = listed->objects.getFirst(); link != nullptr; link = link->getNext())
        listedTypes.push_back(VornSelection::objectOf(link)->getTypeID());
    const VornTypeIDManager& types = *getTypeIDManager();
    tabs.deleteAllItems();
    // The type shown before survives if a tab for it is inserted again. Otherwise the first tab's
    // type is shown, and with no tabs the type becomes -1, which empties the rows. The header
    // repaints only when the type changes.
    int32_t shown = -1;
    for (int32_t type : propertyListTabTypes(types, listedTypes))
    {
        const int tab = tabs.insertItem(tabs.itemCount(), types.getName(type), -1, type);
        if (type == currentProplistType)
        {
            tabs.setCurSel(tab);
            shown = type;
        }
    }
    if (shown == -1 && tabs.itemCount() > 0)
        shown = static_cast<int32_t>(tabs.itemData(0));
    if (shown != currentProplistType)
    {
        currentProplistType = shown;
        header.invalidate(false);
    }
    rebuildRows();
}

VornPlugin* makePropertyListDialog()
{
    return new PluginDialogPropertyList;
}

platform::DialogTemplate propertyListTemplate()
{
    using namespace platform;
    // The owner-drawn button serves as the column header, and with LBS_NOSEL the list's rows
    // cannot be selected. Coordinates here are in dialog units, while layout later places the
    // controls in pixels.
    return dialogTemplateOf(
        {0, 0, 401, 76}, WS_CHILD | DS_CONTROL | DS_SETFONT, "",
        {controlItem(TabControl::kClassName, CDialogPropertyList::tabsId, {1, 1, 399, 16}, WS_TABSTOP),
         controlItem("Button", CDialogPropertyList::headerId, {1, 18, 399, 10}, BS_OWNERDRAW),
         controlItem("ListBox", CDialogPropertyList::listId, {1, 29, 399, 46},
                     LBS_OWNERDRAWFIXED | LBS_NOSEL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER |
                         WS_TABSTOP)});
}

} // namespace lumbra
