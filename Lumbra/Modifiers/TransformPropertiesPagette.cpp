/*
 * Provides the properties pagette of the transform modifiers: nine number fields, three for each
 * of the move, rotate and scale groups, each showing and editing one float of the active transform
 * record's parameter block. Edits go through applyTransformValue, which writes the value under the
 * document lock, may hand the record to another transform modifier, rebuilds its matrices and
 * reruns updateModifier. A listener on the modifier-changed channel refreshes the page when the
 * notified record is the active one. registerTransformPagetteTemplate builds the dialog resource
 * the page is created from.
 */
#include "Lumbra/Modifiers/TransformPropertiesPagette.h"

#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/Modifiers/TransformModifiers.h"
#include "VornData/VornModifier.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "plugins/DocumentChangeLock.h"
#include "plugins/MAI.h"
#include "plugins/TransformParameters.h"
#include "platform/DialogTemplate.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"

namespace lumbra
{

namespace
{

const PagetteTexts transformPropertiesTexts = {
    "Transform Properties Pagette",
    "Transform Properties Pagette [Transform Modifiers]:\nView/Change the Transform Modifier Properties.",
    "Transform Properties",
    "Transform Properties Pagette [Transform Modifiers]\n2000",
};

// The three fields (or parameters) of a group.
template <class Values>
auto& groupOf(Values& values, TransformGroup group)
{
    // Any group value other than Move and Rotate falls through to scale.
    switch (group)
    {
    case TransformGroup::Move:
        return values.move;
    case TransformGroup::Rotate:
        return values.rotate;
    default:
        return values.scale;
    }
}

PluginModifierTransform* modifierOf(TransformGroup group)
{
    // As in groupOf, any other group maps to Scale; the answer is null while that modifier has not
    // been constructed.
    switch (group)
    {
    case TransformGroup::Move:
        return PluginModifierMove::instance;
    case TransformGroup::Rotate:
        return PluginModifierRotate::instance;
    default:
        return PluginModifierScale::instance;
    }
}

// The parameters of a transform record; false for another record or none.
bool parametersOf(const VornModifier* record, TransformParameters& parameters)
{
    // A record of any non-transform modifier yields false before its parameter block is read.
    return PluginModifierTransform::transformOf(record) != nullptr && readTransformParameters(*record, parameters);
}

float& parameterOf(TransformParameters& parameters, TransformGroup group, size_t axis)
{
    Point3f& values = groupOf(parameters, group);
    // Axis 0 is x, 1 is y, and any other value is z.
    return axis == 0 ? values.x : axis == 1 ? values.y : values.z;
}

} // namespace

std::optional<double> transformValue(const VornModifier* record, TransformGroup group, size_t axis)
{
    TransformParameters parameters{};
    if (!parametersOf(record, parameters))
        return std::nullopt;
    // The stored float is widened to double for the field.
    return parameterOf(parameters, group, axis);
}

bool applyTransformValue(MAI* mai, TransformGroup group, size_t axis, double value, PluginModifierTransform* kind)
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    VornModifier* record = document != nullptr ? document->getActiveModifier() : nullptr;
    TransformParameters parameters{};
    // Only the active record of the active document is edited; false when there is none or when it
    // is not a transform record.
    if (!parametersOf(record, parameters))
        return false;
    // Waits as long as the record's own modifier allows; a refused lock answers false with nothing
    // written.
    const DocumentChangeLock lock(document, "Transform Properties",
                                  PluginModifierTransform::transformOf(record)->lockTimeout);
    if (!lock)
        return false;
    // Narrowed to float, the precision of the parameter block.
    parameterOf(parameters, group, axis) = static_cast<float>(value);
    writeTransformParameters(*record, parameters);
    // An explicit kind wins; otherwise the row's group takes the record over, so editing Rot X of
    // a move record makes it a rotate record. When that modifier has no instance, the record keeps
    // its modifier.
    if (PluginModifierTransform* target = kind != nullptr ? kind : modifierOf(group))
        record->modifierPlugin = target;
    // Matrices are rebuilt from the new parameters before the vertices are updated, and the update
    // runs through the record's possibly new modifier.
    PluginModifierTransform::buildMatrices(record);
    PluginModifierTransform::transformOf(record)->updateModifier(record);
    document->invalidateViews();
    return true;
}

