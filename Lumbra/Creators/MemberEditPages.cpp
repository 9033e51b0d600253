/*
 * Provides the edit pagettes for selected members (cross-section with angle, material, length and
 * joints) and the dialog windows that show them. Each pagette fills its model from the selection
 * in updateFromSelection. A user action goes from the window's onCommand or field callback to the
 * pagette, which applies it through changeSelection under the document lock and then redraws the
 * views. A window draws the model in showModel, and the model's changed callback calls showModel,
 * so the window constructors set that callback and both the window and pagette destructors clear
 * it. After a cross-section or material is applied, a notification on AppliedToSelection lets the
 * listening pages show only that element, and registerMemberEditPageResources builds the four
 * dialog layouts in code and registers them.
 */
#include "Lumbra/Creators/MemberEditPages.h"

#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/LumbraMenuItem.h"
#include "VornData/VornCrossSection.h"
#include "VornData/VornMaterial.h"
#include "VornData/VornMember.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "plugins/MAI.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"

#include <string>

namespace lumbra
{

namespace
{

// The spin buttons of the member pages add or take 1 per click and per pixel dragged.
constexpr double memberSpinStep = 1.0;

// The window must exist and be visible; a hidden or closed page ignores notifications.
bool isShown(const platform::Dialog* page)
{
    return page != nullptr && page->exists() && page->isVisible();
}

// The payload is read as a VornBaseObject and passed on only when it is of Element's kind; a null
// payload or another kind gives null.
template <class Element>
Element* elementOf(void* payload)
{
    auto* object = static_cast<VornBaseObject*>(payload);
    return object != nullptr && object->isKindOf(Element::staticTypeID()) ? static_cast<Element*>(object) : nullptr;
}

} // namespace

const char* PluginCreatorMemberEditPage::getTypeName()
{
    return "Edit Member Pagette";
}

VornSelection* PluginCreatorMemberEditPage::currentSelection() const
{
    // Null when there is no mai, no active document or no selection.
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    return document != nullptr ? document->document.getSelection() : nullptr;
}

// Runs change on the selection under the document lock named by operation, then redraws the views
// once the lock is released. Returns false, without running change, when there is no active
// document or selection or when the lock is not granted within lockTimeout; callers use that
// result to show the members' values again.
bool PluginCreatorMemberEditPage::changeSelection(const char* operation,
                                                  const std::function<void(VornSelection&)>& change)
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    VornSelection* selection = currentSelection();
    if (document == nullptr || selection == nullptr)
        return false;
    {
        DocumentChangeLock lock(document, operation, lockTimeout);
        if (!lock)
            return false;
        change(*selection);
    }
    document->invalidateViews();
    return true;
}

// ---- cross-section ----

PluginCreatorMemberEditPageCrossSection::PluginCreatorMemberEditPageCrossSection()
    : WindowedPagette({"CrossSection Pagette",
                       "CrossSection Pagette [Member Creator]:\nView/Change the Member Cross-Section Properties.",
                       "CrossSection", "CrossSection Pagette"})
{
}

PluginCreatorMemberEditPageCrossSection::~PluginCreatorMemberEditPageCrossSection()
{
    // Both callbacks are cleared so that no later model change calls into a window that may be
    // gone.
    model.crossSection.changed = nullptr;
    model.angle.changed = nullptr;
}

void PluginCreatorMemberEditPageCrossSection::registerListeners()
{
    // Subscribes only once; a second call while subscribed adds nothing.
    if (mai != nullptr && !listener.isSubscribed())
        mai->notifierRegistry.addListener(Channel::AppliedToSelection, &listener);
}

bool PluginCreatorMemberEditPageCrossSection::updateFromSelection(int32_t, VornSelection* selection)
{
    // A missing or empty selection leaves the model as it was.
    if (selection == nullptr || selection->isEmpty())
        return true;
    model.angle.fill(*selection);
    model.crossSection.fill(*selection);
    // After filling, the result is true only when no window exists to show the model.
    return window() == nullptr || !window()->exists();
}

