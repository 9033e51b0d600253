// The recent-file list: its order, its store and its entries in the File menu.
#include "VornInterface/HostMenus.h"
#include "VornInterface/RecentFileList.h"
#include "platform/Application.h"
#include "platform/Menu.h"
#include "platform/Settings.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using Paths = std::vector<std::string>;

// One ordering case: the name becomes the gtest test suffix, the paths are added in order, and the
// expected list is newest first.
struct AddCase
{
    const char* name;
    Paths added;
    Paths expected;
};

class RecentFileOrder : public ::testing::TestWithParam<AddCase>
{
};

TEST_P(RecentFileOrder, NewestFirstAtMostFourWithoutDuplicates)
{
    RecentFileList list;
    int changes = 0;
    // The listener counts notifications; each add counts once, even when it only moves an entry
    // that is already in the list.
    list.setChangeListener([&changes] { ++changes; });
    for (const std::string& path : GetParam().added)
        list.add(path);
    EXPECT_EQ(list.paths(), GetParam().expected);
    EXPECT_EQ(changes, static_cast<int>(GetParam().added.size()));
}

// The list holds four paths and compares them after normalising. A fifth path drops the oldest,
// and adding a path already in the list moves it to the front without dropping anything.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileOrder,
    ::testing::Values(
        AddCase{"one", {"/m/a.sfa"}, {"/m/a.sfa"}},
        AddCase{"newest_first", {"/m/a.sfa", "/m/b.sfa"}, {"/m/b.sfa", "/m/a.sfa"}},
        AddCase{"again_moves_to_the_front",
                {"/m/a.sfa", "/m/b.sfa", "/m/c.sfa", "/m/a.sfa"},
                {"/m/a.sfa", "/m/c.sfa", "/m/b.sfa"}},
        AddCase{"same_file_spelled_twice_collapses", {"/m/a.sfa", "/m/./x/../a.sfa"}, {"/m/a.sfa"}},
        AddCase{"the_oldest_falls_off", {"/m/1", "/m/2", "/m/3", "/m/4", "/m/5"}, {"/m/5", "/m/4", "/m/3", "/m/2"}},
        AddCase{"full_list_again_keeps_all_four",
                {"/m/1", "/m/2", "/m/3", "/m/4", "/m/2"},
                {"/m/2", "/m/4", "/m/3", "/m/1"}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// A relative name is stored against the current folder.
TEST(RecentFileList, RelativeNamesAreKeptAbsoluteAndRemovalOutOfRangeDoesNothing)
{
    RecentFileList list;
    list.add("frame.sfa");
    ASSERT_EQ(list.paths().size(), 1u);
    EXPECT_EQ(list.paths()[0], (std::filesystem::current_path() / "frame.sfa").string());
    // Index 3 is past the one entry, so remove leaves the list as it is.
    list.remove(3);
    EXPECT_EQ(list.paths().size(), 1u);
    list.remove(0);
    EXPECT_TRUE(list.paths().empty());
}

// The first store goes out of scope before the second opens the same folder, so the second sees
// what was written to the ini file.
TEST(RecentFileList, SurvivesInTheSettingsStore)
{
    const OpenFolder scratch("vorn-recent-files");
    const std::filesystem::path folder = scratch.path / "store";
    {
        platform::Settings store("Quorl v2", "Quorl v2", folder.string());
        RecentFileList list(&store);
        EXPECT_TRUE(list.paths().empty());
        for (const char* path : {"/m/1", "/m/2", "/m/3", "/m/4", "/m/5"})
            list.add(path);
        // After five adds the list is /m/5, /m/4, /m/3, /m/2; removing index 1 leaves three
        // entries, so the old fourth key must be gone from the store.
        list.remove(1);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "Quorl v2" / "Quorl v2.ini"));
    platform::Settings store("Quorl v2", "Quorl v2", folder.string());
    EXPECT_EQ(store.readString("Recent File List", "File4"), "") << "a shortened list leaves no stale entry";
    RecentFileList list(&store);
    EXPECT_EQ(list.paths(), (Paths{"/m/5", "/m/3", "/m/2"}));
}

// Creates one application the first time it is needed, or reuses one that already exists. Making
// the arguments static keeps them alive after this function returns.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "recent_files_test";
    static char* argv[] = {name, nullptr};
    static auto* application = platform::Application::instance() != nullptr
        ? platform::Application::instance()
        : new platform::Application(argc, argv, "Quorl2");
    (void)application;
}

// The File menu's entries from the one before the recent files to the one after them.
Paths recentEntries(platform::Menu& bar)
{
    // Submenu 0 of the bar is taken as the File menu.
    platform::Menu& file = *bar.submenu(0);
    Paths texts;
    // Only entries above Exit are searched; the recent files must lie in that range.
    const int exit = file.findCommand(HostCommand::Exit);
    for (int position = 0; position < exit; ++position)
    {
        const std::uint32_t id = file.commandId(position);
        // Command ids from RecentFile up to RecentFile plus the list capacity are counted as
        // recent-file entries.
        if (id >= HostCommand::RecentFile && id < HostCommand::RecentFile + RecentFileList::capacity)
        {
            // Ids must run in order from RecentFile, one per entry, and the entry just above the
            // first one must be a separator.
            EXPECT_EQ(id, HostCommand::RecentFile + texts.size());
            EXPECT_TRUE(file.isSeparator(position - 1 - static_cast<int>(texts.size())));
            texts.push_back(file.entryText(position));
        }
    }
    EXPECT_TRUE(file.isSeparator(exit - 1));
    return texts;
}

TEST(RecentFileMenu, EntriesTakeThePlaceOfRecentFileAndGiveItBackWhenEmpty)
{
    ensureApplication();
    // Both the menu shown without a document and the one shown with a document must behave the
    // same.
    for (auto makeMenu : {&makeNoDocumentMenu, &makeDocumentMenu})
    {
        std::unique_ptr<platform::Menu> bar = makeMenu();
        EXPECT_EQ(recentEntries(*bar), Paths{"Recent File"});
        showRecentFiles(*bar, {"/m/b.sfa", "/m/R&D/a.sfa"});
        // Entries are numbered "&1", "&2", and an "&" inside a path is doubled so that the path
        // does not gain a shortcut letter.
        EXPECT_EQ(recentEntries(*bar), (Paths{"&1 /m/b.sfa", "&2 /m/R&&D/a.sfa"}));
        showRecentFiles(*bar, {"/m/c.sfa"});
        EXPECT_EQ(recentEntries(*bar), Paths{"&1 /m/c.sfa"});
        showRecentFiles(*bar, {});
        // An empty list puts the single "Recent File" placeholder back.
        EXPECT_EQ(recentEntries(*bar), Paths{"Recent File"});
    }
}

} // namespace