// ---- the window ----

const std::array<CPageModifierMoveRotateScale::Row, 9> CPageModifierMoveRotateScale::rows = {{
    {1134, 1137, TransformGroup::Move, 0, 1.0, 1.0, "X", "sX"},
    {1135, 1138, TransformGroup::Move, 1, 1.0, 1.0, "Y", "sY"},
    {1136, 1139, TransformGroup::Move, 2, 1.0, 1.0, "Z", "sZ"},
    {1017, 1020, TransformGroup::Rotate, 0, 1.0, 1.0, "Rot X", "sA"},
    {1018, 1004, TransformGroup::Rotate, 1, 1.0, 1.0, "Rot Y", "sB"},
    {1019, 1003, TransformGroup::Rotate, 2, 1.0, 1.0, "Rot Z", "sC"},
    {1021, 1024, TransformGroup::Scale, 0, 0.05, 0.01, "Scale X", "ssX"},
    {1022, 1006, TransformGroup::Scale, 1, 0.05, 0.01, "Scale Y", "ssY"},
    {1023, 1005, TransformGroup::Scale, 2, 0.05, 0.01, "Scale Z", "ssZ"},
}};

// Each row gets a field bound to its group and axis and a spinner driven by the field's spin link;
// the get lambda refers into the static rows array, which has static storage duration.
CPageModifierMoveRotateScale::CPageModifierMoveRotateScale(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), plugin(plugin)
{
    for (size_t row = 0; row < rows.size(); ++row)
    {
        const Row& shown = rows[row];
        // The record's values are single precision.
        fields[row] = std::make_unique<NumberField>(
            *this, shown.edit,
            NumberFieldBinding{.name = shown.label,
                               .get = [this, &shown] { return transformValue(shownRecord(), shown.group, shown.axis); },
                               .set = [this, row](double value) { apply(row, value); },
                               .storage = NumberStorage::Float,
                               .keepStart = [this, row] { keepStart(row); }});
        // Scale rows step by 0.05 and drag by 0.01; move and rotate rows use 1.0 for both.
        fields[row]->spinLink.step = shown.step;
        fields[row]->spinLink.dragFactor = shown.dragFactor;
        // Only rotate rows get the angle flag.
        const int32_t flags = shown.group == TransformGroup::Rotate ? CDoubleSpinner::SpinAngle : 0;
        spinners[row] = std::make_unique<CDoubleSpinner>(&fields[row]->spinLink, flags);
    }
}

CPageModifierMoveRotateScale::~CPageModifierMoveRotateScale() = default;

MAI* CPageModifierMoveRotateScale::mai() const
{
    return plugin != nullptr ? plugin->mai : nullptr;
}

bool CPageModifierMoveRotateScale::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    frame.separator1 = 100;
    frame.separator2 = 181;
    for (size_t row = 0; row < rows.size(); ++row)
    {
        // Fields and spinners are attached only here, once the dialog's controls exist; each
        // spinner takes over the control with its row's spinner id.
        fields[row]->attach();
        spinners[row]->subclassDlgItem(rows[row].spinner, this);
    }
    showRecord(shownRecord());
    return true;
}

VornModifier* CPageModifierMoveRotateScale::shownRecord() const
{
    // Null when nothing is shown or when the shown object is not a modifier.
    return dynamic_cast<VornModifier*>(shown.get());
}

void CPageModifierMoveRotateScale::showRecord(VornModifier* record)
{
    // The record is remembered even before the window exists; the fields are refreshed only when
    // it does.
    shown.set(record);
    if (!exists())
        return;
    for (const std::unique_ptr<NumberField>& field : fields)
        field->show();
}

