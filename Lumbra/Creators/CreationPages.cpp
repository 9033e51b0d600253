/*
 * Builds the windows of the creation pagettes: two three-number pages, a joint support page, a
 * name and colour page and a CREATE button. Each page finds its model in the plugin that creates
 * it through modelOfPagette. It sets the model's changed callback to its own showModel, so every
 * model change is redrawn, and it passes user input back to the model. The control layouts are
 * built in code as dialog templates and registered with the module by
 * registerCreationPageTemplates.
 */
#include "Lumbra/Creators/CreationPages.h"

#include "Lumbra/LumbraLibrary.h"
#include "plugins/VornPluginObjectType.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"

namespace lumbra
{

namespace
{

// The spin buttons of the creation pagettes add or take 1 per click and per pixel dragged.
constexpr double creationSpinStep = 1.0;

// Maps a model box state to a button state: 1 is checked, 2 is indeterminate, and 0 or any other
// value is unchecked.
uint32_t checkState(int32_t state)
{
    return state == 1 ? platform::BST_CHECKED : state == 2 ? platform::BST_INDETERMINATE : platform::BST_UNCHECKED;
}

} // namespace

// The initializer follows TripleLayout's order: dialog, frame, title, edit ids, spinner ids,
// labels and spinner texts.
const TripleLayout CPageJointCoordinates::controls = {
    dialogId, 1030, "Joint Coordinates", {1013, 1014, 1015}, {1016, 1001, 1002}, {"X", "Y", "Z"}, {"sX", "sY", "sZ"},
};

const TripleLayout CPageJointOrientation::controls = {
    dialogId,          1023,
    "Joint Orientation", {1031, 1032, 1033},
    {1034, 1035, 1036}, {"alfa", "beta", "gamma"},
    {"sX", "sY", "sZ"},
};

// ---- three numbers ----

CPageNumberTriple::CPageNumberTriple(const TripleLayout& layout, NumberTripleModel& model, bool startsFolded,
                                     const NumberFieldBinding& typing)
    : Dialog(layout.dialogId), model(model), layout(layout), startsFolded(startsFolded)
{
    for (size_t row = 0; row < fields.size(); ++row)
    {
        const auto index = static_cast<int32_t>(row);
        // Each row starts from a copy of the shared typing binding. Its getter, setter and
        // common-value test then capture the page and the row, so every field reads and writes its
        // own row of the model.
        NumberFieldBinding binding = typing;
        binding.name = model.names[row];
        binding.get = [this, row] { return std::optional(this->model.value(row)); };
        binding.set = [this, index](double value) { takeValue(index, value); };
        // hasCommonValue is virtual and is called only when the field asks, so an override in a
        // derived editor page takes effect.
        binding.common = [this, index] { return hasCommonValue(index); };
        fields[row] = std::make_unique<NumberField>(*this, layout.editIds[row], std::move(binding));
        fields[row]->spinLink.step = creationSpinStep;
        fields[row]->spinLink.dragFactor = creationSpinStep;
        // The spinner drives the field through the field's spinLink, so a spin step of 1 changes
        // the same value as typing.
        spinners[row] = std::make_unique<CDoubleSpinner>(&fields[row]->spinLink, 0);
    }
    // The model now calls back into this page; the destructor removes the callback so that the
    // model, which outlives the window, never calls a destroyed page.
    model.changed = [this] { showModel(); };
}

CPageNumberTriple::~CPageNumberTriple()
{
    model.changed = nullptr;
}

bool CPageNumberTriple::onInitDialog()
{
    Dialog::onInitDialog();
    // The frame, the fields and the spinners are attached only after the base onInitDialog, once
    // the controls exist.
    attachPagetteFrame(*this, frame, layout.frameId);
    for (size_t row = 0; row < spinners.size(); ++row)
    {
        fields[row]->attach();
        spinners[row]->subclassDlgItem(layout.spinnerIds[row], this);
    }
    if (startsFolded)
        frame.setFolded(false);
    showModel();
    return true;
}

void CPageNumberTriple::showModel()
{
    // The model may report a change before the window is created or after it is gone; in that case
    // nothing is drawn.
    if (!exists())
        return;
    for (const std::unique_ptr<NumberField>& field : fields)
    {
        field->show();
        // Enabled and read-only come from the model as a whole, so all three fields share one
        // state.
        field->enable(model.enabled);
        field->setReadOnly(model.readOnly);
    }
}

void CPageNumberTriple::takeValue(int32_t row, double value)
{
    // The value is stored in the model first and then all the fields are redrawn from it.
    model.show(static_cast<size_t>(row), value);
    showModel();
}

CPageJointCoordinates::CPageJointCoordinates(platform::Window*, VornPluginWindowed* plugin)
    : CPageNumberTriple(controls, modelOfPagette<JointCoordinatesModel>(plugin), false)
{
}

CPageJointOrientation::CPageJointOrientation(platform::Window*, VornPluginWindowed* plugin)
    : CPageNumberTriple(controls, modelOfPagette<JointOrientationModel>(plugin), true)
{
}

// ---- supports ----

CPageJointSupport::CPageJointSupport(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), model(modelOfPagette<JointSupportModel>(plugin))
{
    // Every model change redraws the boxes and radios through showModel.
    model.changed = [this] { showModel(); };
}

bool CPageJointSupport::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    frame.separator1 = 46;
    showModel();
    return true;
}

