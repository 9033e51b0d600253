/*
 * Lists the active document's named selection sets in an editable, sorted combo. The user can name
 * the current selection by typing, or make a set current by picking it. Entries carry each set's
 * address, plus the sentinels allEntry and noneEntry for selecting everything or nothing.
 * listedDocument and listedSets record what the combo holds, so showSets rebuilds it only when the
 * sets change. Two listeners call showSets on selection and active-document changes, and a toolbar
 * button posts the command of the select tool that GetPackagedPlugin creates once and hands out.
 */
#include "Lumbra/Console/SelectionSetsPagette.h"

#include "Lumbra/Console/ConsoleResources.h"
#include "Lumbra/DocumentLists.h"
#include "Lumbra/EditMenuItems.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/LumbraMenuItem.h"
#include "Lumbra/MenuItemImages.h"
#include "VornData/VornDocument.h"
#include "VornData/VornSelection.h"
#include "VornData/generalException.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/SystemValues.h"
#include "plugins/DocumentChangeLock.h"
#include "plugins/MAI.h"

#include <new>

namespace lumbra
{

namespace
{

const PagetteTexts selectionTexts = {
    "Selection Pagette",
    "Selection Pagette:\nCreate/Select the current selection.",
    "Selection",
    "Selection Pagette\n1999",
};

// Both flags are set on a set that is made current and cleared on the one it replaces.
constexpr uint8_t selectedAndHighlighted = VornFlag::Selected | VornFlag::PreSelected;

// Returns the plugin's own timeout when the plugin is this pagette's, and documentLockTimeout
// otherwise.
std::chrono::milliseconds lockTimeoutOf(VornPluginWindowed* plugin)
{
    auto* owner = dynamic_cast<PluginEditStaticPageSelection*>(plugin);
    return owner != nullptr ? owner->lockTimeout : documentLockTimeout;
}

std::intptr_t entryDataOf(const VornSelection* selection)
{
    return reinterpret_cast<std::intptr_t>(selection);
}

} // namespace

// Walks the list from its end and keeps only sets that are not removed and are named, as pairs of
// address and name. Comparing two results spots any set that was added, removed, renamed or moved.
std::vector<SelectionSetEntry> selectionSetsOf(VornDocument& document)
{
    std::vector<SelectionSetEntry> sets;
    BlockList<VornSelection>* list = document.getSelectionList();
    for (uint32_t index = list != nullptr ? list->getCount() : 0; index-- > 0;)
    {
        const VornSelection& selection = (*list)[index];
        if (!selection.isRemoved() && selection.isNamed())
            sets.emplace_back(&selection, selection.name.getString());
    }
    return sets;
}

// Matches the entry by address first, then checks it against the set now at that address: the set
// must still be live, named and carry the entry's text. A set renamed from "A" to "B" while its
// entry still reads "A" gives null, as does an address no longer in the list.
VornSelection* selectionSetOf(VornDocument& document, std::intptr_t entryData, const std::string& entryText)
{
    BlockList<VornSelection>* list = document.getSelectionList();
    for (uint32_t index = list != nullptr ? list->getCount() : 0; index-- > 0;)
    {
        VornSelection& selection = (*list)[index];
        if (entryDataOf(&selection) == entryData)
            return !selection.isRemoved() && selection.isNamed() && entryText == selection.name.getString() ? &selection
                                                                                                            : nullptr;
    }
    return nullptr;
}

// ---- window ----

CPageEditStaticSelection::CPageEditStaticSelection(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), plugin(plugin)
{
}

bool CPageEditStaticSelection::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    combo.subclassDlgItem(comboId, this);
    toolbar.create(platform::WS_VISIBLE | platform::CCS_NODIVIDER | platform::CCS_NORESIZE |
                       platform::CCS_NOPARENTALIGN,
                   {7, 21, 35, 50}, this, toolbarId);
    images = std::make_unique<platform::ImageList>(platform::Size{16, 16});
    toolbar.setImageList(images.get());
    // Without the Select image no button is added, and the toolbar stays empty.
    const int32_t image =
        addBitmapImage(plugin != nullptr ? plugin->module : thisModule(), MenuItemImage::Select, *images);
    if (image >= 0)
    {
        platform::ToolbarButton button;
        button.imageIndex = image;
        // The button sends no command of its own; its clicks are caught as NM_CLICK in windowProc.
        button.commandId = 0;
        button.state = platform::TBSTATE_ENABLED;
        button.style = platform::TBSTYLE_BUTTON;
        toolbar.addButtons(&button, 1);
    }
    toolbar.modifyStyleEx(0, platform::WS_EX_TRANSPARENT);
    toolbar.showWindow(platform::SW_SHOW);
    showSets();
    return false; // the pagette takes no focus of its own
}

