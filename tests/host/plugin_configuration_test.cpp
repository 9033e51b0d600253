/*
 * Tests the plugin configuration text format: a two-line header, then entries three lines each
 * (type, plugin name, state). parsePluginConfiguration works on a list of lines,
 * readPluginConfiguration reads a file with either line ending, and writePluginConfiguration
 * writes CRLF lines and replaces the whole file. Each result reports opened, ok, headerStatus and
 * message, and the tests compare these with three fixed error texts. File tests run in a scratch
 * folder that is recreated with a "system" subfolder, which pluginConfigurationPath resolves into.
 */
#include "VornInterface/PluginConfiguration.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

// These must match the reader's texts exactly, byte for byte.
const std::string corrupted = "file \"plugin.cfg\" is corrupted";
const std::string endOfFile = "Unexpected end of file \"plugin.cfg\"";
const std::string wrongVersion = "wrong version of file \"plugin.cfg\"";

using Lines = std::vector<std::string>;

struct HeaderCase
{
    Lines lines;
    std::string message; // "All OK" when the header is good
};

TEST(PluginConfigurationReading, HeaderChecks)
{
    // The byte-order mark is accepted only when it sits on the header line itself; on a line of
    // its own the file is corrupted. The header must match exactly. "version" alone or "Version 1"
    // is corrupted, whereas "version 2" and "version 1 " are a wrong version.
    const HeaderCase cases[] = {
        {{"PLUGINCONFIG", "version 1"}, "All OK"},
        {{"\xEF\xBB\xBFPLUGINCONFIG", "version 1"}, "All OK"},
        {{"\xEF\xBB\xBF", "PLUGINCONFIG", "version 1"}, corrupted},
        {{}, endOfFile},
        {{"PLUGINCONFIG"}, endOfFile},
        {{"PLUGINCONFIG ", "version 1"}, corrupted},
        {{"pluginconfig", "version 1"}, corrupted},
        {{"PLUGINCONFIG", "version"}, corrupted},
        {{"PLUGINCONFIG", "Version 1"}, corrupted},
        {{"PLUGINCONFIG", "version 2"}, wrongVersion},
        {{"PLUGINCONFIG", "version 1 "}, wrongVersion},
    };
    for (const HeaderCase& c : cases)
    {
        PluginConfigurationContent content = parsePluginConfiguration(c.lines);
        // The last line given names the failing case; an empty case shows "".
        const std::string shown = c.lines.empty() ? "" : c.lines.back();
        // Parsing always reports opened, because lines were handed over even when there were none.
        EXPECT_TRUE(content.opened);
        EXPECT_EQ(content.headerStatus, c.message) << shown;
        EXPECT_EQ(content.message, c.message) << shown;
        EXPECT_EQ(content.ok, c.message == "All OK") << shown;
        // No case has lines past the header, so even accepted headers give no entries.
        EXPECT_TRUE(content.entries.empty());
    }
}

TEST(PluginConfigurationReading, EntriesEndAtEndOfFileOrEmptyTypeLine)
{
    // The empty line in the type position ends the entries. The Dialog triple after it is never
    // read, and the content is still ok.
    PluginConfigurationContent content = parsePluginConfiguration(
        {"PLUGINCONFIG", "version 1", "Calculator", "Basic Iterator", "Default", "Standard MenuItem", "Delete",
         "Disabled", "", "Dialog", "After the end", "Disabled"});
    EXPECT_TRUE(content.ok);
    ASSERT_EQ(content.entries.size(), 2u);
    EXPECT_EQ(content.entries[0], (PluginConfigurationEntry{"Calculator", "Basic Iterator", "Default"}));
    EXPECT_EQ(content.entries[1], (PluginConfigurationEntry{"Standard MenuItem", "Delete", "Disabled"}));
}

TEST(PluginConfigurationReading, MissingStateLineKeepsEarlierEntriesAndReportsEndOfFile)
{
    // Dialog and PropertyList lack a state line. The header stays "All OK", the message becomes
    // end of file, and Full Iterator is kept.
    PluginConfigurationContent content = parsePluginConfiguration(
        {"PLUGINCONFIG", "version 1", "Calculator", "Full Iterator", "Default", "Dialog", "PropertyList"});
    EXPECT_FALSE(content.ok);
    EXPECT_EQ(content.headerStatus, "All OK");
    EXPECT_EQ(content.message, endOfFile);
    ASSERT_EQ(content.entries.size(), 1u);
    EXPECT_EQ(content.entries[0].pluginName, "Full Iterator");
}

