/*
 * Builds the Settings pagettes of the force creator. The creation window either picks an existing
 * definition by name or proposes a new one; its button creates the definition and applies force
 * instances to the selected joints. The edit window changes the definition of the selected forces
 * in place. The document's `currentForceDefinition` and the window's `newDefinitionMode` together
 * decide what the creation window shows and what its button does. Each pagette plugin owns its
 * window and forwards snaps, mouse points and channel notices to it. Edits go through
 * `changeDefinition`, which changes the definition under a document lock and then broadcasts the
 * change with its own listener muted. The dialog templates for both windows are built in code and
 * registered at the end.
 */
#include "Lumbra/Creators/ForcePages.h"

#include "Lumbra/DocumentLists.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/LumbraMenuItem.h"
#include "VornData/VornForceDefinition.h"
#include "VornData/VornForceInstance.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "plugins/InputEvent.h"
#include "plugins/VornPluginViewBase.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "uikit/NumberField.h"
#include "uikit/NameNumbering.h"
#include "uikit/TextEntry.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace lumbra
{

namespace
{

// Names of the document lists that hold definitions and instances.
constexpr const char* definitionListName = "VornForceDefinition";
constexpr const char* forceListName = "VornForceInstance";
// Placeholder shown when there is no document; `comboText` never returns it as a name.
constexpr const char* noDocumentText = "No Document";
constexpr const char* applyPrefix = "Apply to Joint: \"";
constexpr const char* createApplyPrefix = "Create And Apply to Joint: \"";
// Names longer than this are cut in the already-applied caption.
constexpr size_t captionNameLength = 20;
// The longest joint caption.
constexpr size_t captionLength = 511;

// Operation names passed to the document lock for the two windows.
constexpr const char* createOperation = "Create Force";
constexpr const char* editOperation = "Force Definition";

bool sameIgnoringCase(const std::string& a, const char* b)
{
    // Compares without regard to case, so "force#1" matches "FORCE#1"; a null name never matches.
    return b != nullptr && strcasecmp(a.c_str(), b) == 0;
}

// Whether one of the joint's forces has that definition.
bool carries(const VornJoint& joint, const VornForceDefinition* definition)
{
    // Walks the joint's force links; every linked object is treated as a force instance.
    for (knot* link = joint.forces.getFirst(); link != nullptr; link = link->getNext())
    {
        const auto* force = static_cast<const VornForceInstance*>(static_cast<VornBaseObject*>(link->getObject()));
        if (force->getForceDefinition() == definition)
            return true;
    }
    return false;
}

std::string cutName(const char* name)
{
    std::string text = name != nullptr ? name : "";
    // A 25-character name becomes its first 20 characters followed by "...", 23 characters in all.
    if (text.size() > captionNameLength)
        text = text.substr(0, captionNameLength) + "...";
    return text;
}

// A name as typed into a name field: at most 255 characters, without blanks and tabs at either end.
std::string typedName(std::string text)
{
    // The cut to 255 characters happens before trimming, so trailing blanks inside the first 255
    // characters are still removed.
    if (text.size() > 255)
        text.resize(255);
    std::string trimmed(skipBlanks(std::string_view(text)));
    trimTrailingBlanks(trimmed);
    return trimmed;
}

std::string nameOf(const VornBaseObject* object)
{
    const char* name = object != nullptr ? object->name.getString() : nullptr;
    // A null object or a null name both give an empty string.
    return name != nullptr ? name : "";
}

} // namespace

// ---- shared pieces ----

const char* PluginCreatorForcePage::getTypeName()
{
    return "Creator Force Pagette";
}

const char* PluginCreatorForceEditPage::getTypeName()
{
    return "Edit Force Pagette";
}

std::vector<VornForceDefinition*> definitionsOfSelectedForces(VornSelection& selection, size_t limit)
{
    std::vector<VornForceDefinition*> found;
    // Stops once `limit` distinct definitions are found; each definition is kept once, in the
    // order its first force appears. Forces of A, B, A with limit 2 give {A, B}.
    for (knot* link = selection.objects.getFirst(); link != nullptr && found.size() < limit; link = link->getNext())
    {
        VornSelectable* object = VornSelection::objectOf(link);
        // Objects of any other type in the selection are skipped.
        if (object->getTypeID() != VornForceInstance::staticTypeID())
            continue;
        VornForceDefinition* definition = static_cast<VornForceInstance*>(object)->getForceDefinition();
        if (definition != nullptr && std::find(found.begin(), found.end(), definition) == found.end())
            found.push_back(definition);
    }
    return found;
}

VornForceDefinition* findDefinitionNamed(BlockList<VornForceDefinition>& definitions, const std::string& name,
                                         const VornForceDefinition* except)
{
    // Searches from the last definition to the first, so among names equal up to case the latest
    // in the list is found. `except` lets a definition keep its own name without conflict.
    for (uint32_t index = definitions.getCount(); index-- > 0;)
    {
        VornForceDefinition& definition = definitions[index];
        if (&definition != except && sameIgnoringCase(name, definition.name.getString()))
            return &definition;
    }
    return nullptr;
}

void makeDefinitionNameUnique(BlockList<VornForceDefinition>& definitions, std::string& name,
                              const VornForceDefinition* except)
{
    // Keeps bumping the name's number until no other definition has the name, ignoring case.
    while (findDefinitionNamed(definitions, name, except) != nullptr)
        incrementNameNumber(name);
}

ForceVectorRows::ForceVectorRows(platform::Dialog& page, const std::array<NumberFieldBinding, 3>& bindings)
{
    for (size_t row = 0; row < 3; ++row)
    {
        // Each row gets its own copy, so the spin rule below is added without touching the
        // caller's bindings.
        NumberFieldBinding binding = bindings[row];
        // A spin's step and drag factor are a tenth of the value's decimal order (1 for 0).
        binding.beforeSpin = [](DoubleSpinnerLink& link) {
            const double value = std::fabs(*link.value);
            // A value of 250 gives floor(log10 250) = 2 and a step of 10, and 0.05 gives 0.001; 0
            // takes 1, since its logarithm is undefined.
            const double step = value == 0.0 ? 1.0 : std::pow(10.0, std::floor(std::log10(value)) - 1.0);
            link.step = step;
            link.dragFactor = step;
        };
        fields[row] = std::make_unique<NumberField>(page, ForceSettingsIds::editIds[row], std::move(binding));
        // The spinner drives the field through the field's own spin link.
        spinners[row] = std::make_unique<CDoubleSpinner>(&fields[row]->spinLink, 0);
    }
}

void ForceVectorRows::attach()
{
    for (size_t row = 0; row < spinners.size(); ++row)
    {
        // The field is attached first, since the spinner is then subclassed inside the field's
        // dialog.
        fields[row]->attach();
        spinners[row]->subclassDlgItem(ForceSettingsIds::spinnerIds[row], &fields[row]->dialog());
    }
}

void ForceVectorRows::show()
{
    for (const std::unique_ptr<NumberField>& field : fields)
        field->show();
}

// ---- creation Settings window ----

namespace
{

bool isDefinitionNameTaken(MAI_Doc* document, const std::string& name)
{
    // A document without a definition list has no taken names.
    auto* definitions = listOf<VornForceDefinition>(document, definitionListName);
    return definitions != nullptr && findDefinitionNamed(*definitions, name) != nullptr;
}

} // namespace

namespace
{

// The bindings of the creation window's rows: the vector of the next definition, read by the
// button that creates it; typing proposes a new definition.
std::array<NumberFieldBinding, 3> creationRows(CPageForceSettings& page)
{
    std::array<NumberFieldBinding, 3> rows;
    // Rows are named "X", "Y" and "Z". Their values are read from the window's `vector` only when
    // the button command reads them, and any typing turns the window into new-definition mode.
    for (size_t row = 0; row < 3; ++row)
        rows[row] = {.name = std::string(1, static_cast<char>('X' + row)),
                     .get = [&page, row] { return std::optional(page.vector[static_cast<int>(row)]); },
                     .set = [&page, row](double value) { page.vectorTaken(row, value); },
                     .use = FieldUse::ReadByCommand,
                     .typing = [&page] { page.valueChanged(); }};
    return rows;
}

} // namespace

// The row bindings keep a reference to this window and are called only after construction.
CPageForceSettings::CPageForceSettings(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), rows(*this, creationRows(*this)), colourButton(&colour, initialColour), plugin(plugin)
{
}

MAI* CPageForceSettings::mai() const
{
    // A window created without a plugin has no application, and every document lookup then finds
    // none.
    return plugin != nullptr ? plugin->mai : nullptr;
}

VornForceDefinition* CPageForceSettings::currentDefinition() const
{
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    if (document == nullptr)
        return nullptr;
    // Gives null when the current object is not a force definition.
    return dynamic_cast<VornForceDefinition*>(document->currentForceDefinition.get());
}

void CPageForceSettings::setCurrentDefinition(VornForceDefinition* definition)
{
    // Without a document, the choice is dropped.
    if (MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr)
        document->currentForceDefinition.set(definition);
}

bool CPageForceSettings::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    colourButton.subclassDlgItem(colourId, this);
    nameCombo.subclassDlgItem(nameComboId, this);
    rows.attach();
    // The first proposed name, before any refresh runs.
    nameCombo.setWindowText("Force#001");
    writeControls();
    return true;
}

