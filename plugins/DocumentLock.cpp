#include "plugins/DocumentLock.h"

bool DocumentLock::enter(std::thread::id me)
{
    if (owner_ == me)
    {
        ++depth_;
        return true;
    }
    if (owner_ != std::thread::id())
        return false;
    owner_ = me;
    depth_ = 1;
    generation_.fetch_add(1);
    return true;
}

bool DocumentLock::acquire(const std::chrono::steady_clock::time_point* deadline)
{
    const std::thread::id me = std::this_thread::get_id();
    std::unique_lock guard(state_);
    if (enter(me))
        return true;
    waiting_.fetch_add(1);
    const auto free = [this] { return owner_ == std::thread::id(); };
    bool granted = true;
    if (deadline != nullptr)
        granted = changed_.wait_until(guard, *deadline, free);
    else
        changed_.wait(guard, free);
    waiting_.fetch_sub(1);
    // A worker standing back waits for the waiters to be served.
    changed_.notify_all();
    return granted && enter(me);
}

bool DocumentLock::try_lock()
{
    std::lock_guard guard(state_);
    return enter(std::this_thread::get_id());
}

void DocumentLock::unlock()
{
    {
        std::lock_guard guard(state_);
        if (owner_ != std::this_thread::get_id() || depth_ == 0)
            return;
        if (--depth_ > 0)
            return;
        owner_ = std::thread::id();
        // Only takers wait for the owner, and each counts itself under the mutex before it waits.
        if (waiting_.load() == 0)
            return;
    }
    changed_.notify_all();
}

void DocumentLock::standBackForWaitingChanges(std::stop_token stop, std::chrono::milliseconds limit)
{
    // The common case, nobody waiting, needs neither the mutex nor a stop callback.
    if (waiting_.load() == 0)
        return;
    std::unique_lock guard(state_);
    changed_.wait_for(guard, stop, limit, [this] { return waiting_.load() == 0; });
}
