/*
 * Keeps a registry of type ids shared by every module that points at it. Each registered name
 * takes the next slot of a growable array of VornTypeInfo records, and each record links to its
 * base, its first child and its next sibling, so the records form a tree. Every lookup by id goes
 * through record, which throws for ids outside the registered range. registerObjectTypeTree
 * registers the fixed model-class tree in order and caches the ids per module, while objectTypeID
 * answers from that cache or falls back to a lookup by name. A registry must be set by initiate or
 * setInstance before any registration; instance counts are kept per type, and subtree totals are
 * summed only when asked for.
 */
#include "VornData/VornTypeIDManager.h"

#include "VornData/generalException.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{

// This module's pointer to the shared registry: created here by initiate or set by the device.
VornTypeIDManager* sharedTypeIDManager = nullptr;

// This module's static type ids, one per model class. Atomic: a module that registered no tree
// fills them in as its objects first ask, possibly on a calculator's thread.
std::atomic<std::int32_t> staticTypeIDs[objectTypeCount] = {
    NOTYPEID, NOTYPEID, NOTYPEID, NOTYPEID, NOTYPEID, NOTYPEID, NOTYPEID,
    NOTYPEID, NOTYPEID, NOTYPEID, NOTYPEID, NOTYPEID, NOTYPEID, NOTYPEID};

} // namespace

// Indexed by ObjectType value, with each entry's base placed before the entry itself, so
// registerObjectTypeTree always finds a base's id already stored. The first entry names itself as
// its base, which marks it as the root.
const ObjectTypeDefinition objectTypeTree[objectTypeCount] = {
    {"Base Object", ObjectType::BaseObject},     {"Property", ObjectType::BaseObject},
    {"CrossSection", ObjectType::Property},      {"Material", ObjectType::Property},
    {"Modifier", ObjectType::BaseObject},        {"Selection", ObjectType::BaseObject},
    {"Selectable", ObjectType::BaseObject},      {"Modifiable", ObjectType::Selectable},
    {"Group", ObjectType::Modifiable},           {"Member", ObjectType::Modifiable},
    {"Vertex", ObjectType::Modifiable},          {"Joint", ObjectType::Vertex},
    {"ForceDefinition", ObjectType::BaseObject}, {"Force", ObjectType::Selectable},
};

// A second call keeps the registry already there; the nothrow allocation turns a failed new into
// Exc_OutOfMemory instead of bad_alloc.
void VornTypeIDManager::initiate()
{
    if (sharedTypeIDManager != nullptr)
        return;
    sharedTypeIDManager = new (std::nothrow) VornTypeIDManager;
    if (sharedTypeIDManager == nullptr)
        throw Exc_OutOfMemory("VornTypeIDManager::initiate");
}

// Only replaces this module's pointer and does nothing with the previous registry, which lets a
// module use a registry that another module created.
void VornTypeIDManager::setInstance(VornTypeIDManager* manager)
{
    sharedTypeIDManager = manager;
}

VornTypeIDManager* getTypeIDManager()
{
    return sharedTypeIDManager;
}

// Valid ids are 0 through firstEmpty - 1; any other id throws Exc_InternalError carrying the
// caller's name, so slots that were grown but never registered are not handed out.
VornTypeInfo& VornTypeIDManager::record(std::int32_t id, const char* where)
{
    if (id < 0 || static_cast<std::uint32_t>(id) >= firstEmpty)
        throw Exc_InternalError(where);
    return typeInfo[static_cast<std::size_t>(id)];
}

// The cast lets the const overload share the one range-checked lookup.
const VornTypeInfo& VornTypeIDManager::record(std::int32_t id, const char* where) const
{
    return const_cast<VornTypeIDManager*>(this)->record(id, where);
}

// Linear search comparing string contents over the registered slots only; returns the lowest
// matching id, and NOTYPEID for a null or unknown name.
std::int32_t VornTypeIDManager::findType(const char* name) const
{
    if (name == nullptr)
        return NOTYPEID;
    for (std::uint32_t id = 0; id < firstEmpty; ++id)
    {
        if (std::strcmp(typeInfo[id].name, name) == 0)
            return static_cast<std::int32_t>(id);
    }
    return NOTYPEID;
}

// Registering a name that already exists returns its id and ignores the base passed in. The base
// must be NOTYPEID or an id already registered, so every base has a smaller id than its children.
// The array grows only when every slot is taken. The new type goes to the front of its base's
// child list, so children are listed newest first: after Group and then Member are registered
// under Modifiable, Modifiable's firstChildID is Member and Member's nextSiblingID is Group.
std::int32_t VornTypeIDManager::registerType(const char* name, std::int32_t baseclassID)
{
    if (name == nullptr)
        throw Exc_InternalError("VornTypeIDManager::registerType");
    const std::int32_t existing = findType(name);
    if (existing != NOTYPEID)
        return existing;
    if (baseclassID < NOTYPEID || baseclassID >= static_cast<std::int32_t>(firstEmpty))
        throw Exc_InternalError("VornTypeIDManager::registerType");
    if (firstEmpty == typeInfo.size())
        enlargeTypeNameArray();
    const std::int32_t id = static_cast<std::int32_t>(firstEmpty++);
    VornTypeInfo& added = typeInfo[static_cast<std::size_t>(id)];
    added.name = name;
    added.baseclassID = baseclassID;
    if (baseclassID != NOTYPEID)
    {
        VornTypeInfo& base = typeInfo[static_cast<std::size_t>(baseclassID)];
        added.nextSiblingID = base.firstChildID;
        base.firstChildID = id;
    }
    return id;
}

