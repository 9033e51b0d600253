/*
 * Keeps a docked combo box in step with the material or cross-section of the selected objects, and
 * links the element the user picks to every selected object. One template, SelectPropertyDialog,
 * is instantiated for VornMaterial and VornCrossSection, and the two differ only through a
 * SelectDialogKind. Three listener types share state through the plugin. The list listener marks
 * the combo for a refill, the selection listeners work out what the selection can take and has in
 * common, and the applied listener shows what was just linked. Until the user opens the combo it
 * holds at most the shown element; onDropDown then lists the whole document list once and clears
 * the refill mark.
 */
#include "Lumbra/Console/SelectPropertyDialog.h"

#include "BlockLists/BlockList.h"
#include "Lumbra/Console/ConsoleResources.h"
#include "Lumbra/Console/SelectionLinks.h"
#include "Lumbra/DocumentLists.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/LumbraMenuItem.h"
#include "Lumbra/MenuItemImages.h"
#include "VornData/ObjectChangeNotice.h"
#include "VornData/VornCrossSection.h"
#include "VornData/VornMaterial.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"
#include "plugins/DocumentChangeLock.h"
#include "plugins/MAI.h"

namespace lumbra
{

namespace
{

// Holds everything the shared template code needs to tell the material dialog from the
// cross-section one: its texts, its dialog and bitmap ids, the channel that reports list changes,
// the name of the document list, and the MAI_Doc member used while an edit state is active.
const SelectDialogKind materialKind = {
    {
        "Select Material Dialog",
        "Select Material Dialog:\nEnables the user to select/see the material for selected objects.",
        "Select Material Dialog",
        "Select Material Dialog, 2002",
        "Select Material",
        "&Tools\\&Toolbars\\&Properties\\&Material",
        "PluginDialogSelectMaterial::GetPackagedPlugin",
    },
    147,
    Channel::MaterialsChanged,
    "VornMaterial",
    &MAI_Doc::creationMaterial,
    149,
};

// Has the same layout as materialKind; the cross-section dialog differs from the material one only
// through these values.
const SelectDialogKind crossSectionKind = {
    {
        "Select CrossSection Dialog",
        "Select CrossSection Dialog:\nEnables the user to select/see the crosssection for selected objects.",
        "Select CrossSection Dialog",
        "Select CrossSection Dialog, 2002",
        "Select CrossSection",
        "&Tools\\&Toolbars\\&Properties\\&Cross-section",
        "PluginDialogSelectCrossSection::GetPackagedPlugin",
    },
    150,
    Channel::CrossSectionsChanged,
    "VornCrossSection",
    &MAI_Doc::creationCrossSection,
    153,
};

// Items must not get a null string, so an object whose name has no text is listed under an empty
// string.
const char* nameOf(const VornBaseObject* object)
{
    const char* text = object->name.getText();
    return text != nullptr ? text : "";
}

// Each combo item carries its object's address as data; itemOf finds items by it, and
// onSelectionChange turns it back into the element pointer.
std::intptr_t dataOf(const VornBaseObject* object)
{
    return reinterpret_cast<std::intptr_t>(object);
}

} // namespace

const SelectDialogKind& selectMaterialKind()
{
    return materialKind;
}

const SelectDialogKind& selectCrossSectionKind()
{
    return crossSectionKind;
}

// ---- listeners ----

template <class Element>
void SelectListListener<Element>::notify(void* payload)
{
    auto* window = plugin.window();
    if (window == nullptr || !window->exists())
        return;
    SelectSelectionListener<Element>& shown = plugin.shown();
    // A null payload means the whole list changed, so the full list is rebuilt at the next
    // drop-down, and meanwhile the selection listener re-shows the current element on its own.
    if (payload == nullptr)
    {
        refill = true;
        if (shown.applies)
            shown.notify(nullptr);
        return;
    }
    const auto* notice = static_cast<const ObjectChangeNotice*>(payload);
    // Only renames matter here; any other change to an object leaves the item texts as they are.
    if (notice->object == nullptr || notice->changedValue != &notice->object->name)
        return;
    // With a refill pending, the combo holds at most the shown element, so that element is shown
    // again rather than patched.
    if (refill)
    {
        if (shown.applies)
            shown.notify(nullptr);
        return;
    }
    // A rename: the item goes and comes back with the new name at its sorted place.
    platform::ComboBox& combo = window->combo;
    const int item = window->itemOf(notice->object);
    if (item < 0)
        return;
    // The combo is sorted, so addString returns the new sorted position and the data must be set
    // again on it. For example, renaming "Alu" at index 0 of a three-item list to "Zinc" puts it
    // at index 2.
    const bool wasCurrent = combo.curSel() == item;
    combo.deleteString(item);
    const int added = combo.addString(nameOf(notice->object));
    combo.setItemData(added, dataOf(notice->object));
    if (wasCurrent)
        combo.setCurSel(added);
}

template <class Element>
void SelectSelectionListener<Element>::notify(void*)
{
    auto* window = plugin.window();
    if (window == nullptr || !window->exists())
        return;
    MAI_Doc* document = plugin.document();
    SelectListListener<Element>& list = *plugin.listListener;
    // A new active document, or none, makes the listed elements stale, so the next drop-down
    // rebuilds them; lastDocument remembers which document was last seen.
    if (document != plugin.shown().lastDocument)
    {
        list.refill = true;
        plugin.shown().lastDocument = document;
    }
    platform::ComboBox& combo = window->combo;
    if (document == nullptr)
    {
        combo.resetContent();
        return;
    }
    // While an edit state is active, the combo shows the document's edit reference instead of
    // anything from the selection; with a refill pending, it becomes the only item.
    if (document->getEditState() != 0)
    {
        auto* edited = dynamic_cast<Element*>((document->*plugin.kind.editReference).get());
        window->showObject(edited, edited != nullptr && list.refill);
        combo.enableWindow(true);
        return;
    }
    SelectSelectionListener<Element>& state = plugin.shown();
    // Keeps canTake as applies and common as the element to show; onDropDown and the applied
    // listener read both later.
    const SharedLink<Element> shared = sharedLinkOf<Element>(document->document.getSelection());
    state.applies = shared.canTake;
    state.common = shared.common;
    BlockList<Element>* elements = listOf<Element>(document, plugin.kind.listName);
    // The combo is enabled only when the selection can take the element and the document has at
    // least one to choose; otherwise its choice is cleared and it is greyed.
    if (state.applies && elements != nullptr && elements->getCount() > 0)
    {
        combo.enableWindow(true);
        window->showObject(state.common, state.common != nullptr && list.refill);
        return;
    }
    combo.setCurSel(-1);
    combo.enableWindow(false);
}

template <class Element>
void SelectAppliedListener<Element>::notify(void* payload)
{
    auto* object = static_cast<VornBaseObject*>(payload);
    auto* window = plugin.window();
    MAI_Doc* document = plugin.document();
    // Both dialogs hear AppliedToSelection. The isKindOf test stops a cross-section applied by one
    // dialog from being shown in the material dialog, and the other tests skip edit states and
    // selections that cannot take the element.
    if (window == nullptr || !window->exists() || object == nullptr || !object->isKindOf(Element::staticTypeID()) ||
        document == nullptr || document->getEditState() != 0 || !plugin.shown().applies)
        return;
    if (!window->combo.isEnabled())
        window->combo.enableWindow(true);
    window->showObject(static_cast<Element*>(object), plugin.listListener->refill);
    plugin.shown().common = static_cast<Element*>(object);
}

// ---- plugin ----

template <class Element>
SelectPropertyDialog<Element>::SelectPropertyDialog(const SelectDialogKind& kind)
    : LumbraDialogPlugin(kind.texts, kind.dialogId), kind(kind)
{
}

template <class Element>
const char* SelectPropertyDialog<Element>::getName()
{
    // The listeners are made and registered on the first call that finds mai set; the null check
    // on listListener keeps later calls from registering them again.
    if (listListener == nullptr && mai != nullptr)
    {
        listListener = std::make_unique<SelectListListener<Element>>(*this);
        mai->notifierRegistry.addListener(kind.listChannel, listListener.get());
        // One selection listener is made per channel, all doing the same work, so selection,
        // document and edit-state changes all refresh the combo.
        const char* channels[] = {Channel::SelectionChanged, Channel::ActiveDocumentChanged, Channel::EditStateChanged};
        for (size_t index = 0; index < selectionListeners.size(); ++index)
        {
            selectionListeners[index] = std::make_unique<SelectSelectionListener<Element>>(*this);
            mai->notifierRegistry.addListener(channels[index], selectionListeners[index].get());
        }
        appliedListener = std::make_unique<SelectAppliedListener<Element>>(*this);
        mai->notifierRegistry.addListener(Channel::AppliedToSelection, appliedListener.get());
    }
    return LumbraDialogPlugin::getName();
}

template <class Element>
int32_t SelectPropertyDialog<Element>::getDockInfo(uint32_t key)
{
    // Keys that are not handled answer 0; the title bitmap is the only value that differs per
    // kind.
    switch (key)
    {
    case DockInfo::AllowedSides:
        return 0xF000;
    case DockInfo::InitialDockBar:
        return 0xE81B;
    case DockInfo::HorizontalSize:
    case DockInfo::VerticalSize:
        return 0x1D0098;
    case DockInfo::BarParameter:
        return 11;
    case DockInfo::TitleBitmap:
        return kind.titleBitmapId;
    default:
        return 0;
    }
}

template <class Element>
SelectPropertyWindow<Element>* SelectPropertyDialog<Element>::window() const
{
    // dialog() holds the window that makeDialog created, so the cast matches its type.
    return static_cast<SelectPropertyWindow<Element>*>(dialog());
}

template <class Element>
MAI_Doc* SelectPropertyDialog<Element>::document() const
{
    return mai != nullptr ? mai->activeDocument : nullptr;
}

template <class Element>
std::unique_ptr<platform::Dialog> SelectPropertyDialog<Element>::makeDialog()
{
    return std::make_unique<SelectPropertyWindow<Element>>(nullptr, this);
}

// ---- window ----

template <class Element>
SelectPropertyWindow<Element>::SelectPropertyWindow(platform::Window*, SelectPropertyDialog<Element>* owner)
    : Dialog(owner->kind.dialogId), owner(owner)
{
}

template <class Element>
bool SelectPropertyWindow<Element>::onInitDialog()
{
    Dialog::onInitDialog();
    // Binds combo to the template's control, whose id is selectComboId.
    combo.subclassDlgItem(selectComboId, this);
    return true;
}

template <class Element>
bool SelectPropertyWindow<Element>::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Every notification from the combo is consumed here, but only opening it and picking an item
    // do anything.
    if (static_cast<int32_t>(id) == selectComboId)
    {
        if (code == platform::CBN_DROPDOWN)
            onDropDown();
        else if (code == platform::CBN_SELCHANGE)
            onSelectionChange();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

template <class Element>
int SelectPropertyWindow<Element>::itemOf(const VornBaseObject* object) const
{
    // Searches from the last item down, comparing item data (addresses), and returns -1 when the
    // object is not listed or the combo is empty.
    for (int item = combo.count(); item-- > 0;)
        if (combo.itemData(item) == dataOf(object))
            return item;
    return -1;
}

template <class Element>
void SelectPropertyWindow<Element>::showObject(Element* object, bool alone)
{
    // alone replaces all items with this one object, so the combo can show it before the full list
    // is loaded.
    if (alone)
    {
        combo.resetContent();
        combo.setItemData(combo.addString(nameOf(object)), dataOf(object));
    }
    // By the item's object, not its name: two objects may have the same name.
    combo.setCurSel(object != nullptr ? itemOf(object) : -1);
}

template <class Element>
void SelectPropertyWindow<Element>::onDropDown()
{
    // Without a pending refill the items already match the document list, so opening the combo
    // does no work.
    SelectListListener<Element>& list = *owner->listListener;
    if (!list.refill)
        return;
    combo.resetContent();
    BlockList<Element>* elements = listOf<Element>(owner->document(), owner->kind.listName);
    // With no active document the combo stays empty and refill stays set, so the next drop-down
    // tries again.
    if (owner->document() == nullptr)
        return;
    Element* shown = owner->document()->getEditState() != 0
                         ? dynamic_cast<Element*>((owner->document()->*owner->kind.editReference).get())
                         : owner->shown().common;
    // The order of insertion does not matter, because the sorted combo places each name itself.
    if (elements != nullptr)
        for (uint32_t index = elements->getCount(); index-- > 0;)
        {
            Element* element = &(*elements)[index];
            combo.setItemData(combo.addString(nameOf(element)), dataOf(element));
        }
    combo.setCurSel(shown != nullptr ? itemOf(shown) : -1);
    // The mark is cleared only after a full listing, so from now on the list listener patches
    // single items.
    list.refill = false;
}

template <class Element>
void SelectPropertyWindow<Element>::onSelectionChange()
{
    MAI_Doc* document = owner->document();
    const int item = combo.curSel();
    if (document == nullptr || item < 0)
        return;
    auto* chosen = reinterpret_cast<Element*>(combo.itemData(item));
    // In an edit state the choice sets the document's edit reference and touches no selected
    // object, so no lock is taken.
    if (document->getEditState() != 0)
    {
        (document->*owner->kind.editReference).set(chosen);
        return;
    }
    VornSelection* selection = document->document.getSelection();
    if (selection == nullptr || selection->isEmpty())
        return;
    {
        // The lock is named after the window title. If it cannot be had within lockTimeout, the
        // combo goes back to the shared element and nothing is linked.
        DocumentChangeLock lock(document, owner->kind.texts.windowTitle, owner->lockTimeout);
        if (!lock)
        {
            showObject(owner->shown().common, false);
            return;
        }
        // Every selected object is linked to the chosen element while the lock is held.
        for (knot* link = selection->objects.getFirst(); link != nullptr; link = link->getNext())
            VornSelection::objectOf(link)->link(chosen);
    }
    // The lock's scope has ended before the notice goes out; the applied listeners, this dialog's
    // own among them, then show chosen.
    notify(owner->mai, Channel::AppliedToSelection, chosen);
    owner->shown().common = chosen;
}

// Both element kinds are instantiated here, because the template bodies live only in this file.
template class SelectPropertyDialog<VornMaterial>;
template class SelectPropertyDialog<VornCrossSection>;
template class SelectPropertyWindow<VornMaterial>;
template class SelectPropertyWindow<VornCrossSection>;

VornPlugin* makeSelectMaterialDialog()
{
    // The caller receives the plugin as a raw pointer created with new.
    return new PluginDialogSelectMaterial(materialKind);
}

VornPlugin* makeSelectCrossSectionDialog()
{
    return new PluginDialogSelectCrossSection(crossSectionKind);
}

platform::DialogTemplate selectPropertyTemplate()
{
    using namespace platform;
    // One template serves both kinds: a sorted drop-down list that starts disabled. The selection
    // listener enables it, and CBS_SORT is why addString returns a sorted position.
    return dialogTemplateOf({0, 0, 82, 15}, WS_CHILD | DS_CONTROL | DS_SETFONT, "",
                            {controlItem("ComboBox", selectComboId, {1, 1, 80, 63},
                                         CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_DISABLED)});
}

void registerSelectPropertyTemplates()
{
    // Each kind registers the same template under its own dialog id, then registers its own title
    // bitmap.
    for (const SelectDialogKind* kind : {&materialKind, &crossSectionKind})
        registerDialogTemplate(thisModule(), kind->dialogId, selectPropertyTemplate());
    registerPixelArtBitmap(materialKind.titleBitmapId, materialPicture());
    registerPixelArtBitmap(crossSectionKind.titleBitmapId, crossSectionPicture());
}

} // namespace lumbra
