// The document lock a change of the model takes, and the Abort/Retry/Ignore wait when it is held.
#include "platform/SystemValues.h"
#include "plugins/DocumentChangeLock.h"
#include "tests/plugins/PluginTestDoubles.h"
#include "tests/support/HeldLock.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

using namespace std::chrono_literals;

TEST(DocumentLockWait, RetryWaitsAgainAndAbortOrIgnoreGiveUp)
{
    // calculation keeps the lock taken until its release flag is set.
    DocumentLock lock;
    HeldLock calculation(lock);

    // Abort and Ignore both make lockOrGiveUp answer false after asking exactly once, each wait
    // lasting 5 ms.
    for (int32_t answer : {platform::IDABORT, platform::IDIGNORE})
    {
        int asked = 0;
        EXPECT_FALSE(lockOrGiveUp(lock, 5ms,
                                  [&] {
                                      ++asked;
                                      return answer;
                                  }))
            << "answer " << answer;
        EXPECT_EQ(asked, 1);
    }

    int asked = 0;
    // Each Retry waits another 5 ms. The second answer lets the holder release the lock, so a
    // later try succeeds and returns true with the lock held. The test then unlocks it.
    EXPECT_TRUE(lockOrGiveUp(lock, 5ms, [&] {
        if (++asked == 2)
            calculation.release = true;
        return platform::IDRETRY;
    }));
    EXPECT_GE(asked, 2);
    lock.unlock();
}

class DocumentChangeLockTest : public testing::Test
{
protected:
    // Whether another thread could take the document lock now.
    bool freeElsewhere()
    {
        bool taken = false;
        // Trying from a fresh thread keeps the answer from depending on whether this thread
        // already owns the lock; a successful try is undone at once.
        std::thread other([&] {
            taken = document.lock.try_lock();
            if (taken)
                document.lock.unlock();
        });
        other.join();
        return taken;
    }

    FakeMAI mai;
    FakeDoc document{&mai};
};

TEST_F(DocumentChangeLockTest, AFreeLockIsTakenAtOnceAndReleasedWithTheGuard)
{
    {
        // With the lock free, the guard takes it without asking, holds it for its scope, and shows
        // no box.
        DocumentChangeLock guard(&document, "Delete");
        EXPECT_TRUE(guard.isLocked());
        EXPECT_FALSE(freeElsewhere());
    }
    EXPECT_TRUE(freeElsewhere());
    EXPECT_TRUE(mai.boxTexts.empty());
    // A null document gives a guard that holds nothing.
    EXPECT_FALSE(DocumentChangeLock(nullptr, "x").isLocked());
}

// The box names what waits in the usual words; the few boxes with words of their own show those.
TEST_F(DocumentChangeLockTest, AHeldLockAsksNamingWhatWaitsAndOnlyRetryWaitsOn)
{
    HeldLock calculation(document.lock);
    for (int32_t answer : {platform::IDABORT, platform::IDIGNORE})
    {
        mai.boxTexts.clear();
        mai.boxAnswer = answer;
        // Each refused guard shows the standard text built from the action name and reports that
        // it is not locked.
        DocumentChangeLock guard(&document, "Hide", 5ms);
        EXPECT_FALSE(guard.isLocked()) << "answer " << answer;
        EXPECT_EQ(
            mai.boxTexts,
            (std::vector<std::string>{"Hide function\nis waiting to gain access to the database.\nBut thus far this is "
                                      "not granted.\n\nAbort Hide?\nRetry to gain access?\nOr ignore? (could cause "
                                      "program crash)"}));
    }
    mai.boxTexts.clear();
    // LockBoxWords replaces the standard text with the given words.
    DocumentChangeLock worded(&document, LockBoxWords{"Create Member\nis waiting"}, 5ms);
    EXPECT_EQ(mai.boxTexts, (std::vector<std::string>{"Create Member\nis waiting"}));
    calculation.release = true;
    mai.boxAnswer = platform::IDRETRY;
    // With release set and Retry answered, the guard keeps retrying until the holder lets go.
    DocumentChangeLock guard(&document, "Hide", 5ms);
    EXPECT_TRUE(guard.isLocked()) << "retried until the holder let go";
}

TEST_F(DocumentChangeLockTest, AGrantedChangeOfTheModelMarksTheDocumentEditedUntilItIsExported)
{
    EXPECT_FALSE(document.hasUnexportedChanges()) << "a new document holds no edit";
    {
        // The OpenDocumentState scope takes the lock without marking an edit.
        DocumentChangeLock selecting(&document, "Select", 5ms, ChangeScope::OpenDocumentState);
        ASSERT_TRUE(selecting.isLocked());
    }
    EXPECT_FALSE(document.hasUnexportedChanges()) << "the selection is no edit of the model";
    {
        HeldLock calculation(document.lock);
        mai.boxAnswer = platform::IDABORT;
        // A refused change marks nothing.
        DocumentChangeLock refused(&document, "Delete", 5ms);
        ASSERT_FALSE(refused.isLocked());
    }
    EXPECT_FALSE(document.hasUnexportedChanges()) << "a change given up made no edit";
    {
        // A granted change with the default scope marks the document edited until markExported is
        // called.
        DocumentChangeLock deleting(&document, "Delete");
        ASSERT_TRUE(deleting.isLocked());
    }
    EXPECT_TRUE(document.hasUnexportedChanges());
    document.markExported();
    EXPECT_FALSE(document.hasUnexportedChanges());
}

} // namespace
