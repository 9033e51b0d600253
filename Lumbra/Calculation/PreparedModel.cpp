/*
 * Builds the arrays that the iteration kernels read, from the joint and member lists. Each joint
 * first gets its applied load, its free axes from the support byte, its orientation and its
 * position, with the accumulated sums set to zero. The members with two joints and a finite
 * positive length are then counting-sorted by their higher joint index into axialMembers, and
 * bendingMembers grows in step with them. Each such member adds its mass, axial stiffness and
 * rotational inertia to both of its joints. Only after that can the final pass find the largest
 * joint stiffness and decide which joints rotate.
 */
#include "Lumbra/Calculation/PreparedModel.h"

#include <algorithm>
#include <cmath>

#include "VornData/VornForceInstance.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMember.h"

namespace lumbra
{

namespace
{
double dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The applied forces of a joint in global axes.
Vector3 appliedLoad(const VornJoint& joint)
{
    Vector3 load(0, 0, 0);
    // A joint with no forces yields the zero vector. Each link's object is read as a
    // VornForceInstance.
    for (knot* link = joint.forces.getFirst(); link; link = link->getNext())
    {
        const auto* force = static_cast<const VornForceInstance*>(static_cast<VornBaseObject*>(link->getObject()));
        Vector3 vector = force->getVector();
        // Local forces are turned into global axes first, so that every summand is in the same
        // frame.
        if (force->isLocal())
            joint.getOrientation().toGlobal(vector);
        load += vector;
    }
    return load;
}
} // namespace

// Clears every mirror and resting list, so the next iteration loads its source from the lists
// again and writes the resting values again.
void WorkingState::forget()
{
    std::fill(std::begin(mirrored), std::end(mirrored), nullptr);
    resting = false;
    std::fill(std::begin(restingLists), std::end(restingLists), nullptr);
}

void PreparedModel::build(const BlockList<VornJoint>& jointList, const BlockList<VornMember>& memberList)
{
    // The joint arrays are rebuilt below, so any values the working state mirrored no longer match
    // them.
    state.forget();
    const uint32_t jointTotal = jointList.getCount();
    memberTotal = memberList.getCount();
    joints.resize(jointTotal);
    orientations.resize(jointTotal);
    positions.resize(jointTotal);
    axialMembers.clear();
    bendingMembers.clear();
    skippedMembers.clear();
    axialMembers.reserve(memberTotal);
    // Both vectors hold at most one record per member. bendingMembers gets one push_back per axial
    // member, so this reserve keeps it from reallocating.
    bendingMembers.reserve(memberTotal);

    for (uint32_t index = 0; index < jointTotal; ++index)
    {
        const VornJoint& joint = jointList[index];
        PreparedJoint& prepared = joints[index];
        prepared.load = appliedLoad(joint);
        // These three are sums that the member pass adds to. The reused array would otherwise
        // carry over the previous build's totals.
        prepared.mass = 0;
        prepared.stiffness = 0;
        prepared.rotationalInertia = 0;
        prepared.supports = joint.supportFlags;
        // 0 where the support byte blocks the translation, 1 where it is free. For example, flags
        // with only TranslationY give freeAxes (1, 0, 1).
        const auto freeAlong = [&joint](uint8_t bit) { return (joint.supportFlags & bit) ? 0.0 : 1.0; };
        prepared.freeAxes.set(freeAlong(JointSupport::TranslationX), freeAlong(JointSupport::TranslationY),
                              freeAlong(JointSupport::TranslationZ));
        // The LocalAxes flag alone gives 0; at least one translation must also be blocked.
        prepared.localSupports = (joint.supportFlags & JointSupport::LocalAxes) &&
            (joint.supportFlags &
             (JointSupport::TranslationX | JointSupport::TranslationY | JointSupport::TranslationZ));
        prepared.rotates = 0;
        orientations[index] = joint.getOrientation();
        positions[index] = joint.getPosition();
    }

    // The members in the order of their higher joint index (a counting sort, which keeps the
    // members of one joint in their list order); the skipped ones in theirs.
    constexpr uint32_t skipped = UINT32_MAX;
    // Counting sort: rankStarts[r + 1] counts the members of rank r, and the prefix sum turns the
    // counts into starts. For example, ranks 2, 1, 2 and skip with three joints count to
    // [0,0,1,2], sum to [0,0,1,3], and place the members in the order 1, 0, 2. After placement
    // rankStarts[r] holds the end of rank r.
    memberRanks.resize(memberTotal);
    rankStarts.assign(jointTotal + 1, 0);
    for (uint32_t index = 0; index < memberTotal; ++index)
    {
        const VornMember& member = memberList[index];
        const VornJoint* start = member.getStartJoint();
        const VornJoint* end = member.getEndJoint();
        const double length = member.getLength();
        // A NaN length fails the test length > 0.0 and is skipped like zero, negative or infinite
        // lengths.
        if (!start || !end || !(length > 0.0) || !std::isfinite(length))
        {
            memberRanks[index] = skipped;
            skippedMembers.push_back(index);
            continue;
        }
        memberRanks[index] = std::max(BlockList<VornJoint>::getIndex(start), BlockList<VornJoint>::getIndex(end));
        ++rankStarts[memberRanks[index] + 1];
    }
    for (uint32_t rank = 0; rank < jointTotal; ++rank)
        rankStarts[rank + 1] += rankStarts[rank];
    // One slot for each member that was not skipped.
    axialMembers.resize(memberTotal - skippedMembers.size());
    for (uint32_t index = 0; index < memberTotal; ++index)
        if (memberRanks[index] != skipped)
            axialMembers[rankStarts[memberRanks[index]]++].index = index;

    // Walked in sorted order, so bendingMembers[i] belongs to axialMembers[i]. Start and end are
    // non-null here because the null cases were skipped.
    for (AxialMember& axial : axialMembers)
    {
        const VornMember& member = memberList[axial.index];
        const VornJoint* start = member.getStartJoint();
        const VornJoint* end = member.getEndJoint();
        const double length = member.getLength();
        axial.start = BlockList<VornJoint>::getIndex(start);
        axial.end = BlockList<VornJoint>::getIndex(end);
        axial.rigidStart = start->isRigid() ? 1 : 0;
        axial.rigidEnd = end->isRigid() ? 1 : 0;
        axial.restLength = length;
        // The length is finite and positive, so this division is defined.
        axial.stiffness = member.getEA() / length;
        axial.chord = end->getPosition();
        axial.chord -= start->getPosition();
        // fma computes chord·chord − L0² with a single rounding. For example, a chord of (3,4,0)
        // with L0 = 5 gives 25 − 25 = 0 exactly.
        axial.restDefect = std::fma(-length, length, dot(axial.chord, axial.chord));

        const Matrix3x3& frame = member.getFrame();
        const double e = member.getE() / length;
        bendingMembers.push_back(BendingMember{frame.getRow0(), frame.getRow1(), frame.getRow2(), e * member.getIx(),
                                               e * member.getIy(), member.getGJ() / length});

        // Each end joint receives h·L0, its inertia h·L0·L0²/3, and the member's EA/L0.
        const double mass = member.getHalfMassPerLength() * length;
        const double stiffness = axial.stiffness;
        const double inertia = mass * length * length / 3.0;
        for (const uint32_t joint : {axial.start, axial.end})
        {
            joints[joint].mass += mass;
            joints[joint].stiffness += stiffness;
            joints[joint].rotationalInertia += inertia;
        }
    }

    // Reset because the loop only raises it with max.
    largestJointStiffness = 0;
    for (uint32_t index = 0; index < jointTotal; ++index)
    {
        PreparedJoint& joint = joints[index];
        largestJointStiffness = std::max(largestJointStiffness, joint.stiffness);
        const bool rigid = (joint.supports & JointSupport::Rigid) != 0;
        const bool rotationBlocked = (joint.supports & JointSupport::Rotation) != 0;
        // Inertia and stiffness are positive only when at least one member with mass and EA
        // reaches the joint.
        joint.rotates = rigid && !rotationBlocked && joint.rotationalInertia > 0.0 && joint.stiffness > 0.0;
    }
}

} // namespace lumbra
