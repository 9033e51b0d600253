/*
 * Builds the dialog templates of the OpenGL view page and its four pagettes (setup, grid, colours,
 * stress) in code, and runs the pagettes that edit the active OpenGL view and its document's
 * settings. Each pagette reaches its target through activeOpenGLView, using its page's MAI, writes
 * edits straight into the OpenGLView or its DocItemOpenGL, and then invalidates the active view or
 * every view of the active document. Number edits go through NumberField bindings whose get and
 * set lambdas call the free rules setupValuesOf/applySetupValue and gridValuesOf/applyGridValue,
 * which clamp or reject values. refresh pulls the current values back into the controls. The
 * templates exist only after registerOpenGLPageTemplates has registered them under this module's
 * handle.
 */
#include "Zintel/Pages/OpenGLPagettes.h"

#include "Zintel/DocItemOpenGL.h"
#include "Zintel/OpenGLFamilies.h"
#include "Zintel/OpenGLView.h"
#include "Zintel/Pages/ViewPageOpenGL.h"
#include "Zintel/PluginViewOpenGL.h"
#include "Zintel/ZintelLibrary.h"
#include "platform/DialogTemplate.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"
#include "plugins/MAI.h"

#include <span>

namespace zintel
{

namespace
{

// One number row of a pagette: its caption, the control ids of its edit and spinner button, the
// spinner's caption, and its top in dialog units.
struct Row
{
    const char* caption;
    int32_t editId;
    int32_t spinnerId;
    const char* spinnerText;
    int32_t y;
};

// ---- Setup ----
constexpr int32_t setupTitleId = 1048;
// Index i is setup field i, so the order must match SetupValues and the field constants
// PovX..FarClip. Fields whose rows are listed later appear lower in the pagette.
constexpr std::array<Row, setupFieldCount> setupRows = {{
    {"pov X", 1049, 1052, "sX", 15},
    {"pov Y", 1050, 1053, "sY", 29},
    {"pov Z", 1051, 1054, "sZ", 43},
    {"Direction", 1055, 1058, "sX", 61},
    {"Tilt", 1056, 1059, "sY", 75},
    {"Roll", 1057, 1060, "sR", 89},
    {"F.O.V.", 1061, 1062, "sZ", 104},
    {"Near Clip", 1067, 1068, "sN", 123},
    {"Far Clip", 1063, 1064, "sF", 138},
}};

// ---- Grid ----
constexpr int32_t gridTitleId = 1108;
// Index i is grid field i, in the order of GridValues: three spacings, then three offsets.
// applyGridValue and the Positive range both rely on the spacings coming first.
constexpr std::array<Row, gridFieldCount> gridRows = {{
    {"X", 1095, 1102, "sX", 29},
    {"Y", 1096, 1103, "sY", 43},
    {"Z", 1097, 1104, "sZ", 57},
    {"Offset X", 1098, 1105, "sX", 74},
    {"Offset Y", 1099, 1106, "sY", 88},
    {"Offset Z", 1101, 1107, "sR", 102},
}};

// ---- Colours ----
constexpr int32_t colorsTitleId = 1106;
// Background, Select, Default, Selected, Frozen, Hidden.
constexpr std::array<int32_t, CViewOpenGLPagetteColors::colourCount> colourButtonIds = {1107, 1112, 1108,
                                                                                        1109, 1110, 1111};
// Parallel to colourButtonIds: the button with id 1112 (captioned "Select") edits the rubber
// band's colour, bandColor.
constexpr ColorRGBA OpenGLView::* const viewColours[CViewOpenGLPagetteColors::colourCount] = {
    &OpenGLView::backgroundColor, &OpenGLView::bandColor,   &OpenGLView::defaultColor,
    &OpenGLView::selectedColor,   &OpenGLView::frozenColor, &OpenGLView::hiddenColor};

// ---- Stress ----
constexpr int32_t stressTitleId = 1106;
// Tension, neutral and compression buttons, parallel to stressColours. Their ids reuse 1110 to
// 1112 of the colours pagette, which is a separate dialog.
constexpr std::array<int32_t, CViewOpenGLPagetteStress::colourCount> stressButtonIds = {1110, 1111, 1112};
constexpr ColorRGBA DocItemOpenGL::* const stressColours[CViewOpenGLPagetteStress::colourCount] = {
    &DocItemOpenGL::tensionColor, &DocItemOpenGL::neutralColor, &DocItemOpenGL::compressionColor};

// The lowest byte becomes the first component and the highest the last. For example, 0x80FF4020
// gives {0x20, 0x40, 0xFF, 0x80}.
ColorRGBA colourOfWord(uint32_t word)
{
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 24)};
}

