/*
 * Exercises StringManager, which keeps the texts of StringHandles as entries in a chain of blocks
 * counted in 4-byte words. The tests cover entry sizes and alignment, moving later entries down on
 * release, compaction every 200th release, and placement in the first block with room. They also
 * cover blocks larger than standard for long texts, handle moves between managers, statistics, and
 * a numbered registry of handles saved to and loaded from a byte file. Helpers measure an entry's
 * size from its next pointer and build texts of an exact size, so placement can be predicted. The
 * random churn tests keep an expected std::string per handle and compare all of them. Registry
 * tests share a fixture with four numbered places, place 3 left empty.
 */
#include "VornData/StringManager.h"
#include "VornData/generalException.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// The header words every entry takes before its text. The size arithmetic below is built on this
// value.
constexpr uint32_t header = StringEntry::HEADERWORDS;

// Words an entry takes in its block.
uint32_t entryWords(const StringHandle& handle)
{
    // An entry's size is the byte distance to the entry its next pointer names, divided by 4, so
    // it includes the header and the padding.
    const StringEntry* entry = handle.getEntry();
    return static_cast<uint32_t>(
        (reinterpret_cast<const std::byte*>(entry->next) - reinterpret_cast<const std::byte*>(entry)) / 4);
}

// A text whose entry takes exactly `words` words.
std::string textOfWords(uint32_t words, char letter)
{
    // Half the text words give 8-byte units. Subtracting 2 leaves room for the zero byte. For
    // example, 4 text words give 16 − 2 = 14 characters, which with the zero byte make 15 bytes,
    // padded to 16 bytes, or 4 words.
    return std::string((words - header) / 2 * 8 - 2, letter);
}

struct SizeCase
{
    const char* text;
    // The zero byte counts, so 8 characters need 9 bytes, padded to 16 bytes, which is 4 words.
    uint32_t textWords; // text, zero byte and padding to 8 bytes
    uint32_t length;
};

TEST(StringManagerTest, EntriesTakeTheHeaderAndTheTextPaddedToEightBytes)
{
    // The cases straddle the 7/8-character boundary, where the zero byte no longer fits in one
    // 8-byte unit.
    const SizeCase cases[] = {
        {"a", 2, 1}, {"abc", 2, 3}, {"abcd", 2, 4}, {"abcdefg", 2, 7}, {"abcdefgh", 4, 8}, {"abcdefghijklmno", 4, 15},
    };
    StringManager strings;
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        StringHandle handle;
        strings.storeString(&handle, c.text);
        EXPECT_EQ(entryWords(handle), header + c.textWords);
        EXPECT_EQ(handle.getLength(), c.length);
        EXPECT_STREQ(handle.getText(), c.text);
        // Every entry starts on an 8-byte boundary.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(handle.getEntry()) % 8, 0u);
    }

    // A handle that was never stored has a null getText, but getString still gives "".
    StringHandle empty;
    EXPECT_EQ(empty.getLength(), 0u);
    EXPECT_EQ(empty.getText(), nullptr);
    EXPECT_STREQ(empty.getString(), "");
    // Storing "" or nullptr leaves the handle empty, and storing through a null handle must simply
    // do nothing.
    strings.storeString(&empty, "");
    EXPECT_TRUE(empty.isEmpty());
    strings.storeString(&empty, nullptr);
    EXPECT_TRUE(empty.isEmpty());
    strings.storeString(nullptr, "ignored");
}

TEST(StringManagerTest, ReleasingAMiddleTextMovesTheLaterOnesDown)
{
    StringManager strings;
    StringHandle first, middle, last;
    strings.storeString(&first, "first");
    strings.storeString(&middle, "the middle one");
    strings.storeString(&last, "last");
    const StringEntry* before = last.getEntry();
    const uint32_t usedBefore = strings.getFirstBlock()->used;

    // "the middle one" is 14 characters plus the zero byte, padded to 16 bytes, which is 4 text
    // words. That is why used drops by header + 4.
    strings.releaseString(&middle);
    EXPECT_TRUE(middle.isEmpty());
    EXPECT_NE(last.getEntry(), before);
    // last moves into middle's place, directly behind first, and its entry's owner pointer still
    // names the handle.
    EXPECT_EQ(last.getEntry(), first.getEntry()->next);
    EXPECT_STREQ(last.getText(), "last");
    EXPECT_EQ(last.getEntry()->owner, &last);
    EXPECT_EQ(strings.getFirstBlock()->used, usedBefore - (header + 4));
    // A release that does not compact still counts toward the next compaction.
    EXPECT_EQ(strings.getReleaseCount(), 1u);
}

