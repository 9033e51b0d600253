/*
 * Implements the joint creator's three edit pagettes for the selected joints of the active
 * document: supports, coordinates and displacements. Each pagette refills its model from the
 * selection in updateFromSelection, and its dialog redraws through the model's changed callback or
 * its own showModel. Support and coordinate changes run under a DocumentChangeLock, release it,
 * then invalidate the views. After a support change, the support pagette announces it on the
 * ObjectsPropertyChanged channel while muting its own listener, and it refills itself from notices
 * by others that concern the selection. The displacement pagette is read-only, and the file also
 * builds and registers the dialog templates for all three pagettes.
 */
#include "Lumbra/Creators/JointEditPages.h"

#include "Lumbra/DocumentLists.h"
#include "Lumbra/LumbraLibrary.h"
#include "VornData/PropertyChangeNotice.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "plugins/DocumentChangeLock.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"

#include <string>

namespace lumbra
{

namespace
{

// Operation name passed to the document lock for support changes.
constexpr const char* supportOperation = "Joint Support";

// The AND and the OR of the selected joints' flag bytes; false without a selected joint.
bool supportBitsOf(VornSelection& selection, uint8_t& allBits, uint8_t& anyBits)
{
    // allBits starts with every bit set so the AND keeps only bits shared by all joints; flags
    // 0101 and 0011 give allBits 0001 and anyBits 0111.
    allBits = 0xFF;
    anyBits = 0;
    bool any = false;
    forEachSelectedJoint(selection, [&](VornJoint& joint) {
        any = true;
        allBits &= joint.supportFlags;
        anyBits |= joint.supportFlags;
    });
    // With no selected joint the result is false and allBits is left at 0xFF, so callers must not
    // use the bytes in that case.
    return any;
}

// Whether a notice names objects of the selection: its list is the selection's own, or one of
// its joints is marked selected.
bool noticeConcernsSelection(const PropertyChangeNotice& notice, VornSelection& selection)
{
    // Identity of the list pointer is enough: a notice built from this selection's own list always
    // concerns it.
    if (notice.objects == &selection.objects)
        return true;
    if (notice.objects == nullptr)
        return false;
    for (knot* link = notice.objects->getFirst(); link != nullptr; link = link->getNext())
    {
        // Objects that are not joints are skipped, so a list holding only other types never
        // matches.
        auto* object = dynamic_cast<VornJoint*>(static_cast<VornBaseObject*>(link->getObject()));
        if (object != nullptr && (object->getFlags() & VornFlag::Selected) != 0)
            return true;
    }
    return false;
}

} // namespace

const char* PluginCreatorJointEditPage::getTypeName()
{
    return "Edit Joint Pagette";
}

// ---- supports ----

PluginCreatorJointEditPageSupport::PluginCreatorJointEditPageSupport()
    : WindowedPagette({"Support Pagette",
                       "Support Pagette [Joint Creator]:\nEnter/display support conditions for selected joints.",
                       "Support", "Support Pagette"})
{
}

PluginCreatorJointEditPageSupport::~PluginCreatorJointEditPageSupport()
{
    // Drops the callback the dialog installed in the model, so the model no longer calls the
    // dialog's showModel once the pagette is being destroyed.
    model.changed = nullptr;
}

void PluginCreatorJointEditPageSupport::registerListeners()
{
    // The isSubscribed check keeps a repeated call from registering the listener twice.
    if (mai != nullptr && !listener.isSubscribed())
        mai->notifierRegistry.addListener(Channel::ObjectsPropertyChanged, &listener);
}

VornSelection* PluginCreatorJointEditPageSupport::currentSelection() const
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    return document != nullptr ? document->document.getSelection() : nullptr;
}

bool PluginCreatorJointEditPageSupport::windowShown() const
{
    return window() != nullptr && window()->exists();
}

void PluginCreatorJointEditPageSupport::fillFrom(VornSelection& selection)
{
    uint8_t allBits = 0;
    uint8_t anyBits = 0;
    if (supportBitsOf(selection, allBits, anyBits))
        model.fill(allBits, anyBits);
}