platform::LResult CPageForceSettings::windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    // A refresh put off while the window was hidden runs before the next paint.
    if (message == platform::WM_PAINT && refreshPending)
        refresh();
    return Dialog::windowProc(message, wParam, lParam);
}

platform::ColorRef CPageForceSettings::controlTextColour(platform::Window& control)
{
    // The name is drawn in its own colour while it proposes a new definition.
    if (newDefinitionMode && control.dlgCtrlId() == nameComboId)
        return newNameColour;
    return Dialog::controlTextColour(control);
}

std::string CPageForceSettings::comboText() const
{
    const std::string text = nameCombo.windowText();
    // The placeholder counts as no name, so it is never taken as a definition name.
    if (text == noDocumentText)
        return {};
    return typedName(text);
}

void CPageForceSettings::readControls()
{
    applyToSelection = isDlgButtonChecked(applyToSelectionId) == platform::BST_CHECKED;
    // The global option is derived from the Local box alone.
    global = isDlgButtonChecked(localId) != platform::BST_CHECKED;
}

void CPageForceSettings::writeControls()
{
    // Before the window exists there are no controls to write.
    if (!exists())
        return;
    rows.show();
    checkDlgButton(globalId, global ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    checkDlgButton(localId, global ? platform::BST_UNCHECKED : platform::BST_CHECKED);
    checkDlgButton(applyToSelectionId, applyToSelection ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    setDlgItemText(captionId, jointCaption);
}

void CPageForceSettings::refreshSoon()
{
    // A hidden window defers the refresh to its next paint instead of updating controls nobody
    // sees.
    if (exists() && isVisible())
        refresh();
    else
        refreshPending = true;
}

void CPageForceSettings::refresh()
{
    // Cleared first, so the paint that triggered this does not trigger it again.
    refreshPending = false;
    if (!exists())
        return;
    // The boxes are read before anything else, so the `writeControls` at the end keeps the user's
    // clicks.
    readControls();
    platform::Window* button = dlgItem(buttonId);
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    if (document == nullptr)
    {
        nameCombo.setWindowText(noDocumentText);
        nameCombo.enableWindow(false);
        if (button != nullptr)
            button->enableWindow(false);
        return;
    }
    VornForceDefinition* current = currentDefinition();
    // A missing current definition forces new mode; the mode is never cleared here.
    if (current == nullptr)
        newDefinitionMode = true;
    nameCombo.enableWindow(true);
    nameCombo.invalidate(true); // the colour of its text tells the mode
    // The button applies only with at least one joint selected and the apply box checked.
    const bool applying = jointSelected && applyToSelection;
    if (newDefinitionMode)
    {
        const std::string shown = nameCombo.windowText();
        std::string name = comboText();
        // A taken name is replaced by a unique one; the list exists here because a name can only
        // be taken when the list is there.
        const bool taken = !name.empty() && isDefinitionNameTaken(document, name);
        if (taken)
            makeDefinitionNameUnique(*listOf<VornForceDefinition>(document, definitionListName), name);
        // The combo is left holding just the proposed name, or nothing at all when the name is
        // empty.
        nameCombo.resetContent();
        if (!name.empty())
            nameCombo.setCurSel(nameCombo.addString(name));
        // A name being typed keeps its blanks (the next word may follow) unless it had to change.
        nameCombo.setWindowText(taken || shown == noDocumentText ? name : shown);
        setDlgItemText(groupId, "New Force Definition Settings");
        if (button != nullptr)
        {
            button->enableWindow(true);
            button->setWindowText(applying ? "CREATE AND APPLY" : "CREATE");
        }
        // Removes the text selection, so further typing does not replace the name.
        nameCombo.setEditSel(-1, 0);
    }
    else
    {
        setDlgItemText(groupId, "Force Definition Settings");
        // With an existing definition, the vector, the axes option and the colour are taken from
        // it, overwriting what was shown.
        vector = current->getVector();
        global = !current->isLocal();
        // The colour button is redrawn only when the colour actually changes.
        if (current->getColor() != colour)
        {
            colour = current->getColor();
            colourButton.invalidate(true);
        }
        // A name typed in another case is shown as the definition has it.
        if (comboText() != nameOf(current))
            nameCombo.setWindowText(nameOf(current));
        if (button != nullptr)
        {
            button->setWindowText("APPLY");
            // APPLY is enabled only when there are joints to apply to, since the definition
            // already exists.
            button->enableWindow(applying);
        }
    }
    writeControls();
}

void CPageForceSettings::valueChanged()
{
    // The first change after picking an existing definition turns the shown values into a proposal
    // for a new one; the current definition itself is not changed.
    if (newDefinitionMode)
        return;
    newDefinitionMode = true;
    refresh();
}

void CPageForceSettings::vectorTaken(size_t row, double value)
{
    vector[static_cast<int>(row)] = value;
    // The rows are shown again at once, before the mode switch refreshes the window.
    writeControls();
    valueChanged();
}

bool CPageForceSettings::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    switch (static_cast<int32_t>(id))
    {
    case buttonId:
        if (code == platform::BN_CLICKED)
            onCreateAndApply();
        // Every command from a known control is reported as handled, whatever its code.
        return true;
    case nameComboId:
        if (code == platform::CBN_DROPDOWN)
            dropDown();
        else if (code == platform::CBN_SELCHANGE)
            selectionChange();
        else if (code == platform::CBN_EDITCHANGE)
            editChange();
        return true;
    case colourId:
        // Only a colour confirmed in the chooser counts as a change.
        if (code == platform::BN_CLICKED && colourButton.chooseColour())
            valueChanged();
        return true;
    case applyToSelectionId:
        if (code == platform::BN_CLICKED)
            refresh();
        return true;
    case globalId:
    case localId:
        if (code == platform::BN_CLICKED)
        {
            // The clicked button decides the axes.
            global = id == static_cast<uint32_t>(globalId);
            valueChanged();
        }
        return true;
    default:
        return Dialog::onCommand(id, code, control);
    }
}

void CPageForceSettings::dropDown()
{
    // Clearing the list may clear the edit text too, so the text is kept and put back afterwards.
    const std::string kept = nameCombo.windowText();
    nameCombo.resetContent();
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    if (document != nullptr)
    {
        // The new-definition entry has item data 0, which `selectionChange` reads as "no
        // definition".
        nameCombo.setItemData(nameCombo.addString(newEntryText), 0);
        if (auto* definitions = listOf<VornForceDefinition>(document, definitionListName))
            for (uint32_t index = definitions->getCount(); index-- > 0;)
            {
                VornForceDefinition& definition = (*definitions)[index];
                const int entry = nameCombo.addString(nameOf(&definition));
                // A failed add ends the listing with a warning beep; the entries added so far
                // stay.
                if (entry < 0)
                {
                    platform::messageBeep(platform::MB_ICONEXCLAMATION);
                    break;
                }
                // Each entry's item data holds its definition, which is read back when the entry
                // is chosen.
                nameCombo.setItemData(entry, reinterpret_cast<std::intptr_t>(&definition));
            }
    }
    nameCombo.setWindowText(kept);
    // Kept, so picking the new-definition entry can bring the typed name back.
    keptName = kept;
}

void CPageForceSettings::selectionChange()
{
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    if (document == nullptr)
        return;
    const int entry = nameCombo.curSel();
    // No selection (-1) and the new-definition entry both give null.
    auto* chosen = entry >= 0 ? reinterpret_cast<VornForceDefinition*>(nameCombo.itemData(entry)) : nullptr;
    if (chosen != nullptr)
    {
        // Choosing a definition makes it current; the refresh then loads its vector, axes and
        // colour.
        setCurrentDefinition(chosen);
        newDefinitionMode = false;
        refresh();
        return;
    }
    // The new-definition entry names nothing: the name shown before the list opened stays.
    newDefinitionMode = true;
    // The name from before the list opened is restored, and the refresh then makes it unique if
    // needed.
    nameCombo.setWindowText(keptName);
    refresh();
    nameCombo.setEditSel(-1, 0);
    if (mai() != nullptr)
        mai()->beep();
}

void CPageForceSettings::editChange()
{
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    if (document == nullptr)
        return;
    auto* definitions = listOf<VornForceDefinition>(document, definitionListName);
    // A typed name that matches a definition, ignoring case, makes that definition current; any
    // other name clears it and proposes a new one.
    VornForceDefinition* found = definitions != nullptr ? findDefinitionNamed(*definitions, comboText()) : nullptr;
    setCurrentDefinition(found);
    newDefinitionMode = found == nullptr;
    // Redrawn so the name colour follows the mode.
    nameCombo.invalidate(true);
    refresh();
}

void CPageForceSettings::onCreateAndApply()
{
    // The boxes are read again so the click uses their latest state.
    readControls();
    nameCombo.invalidate(true);
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    if (document == nullptr)
        return;
    auto* definitions = listOf<VornForceDefinition>(document, definitionListName);
    auto* forces = listOf<VornForceInstance>(document, forceListName);
    std::string name;
    if (newDefinitionMode)
    {
        name = comboText();
        if (name.empty())
        {
            // An empty name creates nothing; focus goes back to the name so it can be typed.
            platform::messageBox(handle(), "For a Force Definition to be created,\na unique name must be specified.",
                                 "Error: Can't create Force Definition.",
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION);
            gotoDlgCtrl(&nameCombo);
            return;
        }
        // A number the row refuses is not made into a force; the row shows its value again.
        if (definitions == nullptr || !readNumberFields(*this))
            return;
        // The name is made unique before the lock is taken.
        makeDefinitionNameUnique(*definitions, name);
    }
    // The plugin of this window is the creation Settings pagette, and its lock timeout is used.
    auto& settings = static_cast<PluginCreatorForcePageSettings&>(*plugin);
    int32_t selectedJoints = 0;
    int32_t applied = 0;
    {
        // The lock covers creating and applying; the refresh and redraw below run after it is
        // released.
        DocumentChangeLock lock(document, createOperation, settings.lockTimeout);
        if (!lock)
            return;
        if (newDefinitionMode)
        {
            // The new definition gets the 24-bit colour, a name in the document's string storage,
            // the vector and the axes option, then becomes current and leaves new mode.
            VornForceDefinition* definition = definitions->add();
            definition->colorAndFlags = colour & 0xFFFFFFu;
            definition->name.set(&document->document.getStringStorage(), name.c_str());
            definition->setVector(vector.x, vector.y, vector.z);
            definition->setLocalFlag(!global);
            setCurrentDefinition(definition);
            newDefinitionMode = false;
        }
        VornForceDefinition* current = currentDefinition();
        VornSelection* selection = document->document.getSelection();
        // Instances are added only with a current definition, the apply box checked, a force list
        // and a selection.
        if (current != nullptr && applyToSelection && forces != nullptr && selection != nullptr)
            forEachSelectedJoint(*selection, [&](VornJoint& joint) {
                ++selectedJoints;
                // A joint that already carries the definition is skipped, so this path never gives
                // a joint the same definition twice.
                if (carries(joint, current))
                    return;
                VornForceInstance* force = forces->add();
                force->setForceDefinition(current);
                force->setJoint(&joint);
                ++applied;
            });
    }
    refresh();
    // Beeps when joints were selected but every one already carried the definition, e.g. 3
    // selected and 0 applied.
    if (selectedJoints > 0 && applied == 0 && mai() != nullptr)
        mai()->beep();
    // Views are redrawn only when forces were added.
    if (applied > 0)
        document->invalidateViews();
}

void CPageForceSettings::showJoint(VornJoint* joint, bool leftView)
{
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    if (document == nullptr || !exists())
        return;
    platform::Window* caption = dlgItem(captionId);
    platform::Window* button = dlgItem(buttonId);
    // Leaving the view, or a snap that is not a joint, hides the caption.
    if (leftView || joint == nullptr)
    {
        hideJoint();
        return;
    }
    if (caption != nullptr)
        caption->showWindow(platform::SW_SHOWNOACTIVATE);
    // The caption text is rebuilt only when the cursor moves to another joint.
    if (joint != hoveredJoint)
    {
        hoveredJoint = joint;
        VornForceDefinition* current = currentDefinition();
        std::string jointName = nameOf(joint);
        // The "already applied" caption cuts both names to 20 characters.
        if (!newDefinitionMode && current != nullptr && carries(*joint, current))
            jointCaption = "\"" + cutName(current->name.getString()) + "\" is already applied to Joint \"" +
                cutName(joint->name.getString()) + "\"";
        else
        {
            const std::string prefix = newDefinitionMode ? createApplyPrefix : applyPrefix;
            // The joint name is shortened so the caption stays within 511 characters: the
            // 17-character apply prefix with a 600-character name keeps 493, giving 17 + 493 + 1 =
            // 511.
            if (prefix.size() + jointName.size() + 1 > captionLength)
                jointName.resize(captionLength - prefix.size() - 1);
            jointCaption = prefix + jointName + "\"";
        }
        writeControls();
    }
    // The caption and the button share one place, so the button is hidden while the caption shows.
    if (button != nullptr)
        button->showWindow(platform::SW_HIDE);
}

void CPageForceSettings::hideJoint()
{
    if (!exists())
        return;
    if (platform::Window* caption = dlgItem(captionId))
        caption->showWindow(platform::SW_HIDE);
    // The controls are rewritten only when a joint was being shown.
    if (hoveredJoint != nullptr)
    {
        hoveredJoint = nullptr;
        writeControls();
    }
    // The button comes back in the caption's place.
    if (platform::Window* button = dlgItem(buttonId))
        button->showWindow(platform::SW_SHOWNOACTIVATE);
}

void CPageForceSettings::selectionChanged()
{
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    VornSelection* selection = document != nullptr ? document->document.getSelection() : nullptr;
    bool anyJoint = false;
    // One selected joint is enough for applying.
    if (selection != nullptr)
        forEachSelectedJoint(*selection, [&anyJoint](VornJoint&) { anyJoint = true; });
    jointSelected = anyJoint;
    refreshSoon();
}

// ---- creation Settings pagette ----

PluginCreatorForcePageSettings::PluginCreatorForcePageSettings()
    : WindowedPagette({"Settings Pagette",
                       "Settings Pagette [Force Creator]:\nEnter/display the settings used for creating/applying "
                       "forces.",
                       "Settings", "Settings Pagette [Force Creator]"})
{
}

void PluginCreatorForcePageSettings::registerListeners()
{
    // The three listeners are always added together, so testing one of them keeps them from being
    // added twice.
    if (mai == nullptr || selectionListener.isSubscribed())
        return;
    mai->notifierRegistry.addListener(Channel::SelectionChanged, &selectionListener);
    mai->notifierRegistry.addListener(Channel::ActiveDocumentChanged, &documentListener);
    mai->notifierRegistry.addListener(Channel::ForceDefinitionsChanged, &definitionListener);
}

void PluginCreatorForcePageSettings::onSnapPoint(SnapPoint* point, uint32_t flags)
{
    if (page == nullptr)
        return;
    // Only joint snaps name a joint; other snaps pass null, which hides the caption.
    const bool joint = point != nullptr && point->source != nullptr && hasSnapKind(point->source, "Joint");
    page->showJoint(joint ? point->joint : nullptr, (flags & InputEvent::Leave) != 0);
}

void PluginCreatorForcePageSettings::onMousePoint(int32_t, int32_t, int32_t, uint32_t)
{
    // A raw mouse position means no joint is under the cursor.
    if (page != nullptr)
        page->hideJoint();
}

void PluginCreatorForcePageSettings::SelectionListener::notify(void*)
{
    if (page.page != nullptr && page.page->exists())
        page.page->selectionChanged();
}

void PluginCreatorForcePageSettings::DefinitionListener::notify(void* payload)
{
    MAI_Doc* document = page.mai != nullptr ? page.mai->activeDocument : nullptr;
    CPageForceSettings* window = page.page.get();
    // Notices are ignored while a new definition is proposed, so its typed values are not
    // overwritten.
    if (payload == nullptr || document == nullptr || window == nullptr || !window->exists() ||
        window->newDefinitionMode)
        return;
    // Only a change to the current definition refreshes the window.
    if (static_cast<const ObjectChangeNotice*>(payload)->object == document->currentForceDefinition.get())
        window->refreshSoon();
}

// ---- edit Settings window ----

namespace
{

// The bindings of the edit window's rows: the vector of the edited definition, changed as typed.
std::array<NumberFieldBinding, 3> editRows(CPageEditForceSettings& page, PluginCreatorForceEditPageSettings& plugin)
{
    std::array<NumberFieldBinding, 3> rows;
    for (size_t row = 0; row < 3; ++row)
        rows[row] = {.name = std::string(1, static_cast<char>('X' + row)),
                     .get = [&plugin, row]() -> std::optional<double> {
                         const VornForceDefinition* definition = plugin.edited();
                         return definition != nullptr ? std::optional(definition->getVector()[static_cast<int>(row)])
                                                      : std::nullopt;
                     },
                     .set = [&page, row](double value) { page.vectorChanged(row, value); },
                     .subject = [&plugin]() -> const void* { return plugin.edited(); }};
    return rows;
}

} // namespace

// The plugin must be the edit Settings pagette, because the rows are bound to it.
CPageEditForceSettings::CPageEditForceSettings(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId),
      rows(*this, editRows(*this, static_cast<PluginCreatorForceEditPageSettings&>(*plugin))),
      colourButton(&colour, initialColour),
      plugin(plugin)
{
}

PluginCreatorForceEditPageSettings& CPageEditForceSettings::page() const
{
    return static_cast<PluginCreatorForceEditPageSettings&>(*plugin);
}

MAI* CPageEditForceSettings::mai() const
{
    // The plugin is used unchecked, so this window must always be created with one.
    return plugin->mai;
}

bool CPageEditForceSettings::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    colourButton.subclassDlgItem(colourId, this);
    nameCombo.subclassDlgItem(nameComboId, this);
    rows.attach();
    // The rows are shown at once, empty until a definition is being edited.
    rows.show();
    return true;
}

