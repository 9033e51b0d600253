/*
 * Takes a document's model lock for one change on the user-interface thread and asks the user
 * after each expired wait whether to keep waiting. lockOrGiveUp alternates the lock's timed wait
 * with the box's answer. The constructor builds that box, and once the lock is granted it marks
 * the model edited. The destructor releases only a lock this object actually holds.
 */
#include "plugins/DocumentChangeLock.h"

#include "plugins/MAI.h"
#include "platform/SystemValues.h"

bool lockOrGiveUp(DocumentLock& lock, std::chrono::milliseconds timeout, const std::function<int32_t()>& ask)
{
    // Each pass waits a full `timeout` afresh. With 15000 ms and the answers Retry then Abort, the
    // change gives up after about 30 s and two boxes.
    while (!lock.try_lock_for(timeout))
    {
        // Abort and Ignore both leave the loop without the lock. So does IDABORT, which the
        // box-less case below returns.
        if (ask() != platform::IDRETRY)
            return false;
    }
    return true;
}

std::string documentLockWaitingText(std::string_view operation)
{
    const std::string name(operation);
    return name +
        " function\nis waiting to gain access to the database.\nBut thus far this is not granted.\n\n"
        "Abort " +
        name + "?\nRetry to gain access?\nOr ignore? (could cause program crash)";
}

DocumentChangeLock::DocumentChangeLock(MAI_Doc* document, std::string_view operation, std::chrono::milliseconds timeout,
                                       ChangeScope scope)
    : DocumentChangeLock(document, LockBoxWords{documentLockWaitingText(operation)}, timeout, scope)
{
}

DocumentChangeLock::DocumentChangeLock(MAI_Doc* document, const LockBoxWords& words, std::chrono::milliseconds timeout,
                                       ChangeScope scope)
{
    // With no document or no lock, lock_ stays null: isLocked() is false and the destructor
    // unlocks nothing.
    if (document == nullptr || document->getLock() == nullptr)
        return;
    DocumentLock* lock = document->getLock();
    MAI* mai = document->mai;
    // `words` is captured by reference. The lambda runs only inside lockOrGiveUp, within this
    // constructor.
    auto ask = [mai, &words]() -> int32_t {
        if (mai == nullptr)
            return platform::IDABORT;
        return mai->messageBox(words.text.c_str(), "Lumbra.dll: Access TimeOut",
                               platform::MB_ABORTRETRYIGNORE | platform::MB_ICONWARNING | platform::MB_TOPMOST);
    };
    if (!lockOrGiveUp(*lock, timeout, ask))
        return;
    lock_ = lock;
    // The document is marked edited only after the lock is held, and only for a change of the
    // model.
    if (scope == ChangeScope::Model)
        document->markModelEdited();
}

DocumentChangeLock::~DocumentChangeLock()
{
    if (lock_ != nullptr)
        lock_->unlock();
}
