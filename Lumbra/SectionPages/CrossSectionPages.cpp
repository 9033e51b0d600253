/*
 * Runs two pagettes for the current cross-section of the active document. The properties page
 * edits the area, four moments of inertia, the colour and the shape. The shape page shows the
 * chosen shape's parameters as number rows or check boxes. Each edit takes a DocumentChangeLock,
 * writes the value, lets the shape recompute the section and releases the lock, and only then
 * sends CrossSectionsChanged; the shape plugin's sendCount makes it ignore updates that arrive
 * during its own notification. Both dialog templates are built in code from the page classes'
 * control ids and row counts.
 */
#include "Lumbra/SectionPages/CrossSectionPages.h"

#include "Lumbra/CrossSectionShapes.h"
#include "Lumbra/LumbraLibrary.h"
#include "VornData/VornCrossSection.h"
#include "VornData/generalException.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/DialogTemplate.h"
#include "platform/SystemValues.h"
#include "plugins/VornPluginObjectType.h"

#include <algorithm>
#include <functional>
#include <string>

namespace lumbra
{

namespace
{

constexpr const char* crossSectionListName = "VornCrossSection";
// The operation name under which each change made by these pages takes the document lock.
constexpr const char* crossSectionOperation = "CrossSection Properties";

// The five section values of the properties page, in row order, with where a spin up from 0 goes.
struct SectionValueRow
{
    int32_t code;
    const char* label;
    const char* spinnerText;
    // get and set are called through these member pointers on the current section; applyValue does
    // not read set's result.
    double (VornCrossSection::*get)() const;
    double (VornCrossSection::*set)(double);
    double fromZero;
};

// Row i uses editIds[i] and spinnerIds[i] and stands i-th from the top in the template; a spin up
// from 0 lands on 1e-4 for the area and on 1e-8 for each moment.
constexpr SectionValueRow sectionRows[CPageCrossSectionProperties::rows] = {
    {CrossSectionCode::Area, "Area", "sA", &VornCrossSection::getArea, &VornCrossSection::setArea, 1e-4},
    {CrossSectionCode::Ix, "Ix", "sIx", &VornCrossSection::getIx, &VornCrossSection::setIx, 1e-8},
    {CrossSectionCode::Iy, "Iy", "sIy", &VornCrossSection::getIy, &VornCrossSection::setIy, 1e-8},
    {CrossSectionCode::Ixy, "Ixy", "sIxy", &VornCrossSection::getIxy, &VornCrossSection::setIxy, 1e-8},
    {CrossSectionCode::J, "J", "sIp", &VornCrossSection::getJ, &VornCrossSection::setJ, 1e-8},
};

// A shape parameter spun up from 0: a millimetre.
constexpr double parameterFromZero = 1e-3;

void showControl(platform::Window* control, bool shown)
{
    // A control that the dialog lacks is skipped.
    if (control != nullptr)
        control->showWindow(shown ? platform::SW_SHOW : platform::SW_HIDE);
}

} // namespace

// ---- plugins ----

const char* PluginCrossSectionPage::getTypeName()
{
    return "CrossSection Pagette";
}

PluginCrossSectionPageProperties::PluginCrossSectionPageProperties()
    : WindowedPagette({"CrossSection Properties Pagette",
                       "CrossSection Properties Pagette:\nView/Change the basic properties of a CrossSection.",
                       "CrossSection Properties", "CrossSection Properties Pagette\n1999"})
{
}

void PluginCrossSectionPageProperties::updateObject(VornCrossSection* crossSection)
{
    // Before the page window exists there is nothing to refresh.
    if (page != nullptr)
        page->refresh(crossSection);
}

PluginCrossSectionPageShapeProperties::PluginCrossSectionPageShapeProperties()
    : WindowedPagette({"CrossSection Shape Properties Pagette",
                       "CrossSection Shape Properties Pagette:\nView/Change the shape properties of a CrossSection.",
                       "CrossSection Shape Properties", "CrossSection Shape Properties Pagette\n2001"})
{
}

void PluginCrossSectionPageShapeProperties::updateObject(VornCrossSection* crossSection)
{
    // sendCount is above 0 while refreshValues is sending its own notification, so an update that
    // comes back from that send returns at once.
    if (sendCount > 0 || page == nullptr || !page->exists())
        return;
    // Without a document the pagette shows no rows, as before the first.
    if (crossSection == nullptr && (mai == nullptr || mai->activeDocument == nullptr))
    {
        page->layOutRows(nullptr);
        lastShape = nullptr;
        return;
    }
    // A document with no current section, or a section with no shape, leaves the rows and values
    // as they were.
    if (crossSection == nullptr || crossSection->shape == nullptr)
        return;
    // Rows are laid out again only when the shape changes, because layOutRows shows, hides and
    // relabels every control and can change the frame's height.
    if (crossSection->shape != lastShape)
    {
        page->layOutRows(crossSection->shape);
        lastShape = crossSection->shape;
    }
    refreshValues(crossSection);
}

void PluginCrossSectionPageShapeProperties::refreshValues(VornCrossSection* crossSection)
{
    if (page == nullptr || !page->exists() || crossSection == nullptr || crossSection->shape == nullptr)
        return;
    page->showValues(crossSection);
    // The page is filled before anyone else hears of the change, and the counter is raised around
    // the send so that an updateObject reaching this plugin meanwhile is ignored.
    ++sendCount;
    sendObjectChange(mai, Channel::CrossSectionsChanged, crossSection, nullptr);
    --sendCount;
}

PluginCrossSectionPage* makeCrossSectionPagette(uint32_t index)
{
    // Index 0 gives the shape pagette, 1 gives the properties pagette, and any other index gives
    // null.
    switch (index)
    {
    case 0:
        return new PluginCrossSectionPageShapeProperties;
    case 1:
        return new PluginCrossSectionPageProperties;
    default:
        return nullptr;
    }
}

// ---- properties window ----

CPageCrossSectionProperties::CPageCrossSectionProperties(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), colourButton(&colour), plugin(plugin)
{
    // Row i binds to sectionRows[i], so the field order, the template order and the id arrays stay
    // in step.
    for (int32_t row = 0; row < rows; ++row)
    {
        const auto index = static_cast<size_t>(row);
        const SectionValueRow& value = sectionRows[index];
        // A section's area is above 0 and its moments of inertia are not below 0 (a new HBeam
        // section holds 0); the product of inertia Ixy takes either sign.
        const NumberRange range = value.code == CrossSectionCode::Area  ? NumberRange::Positive
                                  : value.code == CrossSectionCode::Ixy ? NumberRange::Any
                                                                        : NumberRange::NotNegative;
        fields[index] = std::make_unique<NumberField>(
            *this, editIds[index],
            NumberFieldBinding{.name = value.label,
                               .get = [this, &value]() -> std::optional<double> {
                                   // value refers into sectionRows, which has static storage, so
                                   // the reference outlives the field; with no current section the
                                   // field gets no value.
                                   VornCrossSection* crossSection = current();
                                   return crossSection != nullptr
                                       ? std::optional(std::invoke(value.get, *crossSection))
                                       : std::nullopt;
                               },
                               .set = [this, row](double typed) { applyValue(row, typed); },
                               .range = range,
                               .form = NumberForm::Short,
                               .subject = [this]() -> const void* { return current(); }});
        // The spinner drives its field through the field's spin link, which gets the page's step
        // and drag factor and the row's value for a spin up from 0.
        NumberField::SpinLink& link = fields[index]->spinLink;
        link.step = pageSpinStep;
        link.dragFactor = pageSpinDragFactor;
        link.fromZero = value.fromZero;
        spinners[index] = std::make_unique<CDoubleSpinner>(&link, pageSpinFlags);
    }
}

CPageCrossSectionProperties::~CPageCrossSectionProperties() = default;

MAI* CPageCrossSectionProperties::mai() const
{
    return plugin != nullptr ? plugin->mai : nullptr;
}

VornCrossSection* CPageCrossSectionProperties::current() const
{
    return currentElementOf<VornCrossSection>(mai(), crossSectionListName);
}

bool CPageCrossSectionProperties::onInitDialog()
{
    // The base runs first so the template's controls exist before they are attached and subclassed
    // here.
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    colourButton.subclassDlgItem(colourId, this);
    for (int32_t row = 0; row < rows; ++row)
    {
        field(row).attach();
        spinner(row).subclassDlgItem(spinnerIds[static_cast<size_t>(row)], this);
    }
    shapeList.subclassDlgItem(shapeListId, this);
    fillShapeList();
    return true;
}

void CPageCrossSectionProperties::fillShapeList()
{
    MAI* application = mai();
    VornPluginBase* first = application != nullptr ? application->pluginLists.shapes : nullptr;
    for (VornPluginBase* plugin = first; plugin != nullptr; plugin = plugin->getNext())
    {
        // Each shape plugin adds its name; a negative index from the combo box is taken as running
        // out of memory.
        const int index = shapeList.addString(plugin->getName());
        if (index < 0)
            throw Exc_OutOfMemory("CPageCrossSectionProperties::OnInitDialog");
        // The combo box is sorted (CBS_SORT in the template), so its order differs from the plugin
        // list; each item keeps its plugin as item data, and the default is then found by that
        // pointer rather than by position.
        shapeList.setItemData(index, reinterpret_cast<intptr_t>(plugin));
    }
    // The default shape is the first of the application's list.
    for (int index = 0; first != nullptr && index < shapeList.count(); ++index)
        if (shapeList.itemData(index) == reinterpret_cast<intptr_t>(first))
            shapeList.setCurSel(index);
}

bool CPageCrossSectionProperties::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // The colour button and the shape list take every notification of theirs but act only on a
    // click or a change of selection; other ids go to the base dialog.
    if (id == static_cast<uint32_t>(colourId))
    {
        if (code == platform::BN_CLICKED)
            colourClicked();
        return true;
    }
    if (id == static_cast<uint32_t>(shapeListId))
    {
        if (code == platform::CBN_SELCHANGE)
            shapeChosen();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

void CPageCrossSectionProperties::refresh(VornCrossSection* crossSection)
{
    if (!exists())
        return;
    // With no current section every control is disabled and the shape list selects nothing, but
    // the value fields stay shown.
    if (crossSection == nullptr)
    {
        colourButton.enableWindow(false);
        for (int32_t row = 0; row < rows; ++row)
        {
            field(row).enableWindow(false);
            field(row).show();
            spinner(row).enableWindow(false);
        }
        shapeList.setCurSel(-1);
        shapeList.enableWindow(false);
        return;
    }
    // The colour button repaints only when it was disabled or the colour differs, not on every
    // refresh.
    if (!colourButton.isEnabled() || colour != crossSection->getColor())
    {
        colourButton.enableWindow(true);
        colour = crossSection->getColor();
        colourButton.invalidate(true);
    }
    // A shape with parameters computes the values; without a shape there is nothing to compute.
    VornPluginShape* shape = crossSection->shape;
    // Example: a shape with 3 parameters makes all five values read-only and disables their
    // spinners; a section with no shape, or with a shape of 0 parameters, leaves them editable.
    const bool computed = shape != nullptr && shape->getParameterCount() > 0;
    for (int32_t row = 0; row < rows; ++row)
    {
        field(row).setReadOnly(computed);
        field(row).enableWindow(true);
        field(row).show();
        spinner(row).enableWindow(!computed);
    }
    shapeList.enableWindow(true);
    // The shape is selected in the list by its exact name; with no shape the list selects nothing.
    shapeList.setCurSel(shape != nullptr ? shapeList.findStringExact(-1, shape->getName()) : -1);
}

void CPageCrossSectionProperties::applyValue(int32_t row, double value)
{
    // With no current section the typed value changes nothing and no notification is sent.
    VornCrossSection* crossSection = current();
    if (crossSection == nullptr)
        return;
    const SectionValueRow& field = sectionRows[static_cast<size_t>(row)];
    {
        // The lock lives only in this block, so the value is written and the shape reapplied while
        // the lock is held, and the notification goes out after it is released; if the lock is not
        // granted, the typed value is dropped.
        DocumentChangeLock lock = lockForPageChange(mai(), crossSectionOperation);
        if (!lock)
            return;
        (crossSection->*field.set)(value);
        if (crossSection->shape != nullptr)
            crossSection->shape->applyToCrossSection(crossSection);
    }
    // The notification names the address of the changed value as the part that changed.
    sendObjectChange(mai(), Channel::CrossSectionsChanged, crossSection, crossSection->valueAddress(field.code));
}

void CPageCrossSectionProperties::colourClicked()
{
    // The shared helper picks and writes the colour under the same operation name and notification
    // channel.
    chooseObjectColour(mai(), colourButton, colour, current(), crossSectionOperation, Channel::CrossSectionsChanged);
}

void CPageCrossSectionProperties::shapeChosen()
{
    VornCrossSection* crossSection = current();
    const int index = shapeList.curSel();
    if (crossSection == nullptr || index < 0)
        return;
    // The item data is the plugin pointer stored by fillShapeList; a plugin that is not a shape is
    // ignored.
    auto* shape = dynamic_cast<VornPluginShape*>(reinterpret_cast<VornPluginBase*>(shapeList.itemData(index)));
    if (shape == nullptr)
        return;
    {
        DocumentChangeLock lock = lockForPageChange(mai(), crossSectionOperation);
        if (!lock)
            return;
        shape->applyToCrossSection(crossSection);
    }
    // The notification names the section's shape field as the part that changed.
    sendObjectChange(mai(), Channel::CrossSectionsChanged, crossSection, &crossSection->shape);
}

// ---- shape window ----

int32_t shapePagetteHeight(int32_t parameterCount)
{
    // Example: no parameters give 48 for the no-properties text, and 3 parameters give 24 * 4 =
    // 96.
    return parameterCount <= 0 ? 48 : 24 * (parameterCount + 1);
}

// The plugin pointer is null unless the plugin is a PluginCrossSectionPageShapeProperties, whose
// mai and refreshValues the page uses.
CPageCrossSectionShapeProperties::CPageCrossSectionShapeProperties(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), plugin(dynamic_cast<PluginCrossSectionPageShapeProperties*>(plugin))
{
    for (int32_t row = 0; row < rows; ++row)
    {
        const auto index = static_cast<size_t>(row);
        // The parameters are kept in single precision.
        fields[index] = std::make_unique<NumberField>(
            *this, editIds[index],
            NumberFieldBinding{.get = [this, row]() -> std::optional<double> {
                                   // With no section, or a section without a shape, the row shows
                                   // no value.
                                   VornCrossSection* crossSection = current();
                                   if (crossSection == nullptr || crossSection->shape == nullptr)
                                       return std::nullopt;
                                   return crossSection->shape->getDoubleParameter(row, crossSection);
                               },
                               .set = [this, row](double typed) { applyParameter(row, typed); },
                               .storage = NumberStorage::Float,
                               .keepStart = [this, row] { keepStartingParameters(row); },
                               .subject = [this]() -> const void* { return current(); }});
        // Every parameter spins up from 0 to parameterFromZero.
        NumberField::SpinLink& link = fields[index]->spinLink;
        link.step = pageSpinStep;
        link.dragFactor = pageSpinDragFactor;
        link.fromZero = parameterFromZero;
        spinners[index] = std::make_unique<CDoubleSpinner>(&link, pageSpinFlags);
    }
}

CPageCrossSectionShapeProperties::~CPageCrossSectionShapeProperties() = default;

VornCrossSection* CPageCrossSectionShapeProperties::current() const
{
    return currentElementOf<VornCrossSection>(plugin != nullptr ? plugin->mai : nullptr, crossSectionListName);
}

bool CPageCrossSectionShapeProperties::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    for (int32_t row = 0; row < rows; ++row)
    {
        field(row).attach();
        spinner(row).subclassDlgItem(spinnerId(row), this);
    }
    // Rows are placed once, after every control has been attached.
    placeRows();
    return true;
}

void CPageCrossSectionShapeProperties::placeRows()
{
    // The template stands every row at the top of the page; the edit, check box and spin button
    // take the row's height, the label keeps its place and height inside the row.
    auto moveDown = [this](int32_t id, int32_t top, bool rowHigh) {
        platform::Window* control = dlgItem(id);
        if (control == nullptr)
            return;
        // The control's current place is read and moved down by top, so a second call to placeRows
        // would push every row further down.
        const platform::Rect rect = screenToClient(control->windowRect());
        control->moveWindow(
            {rect.left, rect.top + top, rect.right, rect.top + top + (rowHigh ? rowHeight : rect.height())}, false);
    };
    for (int32_t row = 0; row < rows; ++row)
    {
        // The label keeps its template height, while the edit, check box and spin button take
        // rowHeight.
        moveDown(labelId(row), rowTop(row), false);
        for (const int32_t id : {editIds[static_cast<size_t>(row)], checkId(row), spinnerId(row)})
            moveDown(id, rowTop(row), true);
    }
    // The no-properties text moves to the first row's top, in the place of the first label.
    moveDown(noPropertiesId, rowTop(0), false);
}

bool CPageCrossSectionShapeProperties::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Each row's check box takes all its notifications, and only a click changes the parameter.
    for (int32_t row = 0; row < rows; ++row)
        if (id == static_cast<uint32_t>(checkId(row)))
        {
            if (code == platform::BN_CLICKED)
                checkClicked(row);
            return true;
        }
    return Dialog::onCommand(id, code, control);
}