// Linear search that returns the position of a command id in a button id table, or -1 when the id
// is not in it. Ids are compared as unsigned values, because onCommand receives them that way.
int32_t indexOf(std::span<const int32_t> ids, uint32_t id)
{
    for (size_t index = 0; index < ids.size(); ++index)
        if (static_cast<uint32_t>(ids[index]) == id)
            return static_cast<int32_t>(index);
    return -1;
}

// The rows of a pagette: right-aligned labels, edits at x 39 and spinner buttons at x 102.
void addRows(std::vector<platform::DialogItemTemplate>& items, std::span<const Row> rows,
             std::span<const platform::DialogUnitRect> labels)
{
    using namespace platform;
    // labels must hold at least rows.size() rectangles, one for each row, in the same order.
    for (size_t index = 0; index < rows.size(); ++index)
    {
        const Row& row = rows[index];
        // Each row adds three items, label, edit and spinner, all at the row's y. Labels take id
        // -1, since no code addresses them.
        items.push_back(controlItem("Static", -1, labels[index], SS_RIGHT, row.caption));
        items.push_back(controlItem("Edit", row.editId, {39, row.y, 61, 12}, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL));
        items.push_back(controlItem("Button", row.spinnerId, {102, row.y, 10, 12}, BS_OWNERDRAW, row.spinnerText));
    }
}

// Owner-drawn, flat, tab-stop button with a static edge, used for the colour swatches. The
// CColorButton objects subclass these items later.
platform::DialogItemTemplate colourButtonItem(int32_t id, platform::DialogUnitRect rect, const char* text)
{
    platform::DialogItemTemplate item =
        platform::controlItem("Button", id, rect, platform::WS_TABSTOP | platform::BS_OWNERDRAW | platform::BS_FLAT, text);
    item.exStyle = platform::WS_EX_STATICEDGE;
    return item;
}

platform::DialogItemTemplate labelItem(platform::DialogUnitRect rect, const char* text)
{
    return platform::controlItem("Static", -1, rect, platform::SS_RIGHT, text);
}

// DS_SETFONT requires a font in the template, which pagetteTemplate supplies.
constexpr uint32_t pagetteStyle = platform::WS_CHILD | platform::WS_VISIBLE | platform::DS_CONTROL | platform::DS_SETFONT;

// Every pagette is a visible child control dialog with an empty caption, in 8-point MS Sans Serif.
platform::DialogTemplate pagetteTemplate(platform::DialogUnitRect rect, std::vector<platform::DialogItemTemplate> items)
{
    platform::DialogTemplate result = platform::dialogTemplateOf(rect, pagetteStyle, "", std::move(items));
    result.fontName = "MS Sans Serif";
    result.fontPointSize = 8;
    return result;
}

// The owner-drawn title button becomes the pagette's folding frame in onInitDialog. Its id must
// therefore match the id that the pagette subclasses.
platform::DialogTemplate setupTemplate()
{
    using namespace platform;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", setupTitleId, {0, 0, 88, 15}, BS_OWNERDRAW, "Advanced View Setup")};
    // Label rectangles for each setup row, in setupRows order. Wider captions start further left,
    // so that all labels end near x 35.
    const DialogUnitRect labels[setupFieldCount] = {{10, 15, 25, 12}, {10, 29, 25, 12}, {10, 43, 25, 12},
                                                   {6, 61, 29, 12},  {5, 75, 30, 12},  {3, 89, 32, 12},
                                                   {3, 104, 32, 12}, {3, 123, 32, 12}, {3, 138, 32, 12}};
    addRows(items, setupRows, labels);
    return pagetteTemplate({0, 0, 115, 153}, std::move(items));
}