bool CPageJointSupport::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Only clicks are handled; every other notification goes to the base dialog.
    if (code != platform::BN_CLICKED)
        return Dialog::onCommand(id, code, control);
    // These starting values are overwritten by supportBoxOf when it finds the id.
    JointSupportModel::Row row = JointSupportModel::Translation;
    int32_t axis = 0;
    if (supportBoxOf(id, row, axis))
    {
        // An axis of -1 means the row's "all" box was clicked.
        axis < 0 ? model.clickAll(row) : model.clickAxis(row, static_cast<size_t>(axis));
        return true;
    }
    switch (static_cast<int32_t>(id))
    {
    case rigidId:
    case hingeId:
        // Rigid and Hinge share one flag: clicking Rigid sets it, and clicking Hinge clears it.
        // Local and Global work the same way below.
        model.rigid = id == static_cast<uint32_t>(rigidId);
        return true;
    case localId:
    case globalId:
        model.local = id == static_cast<uint32_t>(localId);
        return true;
    default:
        return Dialog::onCommand(id, code, control);
    }
}

void CPageJointSupport::showModel()
{
    if (exists())
        showSupportBoxes(*this, model.blocked, model.all, {model.rigid, !model.rigid, model.local, !model.local});
}

bool supportBoxOf(uint32_t id, JointSupportModel::Row& row, int32_t& axis)
{
    using Support = CPageJointSupport;
    for (size_t index = 0; index < Support::allIds.size(); ++index)
    {
        // row is written before each comparison. A match returns the current row, and a miss
        // leaves row at the last one tried. For example, id 1041 returns row 1 and axis 1.
        row = static_cast<JointSupportModel::Row>(index);
        if (id == static_cast<uint32_t>(Support::allIds[index]))
        {
            axis = -1;
            return true;
        }
        for (size_t box = 0; box < 3; ++box)
            if (id == static_cast<uint32_t>(Support::axisIds[index][box]))
            {
                axis = static_cast<int32_t>(box);
                return true;
            }
    }
    return false;
}