void CPageEditForceSettings::showDefinition()
{
    VornForceDefinition* definition = page().edited();
    // With nothing edited, the controls keep what they show.
    if (definition == nullptr || !exists())
        return;
    checkDlgButton(localId, definition->isLocal() ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    checkDlgButton(globalId, definition->isLocal() ? platform::BST_UNCHECKED : platform::BST_CHECKED);
    colour = definition->getColor();
    colourButton.invalidate(true);
    rows.show();
}

bool CPageEditForceSettings::fill(VornSelection& selection)
{
    // At most `listedDefinitions` definitions are looked at.
    const std::vector<VornForceDefinition*> definitions = definitionsOfSelectedForces(selection, listedDefinitions);
    if (definitions.empty())
        return false;
    // The first definition found becomes the one edited.
    page().setEdited(definitions.front());
    nameConflict = false;
    const bool one = definitions.size() == 1;
    platform::Window* nameEdit = dlgItem(nameEditId);
    // One definition is named in the plain edit; several use the combo, which lists only the first
    // until it is opened.
    if (nameEdit != nullptr)
        nameEdit->showWindow(one ? platform::SW_SHOWNOACTIVATE : platform::SW_HIDE);
    nameCombo.showWindow(one ? platform::SW_HIDE : platform::SW_SHOWNOACTIVATE);
    const std::string name = nameOf(definitions.front());
    if (one)
    {
        setDlgItemText(nameEditId, name);
        if (nameEdit != nullptr)
            nameEdit->invalidate(true);
    }
    else
    {
        nameCombo.resetContent();
        const int entry = nameCombo.addString(name);
        nameCombo.setItemData(entry, reinterpret_cast<std::intptr_t>(definitions.front()));
        nameCombo.setCurSel(entry);
        nameCombo.setWindowText(name);
        nameCombo.invalidate(true);
    }
    showDefinition();
    // True means the window now shows a definition; `updateFromSelection` returns the opposite.
    return true;
}

platform::ColorRef CPageEditForceSettings::controlTextColour(platform::Window& control)
{
    const int32_t id = control.dlgCtrlId();
    // Both name controls take the conflict colour, so whichever is visible shows it.
    if (nameConflict && (id == nameEditId || id == nameComboId))
        return conflictingNameColour;
    return Dialog::controlTextColour(control);
}

void CPageEditForceSettings::setNameConflict(int32_t controlId, bool conflict)
{
    // Redrawn only when the conflict state changes.
    if (nameConflict == conflict)
        return;
    nameConflict = conflict;
    if (platform::Window* control = dlgItem(controlId))
        control->invalidate(true);
}

bool CPageEditForceSettings::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    switch (static_cast<int32_t>(id))
    {
    case nameEditId:
        if (code == platform::EN_CHANGE)
            nameTyped(nameEditId);
        else if (code == platform::EN_KILLFOCUS)
            nameLeft(nameEditId);
        return true;
    case nameComboId:
        if (code == platform::CBN_DROPDOWN)
            dropDown();
        else if (code == platform::CBN_SELCHANGE)
            selectionChange();
        else if (code == platform::CBN_EDITCHANGE)
            nameTyped(nameComboId);
        else if (code == platform::CBN_KILLFOCUS)
            nameLeft(nameComboId);
        return true;
    case colourId:
        if (code == platform::BN_CLICKED)
            colourClicked();
        return true;
    case globalId:
    case localId:
        if (code == platform::BN_CLICKED)
        {
            const bool local = id == static_cast<uint32_t>(localId);
            VornForceDefinition* definition = page().edited();
            // The local flag is changed through `changeDefinition`, with `colorAndFlags` sent as
            // the changed value.
            page().changeDefinition(definition != nullptr ? &definition->colorAndFlags : nullptr,
                                    [local](VornForceDefinition& changed) { changed.setLocalFlag(local); });
        }
        return true;
    default:
        return Dialog::onCommand(id, code, control);
    }
}

