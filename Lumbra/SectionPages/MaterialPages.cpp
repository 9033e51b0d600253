/*
 * Builds the two Materials pagettes from one shared window class, each driven by a static table of
 * two value rows that gives the row's edit and spin button ids, its label, the material's getter
 * and setter, its notice code and where a spin up from 0 lands. The constructor binds each row's
 * field to whatever material is current at the moment it reads or writes, and links a spinner to
 * that field. onInitDialog attaches the frame, colour button and rows to the template's controls,
 * and refresh enables them only while a material is shown. An edit reaches applyValue, which sets
 * the value under the document lock and announces it after the lock is released. The dialog
 * templates are generated from the same tables, so their control ids match the windows.
 */
#include "Lumbra/SectionPages/MaterialPages.h"

#include "Lumbra/LumbraLibrary.h"
#include "VornData/VornMaterial.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/DialogTemplate.h"
#include "platform/SystemValues.h"

#include <functional>
#include <string>

namespace lumbra
{

namespace
{

constexpr const char* materialListName = "VornMaterial";
constexpr const char* materialOperation = "Material Properties";
// Where the properties page's frame draws its extra etched line.
constexpr int32_t propertiesLine = 126;

} // namespace

// Row order is the page order and the index that the field bindings and applyValue use; fromZero
// sends a spin up from 0 to 1e6 for elasticity and to 1 for density.
const std::array<MaterialValueRow, CPageMaterialValues::rows> CPageMaterialProperties::valueRows = {{
    {1100, 1102, "Elasticity", "sE", MaterialCode::Elasticity, &VornMaterial::getElasticity,
     &VornMaterial::setElasticity, 1e6},
    {1101, 1103, "Density", "sD", MaterialCode::Density, &VornMaterial::getDensity, &VornMaterial::setDensity, 1.0},
}};

// Each entry lists the edit id first and the spin button id second, so tension's edit is 1158 and
// its spin button 1157.
const std::array<MaterialValueRow, CPageMaterialValues::rows> CPageMaterialStrength::valueRows = {{
    {1158, 1157, "Tension", "sT", MaterialCode::Tension, &VornMaterial::getTension, &VornMaterial::setTension, 1e6},
    {1159, 1160, "Compr.", "sC", MaterialCode::Compression, &VornMaterial::getCompression,
     &VornMaterial::setCompression, 1e6},
}};

// ---- plugins ----

const char* PluginMaterialPage::getTypeName()
{
    return "Material Pagette";
}

PluginMaterialPageProperties::PluginMaterialPageProperties()
    : MaterialPagette({"Material Properties Pagette",
                       "Material Properties Pagette:\nView/Change the basic properties of a material.",
                       "Material Properties", "Material Properties Pagette\n1999"})
{
}

PluginMaterialPageStrength::PluginMaterialPageStrength()
    : MaterialPagette({"Material Strength Pagette",
                       "Material Strength Pagette:\nView/Change the strength properties of a material.",
                       "Strength Properties", "Strength Properties Pagette\n1999"})
{
}

// Callers enumerate until null: index 0 and 1 give pagettes, index 2 or higher gives null.
PluginMaterialPage* makeMaterialPagette(uint32_t index)
{
    switch (index)
    {
    case 0:
        return new PluginMaterialPageStrength;
    case 1:
        return new PluginMaterialPageProperties;
    default:
        return nullptr;
    }
}

// ---- windows ----

CPageMaterialValues::CPageMaterialValues(int32_t dialogId, int32_t frameId,
                                         const std::array<MaterialValueRow, rows>& valueRows, bool hasColour,
                                         VornPluginWindowed* plugin)
    : Dialog(dialogId),
      colourButton(&colour),
      frameId(frameId),
      valueRows(valueRows),
      hasColour(hasColour),
      plugin(plugin)
{
    // Each row's lambdas capture `this` and the row's table entry by reference, not by copy.
    for (int32_t row = 0; row < rows; ++row)
    {
        const MaterialValueRow& value = valueRows[static_cast<size_t>(row)];
        // Stiffness, density and strengths of a material are never below 0.
        fields[static_cast<size_t>(row)] = std::make_unique<NumberField>(
            *this, value.editId,
            NumberFieldBinding{.name = value.label,
                               .get = [this, &value]() -> std::optional<double> {
                                   // The material is fetched again on every read, so the field
                                   // follows the document's current element; without one it gets
                                   // no value.
                                   VornMaterial* material = current();
                                   return material != nullptr ? std::optional(std::invoke(value.get, *material))
                                                              : std::nullopt;
                               },
                               .set = [this, row](double typed) { applyValue(row, typed); },
                               .range = NumberRange::NotNegative,
                               .subject = [this]() -> const void* { return current(); }});
        // The link lives inside the field, so the spinner made next drives that row's field.
        // fromZero is needed because a multiplying spin can never leave 0: 0 × 1.1 is still 0.
        NumberField::SpinLink& link = field(row).spinLink;
        link.step = pageSpinStep;
        link.dragFactor = pageSpinDragFactor;
        link.fromZero = value.fromZero;
        spinners[static_cast<size_t>(row)] = std::make_unique<CDoubleSpinner>(&link, pageSpinFlags);
    }
}

CPageMaterialValues::~CPageMaterialValues() = default;

// The parent is not used; this page has a colour button and the extra frame line.
CPageMaterialProperties::CPageMaterialProperties(platform::Window*, VornPluginWindowed* plugin)
    : CPageMaterialValues(dialogId, frameId, valueRows, true, plugin)
{
    // onInitDialog reads extraLine, so setting it here, before the window exists, is early enough.
    extraLine = propertiesLine;
}

CPageMaterialStrength::CPageMaterialStrength(platform::Window*, VornPluginWindowed* plugin)
    : CPageMaterialValues(dialogId, frameId, valueRows, false, plugin)
{
}

MAI* CPageMaterialValues::mai() const
{
    return plugin != nullptr ? plugin->mai : nullptr;
}

VornMaterial* CPageMaterialValues::current() const
{
    return currentElementOf<VornMaterial>(mai(), materialListName);
}

bool CPageMaterialValues::onInitDialog()
{
    // The frame is attached before the rows, and its unfolded height becomes the page's client
    // height.
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    frame.separator1 = extraLine;
    // Only the properties template has control 1018, so the strength page must not subclass it.
    if (hasColour)
        colourButton.subclassDlgItem(colourId, this);
    for (int32_t row = 0; row < rows; ++row)
    {
        field(row).attach();
        spinner(row).subclassDlgItem(valueRows[static_cast<size_t>(row)].spinnerId, this);
    }
    return true;
}

bool CPageMaterialValues::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // On the strength page a command from id 1018 is not claimed here and goes to Dialog.
    if (hasColour && id == static_cast<uint32_t>(colourId))
    {
        if (code == platform::BN_CLICKED)
            colourClicked();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

void CPageMaterialValues::refresh(VornMaterial* material)
{
    // Without a window there is nothing to show.
    if (!exists())
        return;
    // The colour is repainted only when the button was disabled or the colour differs, so
    // refreshing the same material twice repaints it once. Without a material the button is
    // disabled but keeps the colour it showed.
    if (hasColour && material != nullptr && (!colourButton.isEnabled() || colour != material->getColor()))
    {
        colourButton.enableWindow(true);
        colour = material->getColor();
        colourButton.invalidate(true);
    }
    else if (hasColour && material == nullptr)
        colourButton.enableWindow(false);
    for (int32_t row = 0; row < rows; ++row)
    {
        field(row).enableWindow(material != nullptr);
        spinner(row).enableWindow(material != nullptr);
        field(row).show();
    }
}

void CPageMaterialValues::applyValue(int32_t row, double value)
{
    // The current material is fetched again, since it can change or vanish between typing and
    // applying.
    VornMaterial* material = current();
    if (material == nullptr)
        return;
    const MaterialValueRow& field = valueRows[static_cast<size_t>(row)];
    {
        // The lock's scope ends before the notice, so listeners run with the document unlocked. A
        // refused lock leaves the material unchanged and sends nothing.
        DocumentChangeLock lock = lockForPageChange(mai(), materialOperation);
        if (!lock)
            return;
        (material->*field.set)(value);
    }
    // valueAddress(code) tells listeners which of the material's values changed.
    sendObjectChange(mai(), Channel::MaterialsChanged, material, material->valueAddress(field.code));
}

void CPageMaterialValues::colourClicked()
{
    // Shares the colour logic with the cross-section page.
    chooseObjectColour(mai(), colourButton, colour, current(), materialOperation, Channel::MaterialsChanged);
}

// ---- dialog resources ----

namespace
{

platform::DialogTemplate materialTemplate(int32_t frameId, const char* title, int32_t height,
                                          const std::array<MaterialValueRow, CPageMaterialValues::rows>& rows,
                                          bool hasColour)
{
    using namespace platform;
    constexpr int32_t editLeft = 48;
    std::vector<DialogItemTemplate> items;
    // Rows start 16 units down and stand 15 apart: row 0 at 16, row 1 at 31, and the colour row
    // after them at 46.
    int32_t y = 16;
    for (const MaterialValueRow& row : rows)
    {
        for (DialogItemTemplate& item :
             valueRowItems(y, editLeft, IDC_STATIC, row.label, row.editId, row.spinnerId, row.spinnerText))
            items.push_back(std::move(item));
        y += 15;
    }
    if (hasColour)
    {
        // The label sits 2 units below the 11-unit button, the same offset the value rows' labels
        // use.
        items.push_back(controlItem("Static", IDC_STATIC, {SectionPagette::labelLeft, y + 2, 40, 8}, SS_LEFT, "Color"));
        items.push_back(controlItem("Button", CPageMaterialValues::colourId, {editLeft, y, 13, 11},
                                    BS_OWNERDRAW | WS_TABSTOP, "C"));
    }
    return sectionPagetteTemplate(frameId, title, height, std::move(items));
}

} // namespace

platform::DialogTemplate materialPropertiesTemplate()
{
    // Tall enough for the extra line of the frame.
    return materialTemplate(CPageMaterialProperties::frameId, "Material Properties", 82,
                            CPageMaterialProperties::valueRows, true);
}

platform::DialogTemplate materialStrengthTemplate()
{
    // The two rows end at 31 + 12 = 43 units, inside the height of 48.
    return materialTemplate(CPageMaterialStrength::frameId, "Material Strength", 48, CPageMaterialStrength::valueRows,
                            false);
}

} // namespace lumbra