// The Uniform check box sits at y 15, between the title and the first spacing row at y 29.
platform::DialogTemplate gridTemplate()
{
    using namespace platform;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", gridTitleId, {0, 0, 88, 15}, BS_OWNERDRAW, "Grid Setup"),
        checkBoxItem(CViewOpenGLPagetteGrid::uniformId, {7, 15, 40, 10}, "Uniform")};
    const DialogUnitRect labels[gridFieldCount] = {{10, 29, 25, 12}, {10, 43, 25, 12}, {10, 57, 25, 12},
                                                  {6, 74, 29, 12},  {5, 88, 30, 12},  {3, 102, 32, 12}};
    addRows(items, gridRows, labels);
    return pagetteTemplate({0, 0, 115, 118}, std::move(items));
}

// Two columns of three labelled swatches. The button ids must be the ones listed in
// colourButtonIds, or clicks on them reach only the base handler.
platform::DialogTemplate colorsTemplate()
{
    using namespace platform;
    return pagetteTemplate({0, 0, 115, 66},
                           {controlItem("Button", colorsTitleId, {0, 0, 115, 15}, BS_OWNERDRAW, "View Colors"),
                            labelItem({4, 15, 40, 12}, "Background"), colourButtonItem(1107, {47, 15, 14, 12}, "BG"),
                            labelItem({68, 15, 23, 12}, "Select"), colourButtonItem(1112, {95, 15, 14, 12}, "SA"),
                            labelItem({18, 35, 25, 12}, "Default"), colourButtonItem(1108, {47, 35, 14, 12}, "ID"),
                            labelItem({66, 35, 25, 12}, "Frozen"), colourButtonItem(1110, {95, 35, 14, 12}, "IF"),
                            labelItem({13, 50, 30, 12}, "Selected"), colourButtonItem(1109, {47, 50, 14, 12}, "IS"),
                            labelItem({64, 50, 27, 12}, "Hidden"), colourButtonItem(1111, {95, 50, 14, 12}, "IH")});
}

// Three colour swatches, then the exaggeration factor edit with its spinner, whose id 1114
// onInitDialog subclasses.
platform::DialogTemplate stressTemplate()
{
    using namespace platform;
    return pagetteTemplate(
        {0, 0, 115, 87},
        {controlItem("Button", stressTitleId, {0, 0, 115, 15}, BS_OWNERDRAW, "Stress Display Settings"),
         labelItem({19, 15, 57, 12}, "Tension Color"), colourButtonItem(1110, {80, 15, 32, 12}, "t"),
         labelItem({27, 29, 48, 12}, "Neutral Color"), colourButtonItem(1111, {80, 29, 32, 12}, "n"),
         labelItem({14, 43, 61, 12}, "Compression Color"), colourButtonItem(1112, {80, 43, 32, 12}, "c"),
         controlItem("Static", -1, {3, 61, 106, 10}, SS_LEFT, "Stress Exaggeration Factor"),
         controlItem("Edit", CViewOpenGLPagetteStress::factorId, {39, 71, 61, 12},
                     WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
         controlItem("Button", 1114, {102, 71, 10, 12}, BS_OWNERDRAW, "Ex")});
}

// Unlike the pagettes, the page itself has a static edge. Besides its text it holds only the
// owner-drawn scroll bar.
platform::DialogTemplate viewPageTemplate()
{
    using namespace platform;
    DialogTemplate result = dialogTemplateOf(
        {0, 0, 150, 175}, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, "",
        {controlItem("Static", -1, {7, 7, 97, 21}, SS_LEFT, "- OpenGL -\nNo Properties available..."),
         controlItem("Button", CViewPageOpenGL::scrollBarId, {85, 39, 6, 116}, BS_OWNERDRAW)});
    result.exStyle = WS_EX_STATICEDGE;
    result.fontName = "MS Sans Serif";
    result.fontPointSize = 8;
    return result;
}

} // namespace

// ---- Rules ---------------------------------------------------------------------------------------