void showSupportBoxes(platform::Dialog& page, const std::array<std::array<int32_t, 3>, 2>& blocked,
                      const std::array<int32_t, 2>& all, std::array<bool, 4> rigidHingeLocalGlobal)
{
    using Support = CPageJointSupport;
    for (size_t row = 0; row < Support::allIds.size(); ++row)
    {
        page.checkDlgButton(Support::allIds[row], checkState(all[row]));
        for (size_t axis = 0; axis < 3; ++axis)
            page.checkDlgButton(Support::axisIds[row][axis], checkState(blocked[row][axis]));
    }
    const int32_t radios[] = {Support::rigidId, Support::hingeId, Support::localId, Support::globalId};
    // The radios are checked in the order rigid, hinge, local, global, which is the order of
    // rigidHingeLocalGlobal.
    for (size_t index = 0; index < 4; ++index)
        page.checkDlgButton(radios[index],
                            rigidHingeLocalGlobal[index] ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

// ---- name and colour ----

CPageNameAndColor::CPageNameAndColor(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId),
      colourButton(&modelOfPagette<NameAndColourModel>(plugin).colour),
      model(modelOfPagette<NameAndColourModel>(plugin))
{
    model.changed = [this] { showModel(); };
}

bool CPageNameAndColor::onInitDialog()
{
    Dialog::onInitDialog();
    colourButton.subclassDlgItem(colourId, this);
    attachPagetteFrame(*this, frame, frameId);
    showModel();
    return true;
}

bool CPageNameAndColor::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    if (id == static_cast<uint32_t>(nameId))
    {
        // While showModel is writing the edit, showing is set and EN_CHANGE is ignored; only
        // typing reaches model.type.
        if (code == platform::EN_CHANGE && !showing)
            if (platform::Window* edit = dlgItem(nameId))
                model.type(edit->windowText());
        return true;
    }
    if (id == static_cast<uint32_t>(colourId))
    {
        if (code == platform::BN_CLICKED)
            colourButton.chooseColour();
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

void CPageNameAndColor::showModel()
{
    if (!exists())
        return;
    showing = true;
    // The text is rewritten only when it differs from the model's name, so an unchanged name
    // causes no edit change.
    if (platform::Window* edit = dlgItem(nameId); edit != nullptr && edit->windowText() != model.name)
        edit->setWindowText(model.name);
    showing = false;
    // Repaints the owner-drawn colour button so that it shows the model's colour.
    colourButton.invalidate(true);
}

// ---- CREATE ----

CPageCreateButton::CPageCreateButton(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId), plugin(plugin)
{
}

bool CPageCreateButton::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    if (id != static_cast<uint32_t>(buttonId))
        return Dialog::onCommand(id, code, control);
    // A click creates only when the plugin is a pagette whose owner is an object creator;
    // otherwise it is consumed without effect.
    auto* pagette = dynamic_cast<VornPluginPagette*>(plugin);
    if (code == platform::BN_CLICKED && pagette != nullptr)
        if (auto* creator = dynamic_cast<VornPluginObjectCreator*>(pagette->owner))
            creator->createObject();
    return true;
}

// ---- dialog resources ----

platform::DialogTemplate tripleTemplate(const TripleLayout& layout, int32_t height)
{
    using namespace platform;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", layout.frameId, {0, 0, 120, height}, BS_OWNERDRAW, layout.title),
    };
    // Rows start at y 14 and are 16 apart, at 14, 30 and 46. With the registered height of 65, the
    // last edit ends at 58.
    int32_t y = 14;
    for (size_t row = 0; row < 3; ++row, y += 16)
    {
        // Each label sits 2 units below its row, next to the edit and the spin button.
        items.push_back(controlItem("Static", IDC_STATIC, {6, y + 2, 25, 8}, SS_LEFT, layout.labels[row]));
        items.push_back(
            controlItem("Edit", layout.editIds[row], {33, y, 73, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));
        items.push_back(controlItem("Button", layout.spinnerIds[row], {108, y, 9, 12}, BS_OWNERDRAW,
                                    layout.spinnerTexts[row]));
    }
    return dialogTemplateOf({0, 0, 120, height}, pageStyle, "", std::move(items));
}

platform::DialogTemplate supportTemplate(int32_t frameId, bool editing)
{
    using namespace platform;
    using Support = CPageJointSupport;
    // The edit page's radios show mixed selections with neither side checked: they do not check
    // themselves either.
    const uint32_t radio = editing ? BS_RADIOBUTTON : BS_AUTORADIOBUTTON;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", frameId, {0, 0, 120, 77}, BS_OWNERDRAW, "Joint Support Settings"),
        controlItem("Button", Support::rigidId, {8, 13, 40, 10}, radio | WS_GROUP | WS_TABSTOP, "Rigid"),
        controlItem("Button", Support::hingeId, {60, 13, 40, 10}, radio, "Hinge"),
        controlItem("Static", IDC_STATIC, {4, 29, 35, 8}, SS_LEFT, "Blocking:"),
        controlItem("Button", Support::localId, {40, 28, 35, 10}, radio | WS_GROUP | WS_TABSTOP, "Local"),
        controlItem("Button", Support::globalId, {77, 28, 41, 10}, radio, "Global"),
        controlItem("Static", IDC_STATIC, {72, 40, 10, 8}, SS_LEFT, "X"),
        controlItem("Static", IDC_STATIC, {86, 40, 10, 8}, SS_LEFT, "Y"),
        controlItem("Static", IDC_STATIC, {100, 40, 10, 8}, SS_LEFT, "Z"),
    };
    const char* rowNames[] = {"Translation", "Rotation"};
    for (size_t row = 0; row < 2; ++row)
    {
        // The rows lie at y 50 and 62. The axis boxes are at x 70, 84 and 98, 2 units left of the
        // X, Y and Z labels.
        const int32_t y = 50 + static_cast<int32_t>(row) * 12;
        // The row boxes are always three-state and never auto, so their check only changes when
        // showSupportBoxes sets it. On the creation page the axis boxes check themselves.
        items.push_back(controlItem("Button", Support::allIds[row], {6, y, 62, 10}, BS_3STATE | WS_TABSTOP,
                                    rowNames[row]));
        for (size_t axis = 0; axis < 3; ++axis)
            items.push_back(controlItem("Button", Support::axisIds[row][axis],
                                        {70 + static_cast<int32_t>(axis) * 14, y, 10, 10},
                                        (editing ? BS_3STATE : BS_AUTOCHECKBOX) | WS_TABSTOP));
    }
    return dialogTemplateOf({0, 0, 120, 77}, pageStyle, "", std::move(items));
}

namespace
{

platform::DialogTemplate nameAndColourTemplate()
{
    using namespace platform;
    using Page = CPageNameAndColor;
    return dialogTemplateOf(
        {0, 0, 120, 32}, pageStyle, "",
        {
            controlItem("Button", Page::frameId, {0, 0, 120, 32}, BS_OWNERDRAW, "Name and Color"),
            controlItem("Edit", Page::nameId, {6, 14, 90, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
            controlItem("Button", Page::colourId, {100, 14, 13, 12}, BS_OWNERDRAW | WS_TABSTOP, "C"),
        });
}

platform::DialogTemplate createButtonTemplate()
{
    return platform::dialogTemplateOf({0, 0, 120, 27}, pageStyle, "",
                            {platform::pushButtonItem(CPageCreateButton::buttonId, {10, 6, 100, 15}, "&CREATE")});
}

} // namespace

void registerCreationPageTemplates()
{
    const platform::ModuleHandle module = thisModule();
    platform::registerDialogTemplate(module, CPageJointCoordinates::dialogId,
                                     tripleTemplate(CPageJointCoordinates::controls, 65));
    platform::registerDialogTemplate(module, CPageJointOrientation::dialogId,
                                     tripleTemplate(CPageJointOrientation::controls, 65));
    // The creation page registers the non-editing template: auto radios and auto axis boxes.
    platform::registerDialogTemplate(module, CPageJointSupport::dialogId, supportTemplate(CPageJointSupport::frameId, false));
    platform::registerDialogTemplate(module, CPageNameAndColor::dialogId, nameAndColourTemplate());
    platform::registerDialogTemplate(module, CPageCreateButton::dialogId, createButtonTemplate());
}

} // namespace lumbra