void CPageEditForceSettings::vectorChanged(size_t row, double value)
{
    VornForceDefinition* definition = page().edited();
    if (definition == nullptr)
        return;
    Vector3 vector = definition->getVector();
    // The whole vector is set again with the one component replaced.
    vector[static_cast<int>(row)] = value;
    page().changeDefinition(&definition->vector, [vector](VornForceDefinition& changed) {
        changed.setVector(vector.x, vector.y, vector.z);
    });
}

void CPageEditForceSettings::colourClicked()
{
    VornForceDefinition* definition = page().edited();
    // A cancelled chooser changes nothing.
    if (!colourButton.chooseColour())
        return;
    const uint32_t chosen = colour;
    page().changeDefinition(definition != nullptr ? &definition->colorAndFlags : nullptr,
                            [chosen](VornForceDefinition& changed) { changed.setColor(chosen); });
    colourButton.invalidate(true);
}

void CPageEditForceSettings::nameTyped(int32_t controlId)
{
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    VornForceDefinition* definition = page().edited();
    auto* definitions = listOf<VornForceDefinition>(document, definitionListName);
    if (definition == nullptr || definitions == nullptr)
        return;
    std::string text = typedName(dlgItemText(controlId));
    // A name used by another definition is only marked; the definition keeps its old name until
    // the control loses focus.
    if (findDefinitionNamed(*definitions, text, definition) != nullptr)
    {
        setNameConflict(controlId, true);
        return;
    }
    setNameConflict(controlId, false);
    // Each keystroke renames the definition without redrawing the views.
    page().changeDefinition(
        &definition->name,
        [document, &text](VornForceDefinition& changed) {
            changed.name.set(&document->document.getStringStorage(), text.c_str());
        },
        false);
}