void CPageModifierMoveRotateScale::keepStart(size_t row)
{
    // Runs when editing of a row begins, keeping the record's modifier and the row's value so that
    // apply can spot a return to the starting value.
    startingKind = PluginModifierTransform::transformOf(shownRecord());
    startingValue = transformValue(shownRecord(), rows[row].group, rows[row].axis);
}

void CPageModifierMoveRotateScale::apply(size_t row, double value)
{
    // Typing changes the active record, which the pagette shows.
    MAI_Doc* document = mai() != nullptr ? mai()->activeDocument : nullptr;
    // Edits are dropped unless the shown record is the active modifier of the active document, the
    // record that applyTransformValue writes to.
    if (shownRecord() == nullptr || document == nullptr || document->getActiveModifier() != shownRecord())
        return;
    // The value the typing started from gives the record back as it was, of its own modifier;
    // any other makes it the modifier of the value's group.
    const bool starting = startingValue && static_cast<float>(*startingValue) == static_cast<float>(value);
    applyTransformValue(mai(), rows[row].group, rows[row].axis, value, starting ? startingKind : nullptr);
}

// ---- the plugin ----

PluginModifierPageTransformProperties::PluginModifierPageTransformProperties()
    : WindowedPagette(transformPropertiesTexts)
{
}

void PluginModifierPageTransformProperties::registerListeners()
{
    // Subscribes only once, however often this is called.
    if (mai != nullptr && !listener.isSubscribed())
        mai->notifierRegistry.addListener(Channel::ModifierChanged, &listener);
}

void PluginModifierPageTransformProperties::setObject(VornModifier* record)
{
    CPageModifierMoveRotateScale* page = window();
    TransformParameters parameters{};
    // Ignored while the page has no window or when the record is not a transform record.
    if (page == nullptr || !page->exists() || !parametersOf(record, parameters))
        return;
    page->showRecord(record);
}

void PluginModifierPageTransformProperties::Listener::notify(void* payload)
{
    CPageModifierMoveRotateScale* page = pagette.window();
    MAI_Doc* document = pagette.mai != nullptr ? pagette.mai->activeDocument : nullptr;
    VornModifier* active = document != nullptr ? document->getActiveModifier() : nullptr;
    // Only the active record is compared, so a payload that is no record is never read.
    if (active == nullptr || payload != active || page == nullptr || !page->exists() ||
        (page->style() & platform::WS_VISIBLE) == 0)
        return;
    pagette.setObject(active);
}

// ---- dialog resource ----

void registerTransformPagetteTemplate()
{
    using namespace platform;
    using Page = CPageModifierMoveRotateScale;
    constexpr int32_t height = 161;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", Page::frameId, {0, 0, 120, height}, BS_OWNERDRAW, "Move-Rotate-Scale"),
    };
    int32_t y = 14;
    for (const Page::Row& row : Page::rows)
    {
        // The label sits 2 units below the row's top, level with the 12-high edit box beside it.
        items.push_back(controlItem("Static", IDC_STATIC, {4, y + 2, 30, 8}, SS_LEFT, row.label));
        items.push_back(controlItem("Edit", row.edit, {36, y, 70, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));
        items.push_back(controlItem("Button", row.spinner, {108, y, 9, 12}, BS_OWNERDRAW, row.spinnerText));
        // Rows are 16 units apart, with 18 after each group's Z row: from 14 they sit at 14, 30,
        // 46, 64, 80, 96, 114, 130 and 146, so the last 12-high row ends at 158, inside the height
        // of 161.
        y += row.axis == 2 ? 18 : 16;
    }
    registerDialogTemplate(
        thisModule(), Page::dialogId,
        dialogTemplateOf({0, 0, 120, height}, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, "", std::move(items)));
}

} // namespace lumbra