bool PluginCreatorJointEditPageSupport::updateFromSelection(int32_t, VornSelection* selection)
{
    // A null or empty selection leaves the model as it was and returns true.
    if (selection == nullptr || selection->isEmpty())
        return true;
    fillFrom(*selection);
    // The model is always refilled; the result is true only while the page's window does not
    // exist.
    return !windowShown();
}

void PluginCreatorJointEditPageSupport::apply(SupportFlagChange change)
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    VornSelection* selection = currentSelection();
    if (document == nullptr || selection == nullptr)
        return;
    {
        // If the lock cannot be taken, nothing is changed, refilled or announced.
        DocumentChangeLock lock(document, supportOperation, lockTimeout);
        if (!lock)
            return;
        forEachSelectedJoint(*selection, [change](VornJoint& joint) {
            // Bits in clear are removed before bits in set are added: flags 0110 with clear 0010
            // and set 1000 become 1100.
            joint.supportFlags = static_cast<uint8_t>((joint.supportFlags & ~change.clear) | change.set);
        });
    }
    // The lock's scope has closed, so the document is released before the page refills and the
    // views redraw.
    fillFrom(*selection);
    document->invalidateViews();
    // The page shows the change already: its own notice must not refill it.
    PropertyChangeNotice notice(&selection->objects, VornJoint::staticTypeID(), PropertyChangeCode::JointSupport);
    listener.setMuted(true);
    mai->notifierRegistry.notify(Channel::ObjectsPropertyChanged, &notice);
    listener.setMuted(false);
}

void PluginCreatorJointEditPageSupport::Listener::notify(void* payload)
{
    const auto* notice = static_cast<const PropertyChangeNotice*>(payload);
    // Only support changes of joints are of interest; every other notice is dropped before the
    // selection is looked at.
    if (notice == nullptr || notice->typeID != VornJoint::staticTypeID() ||
        notice->changeCode != PropertyChangeCode::JointSupport)
        return;
    VornSelection* selection = page.currentSelection();
    // A hidden or missing window is not refilled; updateFromSelection refills the model when the
    // page is next updated.
    if (selection == nullptr || selection->isEmpty() || !page.windowShown() || !page.window()->isVisible())
        return;
    if (noticeConcernsSelection(*notice, *selection))
        page.fillFrom(*selection);
}

CPageEditJointSupport::CPageEditJointSupport(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), plugin(plugin)
{
    // Any change to the model redraws this dialog's controls.
    modelOfPagette<JointEditSupportModel>(plugin).changed = [this] { showModel(); };
}

bool CPageEditJointSupport::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    // Position of the frame's separator for this page's layout.
    frame.separator1 = 46;
    showModel();
    return true;
}

bool CPageEditJointSupport::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    auto* page = dynamic_cast<PluginCreatorJointEditPageSupport*>(plugin);
    // Only button clicks on a support pagette are handled here; everything else goes to the base
    // dialog.
    if (code != platform::BN_CLICKED || page == nullptr)
        return Dialog::onCommand(id, code, control);
    const JointEditSupportModel& model = page->model;
    using Support = CPageJointSupport;
    JointSupportModel::Row row = JointSupportModel::Translation;
    int32_t axis = 0;
    if (supportBoxOf(id, row, axis))
    {
        // A negative axis means the box that covers the whole row; the model turns the click into
        // the flags to clear and set, based on what it currently shows.
        page->apply(axis < 0 ? model.clickAll(row) : model.clickAxis(row, static_cast<size_t>(axis)));
        return true;
    }
    switch (static_cast<int32_t>(id))
    {
    case Support::rigidId:
        // Rigid and hinge are the set and cleared states of the same bit, as are local and global
        // axes for LocalAxes.
        page->apply({0, JointSupport::Rigid});
        return true;
    case Support::hingeId:
        page->apply({JointSupport::Rigid, 0});
        return true;
    case Support::localId:
        page->apply({0, JointSupport::LocalAxes});
        return true;
    case Support::globalId:
        page->apply({JointSupport::LocalAxes, 0});
        return true;
    default:
        return Dialog::onCommand(id, code, control);
    }
}