OpenGLView* activeOpenGLView(MAI* mai)
{
    // Returns null without an MAI or when the active view does not show OpenGL. The dynamic_cast
    // also gives null if the view's type info is not an OpenGLView.
    if (mai == nullptr || !PluginViewOpenGL::showsOpenGL(mai->activeView))
        return nullptr;
    return dynamic_cast<OpenGLView*>(mai->activeView->viewTypeInfos);
}

// Packs the nine setup values in field order, so that values[field] addresses one of them.
SetupValues setupValuesOf(const OpenGLView& view)
{
    return {view.povX, view.povY, view.povZ, view.direction, view.tilt, view.roll, view.fovY, view.zNear, view.zFar};
}

// Writes values[field] into the view and returns true when it had to change a value. Every
// corrected value is written back into values, and so is a clip value moved as the partner of the
// other, so that the caller can show them. Unknown fields change nothing.
bool applySetupValue(OpenGLView& view, int32_t field, SetupValues& values)
{
    double& value = values[field];
    bool corrected = false;
    // Raises v to the minimum and records the correction. Because value refers into values, the
    // clamped number is written back as well.
    const auto atLeast = [&corrected](double& v, double minimum) {
        if (v < minimum)
        {
            v = minimum;
            corrected = true;
        }
    };
    switch (field)
    {
    case PovX:
        view.povX = value;
        break;
    case PovY:
        view.povY = value;
        break;
    case PovZ:
        view.povZ = value;
        break;
    case Direction:
        view.direction = static_cast<float>(value);
        break;
    case Tilt:
        view.tilt = static_cast<float>(value);
        break;
    case Roll:
        view.roll = static_cast<float>(value);
        break;
    case FieldOfView:
        // The field of view is clamped to the range from minimumFieldOfView to maximumFieldOfView.
        // projectionDirty tells the next frame to rebuild the projection.
        atLeast(value, minimumFieldOfView);
        if (value > maximumFieldOfView)
        {
            value = maximumFieldOfView;
            corrected = true;
        }
        view.fovY = value;
        view.projectionDirty = true;
        break;
    case NearClip:
        atLeast(value, minimumNearClip);
        view.zNear = value;
        // The far clip is kept at least twice the near clip. For example, with near 0.3 and far
        // 200, typing 150 as the near clip pushes far to 300.
        if (view.zFar < 2.0 * value)
        {
            view.zFar = 2.0 * view.zNear;
            values[FarClip] = view.zFar;
            corrected = true;
        }
        view.projectionDirty = true;
        break;
    case FarClip:
        atLeast(value, minimumFarClip);
        view.zFar = value;
        // The rule works the other way here. With near 0.3, a far clip of 0.4 is less than 0.6, so
        // near becomes 0.2.
        if (view.zFar < 2.0 * view.zNear)
        {
            view.zNear = view.zFar * 0.5;
            values[NearClip] = view.zNear;
            corrected = true;
        }
        view.projectionDirty = true;
        break;
    default:
        break;
    }
    return corrected;
}

// The six grid values in field order: spacings X, Y and Z, then offsets X, Y and Z.
GridValues gridValuesOf(const DocItemOpenGL& settings)
{
    return {settings.gridSpacingX, settings.gridSpacingY, settings.gridSpacingZ,
            settings.gridOffsetX,  settings.gridOffsetY,  settings.gridOffsetZ};
}

// Returns false and changes nothing when the field is unknown, or when a spacing is not above 0.
// The test !(value > 0.0) also rejects NaN. When uniform is true, setting the X spacing copies it
// to Y and Z.
bool applyGridValue(DocItemOpenGL& settings, int32_t field, double value, bool uniform)
{
    if (field <= SpacingZ && !(value > 0.0))
        return false;
    switch (field)
    {
    case SpacingX:
        settings.gridSpacingX = value;
        if (uniform)
            settings.gridSpacingY = settings.gridSpacingZ = value;
        break;
    case SpacingY:
        settings.gridSpacingY = value;
        break;
    case SpacingZ:
        settings.gridSpacingZ = value;
        break;
    case OffsetX:
        settings.gridOffsetX = value;
        break;
    case OffsetY:
        settings.gridOffsetY = value;
        break;
    case OffsetZ:
        settings.gridOffsetZ = value;
        break;
    default:
        return false;
    }
    return true;
}