void CPageEditForceSettings::nameLeft(int32_t controlId)
{
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    VornForceDefinition* definition = page().edited();
    auto* definitions = listOf<VornForceDefinition>(document, definitionListName);
    // Nothing is asked unless a conflict is still marked.
    if (definition == nullptr || definitions == nullptr || !nameConflict)
        return;
    std::string text = typedName(dlgItemText(controlId));
    const std::string question =
        "The name \"" + text + "\"\nis also used by another Force Definition.\n\nShould a unique name be generated?";
    // Yes makes the name unique; No keeps the duplicate, which is then stored as typed.
    if (platform::messageBox(handle(), question, "Name already used", platform::MB_YESNO | platform::MB_ICONQUESTION) ==
        platform::IDYES)
        makeDefinitionNameUnique(*definitions, text, definition);
    page().changeDefinition(
        &definition->name,
        [document, &text](VornForceDefinition& changed) {
            changed.name.set(&document->document.getStringStorage(), text.c_str());
        },
        false);
    // The control shows the name that was stored, and the mark is cleared.
    setDlgItemText(controlId, text);
    setNameConflict(controlId, false);
}

void CPageEditForceSettings::dropDown()
{
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    VornSelection* selection = document != nullptr ? document->document.getSelection() : nullptr;
    if (selection == nullptr)
        return;
    const std::string kept = nameCombo.windowText();
    const std::vector<VornForceDefinition*> definitions = definitionsOfSelectedForces(*selection, listedDefinitions);
    nameCombo.resetContent();
    // A selection without forces leaves nothing edited.
    if (definitions.empty())
        page().setEdited(nullptr);
    // The entry to select is the edited definition, else the first found, else none.
    VornForceDefinition* chosen = page().edited() != nullptr ? page().edited()
        : definitions.empty()                                ? nullptr
                                                             : definitions.front();
    int chosenEntry = -1;
    // Definitions are added in reverse order.
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it)
    {
        const int entry = nameCombo.addString(nameOf(*it));
        if (entry < 0)
        {
            platform::messageBox(handle(), "Can't add ForceDefinitions to the edit-list",
                                 "CPageEditForceSettings::OnDropdownCombo1()",
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION);
            break;
        }
        nameCombo.setItemData(entry, reinterpret_cast<std::intptr_t>(*it));
    }
    // The entry is looked up after all adds, because the combo sorts its entries.
    for (int entry = 0; entry < nameCombo.count(); ++entry)
        if (reinterpret_cast<VornForceDefinition*>(nameCombo.itemData(entry)) == chosen)
            chosenEntry = entry;
    nameCombo.setCurSel(chosenEntry);
    // With no matching entry, the text from before the list opened stays.
    nameCombo.setWindowText(chosenEntry >= 0 ? nameOf(chosen) : kept);
}

