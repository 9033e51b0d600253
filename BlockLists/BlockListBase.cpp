#include "BlockLists/BlockListBase.h"

#include "BlockLists/BlockListGroup.h"
#include "VornData/IntrusiveList.h"
#include "VornData/generalException.h"

#include <cstring>
#include <exception>

BlockListBase::BlockListBase(const char* name, void* owner) : name(name), owner(owner)
{
}

BlockListBase::~BlockListBase()
{
    if (group)
        group->unlinkBlockList(this);
    else
        unlinkFromChain();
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
    if (lockCount == 0)
        carryOutQueuedRemovals();
}

void BlockListBase::addChild(BlockListBase* child)
{
    bool refused = !child || child->parent || child->group || child->next || child->previous || child->lockCount != 0 ||
        child->count > count;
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
    child->growTo(this);
    passQueuedRemovalsTo(child);
}

BlockListBase* BlockListBase::getChild(const char* childName) const
{
    for (BlockListBase* child = firstChild; child; child = child->next)
    {
        const char* name = child->getName();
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
    seed = elementsFingerprint(hashBytes(seed, &counted, sizeof counted));
    for (const BlockListBase* child = firstChild; child != nullptr; child = child->next)
        seed = child->contentFingerprint(seed);
    return seed;
}

uint64_t BlockListBase::hashBytes(uint64_t seed, const void* bytes, size_t size)
{
    // Four independent lanes of multiply and rotate over 8-byte words, so that a large list is
    // hashed at memory speed; the tail byte by byte.
    constexpr uint64_t prime = 0x9E3779B97F4A7C15ull;
    const auto* data = static_cast<const unsigned char*>(bytes);
    uint64_t lanes[4] = {seed ^ size, seed + prime, seed ^ 0x243F6A8885A308D3ull, seed - prime};
    auto mix = [](uint64_t lane, uint64_t word) {
        lane ^= word * prime;
        return ((lane << 31) | (lane >> 33)) * 0xBF58476D1CE4E5B9ull;
    };
    size_t at = 0;
    for (; at + 32 <= size; at += 32)
        for (int lane = 0; lane < 4; ++lane)
        {
            uint64_t word;
            std::memcpy(&word, data + at + 8 * lane, 8);
            lanes[lane] = mix(lanes[lane], word);
        }
    for (; at < size; ++at)
        lanes[0] = mix(lanes[0], data[at]);
    uint64_t hash = lanes[0];
    for (int lane = 1; lane < 4; ++lane)
        hash = mix(hash, lanes[lane]);
    return hash;
}