void CPageEditJointSupport::showModel()
{
    // The model can change before the dialog window exists; drawing is skipped until it does.
    if (!exists())
        return;
    const JointEditSupportModel& model = modelOfPagette<JointEditSupportModel>(plugin);
    showSupportBoxes(*this, model.blocked, model.all, {model.rigid, model.hinge, model.local, model.global});
}

// ---- coordinates ----

const TripleLayout CPageEditJointCoordinates::controls = {
    dialogId, 1085, "Joint Coordinates", {1013, 1014, 1015}, {1016, 1001, 1002}, {"X", "Y", "Z"}, {"sX", "sY", "sZ"},
};

namespace
{

// Operation name passed to the document lock for coordinate changes.
constexpr const char* coordinatesOperation = "Joint Coordinates";

} // namespace

PluginCreatorJointEditPageCoordinates::PluginCreatorJointEditPageCoordinates()
    : WindowedPagette({"Coordinates Pagette",
                       "Coordinates Pagette [Joint Creator]:\nEnter/display coordinates for selected joints.",
                       "Coordinates", "Coordinates Pagette"})
{
}

bool PluginCreatorJointEditPageCoordinates::updateFromSelection(int32_t, VornSelection* selection)
{
    if (selection == nullptr || selection->isEmpty())
        return true;
    model.fill(*selection);
    // Like the support page, it refills the model for any non-empty selection and reports true
    // only when no window exists.
    return window() == nullptr || !window()->exists();
}

template <class Change>
void PluginCreatorJointEditPageCoordinates::changeSelection(Change change)
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    if (document == nullptr)
        return;
    VornSelection* selection = document->document.getSelection();
    {
        // When the lock fails, change is not run and the views are not invalidated.
        DocumentChangeLock lock(document, coordinatesOperation, lockTimeout);
        if (!lock)
            return;
        change(*selection);
    }
    // The views are invalidated only after the lock is released.
    document->invalidateViews();
}

void PluginCreatorJointEditPageCoordinates::applyAxis(size_t axis, double value)
{
    changeSelection([this, axis, value](VornSelection& selection) { model.commitAxis(selection, axis, value); });
}

void PluginCreatorJointEditPageCoordinates::toggleAbsolute(size_t axis)
{
    changeSelection([this, axis](VornSelection& selection) { model.toggleAbsolute(selection, axis); });
}

CPageEditJointCoordinates::CPageEditJointCoordinates(platform::Window*, VornPluginWindowed* plugin)
    : CPageNumberTriple(controls, modelOfPagette<JointEditCoordinatesModel>(plugin), false, {.use = FieldUse::AsTyped}),
      plugin(plugin)
{
}

bool CPageEditJointCoordinates::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    auto* page = dynamic_cast<PluginCreatorJointEditPageCoordinates*>(plugin);
    // Clicks on the three Abs buttons toggle that axis; other notifications from those buttons are
    // still consumed so the base class never sees them.
    for (size_t axis = 0; axis < absoluteIds.size(); ++axis)
        if (id == static_cast<uint32_t>(absoluteIds[axis]))
        {
            if (code == platform::BN_CLICKED && page != nullptr)
                page->toggleAbsolute(axis);
            return true;
        }
    return CPageNumberTriple::onCommand(id, code, control);
}

void CPageEditJointCoordinates::takeValue(int32_t row, double value)
{
    // The row index doubles as the axis index of the change.
    if (auto* page = dynamic_cast<PluginCreatorJointEditPageCoordinates*>(plugin))
        page->applyAxis(static_cast<size_t>(row), value);
}

bool CPageEditJointCoordinates::hasCommonValue(int32_t row) const
{
    return static_cast<const JointEditCoordinatesModel&>(model).uniform[static_cast<size_t>(row)];
}

void CPageEditJointCoordinates::showModel()
{
    // The base class draws the number fields first; the Abs buttons are then checked and shown or
    // hidden per axis from the model.
    CPageNumberTriple::showModel();
    if (!exists())
        return;
    const auto& shown = static_cast<const JointEditCoordinatesModel&>(model);
    for (size_t axis = 0; axis < absoluteIds.size(); ++axis)
    {
        checkDlgButton(absoluteIds[axis], shown.absoluteChecked[axis] ? platform::BST_CHECKED : platform::BST_UNCHECKED);
        if (platform::Window* button = dlgItem(absoluteIds[axis]))
            button->showWindow(shown.absoluteShown[axis] ? platform::SW_SHOWNOACTIVATE : platform::SW_HIDE);
    }
}