void CPageEditForceSettings::selectionChange()
{
    if (mai() != nullptr)
        mai()->beep();
    const int entry = nameCombo.curSel();
    auto* chosen = entry >= 0 ? reinterpret_cast<VornForceDefinition*>(nameCombo.itemData(entry)) : nullptr;
    // A different definition is shown, so an earlier name conflict no longer applies.
    setNameConflict(nameComboId, false);
    page().setEdited(chosen);
    showDefinition();
}

// ---- edit Settings pagette ----

PluginCreatorForceEditPageSettings::PluginCreatorForceEditPageSettings()
    : WindowedPagette({"Settings Pagette", "Settings Pagette [Force Creator]:\nView/Change the Force Settings.",
                       "Settings", "Edit Force Settings Pagette [Force Creator]"})
{
}

void PluginCreatorForceEditPageSettings::registerListeners()
{
    if (mai != nullptr && !listener.isSubscribed())
        mai->notifierRegistry.addListener(Channel::ForceDefinitionsChanged, &listener);
}

bool PluginCreatorForceEditPageSettings::updateFromSelection(int32_t, VornSelection* selection)
{
    if (selection == nullptr || selection->isEmpty() || page == nullptr || !page->exists())
        return true;
    return !page->fill(*selection);
}

VornForceDefinition* PluginCreatorForceEditPageSettings::edited() const
{
    // Null when the held object is not a force definition.
    return dynamic_cast<VornForceDefinition*>(editedDefinition.get());
}