TEST(PluginConfigurationReading, LinesAreTakenExactlyWithoutTrimming)
{
    PluginConfigurationContent content =
        parsePluginConfiguration({"PLUGINCONFIG", "version 1", " Dialog", "Name ", "Default "});
    ASSERT_EQ(content.entries.size(), 1u);
    EXPECT_EQ(content.entries[0], (PluginConfigurationEntry{" Dialog", "Name ", "Default "}));
}

struct FileFixture : ::testing::Test
{
    std::filesystem::path folder = vorn_test::testBuildFolder() / "plugin_configuration_files";
    FileFixture()
    {
        // The folder is wiped and rebuilt before each test, so no test sees a file left by another
        // run.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "system");
    }
    std::string path() const { return (folder / pluginConfigurationPath).string(); }
};

TEST_F(FileFixture, FilesWithEitherLineEndReadTheSame)
{
    // One text uses CRLF with a final line end, the other LF with none; both must give the same
    // single entry.
    for (const char* text : {"PLUGINCONFIG\r\nversion 1\r\nDialog\r\nMain Console\r\nDisabled\r\n",
                             "PLUGINCONFIG\nversion 1\nDialog\nMain Console\nDisabled"})
    {
        // Binary mode writes the CR bytes unchanged. The temporary stream is closed at the end of
        // the statement, before the read.
        std::ofstream(path(), std::ios::binary) << text;
        PluginConfigurationContent content = readPluginConfiguration(path());
        EXPECT_TRUE(content.ok) << content.message;
        EXPECT_EQ(content.entries, (std::vector<PluginConfigurationEntry>{{"Dialog", "Main Console", "Disabled"}}));
    }
}

TEST_F(FileFixture, MissingOrUnreadableFileIsAReadError)
{
    // A missing file and a folder in its place give the same message. opened stays false and the
    // header status stays empty.
    const std::string readError = "Errors during reading of file \"plugin.cfg\"";
    PluginConfigurationContent missing = readPluginConfiguration(path());
    EXPECT_FALSE(missing.opened);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, readError);
    EXPECT_TRUE(missing.headerStatus.empty()) << "no header status when nothing was read";

    std::filesystem::create_directory(path());
    EXPECT_EQ(readPluginConfiguration(path()).message, readError) << "a folder in its place";
}

TEST_F(FileFixture, WrittenFileReadsBackWithItsLineEndsAndReplacesTheOldOneWhole)
{
    const std::vector<PluginConfigurationEntry> entries = {{"Standard MenuItem", "Delete", "Disabled"},
                                                           {"Calculator", "Full Iterator", "Default"}};
    {
        // The old file is longer than the new one, so any leftover tail would show up in the
        // comparison below.
        std::ofstream old(path());
        old << "a much longer old file that must not leave a tail behind it\n" << std::string(500, 'x');
    }
    ASSERT_EQ(writePluginConfiguration(path(), entries).error, platform::FileErrorCause::None);
    std::ifstream file(path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "PLUGINCONFIG\r\nversion 1\r\nStandard MenuItem\r\nDelete\r\nDisabled\r\n"
              "Calculator\r\nFull Iterator\r\nDefault\r\n");
    PluginConfigurationContent content = readPluginConfiguration(path());
    EXPECT_TRUE(content.ok);
    EXPECT_EQ(content.entries, entries);
    // Exactly one regular file may remain in the system folder after the write.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "system"))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "no temporary file left behind";
}

TEST_F(FileFixture, WriteIntoMissingFolderFailsAndChangesNothing)
{
    // The target folder is gone, so the write must fail with FileNotFound and must not create the
    // folder.
    std::filesystem::remove_all(folder / "system");
    const platform::FileWriteResult result = writePluginConfiguration(path(), {});
    EXPECT_EQ(result.error, platform::FileErrorCause::FileNotFound);
    EXPECT_EQ(result.describe(path()), "\"" + path() + "\":\nNo such file or directory")
        << "the file and the reason, each on a line of its own";
    EXPECT_FALSE(std::filesystem::exists(folder / "system"));
}

} // namespace