void CPageCrossSectionShapeProperties::layOutRows(VornPluginShape* shape)
{
    // Parameters beyond the page's rows get no row, and a null shape gives 0 used rows.
    const int32_t count = shape != nullptr ? std::min(shape->getParameterCount(), rows) : 0;
    // Drawing is held while controls are shown and hidden, and released only if it was held.
    const bool locked = lockWindowUpdate();
    for (int32_t row = 0; row < rows; ++row)
    {
        const bool used = row < count;
        // shape is read only for used rows, and there are none unless shape is not null.
        const bool flag = used && shape->isBooleanParameter(row);
        const char* name = used ? shape->getParameterName(row) : "";
        // A boolean parameter shows only its check box, which carries the name; any other
        // parameter shows a label, an edit and a spin button.
        showControl(dlgItem(labelId(row)), used && !flag);
        showControl(dlgItem(editIds[static_cast<size_t>(row)]), used && !flag);
        showControl(dlgItem(spinnerId(row)), used && !flag);
        showControl(dlgItem(checkId(row)), flag);
        setDlgItemText(flag ? checkId(row) : labelId(row), name);
        // The field takes the name and the range from rangeOf; unused rows get an empty name.
        field(row).relabel(name, rangeOf(shape, row));
    }
    showControl(dlgItem(noPropertiesId), count == 0);
    if (locked)
        unlockWindowUpdate();

    const int32_t height = shapePagetteHeight(count);
    // Example: a change from a shape of 0 parameters to one of 3 moves the height from 48 to 96,
    // which is stored in the frame.
    if (height == frame.openHeight)
    {
        if (frame.unfolded)
            invalidate(true);
        return;
    }
    frame.openHeight = height;
    if (frame.unfolded)
        frame.setFolded(true);
}