TEST(StringManagerTest, SetStringReplacesOrEmptiesTheText)
{
    StringManager strings;
    StringHandle name, other;
    name.set(&strings, "Joint 1");
    other.set(&strings, "Member 7");
    name.set(&strings, "a much longer name for the joint");
    EXPECT_STREQ(name.getText(), "a much longer name for the joint");
    EXPECT_STREQ(other.getText(), "Member 7");

    name.set(nullptr, "no storage: nothing changes");
    EXPECT_STREQ(name.getText(), "a much longer name for the joint");

    // The source text lives in the same storage it is copied into. The result must still read
    // correctly even if entries move during the store.
    name.set(&strings, other.getText()); // a text that lives in the storage itself
    EXPECT_STREQ(name.getText(), "Member 7");
    strings.storeString(&other, other.getText()); // a handle given its own text again
    EXPECT_STREQ(other.getText(), "Member 7");

    name.set(&strings, "");
    EXPECT_TRUE(name.isEmpty());
    other.release();
    // Both entries are gone, so the first block's use drops to 0.
    EXPECT_EQ(strings.getFirstBlock()->used, 0u);
}

TEST(StringManagerTest, EveryTwoHundredthReleaseCompacts)
{
    StringManager strings;
    std::vector<std::unique_ptr<StringHandle>> handles;
    for (int i = 0; i < 260; ++i)
    {
        handles.push_back(std::make_unique<StringHandle>());
        strings.storeString(handles.back().get(), ("text " + std::to_string(i)).c_str());
    }
    for (int i = 0; i < 50; ++i)
        strings.releaseString(handles[i].get(), false);
    EXPECT_EQ(strings.getReleaseCount(), 50u) << "releases without compaction are counted";
    for (int i = 50; i < 199; ++i)
        strings.releaseString(handles[i].get(), true);
    EXPECT_EQ(strings.getReleaseCount(), 199u);
    // The 200th release, made with true, reaches the threshold; it compacts and resets the count
    // to 0.
    strings.releaseString(handles[199].get(), true);
    EXPECT_EQ(strings.getReleaseCount(), 0u);
    for (int i = 200; i < 260; ++i)
        strings.releaseString(handles[i].get(), false);
    EXPECT_EQ(strings.getReleaseCount(), 60u);
}

TEST(StringManagerTest, CompactionSortsBlocksByUseAndMergesTheSecondIntoTheFirst)
{
    StringManager strings;
    const uint32_t capacity = StringBlock::STANDARDCAPACITY;
    StringHandle big1, small, big2, large;
    const std::string smallText = textOfWords(100, 's');
    const std::string largeText = textOfWords(200, 'l');
    // The stores fill the chain as follows. Block one takes big1 (capacity − header − 150 words)
    // and small (100), leaving 50 words free. large (200) then needs a second block. big2
    // (capacity − header − 210) fits behind large, leaving 10 words.
    strings.storeString(&big1, textOfWords(capacity - header - 150, '1').c_str());
    strings.storeString(&small, smallText.c_str());
    strings.storeString(&large, largeText.c_str());
    strings.storeString(&big2, textOfWords(capacity - header - 210, '2').c_str());
    ASSERT_EQ(strings.getBlockCount(), 2u);
    ASSERT_EQ(entryWords(small), 100u);
    ASSERT_EQ(entryWords(large), 200u);
    strings.releaseString(&big1, false);
    strings.releaseString(&big2, false);
    // After the releases, the first block uses 100 words and the second uses 200.
    ASSERT_EQ(strings.getFirstBlock()->used, 100u);
    ASSERT_EQ(strings.getFirstBlock()->next->used, 200u);

    // Blocks are ordered by use, so the 200-word block comes first, and the 100-word block is
    // merged into it: one block of 300 words.
    strings.compact();
    EXPECT_EQ(strings.getBlockCount(), 1u);
    EXPECT_EQ(strings.getFirstBlock()->used, 300u);
    EXPECT_EQ(large.getEntry(), strings.getFirstBlock()->entryAt(0)) << "the fuller block keeps its texts first";
    EXPECT_EQ(small.getEntry()->block, strings.getFirstBlock());
    EXPECT_EQ(small.getText(), smallText);
    EXPECT_EQ(large.getText(), largeText);
}

