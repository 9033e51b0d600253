/*
 * Writes an already-read model fragment into a document: points become joints, and index pairs
 * become members joining them. The whole write runs in one block that holds the document change
 * lock and an ImportSelection. The selection is finished and destroyed, then the lock is released,
 * before true is returned. Joints are made first and kept in fragment order, so members find their
 * ends by index. When the lock is refused, nothing is touched and false comes back.
 */
#include "Lumbra/ModelFiles/ImportCommit.h"

#include "Lumbra/DocumentLists.h"
#include "Lumbra/ModelFiles/ImportSelection.h"
#include "VornData/VornCrossSection.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMaterial.h"
#include "VornData/VornMember.h"
#include "plugins/MAI.h"

#include <cstdio>
#include <vector>

namespace lumbra
{

namespace
{

// The colour given to every joint and member this commit makes.
constexpr uint32_t importColour = 0xFF0000;

std::string numberedName(const char* format, uint32_t number)
{
    char name[32];
    // Output is cut at 31 characters; with the formats used here a 32-bit number still fits.
    // Example: "m%04u" with 7 gives "m0007", and with 12345 gives "m12345".
    std::snprintf(name, sizeof name, format, number);
    return name;
}

} // namespace

ImportLists importListsOf(MAI_Doc* document)
{
    return {listOf<VornJoint>(document, "VornJoint"), listOf<VornMember>(document, "VornMember")};
}

bool commitModelFragment(MAI_Doc& document, const ImportLists& lists, const ModelFragment& fragment,
                         const std::string& selectionName, const char* operation, std::chrono::milliseconds lockTimeout)
{
    VornDocument& model = document.document;
    StringManager* strings = &model.getStringStorage();
    {
        // The lock lives until the block's end, after the selection's finish, so nothing outside
        // sees the objects before they are all made and selected.
        DocumentChangeLock lock(&document, operation, lockTimeout);
        if (!lock)
            return false;
        ImportSelection selection(&document);

        std::vector<VornJoint*> joints;
        joints.reserve(fragment.joints.size());
        for (const Vector3& point : fragment.joints)
        {
            VornJoint* joint = lists.joints->add();
            // The name uses the count taken after the add, so the first joint added to a list that
            // held 10 joints is "j11".
            joint->name.set(strings, numberedName("j%u", lists.joints->getCount()).c_str());
            joint->setColor(importColour);
            joint->clearFlagBits(0x40);
            joint->getPosition() = point;
            joint->getCreationCoordinate() = point;
            joint->getUnmodifiedPosition() = point;
            joint->getModifiedPosition() = point;
            joint->supportFlags = 0;
            selection.add(joint);
            joints.push_back(joint);
        }

        // If the document's creation objects are not of these types, the casts give null and
        // members get no cross-section or material here.
        auto* crossSection = dynamic_cast<VornCrossSection*>(document.creationCrossSection.get());
        auto* material = dynamic_cast<VornMaterial*>(document.creationMaterial.get());
        for (size_t index = 0; index < fragment.members.size(); ++index)
        {
            // The joints of the member memberLinksAhead places further on are fetched early, so
            // they are in cache when that member links them; the test keeps the look-ahead inside
            // the list.
            if (index + VornJoint::memberLinksAhead < fragment.members.size())
            {
                const MemberEnds& ahead = fragment.members[index + VornJoint::memberLinksAhead];
                joints[ahead.start]->prefetchForMemberLinks();
                joints[ahead.end]->prefetchForMemberLinks();
            }
            const MemberEnds& ends = fragment.members[index];
            VornMember* member = lists.members->add();
            member->name.set(strings, numberedName("m%04u", lists.members->getCount()).c_str());
            member->setColor(importColour);
            // ends.start and ends.end are used unchecked as indexes into the joints made above, so
            // the fragment must have been checked before.
            member->setStartJoint(joints[ends.start]);
            member->setEndJoint(joints[ends.end]);
            if (crossSection != nullptr)
                member->setCrossSection(crossSection);
            if (material != nullptr)
                member->setMaterial(material);
            selection.add(member);
        }

        selection.finish(selectionName);
    }
    return true;
}

} // namespace lumbra
