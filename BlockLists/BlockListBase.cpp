/*
 * Implements the half of a block list that does not depend on the element type. That half covers
 * the sibling chain shared by group and children, and the public clear and remove, which refuse
 * child lists and hand off to the in-step versions. It also covers the nesting lock that defers
 * removals until the last unlock, and the fan-out of grow, remove and clear to every child. A new
 * child is brought to its parent's lock level, count and queued removals, so parent and children
 * keep elements of the same indexes in step.
 */
#include "BlockLists/BlockListBase.h"

#include "BlockLists/BlockListGroup.h"
#include "BlockLists/ByteHash.h"
#include "VornData/IntrusiveList.h"
#include "VornData/generalException.h"

#include <cstring>
#include <exception>

BlockListBase::BlockListBase(const char* name, void* owner) : name(name), owner(owner)
{
}

BlockListBase::~BlockListBase()
{
    // A grouped list leaves through its group, which also clears the group pointer; any other list
    // leaves its parent's chain of children.
    if (group)
        group->unlinkBlockList(this);
    else
        unlinkFromChain();
    // Each child keeps its own children but loses every link into this list and into its former
    // siblings.
    for (BlockListBase* child = firstChild; child;)
    {
        BlockListBase* nextChild = child->next;
        child->parent = nullptr;
        child->next = nullptr;
        child->previous = nullptr;
        child = nextChild;
    }
    firstChild = nullptr;
}

void BlockListBase::unlinkFromChain()
{
    BlockListBase* noChain = nullptr;
    // The parent's head is passed so that unlinking its first child moves that head; a list
    // without a parent passes a local null head.
    unlinkFrom<&BlockListBase::previous, &BlockListBase::next>(parent ? parent->firstChild : noChain, this);
    parent = nullptr;
}

void BlockListBase::refuseAsChild(const char* where) const
{
    if (parent)
        throw Exc_InternalError(where);
}

void BlockListBase::clear()
{
    refuseAsChild("BlockListBase::clear() of a child list");
    clearInStep();
}

void BlockListBase::remove(uint32_t index)
{
    refuseAsChild("BlockListBase::remove(...) of a child list");
    removeInStep(index);
}

void BlockListBase::growTo(const BlockListBase* other)
{
    while (count < other->count)
        grow();
}

void BlockListBase::lock()
{
    // The parent raises its own count before calling its children, so a child at the old level no
    // longer matches and counts itself up instead of climbing again. Example: parent 1, child 1;
    // child->lock() climbs, the parent becomes 2, then the child becomes 2.
    if (parent && parent->lockCount == lockCount)
    {
        parent->lock();
        return;
    }
    ++lockCount;
    for (BlockListBase* child = firstChild; child; child = child->next)
        child->lock();
}

void BlockListBase::unlock()
{
    if (parent && parent->lockCount == lockCount)
    {
        parent->unlock();
    }
    else
    {
        if (lockCount == 0)
            return;
        --lockCount;
        for (BlockListBase* child = firstChild; child; child = child->next)
            child->unlock();
    }
    // After a climb to the parent this runs a second time for the child, whose queue was already
    // emptied when the parent unlocked it.
    if (lockCount == 0)
        carryOutQueuedRemovals();
}

void BlockListBase::addChild(BlockListBase* child)
{
    // A child must be free of any chain and unlocked, and may not hold more elements than this
    // list, which it then grows to match.
    bool refused = !child || child->parent || child->group || child->next || child->previous || child->lockCount != 0 ||
        child->count > count;
    // Refuses this list and every ancestor, which would make the parent chain a cycle.
    for (const BlockListBase* ancestor = this; ancestor && !refused; ancestor = ancestor->parent)
        refused = ancestor == child;
    if (refused)
        throw Exc_InternalError("BlockListBase::addChild");

    // Join at this list's lock level before the link exists, so the child's own lock does not
    // climb to this list.
    for (int32_t level = 0; level < lockCount; ++level)
        child->lock();
    linkAtFront<&BlockListBase::previous, &BlockListBase::next>(firstChild, child);
    child->parent = this;
    // The count reached includes slots whose removal is still queued here; the replayed removals
    // below then wait under the shared lock and run in the same order.
    child->growTo(this);
    passQueuedRemovalsTo(child);
}

BlockListBase* BlockListBase::getChild(const char* childName) const
{
    for (BlockListBase* child = firstChild; child; child = child->next)
    {
        const char* name = child->getName();
        // A null name on either side never matches.
        if (name && childName && std::strcmp(name, childName) == 0)
            return child;
    }
    return nullptr;
}

BlockListBase* BlockListBase::getChild(const char* childName, const void* childOwner) const
{
    for (BlockListBase* child = firstChild; child; child = child->next)
    {
        const char* name = child->getName();
        if (child->owner == childOwner && name && childName && std::strcmp(name, childName) == 0)
            return child;
    }
    return nullptr;
}

void BlockListBase::removeFromChildren(uint32_t index)
{
    // Every child removes, even after one has thrown, so that all stay in step; the first
    // exception is passed on afterwards.
    std::exception_ptr failure;
    for (BlockListBase* child = firstChild; child; child = child->next)
    {
        try
        {
            child->removeInStep(index);
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void BlockListBase::growChildren()
{
    for (BlockListBase* child = firstChild; child; child = child->next)
        child->grow();
}

void BlockListBase::clearChildren()
{
    for (BlockListBase* child = firstChild; child; child = child->next)
        child->clearInStep();
}

uint64_t BlockListBase::contentFingerprint(uint64_t seed) const
{
    const uint64_t counted = count;
    // Each child's fingerprint is seeded with this list's, so the result depends on the children's
    // order.
    seed = elementsFingerprint(hashBytes(seed, &counted, sizeof counted));
    for (const BlockListBase* child = firstChild; child != nullptr; child = child->next)
        seed = child->contentFingerprint(seed);
    return seed;
}
