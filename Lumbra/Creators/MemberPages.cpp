/*
 * Runs the member creator's Joints pagette window, whose six coordinate rows are bound to the
 * start and end blocks of the plugin's MemberJointsModel. The constructor creates each row's
 * number field and spinner, and onInitDialog attaches them and the two colour buttons to the
 * dialog's controls. Typed or spun values reach the model through each field's set binding, and
 * name edits reach it in onCommand. Each path, like the model's own changed callback, ends in
 * showModel, which redraws both blocks. The window's layout is built in code and registered under
 * dialogId.
 */
#include "Lumbra/Creators/MemberPages.h"

#include "Lumbra/LumbraLibrary.h"
#include "plugins/VornPlugin.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"

namespace lumbra
{

namespace
{

// The spin buttons of the Joints pagette add or take 1 per click and per pixel dragged.
constexpr double jointsSpinStep = 1.0;

} // namespace

// The colour buttons get pointers to the model's colour members, so a chosen colour is written
// straight into the model.
CPageMemberJoints::CPageMemberJoints(platform::Window*, VornPluginWindowed* plugin)
    : Dialog(dialogId),
      startColour(&modelOfPagette<MemberJointsModel>(plugin).start.colour),
      endColour(&modelOfPagette<MemberJointsModel>(plugin).end.colour),
      model(modelOfPagette<MemberJointsModel>(plugin))
{
    static constexpr std::array<const char*, 6> names = {"Start X", "Start Y", "Start Z", "End X", "End Y", "End Z"};
    // Each row picks its block and axis from its index; row 4, for example, is the end block's
    // axis 1 (Y) and uses endIds.editIds[1].
    for (size_t row = 0; row < fields.size(); ++row)
    {
        const auto index = static_cast<int32_t>(row);
        const size_t axis = row % 3;
        fields[row] = std::make_unique<NumberField>(
            *this, (row < 3 ? startIds : endIds).editIds[axis],
            NumberFieldBinding{.name = names[row],
                               .get = [this, index, axis] {
                                   // The value is read from the model at each call, so the field
                                   // always shows what the model holds now.
                                   return std::optional(fieldsOfRow(index).coordinates.value(axis));
                               },
                               .set = [this, index, axis](double value) {
                                   // After the model takes the value, every field of both blocks
                                   // is shown again.
                                   fieldsOfRow(index).coordinates.show(axis, value);
                                   showModel();
                               },
                               .use = FieldUse::ReadByCommand});
        fields[row]->spinLink.step = jointsSpinStep;
        fields[row]->spinLink.dragFactor = jointsSpinStep;
        // The spinner only drives the field's spin link here; it is tied to its dialog control in
        // onInitDialog, once the window exists.
        spinners[row] = std::make_unique<CDoubleSpinner>(&fields[row]->spinLink, 0);
    }
    model.changed = [this] { showModel(); };
}

CPageMemberJoints::~CPageMemberJoints()
{
    // Cleared so that a later change of the model cannot call showModel on a destroyed window.
    model.changed = nullptr;
}

MemberEndFields& CPageMemberJoints::fieldsOfRow(int32_t row)
{
    // Rows 0 to 2 map to the start block and every other row maps to the end block.
    return row < 3 ? model.start : model.end;
}

bool CPageMemberJoints::onInitDialog()
{
    Dialog::onInitDialog();
    attachPagetteFrame(*this, frame, frameId);
    frame.separator1 = blockSeparator;
    startColour.subclassDlgItem(startIds.colourId, this);
    endColour.subclassDlgItem(endIds.colourId, this);
    for (size_t row = 0; row < spinners.size(); ++row)
    {
        const BlockIds& ids = row < 3 ? startIds : endIds;
        fields[row]->attach();
        spinners[row]->subclassDlgItem(ids.spinnerIds[row % 3], this);
    }
    // Shown once every control is attached, so the first paint already holds the model's values.
    showModel();
    return true;
}

bool CPageMemberJoints::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Both blocks share the same handling; the block's fields are picked by comparing the id set's
    // address.
    for (const BlockIds* ids : {&startIds, &endIds})
    {
        MemberEndFields& block = ids == &startIds ? model.start : model.end;
        if (id == static_cast<uint32_t>(ids->nameId))
        {
            // While showModel sets the name text, the edit raises EN_CHANGE; the showing flag
            // keeps that echo from being written back into the model.
            if (code == platform::EN_CHANGE && !showing)
                if (platform::Window* edit = dlgItem(ids->nameId))
                    block.name = edit->windowText();
            // Every notification of a name or colour control ends here; only other ids reach
            // Dialog::onCommand.
            return true;
        }
        if (id == static_cast<uint32_t>(ids->colourId))
        {
            if (code == platform::BN_CLICKED)
                (ids == &startIds ? startColour : endColour).chooseColour();
            return true;
        }
    }
    return Dialog::onCommand(id, code, control);
}

