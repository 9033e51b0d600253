/*
 * Three pagettes that edit the camera of whichever perspective window is active: "Advanced View
 * Setup" types or spins its seven values, "View Colors" picks its six colours, and "Show/Hide
 * Types" lists the view type's layers in a checkable tree. Their dialog templates are built in
 * code and registered once by registerPerspectivePagetteTemplates, before any pagette is created
 * from its templateId. Controls are created or subclassed in onInitDialog, so each refresh returns
 * early until the window exists. The pagettes keep no copy of the camera: every read and write
 * goes through the active view of the MAI, so switching windows retargets them.
 */
#include "Lumbra/Perspective/PerspectivePagettes.h"

#include "Lumbra/Console/ConsoleResources.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/Perspective/PerspectiveDrawObjects.h"
#include "Lumbra/Perspective/PerspectiveTools.h"
#include "Lumbra/Perspective/PerspectiveViewPage.h"
#include "platform/DialogTemplate.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"
#include "plugins/MAI.h"

#include <algorithm>

namespace lumbra
{

namespace
{

// The owner-drawn title button that takeOverFrame later subclasses into the setup pagette's frame.
constexpr int32_t setupTitleId = 1048;
// Edit and spinner ids pair with captions and spinner texts by index, in SetupField order: index 3
// is Direction, with edit 1055 and spinner 1058.
constexpr std::array<int32_t, setupFieldCount> setupEditIds = {1049, 1050, 1051, 1055, 1056, 1057, 1061};
constexpr std::array<int32_t, setupFieldCount> setupSpinnerIds = {1052, 1053, 1054, 1058, 1059, 1060, 1062};
constexpr std::array<const char*, setupFieldCount> setupCaptions = {"pov X",     "pov Y", "pov Z", "Direction",
                                                                    "Tilt",      "Roll",  "Zoom"};
constexpr std::array<const char*, setupFieldCount> spinnerTexts = {"sX", "sY", "sZ", "sX", "sY", "sZ", "sZ"};

constexpr int32_t colorsTitleId = 1106;
constexpr int32_t showHideTitleId = 1104;
// The image of a layer that names no bitmap of its own.
constexpr int32_t showHideBitmapId = 145;
// Background, Select, Default, Frozen, Selected, Hidden: three rows of two.
constexpr std::array<int32_t, CViewPerspectivePagetteColors::colourCount> colourButtonIds = {1107, 1112, 1108,
                                                                                             1110, 1109, 1111};
constexpr std::array<const char*, CViewPerspectivePagetteColors::colourCount> colourCaptions = {
    "Background", "Select", "Default", "Frozen", "Selected", "Hidden"};
constexpr std::array<const char*, CViewPerspectivePagetteColors::colourCount> colourTexts = {"BG", "SA", "ID",
                                                                                             "IF", "IS", "IH"};

// Null when there is no MAI, and otherwise whatever perspectiveOf yields for the active view.
PerspectiveView* activeCamera(MAI* mai)
{
    return mai != nullptr ? perspectiveOf(mai->activeView) : nullptr;
}

// The frame over the whole pagette, open to the pagette's height.
void takeOverFrame(platform::Dialog& page, CPagetteButton& frame, int32_t titleId)
{
    // The title button is subclassed before it is stretched, so the frame object receives the move
    // and owns the title area.
    frame.subclassDlgItem(titleId, &page);
    frame.moveWindow(page.clientRect(), false);
    // The open height is the page's client height at initialisation; the show/hide pagette also
    // makes it the minimum.
    frame.openHeight = page.clientRect().height();
}

platform::DialogTemplate setupTemplate()
{
    using namespace platform;
    // The title button spans the whole template, 115 by 121, and the rows sit inside it below its
    // caption.
    std::vector<DialogItemTemplate> items = {controlItem("Button", setupTitleId, {0, 0, 115, 121}, BS_OWNERDRAW,
                                                         "Advanced View Setup")};
    for (int32_t field = 0; field < setupFieldCount; ++field)
    {
        // Rows are 14 units apart from y 16: Zoom, field 6, sits at y 100, and its 12-high edit
        // ends at 112, inside the 121-high page.
        const int32_t y = 16 + 14 * field;
        // Captions are offset 2 units down so they line up with the text of the taller edit beside
        // them.
        items.push_back(controlItem("Static", 0, {5, y + 2, 36, 8}, SS_LEFT, setupCaptions[field]));
        items.push_back(controlItem("Edit", setupEditIds[field], {42, y, 56, 12}, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL));
        items.push_back(controlItem("Button", setupSpinnerIds[field], {99, y, 9, 12}, BS_OWNERDRAW, spinnerTexts[field]));
    }
    return dialogTemplateOf({0, 0, 115, 121}, WS_CHILD | DS_CONTROL | DS_SETFONT, "", std::move(items));
}

platform::DialogTemplate colorsTemplate()
{
    using namespace platform;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", colorsTitleId, {0, 0, 115, 66}, BS_OWNERDRAW, "View Colors")};
    for (int32_t button = 0; button < CViewPerspectivePagetteColors::colourCount; ++button)
    {
        // Even buttons go in the left column at x 3 and odd ones in the right at x 58. Button 5
        // (Hidden) lands at x 58, y 16 + 16 * 2 = 48, with its swatch at x 99.
        const int32_t x = button % 2 == 0 ? 3 : 58;
        const int32_t y = 16 + 16 * (button / 2);
        items.push_back(controlItem("Static", 0, {x, y + 2, 40, 8}, SS_LEFT, colourCaptions[button]));
        items.push_back(controlItem("Button", colourButtonIds[button], {x + 41, y, 12, 12}, WS_TABSTOP | BS_OWNERDRAW,
                                    colourTexts[button]));
    }
    return dialogTemplateOf({0, 0, 115, 66}, WS_CHILD | DS_CONTROL | DS_SETFONT, "", std::move(items));
}

} // namespace

std::array<double, setupFieldCount> setupValuesOf(const PerspectiveView& camera)
{
    // The order must match the SetupField enum, because the setup fields index this array with
    // their field number.
    return {camera.pointOfView.x, camera.pointOfView.y, camera.pointOfView.z, camera.direction,
            camera.tilt,          camera.roll,          camera.zoom};
}

void applySetupValue(PerspectiveView& camera, int32_t field, double value, bool zoomAsFloat)
{
    switch (field)
    {
    case PovX:
        camera.pointOfView.x = value;
        break;
    case PovY:
        camera.pointOfView.y = value;
        break;
    case PovZ:
        camera.pointOfView.z = value;
        break;
    case Direction:
        // Angles are rounded to float, and each update call refreshes what the camera derives from
        // that angle.
        camera.direction = static_cast<float>(value);
        camera.updateDirection();
        break;
    case Tilt:
        camera.tilt = static_cast<float>(value);
        camera.updateTilt();
        break;
    case Roll:
        camera.roll = static_cast<float>(value);
        camera.updateRoll();
        break;
    case Zoom:
        // With zoomAsFloat the value is rounded through float first, so a spun zoom matches what
        // the spinner stores.
        camera.zoom = zoomAsFloat ? static_cast<float>(value) : value;
        break;
    default:
        // An index outside the seven fields changes nothing.
        break;
    }
}

CViewPerspectivePagetteSetup::CViewPerspectivePagetteSetup(MAI* mai) : platform::Dialog(templateId), mai(mai)
{
    for (int32_t index = 0; index < setupFieldCount; ++index)
    {
        // The angles are kept in single precision; the spin button stores the zoom as one too.
        // The view divides by its zoom, which its zoom tool only multiplies: it is above 0.
        const bool angle = index >= Direction && index <= Roll;
        // Each binding reads the active camera anew on every get, so the field shows whichever
        // window is active. Typing writes the full double, while spinning goes through the float
        // path.
        fields[static_cast<size_t>(index)] = std::make_unique<NumberField>(
            *this, setupEditIds[static_cast<size_t>(index)],
            NumberFieldBinding{.name = setupCaptions[static_cast<size_t>(index)],
                               .get = [this, index]() -> std::optional<double> {
                                   const PerspectiveView* camera = activeCamera(this->mai);
                                   return camera != nullptr ? std::optional(setupValuesOf(*camera)[index])
                                                            : std::nullopt;
                               },
                               .set = [this, index](double value) { applyToActiveView(index, value, false); },
                               .range = index == Zoom ? NumberRange::Positive : NumberRange::Any,
                               .storage = angle ? NumberStorage::Float : NumberStorage::Double,
                               .spin = [this, index](double value) { applyToActiveView(index, value, true); }});
        // Zoom spins multiplicatively (a click by 1.0 keeps it) and drags exponentially.
        const bool zoom = index == Zoom;
        // The spinner keeps a pointer to this link inside the NumberField. Spinners are declared
        // after fields, so they are destroyed first and never outlive it.
        NumberField::SpinLink& link = field(index).spinLink;
        link.step = 1.0;
        // Only zoom drags at 0.01 per pixel, damped because its drag is exponential; every other
        // value moves 1.0 per pixel.
        link.dragFactor = zoom ? 0.01 : 1.0;
        spinners[static_cast<size_t>(index)] = std::make_unique<CDoubleSpinner>(
            &link, zoom ? CDoubleSpinner::SpinExponential | CDoubleSpinner::SpinMultiply : 0);
    }
}

bool CViewPerspectivePagetteSetup::onInitDialog()
{
    // The frame is taken over first so it is positioned before the fields attach.
    takeOverFrame(*this, frame, setupTitleId);
    for (int32_t index = 0; index < setupFieldCount; ++index)
    {
        field(index).attach();
        spinners[static_cast<size_t>(index)]->subclassDlgItem(setupSpinnerIds[static_cast<size_t>(index)], this);
    }
    // Fills the fields with the active camera's values as soon as the controls exist.
    refresh();
    return true;
}

void CViewPerspectivePagetteSetup::refresh()
{
    // Calls made before onInitDialog would find no controls to fill, so they return here.
    if (!exists())
        return;
    for (const std::unique_ptr<NumberField>& shown : fields)
        shown->show();
}

void CViewPerspectivePagetteSetup::applyToActiveView(int32_t field, double value, bool zoomAsFloat)
{
    PerspectiveView* camera = activeCamera(mai);
    // Without an active perspective camera the value is dropped and nothing is repainted.
    if (camera == nullptr)
        return;
    applySetupValue(*camera, field, value, zoomAsFloat);
    // The window is repainted after every change, so each spin step shows at once.
    mai->activeView->invalidate(false);
}

uint32_t& colourField(PerspectiveView& camera, int32_t button)
{
    // Indices follow colourButtonIds and colourCaptions. Index 5, and any index outside 0 to 5,
    // gives the hidden colour.
    switch (button)
    {
    case 0:
        return camera.backgroundColor;
    case 1:
        return camera.selectColor;
    case 2:
        return camera.defaultColor;
    case 3:
        return camera.frozenColor;
    case 4:
        return camera.selectedColor;
    default:
        return camera.hiddenColor;
    }
}

CViewPerspectivePagetteColors::CViewPerspectivePagetteColors(MAI* mai) : platform::Dialog(templateId), mai(mai)
{
}

bool CViewPerspectivePagetteColors::onInitDialog()
{
    takeOverFrame(*this, frame, colorsTitleId);
    frame.separator1 = 52;
    for (int32_t button = 0; button < colourCount; ++button)
    {
        // Buttons exist only after initialisation. Each points at its colours entry, so that entry
        // is what the button shows and what a chosen colour lands in.
        buttons[button] = std::make_unique<CColorButton>(&colours[button]);
        buttons[button]->subclassDlgItem(colourButtonIds[button], this);
    }
    return true;
}

bool CViewPerspectivePagetteColors::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Only a click on one of the six colour buttons is handled here; any other command goes to the
    // base dialog.
    if (code == platform::BN_CLICKED)
        for (int32_t button = 0; button < colourCount; ++button)
            if (static_cast<int32_t>(id) == colourButtonIds[button])
            {
                if (buttons[button]->chooseColour())
                    if (PerspectiveView* camera = activeCamera(mai))
                    {
                        // The value copied is colours[button], which the button was given a
                        // pointer to at creation.
                        colourField(*camera, button) = colours[button];
                        mai->activeView->invalidate(false);
                    }
                // The click counts as handled even when the choice is cancelled or no perspective
                // window is active.
                return true;
            }
    return platform::Dialog::onCommand(id, code, control);
}