void CPageCrossSectionShapeProperties::showValues(VornCrossSection* crossSection)
{
    // Callers pass a section that has a shape; refreshValues checks this first.
    VornPluginShape* shape = crossSection->shape;
    for (int32_t row = 0; row < rows; ++row)
    {
        field(row).show();
        // Every row's box is set, whether or not it is shown.
        checkDlgButton(checkId(row),
                       shape->getBoolParameter(row, crossSection) ? platform::BST_CHECKED : platform::BST_UNCHECKED);
        // A spin button beside a value the shape does not let edit would still change it.
        const bool editable = shape->isParameterEditable(row, crossSection);
        field(row).enableWindow(editable);
        spinner(row).enableWindow(editable);
    }
}

void CPageCrossSectionShapeProperties::checkClicked(int32_t row)
{
    VornCrossSection* crossSection = current();
    if (crossSection == nullptr || crossSection->shape == nullptr)
        return;
    // The box has already toggled when the click arrives, so its state is the new value.
    const bool ticked = isDlgButtonChecked(checkId(row)) == platform::BST_CHECKED;
    {
        DocumentChangeLock lock = lockForPageChange(plugin->mai, crossSectionOperation);
        // If the lock is refused or the shape does not take the value, nothing is applied and no
        // notification is sent.
        if (!lock || !crossSection->shape->setBoolParameter(row, crossSection, ticked))
            return;
        crossSection->shape->applyToCrossSection(crossSection);
    }
    parameterChanged(crossSection);
}