TEST(StringManagerTest, ChurnWithCompactionKeepsEveryHandlesText)
{
    // A fixed seed makes every run pick the same texts and slots.
    std::mt19937 random(20261210);
    StringManager strings;
    constexpr int slots = 1200;
    std::vector<std::unique_ptr<StringHandle>> handles;
    std::vector<std::string> expected(slots);
    for (int i = 0; i < slots; ++i)
        handles.push_back(std::make_unique<StringHandle>());
    auto randomText = [&](int i) {
        std::uniform_int_distribution<int> length(1, 1500);
        // The index prefix makes each slot's text distinct. Lengths up to 1500 characters spread
        // the texts across several blocks.
        return std::to_string(i) + ":" + std::string(length(random), static_cast<char>('a' + i % 26));
    };
    // An ASSERT inside this lambda ends only the current checkAll call, not the whole test.
    auto checkAll = [&] {
        for (int i = 0; i < slots; ++i)
        {
            if (expected[i].empty())
            {
                ASSERT_TRUE(handles[i]->isEmpty()) << i;
            }
            else
            {
                ASSERT_EQ(handles[i]->getString(), expected[i]) << i;
                ASSERT_EQ(handles[i]->getLength(), expected[i].size()) << i;
            }
        }
    };

    for (int i = 0; i < slots; ++i)
    {
        expected[i] = randomText(i);
        strings.storeString(handles[i].get(), expected[i].c_str());
    }
    const uint32_t blocksWhenFull = strings.getBlockCount();
    ASSERT_GE(blocksWhenFull, 3u);
    std::uniform_int_distribution<int> pick(0, slots - 1);
    for (int step = 0; step < 4000; ++step)
    {
        const int i = pick(random);
        // One step in three stores a new text; the others release. The chain therefore thins out
        // and leaves freed blocks for compaction to merge.
        if (step % 3 == 0)
        {
            expected[i] = randomText(i);
            handles[i]->set(&strings, expected[i].c_str());
        }
        else
        {
            handles[i]->release();
            expected[i].clear();
        }
        if (step % 200 == 199)
            checkAll();
    }
    strings.compact();
    checkAll();
    EXPECT_LT(strings.getBlockCount(), blocksWhenFull) << "merging freed blocks";
}

// Where a text of `words` words belongs: the first block of the chain with room for it and the
// terminator behind it; null when no block has that room.
const StringBlock* firstBlockWithRoom(const StringManager& strings, uint64_t words)
{
    // Walks the chain in order, the same order the store is expected to follow. hasRoom is asked
    // for the text plus the terminator behind it.
    for (const StringBlock* block = strings.getFirstBlock(); block; block = block->next)
        if (block->hasRoom(words))
            return block;
    return nullptr;
}

const StringBlock* blockAt(const StringManager& strings, int position)
{
    // Returns null when the chain has fewer than position + 1 blocks.
    const StringBlock* block = strings.getFirstBlock();
    for (int i = 0; block && i < position; ++i)
        block = block->next;
    return block;
}

struct RoomCase
{
    uint32_t words;
    int block; // position in the chain, 3 for a new block
};

TEST(StringManagerTest, ATextGoesToTheFirstBlockWithRoomForIt)
{
    const uint32_t capacity = StringBlock::STANDARDCAPACITY;
    const uint32_t rooms[] = {100, 300, 50};
    // The free rooms are 100, 300 and 50 words, so the expected placements are: 8 and 100 fit
    // block 0; 102 and 300 first fit block 1; 302 fits none and starts a fourth block.
    const RoomCase cases[] = {{8, 0}, {100, 0}, {102, 1}, {300, 1}, {302, 3}};
    for (const RoomCase& c : cases)
    {
        SCOPED_TRACE(c.words);
        // A fresh manager per case, so each text meets the same three rooms.
        StringManager strings;
        StringHandle fillers[3], text;
        for (int i = 0; i < 3; ++i)
            strings.storeString(&fillers[i], textOfWords(capacity - header - rooms[i], 'f').c_str());
        ASSERT_EQ(strings.getBlockCount(), 3u);

        strings.storeString(&text, textOfWords(c.words, 't').c_str());
        ASSERT_EQ(entryWords(text), c.words);
        EXPECT_EQ(text.getEntry()->block, blockAt(strings, c.block));
        EXPECT_EQ(strings.getBlockCount(), c.block == 3 ? 4u : 3u);
    }
}

