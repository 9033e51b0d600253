/*
 * Holds the plain state of the joint creator pagettes and the joint editor pages, so the windows
 * only read these fields, pass input to the methods and redraw when the `changed` callback fires.
 * The number-triple models keep three doubles in `values`; the creation ones take them from snaps,
 * the mouse or typing, and `applyTo` writes them into a new joint. The support models translate
 * between per-axis box states (0, 1, 2) and the joint's support-flag byte, where translation bits
 * start at 0x01 and rotation bits at 0x08. The editor models first `fill` from the current
 * selection, then turn clicks or commits into flag changes or new creation coordinates for every
 * selected joint.
 */
#include "Lumbra/Creators/CreatorModels.h"

#include "VornData/VornDocument.h"
#include "VornData/VornJoint.h"
#include "plugins/InputEvent.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginViewBase.h"
#include "uikit/NameNumbering.h"
#include "uikit/TextEntry.h"

namespace lumbra
{

// ---- three numbers ----

void NumberTripleModel::tellChanged() const
{
    // `changed` may be empty when no window is attached, so it is tested before the call.
    if (changed)
        changed();
}

void NumberTripleModel::show(size_t index, double value)
{
    // Does not tell the window by itself; callers set all three values and then call `tellChanged`
    // once. The index must be 0..2, since the array access is unchecked.
    values[index] = value;
}

// ---- coordinates ----

void JointCoordinatesModel::mouseLeftViews()
{
    // Gives typing back: the edits are enabled and writable again.
    enabled = true;
    readOnly = false;
}

void JointCoordinatesModel::onSnapPoint(const SnapPoint& snap, uint32_t flags)
{
    // The leave flag wins over any point in the same notice, so a leaving snap never changes the
    // values.
    if ((flags & InputEvent::Leave) != 0)
        mouseLeftViews();
    else
    {
        // Read-only is set for every snap, even one whose kind leaves the shown values untouched.
        readOnly = true;
        // Only point snaps carry coordinates; a joint snap's record holds a joint.
        if (snap.source != nullptr && hasSnapKind(snap.source, "Point") && snap.point != nullptr)
            for (size_t index = 0; index < 3; ++index)
                show(index, snap.point[index]);
    }
    // Told in both branches, so the window redraws on leaving as well as on moving.
    tellChanged();
}

void JointCoordinatesModel::onMousePoint(int32_t x, int32_t y, int32_t z, uint32_t flags)
{
    if ((flags & InputEvent::Leave) != 0)
        mouseLeftViews();
    else
    {
        // A raw mouse position disables the edits without touching `readOnly`; the integer
        // coordinates are shown as doubles.
        enabled = false;
        show(0, x);
        show(1, y);
        show(2, z);
    }
    tellChanged();
}

void JointCoordinatesModel::applyTo(VornJoint& joint) const
{
    // Both the creation coordinate and the working position get the same point, so the new joint
    // starts where it was placed.
    const Vector3 point(values[0], values[1], values[2]);
    joint.getCreationCoordinate() = point;
    joint.getPosition() = point;
}

// ---- orientation ----

JointOrientationModel::JointOrientationModel()
{
    // Only the labels change; the values still start at zero like the coordinate model's.
    names = {"alfa", "beta", "gamma"};
}

void JointOrientationModel::applyTo(VornJoint& joint) const
{
    // The three values go over in field order: alfa, beta, gamma.
    joint.setOrientationAngles(values[0], values[1], values[2]);
}

// ---- supports ----

void JointSupportModel::updateAll(Row row)
{
    // Counts the row's set boxes to pick the three-state value: {1,0,1} counts 2 and gives 2
    // (some), {1,1,1} gives 1, {0,0,0} gives 0.
    int32_t set = 0;
    for (int32_t axis : blocked[row])
        set += axis == 1 ? 1 : 0;
    all[row] = set == 0 ? 0 : set == 3 ? 1 : 2;
}

void JointSupportModel::clickAxis(Row row, size_t axis)
{
    // Any state other than 1 becomes 1, so the box flips between exactly 0 and 1.
    blocked[row][axis] = blocked[row][axis] == 1 ? 0 : 1;
    updateAll(row);
    if (changed)
        changed();
}

void JointSupportModel::clickAll(Row row)
{
    // Any set box makes the click clear the row: {1,0,0} becomes {0,0,0} with all 0, while {0,0,0}
    // becomes {1,1,1} with all 1.
    bool any = false;
    for (int32_t axis : blocked[row])
        any = any || axis == 1;
    const int32_t next = any ? 0 : 1;
    blocked[row].fill(next);
    all[row] = next;
    if (changed)
        changed();
}

uint8_t JointSupportModel::flagByte() const
{
    // Translation axis n sets bit 0x01<<n and rotation axis n sets bit 0x08<<n; blocked
    // translation x and z with rotation y gives 0x01|0x04|0x10 = 0x15.
    uint8_t flags = 0;
    for (size_t axis = 0; axis < 3; ++axis)
    {
        if (blocked[Translation][axis] == 1)
            flags |= static_cast<uint8_t>(0x01u << axis);
        if (blocked[Rotation][axis] == 1)
            flags |= static_cast<uint8_t>(0x08u << axis);
    }
    if (rigid)
        flags |= JointSupport::Rigid;
    if (local)
        flags |= JointSupport::LocalAxes;
    return flags;
}

void JointSupportModel::applyTo(VornJoint& joint) const
{
    // Replaces the whole byte, so earlier support flags of the joint do not survive.
    joint.supportFlags = flagByte();
}

// ---- name and colour ----

void NameAndColourModel::start(const char* objectTypeName)
{
    // A null type name yields just "000"; "Joint" yields "Joint000".
    name = std::string(objectTypeName != nullptr ? objectTypeName : "") + "000";
    if (changed)
        changed();
}

// The typed text is kept exactly as given, and the window is not told, since it already shows it.
void NameAndColourModel::type(std::string text)
{
    name = std::move(text);
}

void NameAndColourModel::applyTo(VornDocument& document, VornBaseObject& object)
{
    // The trimmed name is stored back, so numbering continues from the trimmed text.
    name = trimmedText(name);
    if (!name.empty())
        object.name.set(&document.getStringStorage(), name.c_str());
    // Only the low 24 bits of the colour are kept, so 0xFF80FF80 becomes 0x80FF80 and the bits
    // above are cleared.
    object.colorAndFlags = colour & 0xFFFFFFu;
    // The name advances only after the object has received the current one, so the next object
    // gets the following name.
    makeNextName(name);
    if (changed)
        changed();
}

} // namespace lumbra