// ---- Shared frame --------------------------------------------------------------------------------

OpenGLPagette::OpenGLPagette(int32_t templateId, PluginVOPage* page) : platform::Dialog(templateId), page(page)
{
}

// Must run after Dialog::onInitDialog, once the title control exists. The full client height is
// kept as the open height, and the frame then covers the whole pagette.
void OpenGLPagette::takeOverFrame(int32_t titleId, int32_t separator)
{
    frame.subclassDlgItem(titleId, this);
    frame.openHeight = clientRect().height();
    frame.separator1 = separator;
    frame.moveWindow(clientRect(), true);
}

// Null when the pagette has no page, or when the page's MAI has no active OpenGL view.
OpenGLView* OpenGLPagette::activeView() const
{
    return activeOpenGLView(page != nullptr ? page->mai : nullptr);
}

// Grid, stress and setup edits can be seen in more than one view, so they repaint every view of
// the active document rather than the active one alone.
void OpenGLPagette::invalidateDocumentViews() const
{
    MAI* mai = page != nullptr ? page->mai : nullptr;
    if (mai != nullptr && mai->activeDocument != nullptr)
        mai->activeDocument->invalidateViews();
}

// ---- Colours -------------------------------------------------------------------------------------

CViewOpenGLPagetteColors::CViewOpenGLPagetteColors(PluginVOPage* page) : OpenGLPagette(templateId, page)
{
    for (auto& button : buttons)
        button = std::make_unique<CColorButton>();
}

bool CViewOpenGLPagetteColors::onInitDialog()
{
    Dialog::onInitDialog();
    takeOverFrame(colorsTitleId, 52);
    for (int32_t index = 0; index < colourCount; ++index)
        buttons[index]->subclassDlgItem(colourButtonIds[index], this);
    return true;
}

// Handles only clicks on the six colour buttons; every other command goes to the base dialog. A
// click is consumed even when no OpenGL view is active.
bool CViewOpenGLPagetteColors::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    const int32_t index = indexOf(colourButtonIds, id);
    if (code != platform::BN_CLICKED || index < 0)
        return Dialog::onCommand(id, code, control);
    // The chosen colour reaches the view only when chooseColour reports true. Only the active view
    // is repainted, because these colours belong to it.
    if (buttons[index]->chooseColour())
        if (OpenGLView* view = activeView())
        {
            view->*viewColours[index] = colourOfWord(buttons[index]->colour());
            page->mai->activeView->invalidate(false);
        }
    return true;
}

// Pulls the active view's colours into the buttons. Only buttons whose colour differs are set and
// repainted. Nothing happens before the dialog window exists.
void CViewOpenGLPagetteColors::refresh()
{
    const OpenGLView* view = activeView();
    if (view == nullptr || !exists())
        return;
    for (int32_t index = 0; index < colourCount; ++index)
    {
        const uint32_t shown = (view->*viewColours[index]).word();
        if (buttons[index]->colour() != shown)
        {
            buttons[index]->setColour(shown);
            buttons[index]->invalidate(false);
        }
    }
}

// ---- Grid ----------------------------------------------------------------------------------------

CViewOpenGLPagetteGrid::CViewOpenGLPagetteGrid(PluginVOPage* page) : OpenGLPagette(templateId, page)
{
    // Each grid field reads and writes the active document's settings item. get yields none when
    // there is none, and set goes through apply, so a value is rejected or copied by the same rule
    // as elsewhere.
    for (int32_t index = 0; index < gridFieldCount; ++index)
    {
        // Spacings above 0, offsets any number.
        fields[static_cast<size_t>(index)] = std::make_unique<NumberField>(
            *this, gridRows[static_cast<size_t>(index)].editId,
            NumberFieldBinding{.name = gridRows[static_cast<size_t>(index)].caption,
                               .get = [this, index]() -> std::optional<double> {
                                   const DocItemOpenGL* shown = settings();
                                   return shown != nullptr ? std::optional(gridValuesOf(*shown)[index])
                                                           : std::nullopt;
                               },
                               .set = [this, index](double value) { apply(index, value); },
                               .range = index <= SpacingZ ? NumberRange::Positive : NumberRange::Any,
                               // A spin button steps a tenth of the size of the scaleless symbols.
                               .beforeSpin =
                                   [this](DoubleSpinnerLink& link) {
                                       // Spin steps follow the document's scaleless symbol size.
                                       // For example, a size of 2.0 gives steps of 0.2. Without
                                       // settings the previous step stays.
                                       if (const DocItemOpenGL* shown = settings())
                                           link.step = link.dragFactor = shown->getScalelessSize() * 0.1;
                                   },
                               .subject = [this]() -> const void* { return settings(); }});
        // The spinner drives the field through its spinLink, so the field's binding handles every
        // spun value.
        spinners[static_cast<size_t>(index)] =
            std::make_unique<CDoubleSpinner>(&field(index).spinLink, 0);
    }
}