void PluginCreatorMemberEditPageCrossSection::spinAngle(double angle)
{
    // A refused lock leaves the members as they were: the page shows them again.
    if (!changeSelection("Member Angle", [this, angle](VornSelection& selection) {
            // Each selected member is turned by the spun amount.
            model.angle.applySpin(selection, angle);
        }))
        if (VornSelection* selection = currentSelection())
            model.angle.fill(*selection);
}

void PluginCreatorMemberEditPageCrossSection::clickAbsolute()
{
    // Unlike spinning, a refused lock here does not refill the page.
    changeSelection("Member Angle", [this](VornSelection& selection) { model.angle.makeAbsolute(selection); });
}

void PluginCreatorMemberEditPageCrossSection::typedAngle(double angle)
{
    // A typed angle is taken only while the members share one angle; the mean of differing angles
    // is never written back.
    if (!model.angle.absoluteAngle)
        return;
    changeSelection("Member Angle",
                    [this, angle](VornSelection& selection) { model.angle.applyTyped(selection, angle); });
}

void PluginCreatorMemberEditPageCrossSection::listAll()
{
    // Fills the entries from the active document's cross-section list; without mai a null document
    // is passed.
    model.crossSection.listAll(mai != nullptr ? mai->activeDocument : nullptr, "VornCrossSection");
}

void PluginCreatorMemberEditPageCrossSection::choose(size_t entry)
{
    VornSelection* selection = currentSelection();
    // An entry index past the end of the list is ignored, as is a missing or empty selection.
    if (selection == nullptr || selection->isEmpty() || entry >= model.crossSection.entries.size())
        return;
    VornCrossSection* chosen = model.crossSection.entries[entry].element;
    if (!changeSelection("Member CrossSection", [chosen](VornSelection& members) {
            // Each object in the selection is linked to the chosen cross-section.
            for (knot* link = members.objects.getFirst(); link != nullptr; link = link->getNext())
                VornSelection::objectOf(link)->link(chosen);
        }))
        return;
    // The choice is recorded and announced only after the change has gone through.
    model.crossSection.chosen = static_cast<int32_t>(entry);
    // The listeners in this file subscribe to this channel; the cross-section listener reacts to
    // this element.
    notify(mai, Channel::AppliedToSelection, chosen);
}

void PluginCreatorMemberEditPageCrossSection::Listener::notify(void* payload)
{
    // elementOf turns material payloads into null, so they are ignored here, just as the material
    // listener ignores cross-sections.
    if (VornCrossSection* applied = elementOf<VornCrossSection>(payload); applied != nullptr && isShown(page.window()))
        page.model.crossSection.showOnly(applied);
}

// ---- material ----

PluginCreatorMemberEditPageMaterial::PluginCreatorMemberEditPageMaterial()
    : WindowedPagette({"Material Pagette",
                       "Material Pagette [Member Creator]:\nView/Change the Member Cross-Section Properties.",
                       "Material", "Material Pagette"})
{
}

PluginCreatorMemberEditPageMaterial::~PluginCreatorMemberEditPageMaterial()
{
    // Cleared for the same reason as in the cross-section pagette's destructor.
    model.changed = nullptr;
}

void PluginCreatorMemberEditPageMaterial::registerListeners()
{
    if (mai != nullptr && !listener.isSubscribed())
        mai->notifierRegistry.addListener(Channel::AppliedToSelection, &listener);
}

bool PluginCreatorMemberEditPageMaterial::updateFromSelection(int32_t, VornSelection* selection)
{
    // A missing or empty selection leaves the material model unchanged.
    if (selection == nullptr || selection->isEmpty())
        return true;
    model.fill(*selection);
    return window() == nullptr || !window()->exists();
}

void PluginCreatorMemberEditPageMaterial::listAll()
{
    model.listAll(mai != nullptr ? mai->activeDocument : nullptr, "VornMaterial");
}