NumberRange CPageCrossSectionShapeProperties::rangeOf(VornPluginShape* shape, int32_t row)
{
    // Only a ParametricShape has limits: inner extents may be 0 and other extents must be above 0.
    // Any other shape, or a null one, takes any number.
    if (dynamic_cast<const ParametricShape*>(shape) == nullptr)
        return NumberRange::Any;
    return ShapeParameters::isInnerExtent(row) ? NumberRange::NotNegative : NumberRange::Positive;
}

// Runs when an edit of a row starts, and keeps every other row's parameter so that each step of
// the edit starts from those values.
void CPageCrossSectionShapeProperties::keepStartingParameters(int32_t row)
{
    VornCrossSection* crossSection = current();
    startingSection = crossSection;
    if (crossSection == nullptr || crossSection->shape == nullptr)
        return;
    for (int32_t index = 0; index < rows; ++index)
        if (index != row)
            startingValues[static_cast<size_t>(index)] = crossSection->shape->getDoubleParameter(index, crossSection);
}

void CPageCrossSectionShapeProperties::applyParameter(int32_t row, double value)
{
    VornCrossSection* crossSection = current();
    if (crossSection == nullptr || crossSection->shape == nullptr)
        return;
    // If an edit reaches a section other than the one it started on, the start values are taken
    // from this section now.
    if (crossSection != startingSection)
        keepStartingParameters(row);
    VornPluginShape* shape = crossSection->shape;
    bool changed = false;
    {
        DocumentChangeLock lock = lockForPageChange(plugin->mai, crossSectionOperation);
        if (!lock)
            return;
        const int32_t count = std::min(shape->getParameterCount(), rows);
        // Every other number parameter is reset to its start value before the row is written, so
        // each step of one edit starts from the parameters held when the edit began; a change that
        // an earlier step made to another parameter does not carry over.
        for (int32_t other = 0; other < count; ++other)
            if (other != row && !shape->isBooleanParameter(other))
                changed =
                    shape->setDoubleParameter(other, crossSection, startingValues[static_cast<size_t>(other)]) ||
                    changed;
        // The call stands to the left of || so that it runs even when changed is already true.
        changed = shape->setDoubleParameter(row, crossSection, value) || changed;
        if (changed)
            shape->applyToCrossSection(crossSection);
    }
    if (changed)
        parameterChanged(crossSection);
}