TEST(StringManagerTest, FreedRoomIsFoundAgainAcrossManyBlocksAndCompactions)
{
    // Names of every length up to the longest a standard block holds, stored, renamed and released
    // at random over some dozens of blocks: every text lands where a walk of the chain finds room.
    const uint32_t longestInABlock = (StringBlock::STANDARDCAPACITY - 2 * header) / 2 * 8 - 1;
    // A fixed seed makes the 30,000 slots and steps reproducible.
    std::mt19937 random(4242);
    StringManager strings;
    constexpr int slots = 30000;
    std::vector<std::unique_ptr<StringHandle>> handles;
    std::vector<std::string> expected(slots);
    for (int i = 0; i < slots; ++i)
        handles.push_back(std::make_unique<StringHandle>());
    auto randomText = [&](int i) {
        // Out of every 1000 draws, 1 gives the longest text a standard block holds, 19 give
        // 100–5000 characters, and the rest give 1–60.
        const int kind = std::uniform_int_distribution<int>(0, 999)(random);
        const size_t length = kind == 0   ? longestInABlock
                              : kind < 20 ? std::uniform_int_distribution<size_t>(100, 5000)(random)
                                          : std::uniform_int_distribution<size_t>(1, 60)(random);
        return std::string(length, static_cast<char>('a' + i % 26));
    };
    auto storeChecked = [&](int i) {
        std::string text = randomText(i);
        // The expected block and the block count are read before set, from the chain as it stands.
        // If no block has room, the store must add exactly one block.
        const StringBlock* room = firstBlockWithRoom(strings, StringEntry::words(text.size()));
        const uint32_t blocks = strings.getBlockCount();
        const bool releasesOld = !handles[i]->isEmpty();
        handles[i]->set(&strings, text.c_str());
        expected[i] = std::move(text);
        // A release count of 0 after replacing a text means that release compacted and blocks may
        // have moved, so the prediction no longer applies.
        if (releasesOld && strings.getReleaseCount() == 0)
            return; // the release compacted, and the text may have moved since
        if (room)
            ASSERT_EQ(handles[i]->getEntry()->block, room) << "slot " << i;
        else
            ASSERT_EQ(strings.getBlockCount(), blocks + 1) << "slot " << i;
    };

    for (int i = 0; i < slots; ++i)
        storeChecked(i);
    ASSERT_GE(strings.getBlockCount(), 20u);
    std::uniform_int_distribution<int> pick(0, slots - 1);
    for (int step = 0; step < 30000; ++step)
    {
        const int i = pick(random);
        if (step % 2 == 0)
        {
            storeChecked(i);
        }
        else
        {
            handles[i]->release();
            expected[i].clear();
        }
    }
    for (int i = 0; i < slots; ++i)
        ASSERT_EQ(handles[i]->getString(), expected[i]) << i;
}

TEST(StringManagerTest, LongNamesGetABlockOfTheirOwn)
{
    // The longest text a standard block holds, one more, and a 300,000-character name.
    const uint32_t longestInABlock = (StringBlock::STANDARDCAPACITY - 2 * header) / 2 * 8 - 1;
    // The longest text subtracts two headers, one for the entry and one for the terminator, then
    // converts the rest to 8-byte units, less one byte for the zero. Lengths beyond it need a
    // block with more than the standard capacity.
    for (uint32_t length : {longestInABlock, longestInABlock + 1, 300000u})
    {
        SCOPED_TRACE(length);
        StringManager strings;
        StringHandle before, name, after;
        strings.storeString(&before, "before");
        std::string text(length, 'x');
        // Letters every 997 characters make a misplaced or truncated copy show up in the
        // comparison.
        for (uint32_t i = 0; i < length; i += 997)
            text[i] = static_cast<char>('A' + i % 26);
        name.set(&strings, text.c_str());
        strings.storeString(&after, "after");
        EXPECT_EQ(name.getLength(), length);
        EXPECT_EQ(name.getString(), text);
        EXPECT_STREQ(before.getText(), "before");
        EXPECT_STREQ(after.getText(), "after");
        const StringBlock* block = name.getEntry()->block;
        // Even an oversized block must keep room for the terminator behind its entry.
        EXPECT_LE(block->used + header, block->capacity) << "the entry and its terminator fit the block";
        EXPECT_EQ(block->capacity > StringBlock::STANDARDCAPACITY, length > longestInABlock);

        strings.releaseString(&before);
        EXPECT_EQ(name.getString(), text);
        name.release();
        // Once the long name and "before" are gone, compaction leaves one block holding "after".
        strings.compact();
        EXPECT_STREQ(after.getText(), "after");
        EXPECT_EQ(strings.getBlockCount(), 1u);
    }
}