// ---- displacements ----

PluginCreatorJointEditPageDisplacement::PluginCreatorJointEditPageDisplacement()
    : WindowedPagette({"Displacement Pagette",
                       "Displacement Pagette [Joint Creator]:\nEnter/display Displacement conditions for selected "
                       "joints.",
                       "Displacement", "Displacement Pagette"})
{
}

bool PluginCreatorJointEditPageDisplacement::updateFromSelection(int32_t, VornSelection* selection)
{
    if (selection == nullptr || selection->isEmpty())
        return true;
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    // Without a joint list in the active document the model is not filled and true is returned.
    if (listOf<VornJoint>(document, "VornJoint") == nullptr)
        return true;
    model.fill(document, *selection);
    return window() == nullptr || !window()->exists();
}

CPageEditJointDisplacement::CPageEditJointDisplacement(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), model(modelOfPagette<JointDisplacementModel>(plugin))
{
    // The reference is bound to the pagette's model, so its changed callback redraws this dialog.
    model.changed = [this] { showModel(); };
}

bool CPageEditJointDisplacement::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    frame.separator1 = 95;
    showModel();
    return true;
}

void CPageEditJointDisplacement::showModel()
{
    if (!exists())
        return;
    for (size_t index = 0; index < editIds.size(); ++index)
    {
        setDlgItemText(labelIds[index], model.labels[index]);
        platform::Window* edit = dlgItem(editIds[index]);
        // A missing edit control is skipped, but its label has already been set.
        if (edit == nullptr)
            continue;
        // When the model has no values, every field reads "n.a." instead of a number.
        if (model.available)
            showNumber(*edit, model.values[index]);
        else
            edit->setWindowText("n.a.");
    }
}

platform::DialogTemplate displacementTemplate()
{
    using namespace platform;
    using Page = CPageEditJointDisplacement;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", Page::frameId, {0, 0, 120, 76}, BS_OWNERDRAW, "Joint Displacement"),
    };
    const char* labels[] = {"Av. displ X", "Av. displ Y", "Av. displ Z", "Displacement"};
    for (size_t row = 0; row < 4; ++row)
    {
        // Rows sit 15 units apart and the fourth gets 4 extra: y is 14, 29, 44 and 63; each label
        // is drawn 2 units below its edit.
        const int32_t y = 14 + static_cast<int32_t>(row) * 15 + (row == 3 ? 4 : 0);
        items.push_back(controlItem("Static", Page::labelIds[row], {6, y + 2, 50, 8}, SS_LEFT, labels[row]));
        items.push_back(controlItem("Edit", Page::editIds[row], {58, y, 56, 12},
                                    WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY));
    }
    return dialogTemplateOf({0, 0, 120, 76}, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, "", std::move(items));
}

platform::DialogTemplate editCoordinatesTemplate()
{
    using namespace platform;
    using Page = CPageEditJointCoordinates;
    DialogTemplate result = tripleTemplate(Page::controls, 65);
    // The three Abs buttons are push-like check boxes stacked 16 units apart at y 14, 30 and 46,
    // matching absoluteIds.
    for (size_t axis = 0; axis < 3; ++axis)
        result.items.push_back(controlItem("Button", Page::absoluteIds[axis],
                                           {4, 14 + static_cast<int32_t>(axis) * 16, 27, 12},
                                           BS_CHECKBOX | BS_PUSHLIKE | WS_TABSTOP, "Abs:"));
    return result;
}

void registerJointEditPageTemplates()
{
    const platform::ModuleHandle module = thisModule();
    // Each template is registered under the dialog id its page class declares, so the pages find
    // their layouts by that id.
    platform::registerDialogTemplate(module, CPageEditJointCoordinates::dialogId, editCoordinatesTemplate());
    platform::registerDialogTemplate(module, CPageEditJointSupport::dialogId,
                                     supportTemplate(CPageEditJointSupport::frameId, true));
    platform::registerDialogTemplate(module, CPageEditJointDisplacement::dialogId, displacementTemplate());
}

} // namespace lumbra