// The array grows by growthStep slots at a time, and a bad_alloc from the resize is rethrown as
// Exc_OutOfMemory.
void VornTypeIDManager::enlargeTypeNameArray()
{
    try
    {
        typeInfo.resize(typeInfo.size() + growthStep);
    }
    catch (const std::bad_alloc&)
    {
        throw Exc_OutOfMemory("VornTypeIDManager::enlargeTypeNameArray");
    }
}

// NOTYPEID gets the name "none" instead of an exception; every other id goes through the range
// check.
const char* VornTypeIDManager::getName(std::int32_t id) const
{
    if (id == NOTYPEID)
        return "none";
    return record(id, "VornTypeIDManager::getName").name;
}

std::int32_t VornTypeIDManager::getBaseClassID(std::int32_t id) const
{
    return record(id, "VornTypeIDManager::getBaseClassID").baseclassID;
}

std::int32_t VornTypeIDManager::getFirstChildID(std::int32_t id) const
{
    return record(id, "VornTypeIDManager::getFirstChildID").firstChildID;
}

std::int32_t VornTypeIDManager::getNextSiblingID(std::int32_t id) const
{
    return record(id, "VornTypeIDManager::getNextSiblingID").nextSiblingID;
}

const VornTypeInfo& VornTypeIDManager::getTypeInfo(std::int32_t id) const
{
    return record(id, "VornTypeIDManager::getTypeInfo");
}

PropertyDescriptor* VornTypeIDManager::getFirstProperty(std::int32_t id) const
{
    return record(id, "VornTypeIDManager::getFirstProperty").firstProperty;
}

std::int32_t VornTypeIDManager::getPropertyCount(std::int32_t id) const
{
    return record(id, "VornTypeIDManager::getPropertyCount").propertyCount;
}

// A type counts as a kind of itself. For Joint the walk visits Joint, Vertex, Modifiable,
// Selectable and Base Object, then stops at the root's NOTYPEID. An id of NOTYPEID returns false
// without any lookup, and any other invalid id throws from record.
bool VornTypeIDManager::isKindOf(std::int32_t id, std::int32_t ancestorID) const
{
    // Bases are always registered before the types derived from them, so the walk ends.
    for (std::int32_t walk = id; walk != NOTYPEID; walk = record(walk, "VornTypeIDManager::isKindOf").baseclassID)
    {
        if (walk == ancestorID)
            return true;
    }
    return false;
}

// Clears every slot of the array, registered or not; -1 marks a total as stale, so
// getTotalInstanceCount recomputes it.
void VornTypeIDManager::resetInstanceCounts()
{
    for (VornTypeInfo& info : typeInfo)
    {
        info.instanceCount = 0;
        info.totalInstanceCount = -1;
    }
}

// Adds only to the type's own count and leaves any cached total as it was, so counting belongs
// between resetInstanceCounts and the first total asked for.
void VornTypeIDManager::countInstance(std::int32_t id)
{
    ++record(id, "VornTypeIDManager::countInstance").instanceCount;
}

// The total is the type's own count plus the totals of all its children, found recursively, and
// each subtree total is cached as it is computed. With Vertex counting 2 and Joint counting 5,
// Joint's total is 5 and Vertex's total is 7.
std::int32_t VornTypeIDManager::getTotalInstanceCount(std::int32_t id)
{
    VornTypeInfo& info = record(id, "VornTypeIDManager::getTotalInstanceCount");
    if (info.totalInstanceCount == -1)
    {
        std::int32_t total = info.instanceCount;
        for (std::int32_t child = info.firstChildID; child != NOTYPEID;
             child = typeInfo[static_cast<std::size_t>(child)].nextSiblingID)
            total += getTotalInstanceCount(child);
        info.totalInstanceCount = total;
    }
    return info.totalInstanceCount;
}

// Works in table order, so each base's id is already in staticTypeIDs when it is read. Because
// registerType returns the existing id for a known name, a second module running this ends up with
// the same ids as the first.
void registerObjectTypeTree()
{
    VornTypeIDManager* registry = getTypeIDManager();
    if (registry == nullptr)
        throw Exc_InternalError("registerObjectTypeTree");
    for (std::int32_t type = 0; type < objectTypeCount; ++type)
    {
        const ObjectTypeDefinition& definition = objectTypeTree[type];
        // An entry whose base is itself is the root and is registered with no base.
        const std::int32_t base = static_cast<std::int32_t>(definition.base) == type
            ? NOTYPEID
            : staticTypeIDs[static_cast<std::int32_t>(definition.base)].load();
        staticTypeIDs[type] = registry->registerType(definition.name, base);
    }
}

// Out-of-range types give NOTYPEID. Only an id that was found is cached, so a name not yet
// registered is searched again on the next call. Two threads asking at the same time both search
// and then store the same id.
std::int32_t objectTypeID(ObjectType type)
{
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= objectTypeCount)
        return NOTYPEID;
    const std::int32_t known = staticTypeIDs[index].load(std::memory_order_relaxed);
    if (known != NOTYPEID)
        return known;
    // A module that registers no tree (the host) still constructs model objects (a document's
    // first blocks): they answer the ids the libraries registered under the same names.
    const VornTypeIDManager* registry = getTypeIDManager();
    const std::int32_t found = registry != nullptr ? registry->findType(objectTypeTree[index].name) : NOTYPEID;
    if (found != NOTYPEID)
        staticTypeIDs[index].store(found, std::memory_order_relaxed);
    return found;
}