void PluginCreatorMemberEditPageMaterial::choose(size_t entry)
{
    VornSelection* selection = currentSelection();
    // Out-of-range entries and empty selections are ignored, as on the cross-section page.
    if (selection == nullptr || selection->isEmpty() || entry >= model.entries.size())
        return;
    VornMaterial* chosen = model.entries[entry].element;
    if (!changeSelection("Member Material", [chosen](VornSelection& members) {
            for (knot* link = members.objects.getFirst(); link != nullptr; link = link->getNext())
                VornSelection::objectOf(link)->link(chosen);
        }))
        return;
    // Recorded only once the link has been made under the lock.
    model.chosen = static_cast<int32_t>(entry);
    notify(mai, Channel::AppliedToSelection, chosen);
}

void PluginCreatorMemberEditPageMaterial::Listener::notify(void* payload)
{
    // Only a material payload, and only while the page is shown, narrows the model to that
    // material.
    if (VornMaterial* applied = elementOf<VornMaterial>(payload); applied != nullptr && isShown(page.window()))
        page.model.showOnly(applied);
}

// ---- length ----

PluginCreatorMemberEditPageLength::PluginCreatorMemberEditPageLength()
    : WindowedPagette({"Length Pagette", "Length Pagette [Member Creator]:\nView/Change the Member Length.", "Length",
                       "Length Pagette"})
{
}

PluginCreatorMemberEditPageLength::~PluginCreatorMemberEditPageLength()
{
    model.changed = nullptr;
}

bool PluginCreatorMemberEditPageLength::updateFromSelection(int32_t, VornSelection* selection)
{
    // A missing or empty selection leaves the length model unchanged.
    if (selection == nullptr || selection->isEmpty())
        return true;
    model.fill(*selection);
    return window() == nullptr || !window()->exists();
}

void PluginCreatorMemberEditPageLength::clickAutomatic()
{
    // A refused lock shows the members' current lengths again.
    if (!changeSelection("Member Length", [this](VornSelection& selection) { model.clickAutomatic(selection); }))
        if (VornSelection* selection = currentSelection())
            model.fill(*selection);
}

void PluginCreatorMemberEditPageLength::applyLength(double length)
{
    // The field keeps the value positive before this is called; a refused lock shows the old
    // lengths again.
    if (!changeSelection("Member Length",
                         [this, length](VornSelection& selection) { model.applyLength(selection, length); }))
        if (VornSelection* selection = currentSelection())
            model.fill(*selection);
}

// ---- joints ----

PluginCreatorMemberEditPageJoints::PluginCreatorMemberEditPageJoints()
    : WindowedPagette({"Joints Pagette", "Joints Pagette [Member Creator]:\nView/Change the Start- and End-joints.",
                       "Joints", "Joints Pagette"})
{
}

// ---- windows ----

namespace
{

// The entries of a page's property model in its combo, the chosen one selected.
template <class Element>
void showPropertyCombo(platform::ComboBox& combo, const MemberPropertyModel<Element>& model)
{
    // Nothing happens until the dialog has created the combo.
    if (!combo.exists())
        return;
    combo.resetContent();
    // Each item carries its entry index as item data, because positions in a sorted combo differ
    // from entry positions.
    for (size_t index = 0; index < model.entries.size(); ++index)
        combo.setItemData(combo.addString(model.entries[index].name), static_cast<std::intptr_t>(index));
    // A sorted combo moves items as it adds them: the chosen one is found by its entry.
    int chosenItem = -1;
    // Example: entries B (index 0) then A (index 1) with chosen 0: A is inserted before B, so B
    // ends up at item 1, whose data is 0, and item 1 is selected. A chosen of -1 leaves no item
    // selected.
    for (int item = 0; item < combo.count() && model.chosen >= 0; ++item)
        if (combo.itemData(item) == model.chosen)
            chosenItem = item;
    combo.setCurSel(chosenItem);
}

// The entry of the combo's chosen item; false when none is chosen.
bool chosenEntry(const platform::ComboBox& combo, size_t& entry)
{
    // curSel gives -1 when no item is chosen.
    const int item = combo.curSel();
    if (item < 0)
        return false;
    // The item data is the entry index that showPropertyCombo stored.
    entry = static_cast<size_t>(combo.itemData(item));
    return true;
}

} // namespace