void PluginCreatorForceEditPageSettings::setEdited(VornForceDefinition* definition)
{
    editedDefinition.set(definition);
}

template <class Change>
void PluginCreatorForceEditPageSettings::changeDefinition(const void* changedValue, Change change, bool redraw)
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    VornForceDefinition* definition = edited();
    if (document == nullptr || definition == nullptr)
        return;
    {
        DocumentChangeLock lock(document, editOperation, lockTimeout);
        if (!lock)
        {
            // The page goes back to what the definition holds.
            if (page != nullptr)
                page->showDefinition();
            return;
        }
        // Instances are updated under the same lock as the change.
        change(*definition);
        definition->updateInstances();
    }
    // The notice goes out only after the lock is released.
    sendChange(definition, changedValue);
    if (redraw)
        document->invalidateViews();
}

void PluginCreatorForceEditPageSettings::sendChange(VornForceDefinition* definition, const void* changedValue)
{
    // Muted so this page's own notice does not redraw its window while the user is typing.
    listener.setMuted(true);
    sendObjectChange(mai, Channel::ForceDefinitionsChanged, definition, changedValue);
    listener.setMuted(false);
}

void PluginCreatorForceEditPageSettings::Listener::notify(void* payload)
{
    VornForceDefinition* definition = page.edited();
    MAI_Doc* document = page.mai != nullptr ? page.mai->activeDocument : nullptr;
    if (definition == nullptr || document == nullptr || page.page == nullptr || !page.page->exists())
        return;
    // A notice without a payload is taken as a change of anything and always redraws.
    if (payload == nullptr || static_cast<const ObjectChangeNotice*>(payload)->object == definition)
        page.page->showDefinition();
}