TEST(StringManagerTest, ClearAndDestructionEmptyEveryHandle)
{
    // survivor outlives the manager, so the last check sees what the manager's destruction did to
    // a handle it still holds.
    StringHandle survivor;
    std::vector<std::unique_ptr<StringHandle>> handles;
    {
        StringManager strings;
        for (int i = 0; i < 100; ++i)
        {
            handles.push_back(std::make_unique<StringHandle>());
            strings.storeString(handles.back().get(), std::string(3000, 'c').c_str());
        }
        ASSERT_GT(strings.getBlockCount(), 1u);
        // clear empties every handle and frees every block. The manager stays usable: survivor is
        // stored in it afterwards.
        strings.clear();
        for (const auto& handle : handles)
            EXPECT_TRUE(handle->isEmpty());
        EXPECT_EQ(strings.getBlockCount(), 0u);
        survivor.set(&strings, "survivor");
    }
    EXPECT_TRUE(survivor.isEmpty());
}

TEST(StringManagerTest, MovedHandlesAreFollowedAndReleasedWhereTheyLive)
{
    StringManager strings, otherStrings;
    StringHandle first, moving, target;
    strings.storeString(&first, "first");
    strings.storeString(&moving, "moving");
    otherStrings.storeString(&target, "target's old text");
    // The entry passes to target, and target's old text is released in otherStrings, where it
    // lived.
    moving.moveTo(&target);
    EXPECT_TRUE(moving.isEmpty());
    EXPECT_STREQ(target.getText(), "moving");
    EXPECT_EQ(otherStrings.getFirstBlock()->used, 0u) << "the target's old text was released";

    // Releasing first moves the moved entry down to position 0, and target, its new owner,
    // follows.
    strings.releaseString(&first); // moves the entry down; the new owner follows
    EXPECT_STREQ(target.getText(), "moving");
    EXPECT_EQ(target.getEntry(), strings.getFirstBlock()->entryAt(0));

    // The release is asked of otherStrings, yet the entry is freed in strings, the manager that
    // holds it.
    otherStrings.releaseString(&target); // released in the storage that holds it
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(strings.getFirstBlock()->used, 0u);
}

TEST(StringManagerTest, StatisticsCountUseBlocksAndReleases)
{
    StringManager strings;
    StringHandle a, b;
    strings.storeString(&a, "abc");
    strings.storeString(&b, "abcdefgh");
    a.release();
    StringManagerStatistics statistics{};
    strings.getStatistics(&statistics);
    // Only "abcdefgh" remains: 9 bytes padded to 16 gives 4 text words plus the header.
    EXPECT_EQ(statistics.usedWords, header + 4);
    EXPECT_EQ(statistics.blockCount, 1u);
    EXPECT_EQ(statistics.blockDataWords, StringBlock::STANDARDCAPACITY);
    EXPECT_EQ(statistics.releaseCount, 1u);
    EXPECT_EQ(statistics.compactionThreshold, 200u);
}

TEST(StringManagerTest, OutOfMemoryCarriesItsTexts)
{
    try
    {
        // Exc_OutOfMemory sets the fixed message and keeps the place text it was given, and it can
        // be caught as a generalException.
        throw Exc_OutOfMemory("StringManager::addBlock");
    }
    catch (const generalException& e)
    {
        EXPECT_STREQ(e.message, "Out of Memory");
        EXPECT_STREQ(e.where, "StringManager::addBlock");
    }
}
} // namespace

namespace
{

std::string bytesOfFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream writes, truncating any earlier content, and closes at the end of the
    // statement.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A 32-bit little-endian byte count and the bytes it counts.
std::string countedBytes(uint32_t count, const std::string& bytes)
{
    // For example, a count of 16 gives the bytes 0x10, 0, 0, 0 before the text bytes.
    std::string file(4, '\0');
    for (int i = 0; i < 4; ++i)
        file[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    return file + bytes;
}

// Four registered places: "Joint 1", "M", an empty place, "Node".
class StringRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        first.set(&manager, "Joint 1");
        second.set(&manager, "M");
        fourth.set(&manager, "Node");
        // Numbers start at 1. setRegistryEntry then fills place 4 directly, so place 3 stays
        // empty.
        ASSERT_EQ(manager.registerHandle(&first), 1u);
        ASSERT_EQ(manager.registerHandle(&second), 2u);
        manager.setRegistryEntry(4, &fourth);
    }
    std::vector<std::string> texts() const { return {first.getString(), second.getString(), fourth.getString()}; }