// The field's set and spin reach the pagette through owner(), so they do nothing when the plugin
// is not a cross-section pagette. The model is the pagette's own, reached through modelOfPagette.
CPageEditMemberCrossSection::CPageEditMemberCrossSection(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId),
      // Angles that differ show their mean, closed to typing; a spin turns each member.
      angle(*this, angleId,
            {.name = "Angle",
             .get = [this] { return std::optional(model.angle.angle); },
             .set =
                 [this](double value) {
                     // Typed angles go through typedAngle, which ignores them unless the members
                     // share one angle.
                     if (auto* page = owner())
                         page->typedAngle(value);
                 },
             .common = [this] { return model.angle.absoluteAngle; },
             .spin =
                 [this](double value) {
                     if (auto* page = owner())
                         page->spinAngle(value);
                 }}),
      plugin(plugin),
      model(modelOfPagette<MemberCrossSectionModel>(plugin)),
      spinner(&angle.spinLink, 0)
{
    // One unit per click and per pixel dragged, taken from memberSpinStep.
    angle.spinLink.step = memberSpinStep;
    angle.spinLink.dragFactor = memberSpinStep;
    // Any change of either part of the model redraws the whole page.
    model.crossSection.changed = [this] { showModel(); };
    model.angle.changed = [this] { showModel(); };
}

CPageEditMemberCrossSection::~CPageEditMemberCrossSection()
{
    // Cleared so that the pagette's model no longer calls into this window.
    model.crossSection.changed = nullptr;
    model.angle.changed = nullptr;
}

bool CPageEditMemberCrossSection::onInitDialog()
{
    // The base runs first so that the dialog's controls exist before they are attached.
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    combo.subclassDlgItem(comboId, this);
    angle.attach();
    spinner.subclassDlgItem(spinnerId, this);
    // Drawn last, once every control is attached.
    showModel();
    return true;
}

PluginCreatorMemberEditPageCrossSection* CPageEditMemberCrossSection::owner() const
{
    // Null when the plugin is not a cross-section pagette; onCommand then leaves every command to
    // Dialog.
    return dynamic_cast<PluginCreatorMemberEditPageCrossSection*>(plugin);
}

bool CPageEditMemberCrossSection::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    auto* page = owner();
    if (page == nullptr)
        return Dialog::onCommand(id, code, control);
    switch (static_cast<int32_t>(id))
    {
    case comboId:
        // Opening the list refreshes the entries from the document; a new choice applies that
        // entry to the selection.
        if (code == platform::CBN_DROPDOWN)
            page->listAll();
        else if (size_t entry = 0; code == platform::CBN_SELCHANGE && chosenEntry(combo, entry))
            page->choose(entry);
        // Other combo notifications are swallowed.
        return true;
    case absoluteId:
        if (code == platform::BN_CLICKED)
            page->clickAbsolute();
        return true;
    default:
        return Dialog::onCommand(id, code, control);
    }
}

void CPageEditMemberCrossSection::showModel()
{
    if (!exists())
        return;
    showPropertyCombo(combo, model.crossSection);
    angle.show();
    // The Abs push button is always shown unpressed; it acts as a button, not as a stored state.
    checkDlgButton(absoluteId, platform::BST_UNCHECKED);
    // Shown only while the model's absoluteShown is set.
    if (platform::Window* button = dlgItem(absoluteId))
        button->showWindow(model.angle.absoluteShown ? platform::SW_SHOWNOACTIVATE : platform::SW_HIDE);
}

CPageEditMemberMaterial::CPageEditMemberMaterial(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), plugin(plugin), model(modelOfPagette<MemberPropertyModel<VornMaterial>>(plugin))
{
    // Any change of the material model redraws the combo.
    model.changed = [this] { showModel(); };
}

CPageEditMemberMaterial::~CPageEditMemberMaterial()
{
    model.changed = nullptr;
}

bool CPageEditMemberMaterial::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    combo.subclassDlgItem(comboId, this);
    showModel();
    return true;
}

bool CPageEditMemberMaterial::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Only combo commands sent to a material pagette are handled here; everything else goes to
    // Dialog.
    auto* page = dynamic_cast<PluginCreatorMemberEditPageMaterial*>(plugin);
    if (page == nullptr || id != static_cast<uint32_t>(comboId))
        return Dialog::onCommand(id, code, control);
    if (code == platform::CBN_DROPDOWN)
        page->listAll();
    else if (size_t entry = 0; code == platform::CBN_SELCHANGE && chosenEntry(combo, entry))
        page->choose(entry);
    return true;
}