bool CViewOpenGLPagetteGrid::onInitDialog()
{
    Dialog::onInitDialog();
    takeOverFrame(gridTitleId, 118);
    for (int32_t index = 0; index < gridFieldCount; ++index)
    {
        field(index).attach();
        spinners[static_cast<size_t>(index)]->subclassDlgItem(gridRows[static_cast<size_t>(index)].spinnerId, this);
    }
    // Pushes uniform into the check box. The number fields show their values once attached.
    updateData(false);
    return true;
}

// Only the check box is exchanged here; the number fields move their own values through their
// bindings.
void CViewOpenGLPagetteGrid::doDataExchange(platform::DataExchange& exchange)
{
    platform::exchangeCheck(exchange, uniformId, uniform);
}

DocItemOpenGL* CViewOpenGLPagetteGrid::settings() const
{
    OpenGLView* view = activeView();
    return view != nullptr ? view->docItem : nullptr;
}

bool CViewOpenGLPagetteGrid::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    if (code == platform::BN_CLICKED && id == static_cast<uint32_t>(uniformId))
    {
        uniformClicked();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

// Only an X spacing edit passes the Uniform flag on. Y and Z spacings are then read-only, so they
// only ever follow X.
void CViewOpenGLPagetteGrid::apply(int32_t index, double value)
{
    DocItemOpenGL* shown = settings();
    if (shown == nullptr || !applyGridValue(*shown, index, value, index == SpacingX && shown->gridUniform))
        return;
    // With Uniform the y and z spacings show the x spacing they follow.
    if (index == SpacingX && shown->gridUniform)
    {
        field(SpacingY).show();
        field(SpacingZ).show();
    }
    invalidateDocumentViews();
}

// The check box is read first (updateData(true)). The document's flag is stored before refresh, so
// refresh finds the flag and the check box agreeing and only redisplays the values.
void CViewOpenGLPagetteGrid::uniformClicked()
{
    DocItemOpenGL* shown = settings();
    if (shown == nullptr)
        return;
    updateData(true);
    const bool on = uniform == 1;
    // The document's y and z follow x while Uniform is on.
    if (on)
        shown->gridSpacingY = shown->gridSpacingZ = shown->gridSpacingX;
    showUniform(on);
    shown->gridUniform = on;
    refresh();
    invalidateDocumentViews();
}

void CViewOpenGLPagetteGrid::showUniform(bool on)
{
    field(SpacingY).setReadOnly(on);
    field(SpacingZ).setReadOnly(on);
}

// Syncs the check box and the read-only state with the document's flag, which another document or
// view may have changed. While the flag is on, Y and Z are set to X before all six fields are
// shown.
void CViewOpenGLPagetteGrid::refresh()
{
    DocItemOpenGL* shown = settings();
    if (shown == nullptr || !exists())
        return;
    if ((uniform == 1) != shown->gridUniform)
    {
        uniform = shown->gridUniform ? 1 : 0;
        showUniform(shown->gridUniform);
        updateData(false);
    }
    if (shown->gridUniform)
        shown->gridSpacingY = shown->gridSpacingZ = shown->gridSpacingX;
    for (const std::unique_ptr<NumberField>& value : fields)
        value->show();
}

// ---- Setup ---------------------------------------------------------------------------------------

CViewOpenGLPagetteSetup::CViewOpenGLPagetteSetup(PluginVOPage* page) : OpenGLPagette(templateId, page)
{
    // Nine fields bound to the active view. get yields none without one, and set goes through
    // apply.
    for (int32_t index = 0; index < setupFieldCount; ++index)
    {
        // The view keeps its angles in single precision.
        const bool angle = index >= Direction && index <= Roll;
        fields[static_cast<size_t>(index)] = std::make_unique<NumberField>(
            *this, setupRows[static_cast<size_t>(index)].editId,
            NumberFieldBinding{.name = setupRows[static_cast<size_t>(index)].caption,
                               .get = [this, index]() -> std::optional<double> {
                                   const OpenGLView* view = activeView();
                                   return view != nullptr ? std::optional(setupValuesOf(*view)[index])
                                                          : std::nullopt;
                               },
                               .set = [this, index](double value) { apply(index, value); },
                               .storage = angle ? NumberStorage::Float : NumberStorage::Double,
                               .keepStart =
                                   [this] {
                                       // keepStart stores the view's values in start, which apply
                                       // uses as the base for every value typed into this edit.
                                       if (const OpenGLView* view = activeView())
                                           start = setupValuesOf(*view);
                                   },
                               .subject = [this]() -> const void* { return activeView(); }});
        // The projection values spin multiplicatively (a click by 1.0 keeps them) and drag
        // exponentially.
        const bool projection = index >= FieldOfView;
        // Projection fields (field of view and the clips) drag by 1% steps, and the spinner runs
        // them exponentially and multiplicatively. Position and angle fields step and drag by 1.0,
        // linearly.
        NumberField::SpinLink& link = field(index).spinLink;
        link.step = 1.0;
        link.dragFactor = projection ? 0.01 : 1.0;
        spinners[static_cast<size_t>(index)] = std::make_unique<CDoubleSpinner>(
            &link, projection ? CDoubleSpinner::SpinExponential | CDoubleSpinner::SpinMultiply : 0);
    }
}

// The setup pagette starts folded: the frame and the dialog are both cut to the title's height.
// openHeight keeps the full client height, and separator2 marks a second section boundary, for
// unfolding.
bool CViewOpenGLPagetteSetup::onInitDialog()
{
    Dialog::onInitDialog();
    frame.subclassDlgItem(setupTitleId, this);
    const platform::Rect client = clientRect();
    frame.openHeight = client.height();
    frame.separator1 = 95;
    frame.separator2 = 196;
    frame.foldedHeight = frame.titleHeight;
    frame.unfolded = false;
    const platform::Rect folded{0, 0, client.width(), frame.foldedHeight};
    frame.moveWindow(folded, true);
    moveWindow(folded, true);
    for (int32_t index = 0; index < setupFieldCount; ++index)
    {
        field(index).attach();
        spinners[static_cast<size_t>(index)]->subclassDlgItem(setupRows[static_cast<size_t>(index)].spinnerId, this);
    }
    return true;
}

// Works from start, not from the view's current values. The clip pair is first reset to its start
// values, so a partner that an earlier keystroke moved comes back. For example, with start near
// 0.3 and far 200, typing 150 moves far to 300. Changing the entry to 15 restores far to 200,
// which then stays because 200 is at least 30.
void CViewOpenGLPagetteSetup::apply(int32_t index, double value)
{
    OpenGLView* view = activeView();
    if (view == nullptr)
        return;
    if (index == NearClip || index == FarClip)
    {
        view->zNear = start[NearClip];
        view->zFar = start[FarClip];
    }
    // The return value of applySetupValue is not needed, because every field is redisplayed from
    // the view just below.
    SetupValues values = start;
    values[index] = value;
    applySetupValue(*view, index, values);
    // A clip distance may have moved the other; the field typed into keeps its text.
    for (const std::unique_ptr<NumberField>& shown : fields)
        shown->show();
    invalidateDocumentViews();
}

void CViewOpenGLPagetteSetup::refresh()
{
    OpenGLView* view = activeView();
    if (view == nullptr || !exists())
        return;
    // A field of view changed by other means than this pagette is a new projection too.
    if (view->fovY != shownFieldOfView)
        view->projectionDirty = true;
    // shownFieldOfView remembers the field of view of the last refresh, to notice outside changes.
    shownFieldOfView = view->fovY;
    for (const std::unique_ptr<NumberField>& value : fields)
        value->show();
}

// ---- Stress --------------------------------------------------------------------------------------

CViewOpenGLPagetteStress::CViewOpenGLPagetteStress(PluginVOPage* page)
    : OpenGLPagette(templateId, page),
      factor(*this, factorId,
             {.name = "Stress Exaggeration Factor",
              .get = [this]() -> std::optional<double> {
                  // The factor belongs to the document's settings item, so it shows none when the
                  // view has no item.
                  const OpenGLView* view = activeView();
                  return view != nullptr && view->docItem != nullptr ? std::optional(view->docItem->stressExaggeration)
                                                                     : std::nullopt;
              },
              .set =
                  [this](double value) {
                      OpenGLView* view = activeView();
                      // An unchanged value returns early and does not repaint the document's
                      // views.
                      if (view == nullptr || view->docItem == nullptr || view->docItem->stressExaggeration == value)
                          return;
                      view->docItem->stressExaggeration = value;
                      invalidateDocumentViews();
                  },
              .form = NumberForm::SixDecimals})
{
    for (auto& button : buttons)
        button = std::make_unique<CColorButton>();
    // Spinning steps by 1.0 and dragging by 0.01.
    factor.spinLink.step = 1.0;
    factor.spinLink.dragFactor = 0.01;
}

// The factor is shown once here, after it is attached, so the edit holds the value before the
// first refresh.
bool CViewOpenGLPagetteStress::onInitDialog()
{
    Dialog::onInitDialog();
    takeOverFrame(stressTitleId, 97);
    for (int32_t index = 0; index < colourCount; ++index)
        buttons[index]->subclassDlgItem(stressButtonIds[index], this);
    factor.attach();
    spinner.subclassDlgItem(1114, this);
    factor.show();
    return true;
}

bool CViewOpenGLPagetteStress::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Same rule as the colours pagette, but the colours are stored in the document's settings
    // item, which must exist. Only the active view is repainted.
    if (const int32_t index = indexOf(stressButtonIds, id); code == platform::BN_CLICKED && index >= 0)
    {
        if (buttons[index]->chooseColour())
            if (OpenGLView* view = activeView(); view != nullptr && view->docItem != nullptr)
            {
                view->docItem->*stressColours[index] = colourOfWord(buttons[index]->colour());
                page->mai->activeView->invalidate(false);
            }
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

// Pulls the document's stress colours and factor into the controls. All three buttons are visited,
// compression first, and only changed ones are repainted.
void CViewOpenGLPagetteStress::refresh()
{
    OpenGLView* view = activeView();
    if (view == nullptr || view->docItem == nullptr || !exists())
        return;
    const DocItemOpenGL& settings = *view->docItem;
    for (const int32_t index : {2, 1, 0})
    {
        const uint32_t shown = (settings.*stressColours[index]).word();
        if (buttons[index]->colour() != shown)
        {
            buttons[index]->setColour(shown);
            buttons[index]->invalidate(false);
        }
    }
    factor.show();
}

// Registers the page template, the empty child dialog template and the four pagette templates
// under this module.
void registerOpenGLPageTemplates()
{
    // The function-local static runs the registration once; later calls do nothing. C++ makes its
    // initialisation thread-safe.
    static const bool registered = [] {
        const platform::ModuleHandle module = thisModule();
        platform::registerDialogTemplate(module, CViewPageOpenGL::templateId, viewPageTemplate());
        platform::registerDialogTemplate(module, CEmptyChildDialog::templateId, emptyChildDialogTemplate());
        platform::registerDialogTemplate(module, CViewOpenGLPagetteSetup::templateId, setupTemplate());
        platform::registerDialogTemplate(module, CViewOpenGLPagetteColors::templateId, colorsTemplate());
        platform::registerDialogTemplate(module, CViewOpenGLPagetteGrid::templateId, gridTemplate());
        platform::registerDialogTemplate(module, CViewOpenGLPagetteStress::templateId, stressTemplate());
        return true;
    }();
    (void)registered;
}

} // namespace zintel