bool CPageEditStaticSelection::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    if (id == static_cast<uint32_t>(comboId))
    {
        // Each change typed into the combo's edit part renames the current selection, and picking
        // an entry switches to that set.
        if (code == platform::CBN_EDITCHANGE)
            nameSelection();
        else if (code == platform::CBN_SELCHANGE)
            pickEntry();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

platform::LResult CPageEditStaticSelection::windowProc(uint32_t message, platform::WParam wParam,
                                                       platform::LParam lParam)
{
    if (message == platform::WM_NOTIFY)
    {
        auto* header = reinterpret_cast<platform::NotifyHeader*>(lParam);
        // A click on the toolbar posts the select tool's command and is marked handled; all other
        // messages go on to the dialog.
        if (header != nullptr && header->idFrom == static_cast<std::uintptr_t>(toolbarId) &&
            header->code == platform::NM_CLICK)
        {
            auto* owner = dynamic_cast<PluginEditStaticPageSelection*>(plugin);
            if (owner != nullptr && owner->selectTool != nullptr && owner->mai != nullptr)
                owner->mai->postCommand(owner->selectTool->commandId);
            return 1;
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}

int CPageEditStaticSelection::entryOf(std::intptr_t data) const
{
    // Searches linearly from the top and returns -1 when no entry has the data.
    for (int entry = 0; entry < combo.count(); ++entry)
        if (combo.itemData(entry) == data)
            return entry;
    return -1;
}

void CPageEditStaticSelection::fillList(VornDocument* document)
{
    combo.resetContent();
    // The document and sets are recorded so that showSets can tell whether the entries still match
    // the document.
    listedDocument = document;
    listedSets.clear();
    if (document == nullptr)
        return;
    listedSets = selectionSetsOf(*document);
    // The all and none entries carry sentinel data instead of a set address, and the sorted combo
    // places them by their text.
    combo.setItemData(combo.addString(allText), allEntry);
    combo.setItemData(combo.addString(noneText), noneEntry);
    for (const SelectionSetEntry& set : listedSets)
        combo.setItemData(combo.addString(set.second), entryDataOf(set.first));
}

void CPageEditStaticSelection::showSets()
{
    if (!exists())
        return;
    MAI_Doc* active = activeDocumentOf(plugin);
    VornDocument* document = active != nullptr ? &active->document : nullptr;
    // The entries hold the sets' addresses: any change of the sets or of their places lists them
    // anew, so that an entry never stands for another set than the one it names.
    if (document != listedDocument || (document != nullptr && selectionSetsOf(*document) != listedSets))
        fillList(document);
    if (document == nullptr)
    {
        combo.setWindowText("");
        return;
    }
    // The edit part shows the current selection's name, or nothing when the selection is unnamed.
    const VornSelection* current = document->findSelection();
    const std::string name = current != nullptr && current->isNamed() ? current->name.getString() : "";
    if (combo.windowText() != name)
        combo.setWindowText(name);
    // Only a named current selection is highlighted in the list; -1 clears the highlight.
    combo.setCurSel(current != nullptr && current->isNamed() ? entryOf(entryDataOf(current)) : -1);
}

void CPageEditStaticSelection::nameSelection()
{
    MAI* mai = plugin != nullptr ? plugin->mai : nullptr;
    MAI_Doc* active = activeDocumentOf(plugin);
    VornSelection* selection = active != nullptr ? active->document.findSelection() : nullptr;
    // Naming needs a non-empty selection; otherwise the typed text is wiped and the user hears a
    // beep.
    if (selection == nullptr || selection->isEmpty())
    {
        combo.setWindowText("");
        if (mai != nullptr)
            mai->beep();
        return;
    }
    const std::string typed = combo.windowText();
    int selectionStart = 0;
    int selectionEnd = 0;
    // The text and caret range are saved before the entries change, so they can be restored below.
    const bool hasEditSelection = combo.editSel(selectionStart, selectionEnd);
    // Only leading spaces are cut: "  Walls " becomes "Walls ". Text made only of spaces gives an
    // empty name, because find_first_not_of then returns npos and min clamps it to the size.
    const std::string name = typed.substr(std::min(typed.find_first_not_of(' '), typed.size()));
    {
        // The lock uses the OpenDocumentState scope; if it is refused, the selection's current
        // name goes back into the edit part.
        DocumentChangeLock lock(active, "Selection", lockTimeoutOf(plugin), ChangeScope::OpenDocumentState);
        if (!lock)
        {
            combo.setWindowText(selection->isNamed() ? selection->name.getString() : "");
            return;
        }
        // An empty name makes the selection unnamed, so it drops out of selectionSetsOf.
        if (name.empty())
        {
            selection->name.release();
            selection->setNamed(false);
        }
        else
        {
            selection->name.set(&active->document.getStringStorage(), name.c_str());
            selection->setNamed(true);
        }
    }
    // The set's own entry goes, whatever other sets share its old name.
    if (const int old = entryOf(entryDataOf(selection)); old >= 0)
        combo.deleteString(old);
    bool refused = false;
    // refused records whether the combo would not take the new entry; the message waits until the
    // edit text has been restored.
    if (!name.empty())
    {
        const int added = combo.addString(name);
        refused = added < 0 || !combo.setItemData(added, entryDataOf(selection));
    }
    // listedSets is updated here so that the next showSets sees no change and does not rebuild the
    // list under the user's typing.
    listedSets = selectionSetsOf(active->document);
    // Changing the entries must not change what the user is typing.
    if (combo.windowText() != typed)
    {
        combo.setCurSel(-1);
        combo.setWindowText(typed);
        if (hasEditSelection)
            combo.setEditSel(selectionStart, selectionEnd);
    }
    if (refused && mai != nullptr)
        mai->messageBox("Can't add string to selectionlist", "Error", platform::MB_OK);
}

void CPageEditStaticSelection::pickEntry()
{
    MAI* mai = plugin != nullptr ? plugin->mai : nullptr;
    MAI_Doc* active = activeDocumentOf(plugin);
    const int entry = combo.curSel();
    if (active == nullptr || entry < 0)
        return;
    VornDocument& document = active->document;
    const std::intptr_t data = combo.itemData(entry);
    VornSelection* current = document.findSelection();
    if (current != nullptr && entryDataOf(current) == data)
        return; // the current set again: nothing changes
    // The all and none entries work on the current selection under the lock: its flags are
    // cleared, then it either takes every object or a new selection is made.
    if (data == allEntry || data == noneEntry)
    {
        {
            DocumentChangeLock lock(active, "Selection", lockTimeoutOf(plugin), ChangeScope::OpenDocumentState);
            if (!lock)
            {
                // A refused lock leaves the document as it was, and showSets shows that state
                // again.
                showSets();
                return;
            }
            if (current != nullptr)
                current->clearFlags(selectedAndHighlighted);
            if (data == allEntry)
                document.selectAll(document.getModifiableSelection());
            else
                document.newSelection();
        }
        // No entry stays highlighted; after none the edit part is cleared too, while after all it
        // keeps its text.
        combo.setCurSel(-1);
        if (data == noneEntry)
            combo.setWindowText("");
        notify(mai, Channel::SelectionChanged);
        active->invalidateViews();
        return;
    }
    VornSelection* set = selectionSetOf(document, data, combo.itemText(entry));
    if (set == nullptr)
    {
        // The entry no longer stands for a set of that name: list the sets as they are.
        listedDocument = nullptr;
        showSets();
        return;
    }
    // SelectionChanging goes out before the lock is taken, and SelectionChanged goes out only
    // after the change is made.
    notify(mai, Channel::SelectionChanging);
    {
        DocumentChangeLock lock(active, "Selection", lockTimeoutOf(plugin), ChangeScope::OpenDocumentState);
        if (!lock)
        {
            showSets();
            return;
        }
        // The current selection is read again once the lock is held, rather than using the value
        // read before SelectionChanging went out.
        current = document.findSelection();
        if (current != nullptr)
            current->clearFlags(selectedAndHighlighted);
        // The flags move from the old current selection to the picked set before the set becomes
        // the document's selection.
        set->setFlags(selectedAndHighlighted);
        document.setSelection(set);
    }
    combo.setEditSel(-1, 0);
    notify(mai, Channel::SelectionChanged);
    active->invalidateViews();
}

// ---- plugin ----

PluginEditStaticPageSelection::PluginEditStaticPageSelection() : WindowedPagette(selectionTexts)
{
}

void PluginEditStaticPageSelection::registerListeners()
{
    // selectionListener's subscription guards both registrations, so a repeated call adds neither
    // listener twice.
    if (mai == nullptr || selectionListener.isSubscribed())
        return;
    mai->notifierRegistry.addListener(Channel::SelectionChanged, &selectionListener);
    mai->notifierRegistry.addListener(Channel::ActiveDocumentChanged, &documentListener);
}

// Both listeners refresh the same way; showSets picks up a change of active document by comparing
// it with listedDocument.
void PluginEditStaticPageSelection::Listener::notify(void*)
{
    if (CPageEditStaticSelection* window = plugin.window())
        window->showSets();
}

VornPluginBase* PluginEditStaticPageSelection::GetPackagedPlugin(uint32_t index)
{
    // There is only one packaged plugin, at index 0; any other index ends the list with null.
    if (index != 0)
        return nullptr;
    if (selectTool == nullptr)
    {
        // The tool is made once and kept; a failed allocation throws Exc_OutOfMemory, and the tool
        // gets a back pointer to this pagette.
        selectTool = new (std::nothrow) PluginMenuItemSelect;
        if (selectTool == nullptr)
            throw Exc_OutOfMemory("PluginEditStaticPageSelection::GetPackagedPlugin");
        selectTool->owner = this;
    }
    return package(selectTool);
}

bool PluginEditStaticPageSelection::activatePlugin(VornPluginBase* plugin)
{
    // Only this pagette's own select tool is accepted.
    return plugin != nullptr && plugin == selectTool;
}

platform::DialogTemplate selectionPagetteTemplate()
{
    using namespace platform;
    using Page = CPageEditStaticSelection;
    // CBS_DROPDOWN gives the combo an edit part, which is where CBN_EDITCHANGE comes from, and
    // CBS_SORT keeps the entries in name order.
    return dialogTemplateOf(
        {0, 0, 120, 32}, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, "",
        {
            controlItem("Button", Page::frameId, {0, 0, 72, 16}, BS_OWNERDRAW, "Selection"),
            controlItem("ComboBox", Page::comboId, {24, 14, 91, 81}, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        });
}

} // namespace lumbra