void CPageMemberJoints::showBlock(const BlockIds& ids, const MemberEndFields& block, int32_t firstRow)
{
    if (platform::Window* name = dlgItem(ids.nameId))
    {
        // The text is set only when it differs, so redrawing does not disturb the user's caret or
        // raise needless changes.
        if (name->windowText() != block.name)
            name->setWindowText(block.name);
        name->enableWindow(block.nameEnabled);
        name->sendMessage(platform::EM_SETREADONLY, block.nameReadOnly ? 1 : 0);
    }
    // firstRow is 0 or 3, so the loop covers rows 0 to 2 or rows 3 to 5.
    for (int32_t row = firstRow; row < firstRow + 3; ++row)
    {
        field(row).show();
        field(row).enableWindow(block.coordinates.enabled);
        field(row).setReadOnly(block.coordinates.readOnly);
    }
}

void CPageMemberJoints::showModel()
{
    // The model may change before the window is created or after it is gone; then there is nothing
    // to show.
    if (!exists())
        return;
    showing = true;
    showBlock(startIds, model.start, 0);
    showBlock(endIds, model.end, 3);
    showing = false;
    endColour.enableWindow(model.endColourEnabled);
    // The colour buttons are owner-drawn, so they are repainted to pick up the model's current
    // colours.
    startColour.invalidate(true);
    endColour.invalidate(true);
}

namespace
{

platform::DialogTemplate memberJointsTemplate()
{
    using namespace platform;
    using Page = CPageMemberJoints;
    constexpr int32_t height = 144;
    std::vector<DialogItemTemplate> items = {
        controlItem("Button", Page::frameId, {0, 0, 120, height}, BS_OWNERDRAW, "Member Start Joint & End Joint"),
    };
    const char* labels[] = {"X", "Y", "Z"};
    const char* spinnerTexts[] = {"sX", "sY", "sZ"};
    // Traced through the loop: the start name sits at 14 and its rows at 30, 46, 62; after the
    // extra 4, the end name sits at 82 and its rows at 98, 114, 130.
    int32_t y = 14;
    for (const Page::BlockIds* ids : {&Page::startIds, &Page::endIds})
    {
        items.push_back(controlItem("Edit", ids->nameId, {6, y, 90, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));
        items.push_back(controlItem("Button", ids->colourId, {100, y, 13, 12}, BS_OWNERDRAW | WS_TABSTOP, "C"));
        y += 16;
        for (size_t axis = 0; axis < 3; ++axis, y += 16)
        {
            items.push_back(controlItem("Static", IDC_STATIC, {6, y + 2, 25, 8}, SS_LEFT, labels[axis]));
            items.push_back(
                controlItem("Edit", ids->editIds[axis], {33, y, 73, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));
            items.push_back(
                controlItem("Button", ids->spinnerIds[axis], {108, y, 9, 12}, BS_OWNERDRAW, spinnerTexts[axis]));
        }
        y += 4; // the end block begins below the frame's separator line
    }
    return dialogTemplateOf({0, 0, 120, height},
                            WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT, "", std::move(items));
}

} // namespace

void registerMemberJointsTemplate()
{
    // The template is registered under the same dialogId that the constructor passes to Dialog.
    platform::registerDialogTemplate(thisModule(), CPageMemberJoints::dialogId, memberJointsTemplate());
}

} // namespace lumbra