#include "Lumbra/DocumentLists.h"
#include "VornData/CalcResults.h"

#include <cmath>

namespace lumbra
{

namespace
{

// Uses the same bit layout as `JointSupportModel::flagByte`: row 0 axis 1 is 0x02, row 1 axis 2 is
// 0x20.
constexpr uint8_t supportBit(size_t row, size_t axis)
{
    return static_cast<uint8_t>((row == 0 ? 0x01u : 0x08u) << axis);
}

// A bit missing from the OR is clear on every joint (0), a bit in the AND is set on every joint
// (1), and anything else is mixed (2). With joints 0x01 and 0x03, bit 0x01 gives 1, bit 0x02 gives
// 2 and bit 0x04 gives 0.
int32_t stateOf(uint8_t allBits, uint8_t anyBits, uint8_t bit)
{
    if ((anyBits & bit) == 0)
        return 0;
    return (allBits & bit) != 0 ? 1 : 2;
}

} // namespace

void JointEditSupportModel::fill(uint8_t allBits, uint8_t anyBits)
{
    for (size_t row = 0; row < 2; ++row)
    {
        for (size_t axis = 0; axis < 3; ++axis)
            blocked[row][axis] = stateOf(allBits, anyBits, supportBit(row, axis));
        const auto& values = blocked[row];
        // The all box copies the row only when all three boxes agree and are not mixed: {1,1,1}
        // gives 1, {0,1,0} gives 2, and {2,2,2} gives 2.
        all[row] = values[0] == values[1] && values[1] == values[2] && values[0] != 2 ? values[0] : 2;
    }
    // Each radio pair is read from both masks: rigid when every joint has the bit, hinge when none
    // has it, and neither when the selection is mixed.
    rigid = (allBits & JointSupport::Rigid) != 0;
    hinge = (anyBits & JointSupport::Rigid) == 0;
    local = (allBits & JointSupport::LocalAxes) != 0;
    global = (anyBits & JointSupport::LocalAxes) == 0;
    if (changed)
        changed();
}

SupportFlagChange JointEditSupportModel::clickAxis(Row row, size_t axis) const
{
    const uint8_t bit = supportBit(row, axis);
    // States 1 and 2 both clear the bit, so the first click on a mixed box makes it clear on all
    // joints; state 0 sets it.
    return blocked[row][axis] != 0 ? SupportFlagChange{bit, 0} : SupportFlagChange{0, bit};
}

SupportFlagChange JointEditSupportModel::clickAll(Row row) const
{
    // Covers the row's three bits at once, e.g. 0x07 for translations and 0x38 for rotations.
    const auto bits = static_cast<uint8_t>(supportBit(row, 0) | supportBit(row, 1) | supportBit(row, 2));
    return all[row] != 0 ? SupportFlagChange{bits, 0} : SupportFlagChange{0, bits};
}

void JointDisplacementModel::fill(MAI_Doc* document, VornSelection& selection)
{
    // Fixed labels: the first set for a value shared by every joint, the second for a mean.
    static const std::array<const char*, 4> common = {"Displ.X", "Displ.Y", "Displ.Z", "Total Displ."};
    static const std::array<const char*, 4> mean = {"Av.Displ.X", "Av.Displ.Y", "Av.Displ.Z", "Av.Total Displ."};
    // The displacement list hangs below the joint list by name; a missing child or one of another
    // type leaves the page unavailable.
    BlockList<VornJoint>* joints = listOf<VornJoint>(document, "VornJoint");
    auto* displacements =
        joints != nullptr ? dynamic_cast<BlockList<CalcDisplacement>*>(joints->getChild("Displacements")) : nullptr;
    available = displacements != nullptr;
    // Cleared here because the loop uses `values` as the running sums.
    values = {};
    std::array<bool, 4> equal = {true, true, true, true};
    std::array<double, 4> first{};
    int32_t count = 0;
    if (displacements != nullptr)
        forEachSelectedJoint(selection, [&](VornJoint& joint) {
            // A joint's index in its own list selects its displacement; joints past the end of the
            // results are skipped and not counted.
            const uint32_t index = BlockList<VornJoint>::getIndex(&joint);
            if (index >= displacements->getCount())
                return;
            const Vector3& d = (*displacements)[index].displacement;
            // The length is taken per joint, so the mean length is the mean of the lengths:
            // (3,4,0) and (0,0,0) give lengths 5 and 0 and a mean of 2.5, not the length of the
            // mean vector.
            const std::array<double, 4> own = {d.x, d.y, d.z, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z)};
            // The first counted joint sets the reference that the others are compared with.
            if (count++ == 0)
                first = own;
            for (size_t i = 0; i < 4; ++i)
            {
                values[i] += own[i];
                equal[i] = equal[i] && own[i] == first[i];
            }
        });
    for (size_t i = 0; i < 4; ++i)
    {
        // With no joints counted, every field counts as shared: the common labels show and every
        // value is 0.
        const bool shared = count == 0 || equal[i];
        labels[i] = shared ? common[i] : mean[i];
        // Differing values are averaged: x of 1 and 3 shows "Av.Displ.X" with 2; equal values show
        // the first joint's value exactly.
        values[i] = count == 0 ? 0.0 : shared ? first[i] : values[i] / count;
    }
    if (changed)
        changed();
}

} // namespace lumbra