    // Every test reuses this one file and overwrites it.
    const std::string path = (vorn_test::testBuildFolder() / "registered_strings.bin").string();
    StringManager manager;
    StringHandle first, second, fourth;
};

TEST_F(StringRegistryTest, NumbersStartAtOneAndOnlyHandlesWithATextAreRegistered)
{
    StringHandle empty;
    // An empty or null handle gets 0, meaning it was not registered, and the registry size stays
    // at its highest place, 4.
    EXPECT_EQ(manager.registerHandle(&empty), 0u);
    EXPECT_EQ(manager.registerHandle(nullptr), 0u);
    EXPECT_EQ(manager.getRegistrySize(), 4u);
    EXPECT_EQ(manager.getRegistryEntry(3), nullptr) << "the place left out by setRegistryEntry";
    EXPECT_EQ(manager.getRegistryEntry(4), &fourth);
    // A handle already registered gets a further number, 5, behind the highest place.
    EXPECT_EQ(manager.registerHandle(&first), 5u) << "appended behind the highest place";
    manager.setRegistryEntry(0, &second);
    EXPECT_EQ(manager.getRegistrySize(), 5u);
    manager.resetRegistry();
    EXPECT_EQ(manager.getRegistrySize(), 0u);
    EXPECT_EQ(manager.registerHandle(&second), 1u);
}

TEST_F(StringRegistryTest, SavedTextsAreLoadedBackInNumberOrder)
{
    ASSERT_TRUE(manager.saveStrings(path));
    // The 16 counted bytes are each place's text with its zero byte, in number order. The empty
    // place 3 is written as a lone zero byte: 8 + 2 + 1 + 5 = 16.
    EXPECT_EQ(bytesOfFile(path), countedBytes(16, std::string("Joint 1\0M\0\0Node\0", 16)));

    first.set(&manager, "changed");
    second.release();
    fourth.set(&manager, "a much longer text than before");
    // Loading restores every registered handle, including second, which had been released.
    ASSERT_TRUE(manager.loadStrings(path));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Joint 1", "M", "Node"}));

    // An empty text empties its handle.
    writeFile(path, countedBytes(5, std::string("A\0\0\0\0", 5)));
    // Each of the four zero-terminated texts goes to its place in turn; the empty ones leave
    // second and fourth empty.
    ASSERT_TRUE(manager.loadStrings(path));
    EXPECT_EQ(first.getString(), std::string("A"));
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(fourth.getString(), std::string(""));
}

TEST_F(StringRegistryTest, ARefusedLoadChangesNothing)
{
    ASSERT_TRUE(manager.saveStrings(path));
    const std::string good = bytesOfFile(path);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Each case must be refused as a whole: a byte count that disagrees with the file length, a
    // count above MAXSTRINGSFILEBYTES, a number of texts other than the four places, or a final
    // text without its zero byte.
    const Case cases[] = {
        {"truncated: the last byte cut", good.substr(0, good.size() - 1)},
        {"truncated: half the count", good.substr(0, 2)},
        {"empty", ""},
        {"oversized: a byte behind the count", good + 'x'},
        {"oversized: a count beyond the largest file",
         countedBytes(StringManager::MAXSTRINGSFILEBYTES + 1, std::string("Joint 1\0M\0\0Node\0", 16))},
        {"fewer texts than places", countedBytes(11, std::string("Joint 1\0M\0\0", 11))},
        {"more texts than places", countedBytes(18, std::string("Joint 1\0M\0\0Node\0X\0", 18))},
        {"the last text without its zero byte", countedBytes(15, std::string("Joint 1\0M\0\0Node", 15))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The handles are reset before each case, so a partial load by any case would show up as
        // changed texts.
        first.set(&manager, "kept 1");
        second.set(&manager, "kept 2");
        fourth.set(&manager, "kept 4");
        writeFile(path, c.bytes);
        EXPECT_FALSE(manager.loadStrings(path));
        EXPECT_EQ(texts(), (std::vector<std::string>{"kept 1", "kept 2", "kept 4"}));
        EXPECT_EQ(manager.getRegistrySize(), 4u);
    }
    // A missing file is refused the same way.
    EXPECT_FALSE(manager.loadStrings(path + ".missing"));
    EXPECT_EQ(texts(), (std::vector<std::string>{"kept 1", "kept 2", "kept 4"}));
}

} // namespace