void CPageCrossSectionShapeProperties::parameterChanged(VornCrossSection* crossSection)
{
    // refreshValues fills the page and sends the notification; the active document's views are
    // then redrawn.
    plugin->refreshValues(crossSection);
    if (MAI* mai = plugin->mai; mai != nullptr && mai->activeDocument != nullptr)
        mai->activeDocument->invalidateViews();
}

// ---- dialog resources ----

platform::DialogTemplate crossSectionPropertiesTemplate()
{
    using namespace platform;
    using Page = CPageCrossSectionProperties;
    constexpr int32_t editLeft = 40;
    std::vector<DialogItemTemplate> items = {
        controlItem("Static", IDC_STATIC, {SectionPagette::labelLeft, 16, 30, 8}, SS_LEFT, "Color"),
        controlItem("Button", Page::colourId, {editLeft, 14, 13, 11}, BS_OWNERDRAW | WS_TABSTOP, "C"),
    };
    // Rows stand 14 apart from 29, so row 0 is at 29 and row 4 at 85, which leaves the shape label
    // at 101 below them.
    for (int32_t row = 0; row < Page::rows; ++row)
    {
        const auto index = static_cast<size_t>(row);
        for (DialogItemTemplate& item :
             valueRowItems(29 + 14 * row, editLeft, IDC_STATIC, sectionRows[index].label, Page::editIds[index],
                           Page::spinnerIds[index], sectionRows[index].spinnerText))
            items.push_back(std::move(item));
    }
    items.push_back(controlItem("Static", IDC_STATIC, {SectionPagette::labelLeft, 101, 30, 8}, SS_LEFT, "Shape"));
    items.push_back(
        controlItem("ComboBox", Page::shapeListId,
                    {editLeft, 99, SectionPagette::spinnerLeft + SectionPagette::spinnerWidth - editLeft, 60},
                    CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
    return sectionPagetteTemplate(Page::frameId, "CrossSection Properties", 116, std::move(items));
}

platform::DialogTemplate crossSectionShapePropertiesTemplate()
{
    using namespace platform;
    using Page = CPageCrossSectionShapeProperties;
    constexpr int32_t editLeft = 52;
    // Every row stands at the top of the page here; the page moves each down to its place in
    // pixels, as its height is counted in pixels. The text without parameters stands where the
    // first row's label does.
    auto hidden = [](DialogItemTemplate item) {
        item.style &= ~WS_VISIBLE;
        return item;
    };
    std::vector<DialogItemTemplate> items = {
        controlItem("Static", Page::noPropertiesId,
                    {SectionPagette::labelLeft, 2, SectionPagette::editRight - SectionPagette::labelLeft, 8}, SS_LEFT,
                    "No Editable Properties..."),
    };
    for (int32_t row = 0; row < Page::rows; ++row)
    {
        // Each row's value items use the row's own label id, so layOutRows can relabel and hide
        // that label.
        for (DialogItemTemplate& item :
             valueRowItems(0, editLeft, Page::labelId(row), "", Page::editIds[static_cast<size_t>(row)],
                           Page::spinnerId(row), ""))
            items.push_back(hidden(std::move(item)));
        // The check box spans from the label's left to the edit's right, over the place of the
        // row's label and edit.
        items.push_back(
            hidden(checkBoxItem(Page::checkId(row),
                                {SectionPagette::labelLeft, 0, SectionPagette::editRight - SectionPagette::labelLeft,
                                 SectionPagette::rowHeight},
                                "")));
    }
    return sectionPagetteTemplate(Page::frameId, "Shape Properties", 163, std::move(items));
}

} // namespace lumbra