namespace lumbra
{

void JointEditCoordinatesModel::fill(VornSelection& selection)
{
    std::array<double, 3> sum{};
    std::array<double, 3> first{};
    std::array<bool, 3> same = {true, true, true};
    int32_t count = 0;
    // Reads the creation coordinate, not the working position, since that is what the modifiers
    // start from.
    forEachSelectedJoint(selection, [&](VornJoint& joint) {
        const Vector3& at = joint.getCreationCoordinate();
        for (size_t axis = 0; axis < 3; ++axis)
        {
            if (count == 0)
                first[axis] = at[static_cast<int>(axis)];
            same[axis] = same[axis] && at[static_cast<int>(axis)] == first[axis];
            sum[axis] += at[static_cast<int>(axis)];
        }
        ++count;
    });
    // An empty selection leaves the model and the window exactly as they were, with no change
    // notice.
    if (count == 0)
        return;
    for (size_t axis = 0; axis < 3; ++axis)
    {
        uniform[axis] = same[axis];
        // A mixed axis shows the mean: x values of 2 and 6 show 4, with the "Abs:" button offered.
        show(axis, same[axis] ? first[axis] : sum[axis] / count);
        absoluteShown[axis] = !same[axis];
        // Every fill releases the "Abs:" buttons and forgets coordinates kept by an earlier press.
        absoluteChecked[axis] = false;
        ownCoordinates[axis].clear();
        // Remembers the shown value as the base that `commitAxis` measures changes from.
        last[axis] = values[axis];
    }
    tellChanged();
}

void JointEditCoordinatesModel::commitAxis(VornSelection& selection, size_t axis, double value)
{
    const int a = static_cast<int>(axis);
    // On a mixed axis, x of 2 and 6 shows 4; typing 5 gives a change of 1, moving the joints to 3
    // and 7, whose mean is the typed 5.
    const double change = value - last[axis];
    forEachSelectedJoint(selection, [&](VornJoint& joint) {
        double& creation = joint.getCreationCoordinate()[a];
        creation = uniform[axis] ? value : creation + change;
        // Each joint's modifiers rerun right after its creation coordinate changes, so its
        // position follows.
        joint.applyModifiers();
    });
    // The typed value becomes both shown and base, so the next commit's change is measured from
    // it.
    values[axis] = value;
    last[axis] = value;
    tellChanged();
}

void JointEditCoordinatesModel::toggleAbsolute(VornSelection& selection, size_t axis)
{
    // While the button is pressed the axis counts as uniform, so commits set the value directly
    // instead of shifting.
    const bool press = !absoluteChecked[axis];
    absoluteChecked[axis] = press;
    uniform[axis] = press;
    // The creation coordinate is what the modifiers start from, so the joints stay on the value
    // when a modifier is added or edited later; releasing gives each its own coordinate back.
    std::vector<double>& own = ownCoordinates[axis];
    if (press)
        own.clear();
    size_t index = 0;
    const int a = static_cast<int>(axis);
    forEachSelectedJoint(selection, [&](VornJoint& joint) {
        double& creation = joint.getCreationCoordinate()[a];
        if (press)
        {
            // Coordinates are kept in selection order and given back by position on release;
            // joints past the stored count keep their current coordinate.
            own.push_back(creation);
            creation = values[axis];
        }
        else if (index < own.size())
            creation = own[index++];
        joint.applyModifiers();
        joint.notifyMembers(JointMovedCode);
    });
    // After release nothing is kept, so a later press stores fresh coordinates.
    if (!press)
        own.clear();
    // Resets the commit base to the shown value whichever way the button went.
    last[axis] = values[axis];
    tellChanged();
}

} // namespace lumbra
