/*
 * Tests OpenFolder together with asOrdinaryUser. The code run through asOrdinaryUser can create,
 * read and remove files and folders in the folder. Destroying an OpenFolder removes it along with
 * everything inside, even folders whose permissions were narrowed, while a link inside it to a
 * folder elsewhere is removed without changing that folder.
 */
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

TEST(OpenFolder, TheOrdinaryUserMakesReadsAndRemovesFilesInIt)
{
    const OpenFolder folder;
    const std::string file = folder.file("note.txt");
    EXPECT_TRUE(asOrdinaryUser([&] {
        std::ofstream(file, std::ios::binary) << "written";
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        fs::create_directories(folder.file("inner"));
        return text.str() == "written" && fs::remove(file) && fs::remove(folder.file("inner"));
    }));
    EXPECT_TRUE(fs::is_empty(folder.path));
}

TEST(OpenFolder, GoesWithEverythingInItAlsoFoldersTheTestClosed)
{
    const OpenFolder outside("vorn-outside");
    // Held in an optional so the test can destroy the folder part way through and then check what
    // is left.
    std::optional<OpenFolder> folder(std::in_place);
    const fs::path path = folder->path;
    struct Closed
    {
        const char* name;
        fs::perms perms;
    };
    // Each entry makes a folder with a read-and-execute inner folder holding a file, then narrows
    // the outer folder to none, read only, or read and execute.
    for (const Closed& closed : {Closed{"closed", fs::perms::none}, Closed{"read only", fs::perms::owner_read},
                                 Closed{"no writing", fs::perms::owner_read | fs::perms::owner_exec}})
    {
        fs::create_directories(path / closed.name / "inner");
        std::ofstream(path / closed.name / "inner" / "file.txt") << "x";
        fs::permissions(path / closed.name / "inner", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(path / closed.name, closed.perms);
    }
    // A link to a closed folder elsewhere is removed; that folder stays as it was.
    fs::create_directories(outside.path / "kept");
    fs::permissions(outside.path / "kept", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory_symlink(outside.path / "kept", path / "link");

    folder.reset();
    // Checked with symlink_status so that the folder's own path, not any link target, must be
    // gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    // The outside folder keeps its narrowed permissions, so removing the link did not follow it.
    EXPECT_EQ(fs::status(outside.path / "kept").permissions(), fs::perms::owner_read | fs::perms::owner_exec);
}

} // namespace