void CViewPerspectivePagetteColors::refresh()
{
    PerspectiveView* camera = activeCamera(mai);
    if (camera == nullptr || !exists())
        return;
    for (int32_t button = 0; button < colourCount; ++button)
        if (colours[button] != colourField(*camera, button))
        {
            colours[button] = colourField(*camera, button);
            buttons[button]->invalidate(false);
        }
}

CViewPerspectivePagetteShowHide::CViewPerspectivePagetteShowHide(PluginViewPerspective* viewType)
    : platform::Dialog(templateId), viewType(viewType)
{
    frame.resizable = true;
    // The constructor's value is a placeholder: takeOverFrame replaces it with the client height
    // during onInitDialog.
    frame.openHeight = -1; // known at initialisation
}

bool CViewPerspectivePagetteShowHide::onInitDialog()
{
    takeOverFrame(*this, frame, showHideTitleId);
    // The frame may grow but never shrinks below the template's height.
    frame.minOpenHeight = frame.openHeight;
    const platform::Rect client = clientRect();
    // The tree fills the client area, inset 3 units on either side, from y 20 down to 13 above the
    // bottom.
    tree.create(platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER | platform::TVS_CHECKBOXES,
                {3, 20, client.right - 3, client.bottom - 13}, this, treeId);
    // Added first, this bitmap becomes image 0, the fallback for every layer below.
    addBitmapImage(thisModule(), showHideBitmapId, images);
    tree.setImageList(&images);
    for (VornPluginBase* plugin = viewType->drawObjectPlugins; plugin != nullptr; plugin = plugin->getNext())
    {
        auto* layers = dynamic_cast<PluginDrawObject*>(plugin);
        if (layers == nullptr)
            continue;
        int image = 0;
        if (layers->getBitmapID() != 0)
            image = std::max(0, addBitmapImage(layers->module, layers->getBitmapID(), images));
        // Each item stores its plugin pointer as item data; refresh casts it back to find the
        // layer.
        tree.insertItem(layers->getDisplayName(), image, image, platform::TreeItem::None, platform::TreeItem::Last,
                        reinterpret_cast<std::intptr_t>(layers));
    }
    return true;
}