void CPageEditMemberMaterial::showModel()
{
    // Before the dialog exists there is nothing to draw.
    if (exists())
        showPropertyCombo(combo, model);
}

// Unlike the angle field, no spin callback is given; set reaches applyLength through owner().
CPageEditMemberLength::CPageEditMemberLength(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId),
      // A fixed length is above 0. Lengths that differ show their mean, closed.
      length(*this, lengthId,
             {.name = "Length",
              .get = [this] { return std::optional(model.length); },
              .set =
                  [this](double value) {
                      if (auto* page = owner())
                          page->applyLength(value);
                  },
              .range = NumberRange::Positive,
              .common = [this] { return model.oneLength; }}),
      plugin(plugin),
      model(modelOfPagette<MemberLengthModel>(plugin)),
      spinner(&length.spinLink, 0)
{
    // One unit per click and per pixel dragged, as on the cross-section page.
    length.spinLink.step = memberSpinStep;
    length.spinLink.dragFactor = memberSpinStep;
    model.changed = [this] { showModel(); };
}

CPageEditMemberLength::~CPageEditMemberLength()
{
    model.changed = nullptr;
}

bool CPageEditMemberLength::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    length.attach();
    spinner.subclassDlgItem(spinnerId, this);
    // This page opens unfolded.
    frame.setFolded(false);
    showModel();
    return true;
}

PluginCreatorMemberEditPageLength* CPageEditMemberLength::owner() const
{
    return dynamic_cast<PluginCreatorMemberEditPageLength*>(plugin);
}

bool CPageEditMemberLength::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    auto* page = owner();
    if (page == nullptr)
        return Dialog::onCommand(id, code, control);
    switch (static_cast<int32_t>(id))
    {
    case automaticId:
        if (code == platform::BN_CLICKED)
            page->clickAutomatic();
        return true;
    case editButtonId:
        return true; // the button only marks a mixed selection
    default:
        return Dialog::onCommand(id, code, control);
    }
}

void CPageEditMemberLength::showModel()
{
    if (!exists())
        return;
    // Three states: FromJoints shows checked, Fixed shows unchecked, and any other value, as for a
    // mixed selection, shows indeterminate.
    checkDlgButton(automaticId, model.automatic == MemberLengthModel::FromJoints ? platform::BST_CHECKED
                                : model.automatic == MemberLengthModel::Fixed    ? platform::BST_UNCHECKED
                                                                                 : platform::BST_INDETERMINATE);
    length.show();
    // The model decides separately whether the field is read-only, whether the spinner is enabled
    // and whether the Edit button is enabled or shown.
    length.setReadOnly(model.lengthReadOnly);
    spinner.enableWindow(model.spinEnabled);
    checkDlgButton(editButtonId, platform::BST_UNCHECKED);
    if (platform::Window* button = dlgItem(editButtonId))
    {
        button->enableWindow(model.editEnabled);
        button->showWindow(model.editShown ? platform::SW_SHOWNOACTIVATE : platform::SW_HIDE);
    }
}

// No model and no commands; the page only carries its frame.
CPageEditMemberJoints::CPageEditMemberJoints(platform::Window*, VornPluginWindowed*) : Dialog(dialogId) {}

bool CPageEditMemberJoints::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    frame.setFolded(false);
    return true;
}

// ---- resources ----

