/*
 * Holds the state behind the member creator's Joints pagette and the member edit pages, and writes
 * the user's changes back to the selected members. The Joints model follows the creator's snaps
 * through a start phase and an end phase, and turns a block's fields into a new document joint.
 * The property, angle and length models each summarise the selection into what their controls
 * show, then write edits back to each selected member. Most changing methods end by calling
 * `changed` when it is set, which lets a window redraw from the model.
 */
#include "Lumbra/Creators/MemberModels.h"

#include "Lumbra/Console/SelectionLinks.h"
#include "Lumbra/DocumentLists.h"
#include "VornData/VornCrossSection.h"
#include "VornData/VornDocument.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMaterial.h"
#include "VornData/VornMember.h"
#include "plugins/InputEvent.h"
#include "plugins/VornPluginViewBase.h"
#include "uikit/TextEntry.h"

namespace lumbra
{

namespace
{

// The name a joint made at a snapped point is shown with until the user types another.
constexpr const char* pointName = "---";

} // namespace

// ---- Joints pagette ----

void MemberEndFields::showJoint(const VornJoint& joint)
{
    // The joint's position fills coordinate slots 0, 1 and 2 as x, y and z.
    name = joint.name.getString();
    const Vector3& at = joint.getPosition();
    coordinates.show(0, at.x);
    coordinates.show(1, at.y);
    coordinates.show(2, at.z);
}

void MemberEndFields::showPoint(const double* point)
{
    // A null point shows 0 in all three fields, which is how a block is blanked.
    for (size_t index = 0; index < 3; ++index)
        coordinates.show(index, point != nullptr ? point[index] : 0.0);
}

void MemberJointsModel::tellChanged() const
{
    if (changed)
        changed();
}

void MemberJointsModel::onSnapPoint(const SnapPoint& snap, uint32_t flags, VornJoint* startJoint)
{
    // A joint snap needs a "Joint" source and a joint, while a point snap needs only a "Point"
    // source, so both can hold for one snap.
    const bool jointSnap = snap.source != nullptr && hasSnapKind(snap.source, "Joint") && snap.joint != nullptr;
    const bool pointSnap = snap.source != nullptr && hasSnapKind(snap.source, "Point");
    // A held left button opens every field and takes precedence over either phase.
    if ((flags & InputEvent::LeftHeld) != 0)
    {
        for (MemberEndFields* fields : {&start, &end})
        {
            fields->nameEnabled = true;
            fields->nameReadOnly = false;
            fields->coordinates.enabled = true;
            fields->coordinates.readOnly = false;
        }
        endColourEnabled = true;
    }
    else if (startJoint == nullptr)
    {
        // Start phase: the start block follows the mouse, and the end block is closed and emptied.
        start.nameEnabled = true;
        start.coordinates.enabled = true;
        end.nameEnabled = false;
        end.coordinates.enabled = false;
        endColourEnabled = false;
        end.name.clear();
        end.showPoint(nullptr);
        start.coordinates.readOnly = true;
        // The name stays editable unless the snap lands on an existing joint, whose own name is
        // shown.
        start.nameReadOnly = jointSnap;
        if (jointSnap)
            start.showJoint(*snap.joint);
        else if (pointSnap)
        {
            start.name = pointName;
            start.showPoint(snap.point);
        }
        else
            start.showPoint(nullptr);
    }
    else
    {
        // The start block is rewritten only when the start joint differs from the one already
        // shown, not on every snap.
        if (shownStartJoint.get() != static_cast<knotOwner*>(startJoint))
        {
            start.showJoint(*startJoint);
            shownStartJoint.set(startJoint);
        }
        start.nameEnabled = false;
        start.coordinates.enabled = false;
        end.nameEnabled = true;
        end.coordinates.enabled = true;
        end.coordinates.readOnly = true;
        // In the end phase a point snap is tested before a joint snap, the reverse of the start
        // phase.
        if (pointSnap)
        {
            end.name = pointName;
            end.nameReadOnly = false;
            end.showPoint(snap.point);
        }
        else if (jointSnap)
        {
            end.nameReadOnly = true;
            end.showJoint(*snap.joint);
        }
        else
            end.showPoint(nullptr);
    }
    tellChanged();
}

VornJoint* MemberJointsModel::makeJoint(VornDocument& document, MemberEndFields& fields)
{
    // Returns null, adding nothing, when the document has no list by that name or it holds another
    // type.
    auto* joints = dynamic_cast<BlockList<VornJoint>*>(document.getBlockList("VornJoint"));
    if (joints == nullptr)
        return nullptr;
    VornJoint* joint = joints->add();
    if (VornGroup* world = document.getWorldGroup())
        world->addChild(joint);
    // The trimmed name is stored back into the block; an empty name leaves the joint's name unset.
    fields.name = trimmedText(fields.name);
    if (!fields.name.empty())
        joint->name.set(&document.getStringStorage(), fields.name.c_str());
    // Only the low 24 bits are kept, so 0xAB123456 becomes 0x123456.
    joint->colorAndFlags = fields.colour & 0xFFFFFFu;
    const Vector3 at(fields.coordinates.value(0), fields.coordinates.value(1), fields.coordinates.value(2));
    // The creation coordinate and the working position start at the same point.
    joint->getCreationCoordinate() = at;
    joint->getPosition() = at;
    tellChanged();
    return joint;
}

// ---- several members ----

void forEachSelectedMember(VornSelection& selection, const std::function<void(VornMember&)>& visit)
{
    for (knot* link = selection.objects.getFirst(); link != nullptr; link = link->getNext())
    {
        // Objects of any other type in the selection are skipped.
        VornSelectable* object = VornSelection::objectOf(link);
        if (object->getTypeID() == VornMember::staticTypeID())
            visit(*static_cast<VornMember*>(object));
    }
}

void MemberValueSummary::add(double value)
{
    // The first value is the reference for equality: adding 10, 10 and 13 gives allEqual false,
    // sum 33, count 3, and shown() then returns 11.
    if (count == 0)
        first = value;
    allEqual = allEqual && value == first;
    sum += value;
    ++count;
}

double MemberValueSummary::shown() const
{
    if (count == 0)
        return 0.0;
    return allEqual ? first : sum / count;
}

// ---- cross-section and material ----

template <class Element>
void MemberPropertyModel<Element>::tellChanged() const
{
    if (changed)
        changed();
}

template <class Element>
void MemberPropertyModel<Element>::fill(VornSelection& selection)
{
    // The combo is emptied first, so differing or missing elements leave it with no entries and
    // nothing chosen.
    entries.clear();
    chosen = -1;
    if (Element* common = sharedLinkOf<Element>(&selection).common)
    {
        entries.push_back({common->name.getString(), common});
        chosen = 0;
    }
    tellChanged();
}

template <class Element>
void MemberPropertyModel<Element>::listAll(MAI_Doc* document, const char* listName)
{
    entries.clear();
    chosen = -1;
    if (BlockList<Element>* elements = listOf<Element>(document, listName))
        for (uint32_t index = elements->getCount(); index-- > 0;)
        {
            Element* element = &(*elements)[index];
            entries.push_back({element->name.getString(), element});
        }
    tellChanged();
}

template <class Element>
void MemberPropertyModel<Element>::showOnly(Element* element)
{
    entries.clear();
    chosen = -1;
    if (element != nullptr)
    {
        entries.push_back({element->name.getString(), element});
        chosen = 0;
    }
    tellChanged();
}

// The template bodies live in this file, so only these two element types can be used.
template class MemberPropertyModel<VornCrossSection>;
template class MemberPropertyModel<VornMaterial>;

// ---- angle ----

void MemberAngleModel::tellChanged() const
{
    if (changed)
        changed();
}

void MemberAngleModel::fill(VornSelection& selection)
{
    MemberValueSummary angles;
    forEachSelectedMember(selection, [&angles](VornMember& member) { angles.add(member.getAngle()); });
    // For angles 30 and 50 the row shows 40, absoluteAngle becomes false and "Abs:" appears.
    // lastAngle is the baseline for relative spins.
    angle = angles.shown();
    absoluteAngle = angles.allEqual;
    absoluteShown = !angles.allEqual;
    lastAngle = angle;
    tellChanged();
}

void MemberAngleModel::applySpin(VornSelection& selection, double value)
{
    angle = value;
    forEachSelectedMember(selection, [this](VornMember& member) {
        // Relative turn: spinning the shown 40 to 45 moves a member at 30 to 35 and one at 50 to
        // 55.
        member.setAngle(absoluteAngle ? angle : member.getAngle() + angle - lastAngle);
    });
    // Updating the baseline makes the next spin add only its own difference.
    lastAngle = angle;
    tellChanged();
}

void MemberAngleModel::makeAbsolute(VornSelection& selection)
{
    // Every member takes the shown angle, which is the mean when they differed.
    forEachSelectedMember(selection, [this](VornMember& member) { member.setAngle(angle); });
    absoluteAngle = true;
    absoluteShown = false;
    tellChanged();
}

void MemberAngleModel::applyTyped(VornSelection& selection, double value)
{
    // A typed angle is ignored while the members' angles differ.
    if (!absoluteAngle)
        return;
    angle = value;
    forEachSelectedMember(selection, [value](VornMember& member) { member.setAngle(value); });
}

// ---- length ----

void MemberLengthModel::tellChanged() const
{
    if (changed)
        changed();
}

void MemberLengthModel::fill(VornSelection& selection)
{
    summarise(selection);
    tellChanged();
}

void MemberLengthModel::summarise(VornSelection& selection)
{
    MemberValueSummary lengths;
    uint8_t anyFlags = 0;
    uint8_t allFlags = 0xFF;
    forEachSelectedMember(selection, [&](VornMember& member) {
        lengths.add(member.getLength());
        anyFlags |= member.getFlags();
        allFlags &= member.getFlags();
    });
    // No fixed flag on any member gives FromJoints, which includes an empty selection. The flag on
    // every member of a non-empty selection gives Fixed. Any other mix gives Mixed.
    automatic = (anyFlags & VornFlag::LengthFixed) == 0                               ? FromJoints
                : lengths.count > 0 && (allFlags & VornFlag::LengthFixed) != 0 ? Fixed
                                                                                    : Mixed;
    length = lengths.shown();
    editShown = !lengths.allEqual;
    oneLength = lengths.allEqual;
    // The field opens for typing only when the members share one length and every length is fixed.
    lengthReadOnly = !lengths.allEqual || automatic != Fixed;
    spinEnabled = lengths.allEqual && automatic == Fixed;
}

void MemberLengthModel::clickAutomatic(VornSelection& selection)
{
    if (automatic == FromJoints)
    {
        // Every length is fixed now; where they differ the field still shows their mean, which
        // is no length of any member: it stays closed, as for any such selection.
        forEachSelectedMember(selection, [](VornMember& member) { member.setFlagBits(VornFlag::LengthFixed); });
        // summarise() recomputes editShown, so its earlier value is saved and restored after the
        // call.
        const bool editWasShown = editShown;
        summarise(selection);
        editShown = editWasShown;
        editEnabled = true;
        tellChanged();
        return;
    }
    forEachSelectedMember(selection, [](VornMember& member) {
        member.clearFlagBits(VornFlag::LengthFixed);
        // Once the flag is cleared, each member's length is recomputed from its joints.
        member.updateLength();
    });
    editEnabled = false;
    summarise(selection);
    // Lengths that follow their joints show "Edit:" while they agree and hide it where they differ.
    editShown = oneLength;
    tellChanged();
}

void MemberLengthModel::applyLength(VornSelection& selection, double value)
{
    length = value;
    // Each selected member receives the same value.
    forEachSelectedMember(selection, [value](VornMember& member) { member.setLength(value); });
    tellChanged();
}

} // namespace lumbra