// ---- dialog resources ----

namespace
{

platform::DialogItemTemplate hidden(platform::DialogItemTemplate item)
{
    // Clears only the visible style; the control still exists and can be shown later.
    item.style &= ~platform::WS_VISIBLE;
    return item;
}

void addVectorRows(std::vector<platform::DialogItemTemplate>& items, int32_t top)
{
    using namespace platform;
    const char* labels[] = {"X", "Y", "Z"};
    const char* spinners[] = {"sX", "sY", "sZ"};
    for (size_t row = 0; row < 3; ++row)
    {
        // Rows lie 15 units apart: a top of 56 puts them at 56, 71 and 86.
        const int32_t y = top + static_cast<int32_t>(row) * 15;
        items.push_back(controlItem("Static", IDC_STATIC, {10, y + 2, 10, 8}, SS_LEFT, labels[row]));
        // The edit and spinner ids are the ones `ForceVectorRows` looks up.
        items.push_back(controlItem("Edit", ForceSettingsIds::editIds[row], {22, y, 82, 12},
                                    WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));
        items.push_back(
            controlItem("Button", ForceSettingsIds::spinnerIds[row], {106, y, 9, 12}, BS_OWNERDRAW, spinners[row]));
    }
}

platform::DialogTemplate forceSettingsTemplate()
{
    using namespace platform;
    using Page = CPageForceSettings;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", Page::frameId, {0, 0, 120, 160}, BS_OWNERDRAW, "Create Force Instance of"),
        controlItem("ComboBox", Page::nameComboId, {6, 14, 92, 80}, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        controlItem("Button", Page::colourId, {101, 14, 13, 12}, BS_OWNERDRAW | WS_TABSTOP, "C"),
        controlItem("Button", Page::groupId, {2, 30, 116, 82}, BS_GROUPBOX, "New Force Definition Settings"),
        controlItem("Button", Page::globalId, {12, 42, 45, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "Global"),
        controlItem("Button", Page::localId, {62, 42, 45, 10}, BS_AUTORADIOBUTTON, "Local"),
    };
    addVectorRows(items, 56);
    items.push_back(controlItem("Button", Page::applyToSelectionId, {4, 116, 114, 10}, BS_AUTOCHECKBOX | WS_TABSTOP,
                                "Apply instances to selection"));
    // The joint caption takes the button's place only while the cursor snaps to a joint; it has
    // room for three lines, so both names show whole up to the length they are cut to.
    items.push_back(hidden(controlItem("Static", Page::captionId, {4, 128, 112, 30},
                                       SS_CENTER | SS_SUNKEN | SS_NOPREFIX, "Create and Apply to: Joint000")));
    // The button lies under the hidden caption, and the two are shown in turn.
    items.push_back(pushButtonItem(Page::buttonId, {10, 130, 100, 15}, "CREATE AND APPLY"));
    DialogTemplate result = dialogTemplateOf({0, 0, 120, 160}, pageStyle, "", std::move(items));
    return result;
}

platform::DialogTemplate editForceSettingsTemplate()
{
    using namespace platform;
    using Page = CPageEditForceSettings;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", Page::frameId, {0, 0, 120, 97}, BS_OWNERDRAW, "Force Definition Settings"),
        controlItem("ComboBox", Page::nameComboId, {6, 14, 92, 80}, CBS_DROPDOWN | CBS_SORT | WS_TABSTOP),
        hidden(controlItem("Edit", Page::nameEditId, {6, 14, 92, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)),
        controlItem("Button", Page::colourId, {101, 14, 13, 12}, BS_OWNERDRAW | WS_TABSTOP, "C"),
        controlItem("Button", Page::globalId, {12, 32, 45, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "Global"),
        controlItem("Button", Page::localId, {62, 32, 45, 10}, BS_AUTORADIOBUTTON, "Local"),
    };
    // A top of 48 puts the rows at 48, 63 and 78, inside the 97-unit-high page.
    addVectorRows(items, 48);
    return dialogTemplateOf({0, 0, 120, 97}, pageStyle, "", std::move(items));
}

} // namespace

void registerForcePageTemplates()
{
    const platform::ModuleHandle module = thisModule();
    // Each template is registered under its window's `dialogId`, which is the id the windows are
    // constructed with.
    platform::registerDialogTemplate(module, CPageForceSettings::dialogId, forceSettingsTemplate());
    platform::registerDialogTemplate(module, CPageEditForceSettings::dialogId, editForceSettingsTemplate());
}

} // namespace lumbra