namespace
{

platform::DialogTemplate crossSectionTemplate()
{
    using namespace platform;
    using Page = CPageEditMemberCrossSection;
    // The owner-drawn frame button covers the whole page; CBS_SORT on the combo is why
    // showPropertyCombo finds items by their data.
    return dialogTemplateOf(
        {0, 0, 120, 49}, pageStyle, "",
        {
            controlItem("Button", Page::frameId, {0, 0, 120, 49}, BS_OWNERDRAW, "Member Cross-Section"),
            controlItem("Static", IDC_STATIC, {4, 15, 11, 10}, SS_BITMAP, "#" + std::to_string(Page::pictureBitmapId)),
            controlItem("ComboBox", Page::comboId, {18, 13, 98, 80},
                        CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
            controlItem("Button", Page::absoluteId, {4, 31, 24, 12}, BS_CHECKBOX | BS_PUSHLIKE | WS_TABSTOP, "Abs:"),
            controlItem("Static", IDC_STATIC, {30, 33, 22, 8}, SS_LEFT, "Angle"),
            controlItem("Edit", Page::angleId, {54, 31, 52, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
            controlItem("Button", Page::spinnerId, {108, 31, 9, 12}, BS_OWNERDRAW, "sA"),
        });
}

platform::DialogTemplate materialTemplate()
{
    using namespace platform;
    using Page = CPageEditMemberMaterial;
    // The cross-section layout without the angle row, so 16 units shorter.
    return dialogTemplateOf(
        {0, 0, 120, 33}, pageStyle, "",
        {
            controlItem("Button", Page::frameId, {0, 0, 120, 33}, BS_OWNERDRAW, "Member Material"),
            controlItem("Static", IDC_STATIC, {4, 15, 11, 10}, SS_BITMAP, "#" + std::to_string(Page::pictureBitmapId)),
            controlItem("ComboBox", Page::comboId, {18, 13, 98, 80},
                        CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        });
}

platform::DialogTemplate lengthTemplate()
{
    using namespace platform;
    using Page = CPageEditMemberLength;
    // The Automatic box is three-state, matching the indeterminate check that showModel sets for
    // mixed selections.
    return dialogTemplateOf(
        {0, 0, 120, 46}, pageStyle, "",
        {
            controlItem("Button", Page::frameId, {0, 0, 120, 46}, BS_OWNERDRAW, "Member Length"),
            controlItem("Button", Page::automaticId, {6, 14, 60, 10}, BS_3STATE | WS_TABSTOP, "Automatic"),
            controlItem("Button", Page::editButtonId, {4, 28, 24, 12}, BS_CHECKBOX | BS_PUSHLIKE | WS_TABSTOP,
                        "Edit:"),
            controlItem("Edit", Page::lengthId, {30, 28, 76, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
            controlItem("Button", Page::spinnerId, {108, 28, 9, 12}, BS_OWNERDRAW, "sL"),
        });
}

platform::DialogTemplate jointsTemplate()
{
    using namespace platform;
    using Page = CPageEditMemberJoints;
    return dialogTemplateOf(
        {0, 0, 120, 46}, pageStyle, "",
        {
            controlItem("Button", Page::frameId, {0, 0, 120, 46}, BS_OWNERDRAW, "Member Start Joint & End Joint"),
            controlItem("Static", IDC_STATIC, {6, 16, 20, 8}, SS_LEFT, "Start:"),
            controlItem("Edit", 1067, {28, 14, 72, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
            controlItem("Button", 1068, {102, 14, 13, 12}, BS_OWNERDRAW | WS_TABSTOP, "C"),
            controlItem("Static", IDC_STATIC, {6, 30, 20, 8}, SS_LEFT, "End:"),
            controlItem("Edit", 1069, {28, 28, 72, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
            controlItem("Button", 1070, {102, 28, 13, 12}, BS_OWNERDRAW | WS_TABSTOP, "C"),
        });
}

} // namespace

void registerMemberEditPageResources()
{
    // The pictures 149 and 153 are the material and cross-section pictures the Select bars
    // register as their titles.
    const platform::ModuleHandle module = thisModule();
    // Each template is registered under its page's dialogId, the same id that the page constructor
    // passes to Dialog.
    platform::registerDialogTemplate(module, CPageEditMemberCrossSection::dialogId, crossSectionTemplate());
    platform::registerDialogTemplate(module, CPageEditMemberMaterial::dialogId, materialTemplate());
    platform::registerDialogTemplate(module, CPageEditMemberLength::dialogId, lengthTemplate());
    platform::registerDialogTemplate(module, CPageEditMemberJoints::dialogId, jointsTemplate());
}

} // namespace lumbra
