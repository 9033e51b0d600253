/*
 * Turns a read model file into document objects under the document change lock. Elements are made
 * in dependency order: materials, cross-sections, joints, members, force definitions and force
 * instances. File indexes are resolved through vectors of the elements this import made. Added
 * materials, cross-sections and force definitions are then merged with same-named equal ones
 * already in the document, and a notification goes out for each kind where an added element
 * stayed. The importer plugin reads the file with the available shapes, reports read errors and
 * hands good content on.
 */
#include "Lumbra/ModelFiles/ModelFileImport.h"

#include "Lumbra/LumbraMenuItem.h"
#include "Lumbra/ModelFiles/ImportSelection.h"
#include "Lumbra/ModelFiles/ModelFileFormat.h"
#include "Lumbra/ModelFiles/ModelFileReader.h"
#include "VornData/VornCrossSection.h"
#include "VornData/VornForceDefinition.h"
#include "VornData/VornForceInstance.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMaterial.h"
#include "VornData/VornMember.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "plugins/DocumentChangeLock.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginObjectType.h"
#include "uikit/NameNumbering.h"

#include <cstring>
#include <variant>
#include <vector>

namespace lumbra
{

using namespace modelfile;

namespace
{

// The document's list of a section; one the document lacks is added when the file has records for
// it, so that nothing of the file is dropped.
template <class Element>
BlockList<Element>* listFor(VornDocument& document, Section section, bool needed)
{
    // The list stays null only when the document lacks it and the file has no records for it;
    // callers then never add to it.
    auto* list = dynamic_cast<BlockList<Element>*>(document.getBlockList(listNameOf(section)));
    if (list == nullptr && needed)
    {
        list = createDocumentList<Element>(listNameOf(section), "PluginFileImportTempFormat::import");
        document.addBlockList(list);
    }
    return list;
}

template <class Element, class Record>
Element* addNamed(BlockList<Element>* list, StringManager* strings, const Record& record)
{
    Element* element = list->add();
    element->name.set(strings, record.name.c_str());
    // The record's word sets colour and flags in one store.
    element->colorAndFlags = record.word;
    return element;
}

// The element a file index names among those this import added; null for -1.
template <class Element>
Element* resolve(const std::vector<Element*>& added, int32_t index)
{
    // Any negative index gives null; a non-negative one must be within `added`, since it is not
    // checked against the size.
    return index >= 0 ? added[static_cast<std::size_t>(index)] : nullptr;
}

// Starts fetching the joints that a member record links (VornJoint::prefetchForMemberLinks).
void prefetchJointsOf(const std::vector<VornJoint*>& added, const MemberRecord& record)
{
    // Both ends are fetched, skipping an end whose index is negative.
    for (const VornJoint* joint : {resolve(added, record.startJoint), resolve(added, record.endJoint)})
        if (joint != nullptr)
            joint->prefetchForMemberLinks();
}

void moveDependents(VornForceDefinition* added, VornForceDefinition* kept)
{
    // The loop ends only because setForceDefinition takes the instance's knot off the added
    // definition's list; each pass then finds the next first knot.
    while (knot* link = added->forces.getFirst())
        static_cast<VornForceInstance*>(link->getObject())->setForceDefinition(kept);
}

// Members use a material or cross-section through their knots in its members list.
void moveDependents(VornProperty* added, VornProperty* kept)
{
    // Linking a member to `kept` must take its knot off the added element's list, or the loop
    // would not end.
    while (knot* link = added->members.getFirst())
        static_cast<VornBaseObject*>(link->getObject())->link(kept);
}

// Merges the elements from `base` on into the elements before `base`: one with the name and the
// values of an earlier element gives its users to that one and leaves; one that only shares a name
// is renamed with the next number until its name is free or it merges. Answers whether any added
// element stayed.
template <class Element>
bool mergeAdded(BlockList<Element>* list, uint32_t base, StringManager* strings)
{
    // With no list, or no element past `base`, nothing was added and false is returned.
    if (list == nullptr || list->getCount() <= base)
        return false;
    bool anyLeft = false;
    // From the last added: a leaving element's slot is filled by the list's last one, which has
    // been dealt with already.
    for (uint32_t position = list->getCount(); position-- > base;)
    {
        Element* added = &(*list)[position];
        if constexpr (std::is_same_v<Element, VornForceDefinition>)
            added->updateInstances();
        bool merged = false;
        // Added elements are compared only with those the document had before the import, never
        // with each other.
        for (uint32_t earlier = 0; earlier < base;)
        {
            Element* existing = &(*list)[earlier];
            if (std::strcmp(existing->name.getString(), added->name.getString()) != 0)
            {
                ++earlier;
                continue;
            }
            if (existing->isEqual(*added))
            {
                moveDependents(added, existing);
                added->removeFromList();
                merged = true;
                break;
            }
            // After a rename the search starts again at 0, because the new name may equal an
            // earlier element that was already passed over.
            std::string renamed = added->name.getString();
            incrementNameNumber(renamed);
            added->name.set(strings, renamed.c_str());
            earlier = 0;
        }
        // True as soon as one added element was kept, whether renamed or unchanged.
        anyLeft = anyLeft || !merged;
    }
    return anyLeft;
}

void applyCrossSection(VornCrossSection* section, const CrossSectionRecord& record)
{
    section->setArea(record.area);
    section->setIx(record.ix);
    section->setIy(record.iy);
    // Ixy and J are taken only from records that carry all values; otherwise the section keeps
    // what it had.
    if (record.hasAllValues)
    {
        section->setIxy(record.ixy);
        section->setJ(record.j);
    }
    VornPluginShape* shape = record.shape;
    section->shape = shape;
    // With no shape, the section keeps exactly the file's values.
    if (shape == nullptr)
        return;
    // The shape is applied first so that it knows the section; for an old file the file's area and
    // moments then overwrite what the shape computed.
    shape->applyToCrossSection(section);
    if (!record.hasAllValues)
    {
        // An old file has no parameters: the shape is drawn after the area, the values stay the file's.
        section->setArea(record.area);
        section->setIx(record.ix);
        section->setIy(record.iy);
        return;
    }
    // Parameters follow the shape's own numbering by position. A boolean parameter is true for any
    // non-zero value, so the values 0.2 and 1, with index 1 boolean, set 0.2 and true.
    for (std::size_t index = 0; index < record.parameters.size(); ++index)
    {
        const auto parameter = static_cast<int32_t>(index);
        if (shape->isBooleanParameter(parameter))
            shape->setBoolParameter(parameter, section, record.parameters[index] != 0);
        else
            shape->setDoubleParameter(parameter, section, record.parameters[index]);
    }
    // Applied once more, so the section's values follow the parameters just set.
    shape->applyToCrossSection(section);
}

} // namespace

bool addModelToDocument(MAI_Doc* documentInterface, const ModelFileContent& content, const std::string& title,
                        std::chrono::milliseconds lockTimeout)
{
    // A calculation's worker changes the model under the lock; the import waits for it or gives up.
    DocumentChangeLock lock(documentInterface, "Import", lockTimeout);
    if (!lock)
        return false;
    VornDocument& document = documentInterface->document;
    StringManager* strings = &document.getStringStorage();
    // Made only after the lock was granted, so a refused lock leaves the selection and the active
    // modifier untouched.
    ImportSelection selection(documentInterface);

    auto* materials = listFor<VornMaterial>(document, Section::Materials, !content.materials.empty());
    auto* crossSections = listFor<VornCrossSection>(document, Section::CrossSections, !content.crossSections.empty());
    auto* joints = listFor<VornJoint>(document, Section::Joints, !content.joints.empty());
    auto* members = listFor<VornMember>(document, Section::Members, !content.members.empty());
    auto* definitions =
        listFor<VornForceDefinition>(document, Section::ForceDefinitions, !content.forceDefinitions.empty());
    auto* forces = listFor<VornForceInstance>(document, Section::ForceInstances, !content.forceInstances.empty());
    // The counts are taken before anything is added, so mergeAdded can tell new elements from old
    // ones. Joints, members and force instances are never merged.
    const uint32_t materialBase = materials != nullptr ? materials->getCount() : 0;
    const uint32_t crossSectionBase = crossSections != nullptr ? crossSections->getCount() : 0;
    const uint32_t definitionBase = definitions != nullptr ? definitions->getCount() : 0;

    std::vector<VornMaterial*> addedMaterials;
    for (const MaterialRecord& record : content.materials)
    {
        // A non-empty record list made listFor create any missing list, so the list here is never
        // null.
        VornMaterial* material = addNamed(materials, strings, record);
        material->setDensity(record.density);
        material->setElasticity(record.elasticity);
        material->setParameter3(record.parameter3);
        if (record.hasStrengths)
        {
            // Only records with strengths set tension and compression; other materials keep what a
            // new material starts with.
            material->setTension(record.tension);
            material->setCompression(record.compression);
        }
        addedMaterials.push_back(material);
    }
    std::vector<VornCrossSection*> addedCrossSections;
    for (const CrossSectionRecord& record : content.crossSections)
    {
        VornCrossSection* section = addNamed(crossSections, strings, record);
        applyCrossSection(section, record);
        addedCrossSections.push_back(section);
    }
    std::vector<VornJoint*> addedJoints;
    addedJoints.reserve(content.joints.size());
    for (const JointRecord& record : content.joints)
    {
        VornJoint* joint = addNamed(joints, strings, record);
        const Vector3 position(record.x, record.y, record.z);
        joint->getPosition() = position;
        joint->getCreationCoordinate() = position;
        joint->getUnmodifiedPosition() = position;
        joint->getModifiedPosition() = position;
        joint->supportFlags = record.support;
        // Joints, members and force instances go into the import's selection; materials,
        // cross-sections and definitions do not.
        selection.add(joint);
        addedJoints.push_back(joint);
    }
    for (size_t index = 0; index < content.members.size(); ++index)
    {
        if (index + VornJoint::memberLinksAhead < content.members.size())
            prefetchJointsOf(addedJoints, content.members[index + VornJoint::memberLinksAhead]);
        const MemberRecord& record = content.members[index];
        VornJoint* start = resolve(addedJoints, record.startJoint);
        VornJoint* end = resolve(addedJoints, record.endJoint);
        // A member that lost a joint before it was written is not taken over.
        if (start == nullptr || end == nullptr)
            continue;
        VornMember* member = addNamed(members, strings, record);
        member->setLength(record.length);
        member->setAngle(record.angle);
        member->setStartJoint(start);
        member->setEndJoint(end);
        // A negative index links nothing. A linked added material may later merge into an existing
        // one, and moveDependents then relinks this member.
        if (VornMaterial* material = resolve(addedMaterials, record.material))
            member->link(material);
        if (VornCrossSection* section = resolve(addedCrossSections, record.crossSection))
            member->link(section);
        selection.add(member);
    }
    std::vector<VornForceDefinition*> addedDefinitions;
    for (const ForceDefinitionRecord& record : content.forceDefinitions)
    {
        VornForceDefinition* definition = addNamed(definitions, strings, record);
        definition->getVector().set(record.x, record.y, record.z);
        definition->update();
        addedDefinitions.push_back(definition);
    }
    for (const ForceInstanceRecord& record : content.forceInstances)
    {
        // A force instance whose definition or joint index is negative is skipped; it is not
        // added.
        VornForceDefinition* definition = resolve(addedDefinitions, record.definition);
        VornJoint* joint = resolve(addedJoints, record.joint);
        if (definition == nullptr || joint == nullptr)
            continue;
        VornForceInstance* force = addNamed(forces, strings, record);
        force->setForceDefinition(definition);
        force->setJoint(joint);
        selection.add(force);
    }

    MAI* mai = documentInterface->mai;
    // A notification goes out only when at least one added element stayed; when all of them merged
    // into existing ones, the list holds what it held before.
    if (mergeAdded(definitions, definitionBase, strings))
        notify(mai, Channel::ForceDefinitionsChanged);
    if (mergeAdded(materials, materialBase, strings))
        notify(mai, Channel::MaterialsChanged);
    if (mergeAdded(crossSections, crossSectionBase, strings))
        notify(mai, Channel::CrossSectionsChanged);
    // The selection is finished while the lock is still held; the lock goes when the function
    // returns.
    selection.finish(title);
    return true;
}

PluginFileImportTempFormat::PluginFileImportTempFormat()
    : TempFormatPlugin("TempFormat Importer", "Error PluginFileImportTempFormat"), lockTimeout(documentLockTimeout)
{
}

bool PluginFileImportTempFormat::canImport(const char* path)
{
    return path != nullptr && hasModelFileMagic(path);
}

bool PluginFileImportTempFormat::import(const char* path)
{
    if (path == nullptr || mai == nullptr)
        return false;
    std::vector<VornPluginShape*> shapes;
    // Every registered shape plugin is handed to the reader, following the getNext chain from the
    // list's head.
    for (VornPluginBase* shape = mai->pluginLists.shapes; shape != nullptr; shape = shape->getNext())
        shapes.push_back(static_cast<VornPluginShape*>(shape));
    auto result = readModelFile(path, shapes);
    auto* error = std::get_if<ModelFileError>(&result);
    // Errors of other stages are shown at once. A content error is shown only after the active
    // document is checked, so with no document open, "No active document" is reported instead.
    if (error != nullptr && error->stage != ModelFileError::Stage::Content)
    {
        showError(error->message);
        return false;
    }
    MAI_Doc* documentInterface = mai->activeDocument;
    if (documentInterface == nullptr)
    {
        showError("No active document");
        return false;
    }
    if (error != nullptr)
    {
        showError(error->message);
        return false;
    }
    // The selection is named after the file name without its folder.
    return addModelToDocument(documentInterface, std::get<ModelFileContent>(result), fileTitleOf(path), lockTimeout);
}

} // namespace lumbra
