/*
 * Keeps a model's lists in a chain the group does not own, headed by the most recently added one
 * and searched by name or position. The group lock only counts nesting: going from 0 to 1 locks
 * each list once, and going back to 0 unlocks each once. A list that joins or leaves while the
 * group is locked gets one lock or unlock, so its own count stays balanced.
 */
#include "BlockLists/BlockListGroup.h"

#include "VornData/IntrusiveList.h"
#include "VornData/generalException.h"

#include <cstring>

BlockListGroup::~BlockListGroup()
{
    // Each call unlinks the head, so the loop ends; a list locked by the group is unlocked, which
    // may carry out its queued removals.
    while (firstList)
        removeBlockList(firstList);
}

void BlockListGroup::addBlockList(BlockListBase* list)
{
    if (!list || list->group || list->parent || list->next || list->previous)
        throw Exc_InternalError("BlockListGroup::addBlockList");
    if (blLockCount > 0)
        list->lock();
    linkAtFront<&BlockListBase::previous, &BlockListBase::next>(firstList, list);
    list->group = this;
}

void BlockListGroup::removeBlockList(BlockListBase* list)
{
    // A list of another group, or of none, is left alone.
    if (!list || list->group != this)
        return;
    unlinkBlockList(list);
    if (blLockCount > 0)
        list->unlock();
}

void BlockListGroup::unlinkBlockList(BlockListBase* list)
{
    unlinkFrom<&BlockListBase::previous, &BlockListBase::next>(firstList, list);
    list->group = nullptr;
}

BlockListBase* BlockListGroup::getBlockList(const char* name) const
{
    if (!name)
        return nullptr;
    for (BlockListBase* list = firstList; list; list = list->next)
    {
        const char* listName = list->getName();
        if (listName && std::strcmp(listName, name) == 0)
            return list;
    }
    return nullptr;
}

BlockListBase* BlockListGroup::getBlockList(int32_t index) const
{
    if (index < 0)
        return nullptr;
    BlockListBase* list = firstList;
    for (; list && index > 0; --index)
        list = list->next;
    return list;
}

void BlockListGroup::clearAll()
{
    // Lists here never have a parent (both adding paths refuse that), so clear does not throw its
    // child-list error.
    for (BlockListBase* list = firstList; list; list = list->next)
        list->clear();
}

void BlockListGroup::lock()
{
    if (blLockCount == 0)
    {
        for (BlockListBase* list = firstList; list; list = list->next)
            list->lock();
    }
    ++blLockCount;
}

void BlockListGroup::unlock()
{
    if (blLockCount == 0)
        return;
    if (--blLockCount == 0)
    {
        for (BlockListBase* list = firstList; list; list = list->next)
            list->unlock();
    }
}

uint64_t BlockListGroup::contentFingerprint() const
{
    uint64_t fingerprint = 0;
    for (const BlockListBase* list = firstList; list != nullptr; list = list->getNext())
        fingerprint = list->contentFingerprint(fingerprint);
    return fingerprint;
}