void CViewPerspectivePagetteShowHide::refresh()
{
    MAI* mai = viewType->mai;
    if (!exists() || mai == nullptr || mai->activeView == nullptr || mai->activeView->viewTypeInfos == nullptr)
        return;
    // Only top-level items are walked, and items with children are skipped; every top-level item
    // is expected to hold a PluginDrawObject pointer.
    for (platform::TreeItem item = tree.rootItem(); item != platform::TreeItem::None; item = tree.nextSibling(item))
    {
        if (tree.itemHasChildren(item))
            continue;
        auto* layers = reinterpret_cast<PluginDrawObject*>(tree.itemData(item));
        const PerspectiveDrawObject* layer = layerOf(mai->activeView, layers);
        // A plugin that has no layer in the active view is shown unchecked.
        tree.setCheck(item, layer != nullptr && layer->enabled != 0);
    }
}

void registerPerspectivePagetteTemplates()
{
    platform::registerDialogTemplate(thisModule(), CViewPerspectivePagetteSetup::templateId, setupTemplate());
    platform::registerDialogTemplate(thisModule(), CViewPerspectivePagetteColors::templateId, colorsTemplate());
    // This template holds only the title frame; the tree is created in onInitDialog to fit the
    // client size.
    platform::registerDialogTemplate(
        thisModule(), CViewPerspectivePagetteShowHide::templateId,
        platform::dialogTemplateOf({0, 0, 115, 60}, platform::WS_CHILD | platform::DS_CONTROL | platform::DS_SETFONT, "",
                                   {platform::controlItem("Button", showHideTitleId, {0, 0, 115, 60},
                                                          platform::BS_OWNERDRAW, "Show/Hide Types")}));
}

} // namespace lumbra
