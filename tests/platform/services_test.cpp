/*
 * Exercises the platform services through their public calls: scripted user interaction, the
 * millisecond tick count, text reading, FileWriter's replace-on-close writing, the current folder,
 * shortening of message box text, the seeded random sequence, worker threads and calls handed from
 * a worker to the user-interface thread. A ScriptedInteraction takes the place of the interaction
 * service for as long as it lives, answers from its queued answers and records every box, beep and
 * dialog request. File tests write either to per-process names in the test build folder or into a
 * fresh OpenFolder per test. Some refusal checks run through asOrdinaryUser so that permissions
 * apply. Thread tests pump processMessages on the test thread, which is where a worker's
 * handed-over calls run.
 */
#include "PlatformTestApplication.h"
#include "UiThreadRecording.h"

#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "platform/Threads.h"
#include "platform/Time.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace
{

TEST(ScriptedInteraction, MessageBoxesAreRecordedAndAnsweredFromTheScript)
{
    // The script is the interaction service until it goes out of scope; its answers are used in
    // the order listed, IDRETRY for the first box and IDNO for the second.
    ScriptedInteraction script;
    script.boxAnswers = {IDRETRY, IDNO};
    EXPECT_EQ(messageBox(WindowHandle::None, "Document is locked", "Quorl2", MB_ABORTRETRYIGNORE | MB_ICONERROR),
              IDRETRY);
    EXPECT_EQ(messageBox(WindowHandle::None, "Overwrite?", "Export", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Without a scripted answer a box answers its default button.
    EXPECT_EQ(messageBox(WindowHandle::None, "x", "y", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // MB_OKCANCEL carries no default-button flag, so once the scripted answers are used up it
    // answers its first button, IDOK.
    EXPECT_EQ(messageBox(WindowHandle::None, "x", "y", MB_OKCANCEL), IDOK);
    // All four boxes are recorded, including the two answered by default, with text, caption and
    // type as passed.
    ASSERT_EQ(script.boxes.size(), 4u);
    EXPECT_EQ(script.boxes[0].text, "Document is locked");
    EXPECT_EQ(script.boxes[0].caption, "Quorl2");
    EXPECT_EQ(script.boxes[0].type, MB_ABORTRETRYIGNORE | MB_ICONERROR);
}

TEST(ScriptedInteraction, BeepsAreCountedAndTheRealServiceComesBack)
{
    // The service in place before any script, kept to check that destroying the script puts it
    // back.
    InteractionService* real = &interactionService();
    {
        ScriptedInteraction script;
        // Every beep is recorded: ten MB_OK beeps and one exclamation beep make 11 entries, the
        // last one MB_ICONEXCLAMATION.
        for (int beep = 0; beep < 10; ++beep)
            messageBeep(MB_OK);
        messageBeep(MB_ICONEXCLAMATION);
        EXPECT_EQ(script.beeps.size(), 11u);
        EXPECT_EQ(script.beeps.back(), MB_ICONEXCLAMATION);
        // While the script lives, interactionService() returns the script itself.
        EXPECT_EQ(&interactionService(), &script);
    }
    // Once the script's scope ends, the original service answers again.
    EXPECT_EQ(&interactionService(), real);
}

TEST(ScriptedInteraction, TheColourDialogStartsWithTheColourAndCancelChangesNothing)
{
    ScriptedInteraction script;
    // The first colour request is cancelled with nullopt; the second answers 0x123456FF.
    script.colourAnswers = {std::nullopt, 0x123456FF};
    uint32_t colour = 0x80FF80;
    // Cancel returns false and leaves the caller's colour untouched.
    EXPECT_FALSE(chooseColour(WindowHandle::None, colour));
    EXPECT_EQ(colour, 0x80FF80u);
    EXPECT_TRUE(chooseColour(WindowHandle::None, colour));
    // Only the low 24 bits of the answer reach the caller: 0x123456FF becomes 0x3456FF.
    EXPECT_EQ(colour, 0x3456FFu) << "24 bits";
    ASSERT_EQ(script.colourRequests.size(), 2u);
    EXPECT_EQ(script.colourRequests[0].initialColour, 0x80FF80u);
    // The dialog is asked with CC_RGBINIT | CC_FULLOPEN and with the caller's colour as its
    // starting colour.
    EXPECT_EQ(script.colourRequests[0].flags, CC_RGBINIT | CC_FULLOPEN);
    // customColours returns the same object on every call.
    EXPECT_EQ(&customColours(), &customColours()) << "kept for the run";
}

TEST(ScriptedInteraction, FileDialogsAndDocumentsThatCannotBeOpened)
{
    platformApplication();
    ScriptedInteraction script;
    // The first file dialog answers a path with filter index 2; the second is cancelled.
    script.fileAnswers = {ScriptedInteraction::FileAnswer{"/tmp/model.sfa", 2}, std::nullopt};
    FileDialogRequest request;
    request.title = "Import";
    request.filters = {{"ASCII Model (*.sfa)", "*.sfa"}, {"All Supported Types", "*.sfa;*.dxf"}};
    request.flags = OFN_FILEMUSTEXIST;
    // On success chooseFile writes the answer's path and filter index back into the request.
    EXPECT_TRUE(chooseFile(request));
    EXPECT_EQ(request.fileName, "/tmp/model.sfa");
    EXPECT_EQ(request.filterIndex, 2);
    // A cancelled dialog returns false.
    EXPECT_FALSE(chooseFile(request));
    EXPECT_EQ(script.fileRequests.front().title, "Import");

    // With documentsOpen false the script refuses every document it is asked to open.
    script.documentsOpen = false;
    EXPECT_FALSE(openDocument("doc/introduction.html"));
    // The refused open is reported through one message box whose text names the document, and the
    // attempt is still recorded in openedDocuments.
    ASSERT_EQ(script.boxes.size(), 1u) << "a failure is reported";
    EXPECT_NE(script.boxes[0].text.find("doc/introduction.html"), std::string::npos);
    EXPECT_EQ(script.openedDocuments.size(), 1u);
}

TEST(Time, TheTickCountAdvancesInMillisecondsAndIsComparedByDifference)
{
    const uint32_t start = tickCount();
    sleepMilliseconds(20);
    // The elapsed time is taken as an unsigned difference of two 32-bit counts.
    const uint32_t elapsed = tickCount() - start;
    EXPECT_GE(elapsed, 20u);
    // The upper bound leaves room for a slow machine while failing on a count in much smaller
    // units.
    EXPECT_LT(elapsed, 5000u);
    // Differences stay right across the wrap of the 32-bit count.
    const uint32_t beforeWrap = 0xFFFFFFF0u;
    // Example: 0xFFFFFFF0 + 0x20 wraps to 0x10, and 0x10 - 0xFFFFFFF0 in unsigned arithmetic gives
    // 0x20 again.
    EXPECT_EQ(static_cast<uint32_t>(beforeWrap + 0x20u) - beforeWrap, 0x20u);
}

class TextFiles : public testing::Test
{
protected:
    // Per process: the headless and the X run of this program may run at the same time.
    std::string path(const char* name)
    {
        // Names take the form <pid>_<name> inside the test build folder, for example
        // 4242_written.cfg.
        return (vorn_test::testBuildFolder() / (std::to_string(getpid()) + "_" + name)).string();
    }
    // Reads in binary so line ends compare byte for byte; a file that cannot be opened inserts
    // nothing and gives an empty string, which the checks before a close rely on.
    static std::string contents(const std::string& file)
    {
        std::ifstream stream(file, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }
};

TEST_F(TextFiles, LinesEndingInCrLfOrLfReadTheSame)
{
    const std::string file = path("mixed_line_ends.txt");
    {
        std::ofstream stream(file, std::ios::binary);
        // Mixes CRLF and LF endings, holds an empty CRLF line and ends with a line that has no
        // ending.
        stream << "PLUGINCONFIG\r\nversion 1\nMenuItem\r\n\r\nlast without end";
    }
    TextFileReader reader;
    ASSERT_TRUE(reader.open(file));
    std::vector<std::string> lines;
    for (std::string line; reader.readLine(line);)
        lines.push_back(line);
    // readLine strips both kinds of ending, keeps the empty line and still returns the
    // unterminated last line.
    EXPECT_EQ(lines, (std::vector<std::string>{"PLUGINCONFIG", "version 1", "MenuItem", "", "last without end"}));
}

TEST_F(TextFiles, WritingEndsLinesWithCrLfAndReplacesTheFileOnlyWhenClosed)
{
    const std::string file = path("written.cfg");
    // Removes any earlier file, so the emptiness check before close shows that nothing reached the
    // target.
    std::remove(file.c_str());
    {
        FileWriter writer;
        ASSERT_TRUE(writer.open(file));
        writer.writeLine("PLUGINCONFIG");
        char number[32];
        std::snprintf(number, sizeof number, "%g", 1.5);
        writer.writeLine(number);
        // Lines written so far are not yet in the target.
        EXPECT_TRUE(contents(file).empty()) << "not there before close";
        // Only close moves the written lines into place.
        EXPECT_TRUE(writer.close());
    }
    EXPECT_EQ(contents(file), "PLUGINCONFIG\r\n1.5\r\n") << "C-locale numbers";
    {
        // A writer destroyed without close leaves the earlier contents as they were.
        FileWriter abandoned;
        ASSERT_TRUE(abandoned.open(file));
        abandoned.writeLine("half");
    }
    EXPECT_EQ(contents(file), "PLUGINCONFIG\r\n1.5\r\n") << "an unfinished write leaves the old file";
}

TEST_F(TextFiles, FailuresCarryTheirCauseNumbers)
{
    TextFileReader reader;
    EXPECT_FALSE(reader.open(path("no_such_file.txt")));
    EXPECT_EQ(reader.error(), FileErrorCause::FileNotFound);
    // The cause numbers are fixed: FileNotFound is 2 and the cause for ENOSPC is 13.
    EXPECT_EQ(static_cast<int>(FileErrorCause::FileNotFound), 2);
    FileWriter writer;
    // A missing parent folder is reported with the same cause as a missing file to read.
    EXPECT_FALSE(writer.open(path("no_such_folder/file.txt")));
    EXPECT_EQ(writer.error(), FileErrorCause::FileNotFound);
    // fileErrorCauseFromErrno maps errno values: EACCES to AccessDenied, ENOSPC to DiskFull.
    EXPECT_EQ(fileErrorCauseFromErrno(EACCES), FileErrorCause::AccessDenied);
    EXPECT_EQ(fileErrorCauseFromErrno(ENOSPC), FileErrorCause::DiskFull);
    EXPECT_EQ(static_cast<int>(fileErrorCauseFromErrno(ENOSPC)), 13);
}

TEST_F(TextFiles, AWholeFileIsReadAsItsBytesOrTheSystemSaysWhyNot)
{
    const std::string file = path("whole.bin");
    // The first part is 31 bytes including a zero byte, built with an explicit length so the
    // string does not stop there; 3 << 20 appends 3 MiB of 'x' so the file takes several reads.
    const std::string bytes = std::string("0\r\nSECTION\rno end\0after a zero", 31) + std::string(3 << 20, 'x');
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string content = "left over";
    // readWholeFile returns 0 or an errno value and replaces, rather than appends to, what the
    // string held.
    EXPECT_EQ(readWholeFile(file, content), 0);
    EXPECT_TRUE(content == bytes) << "line ends and zero bytes as they are, several reads long";
    EXPECT_EQ(fileReadError(file), 0);
    std::remove(file.c_str());

    // On failure the string is emptied and the errno value, here ENOENT, is returned.
    EXPECT_EQ(readWholeFile(path("no_such_file.txt"), content), ENOENT);
    EXPECT_TRUE(content.empty());
    // For a folder, both fileReadError and readWholeFile answer EISDIR.
    EXPECT_EQ(fileReadError(vorn_test::testBuildFolder().string()), EISDIR) << "a folder opens, but is no file to read";
    EXPECT_EQ(readWholeFile(vorn_test::testBuildFolder().string(), content), EISDIR);
    // systemErrorText gives the system's own message for an errno value.
    EXPECT_EQ(systemErrorText(EISDIR), "Is a directory");
    EXPECT_EQ(systemErrorText(ENOSPC), "No space left on device");
}

// A folder of its own for each test, so that a left-over temporary file shows; the ordinary user
// reaches it, for the checks of refusals.
class SafeWrites : public TextFiles
{
protected:
    // Entries are sorted so comparisons do not depend on the order the folder lists them in.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // open must stay declared before folder and target: members are initialised in declaration
    // order, and both are taken from it.
    OpenFolder open{"vorn-safe-writes"};
    std::string folder = open.path.string();
    std::string target = open.file("model.cfg");
};

// Files of this process may grow to `bytes` only; writing beyond fails with EFBIG instead of a signal.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored before the soft limit is lowered, so a write past the limit fails instead
    // of ending the process; the hard limit is kept as it was.
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limits first and the signal disposition last, the reverse of the constructor.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // Soft and hard limits as they were before, both written back by the destructor.
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(SafeWrites, AFailureLeavesTheOldFileAndNoTemporaryFile)
{
    // Each case has a description, the writing done between open and the writer's destruction, and
    // the step FileWriter must report as failed.
    struct Case
    {
        const char* what;
        std::function<void(FileWriter&)> write;
        FileWriter::Step failedStep;
    };
    const std::vector<Case> cases = {
        {"abandoned before close", [](FileWriter& writer) { writer.writeLine("half"); }, FileWriter::Step::None},
        {"the data does not fit",
         [](FileWriter& writer) {
             // The limit lives only inside this lambda: 100000 bytes against 64 make close fail,
             // and the limit is lifted before the next case.
             FileSizeLimit limit(64);
             writer.writeText(std::string(100000, 'x'));
             EXPECT_FALSE(writer.close());
         },
         FileWriter::Step::Write},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        {
            // Each case starts from a target that holds "old content".
            std::ofstream(target, std::ios::binary) << "old content";
        }
        FileWriter::Step failedStep = FileWriter::Step::None;
        {
            FileWriter writer;
            ASSERT_TRUE(writer.open(target));
            // After open the folder holds two entries: the target and the writer's temporary file.
            EXPECT_EQ(names().size(), 2u) << "the temporary file sits beside the target";
            test.write(writer);
            // The failed step is read before the writer is destroyed; after that only the target
            // may remain.
            failedStep = writer.failedStep();
        }
        EXPECT_EQ(failedStep, test.failedStep);
        EXPECT_EQ(contents(target), "old content");
        // Neither abandonment nor a failed write leaves the temporary file behind.
        EXPECT_EQ(names(), std::vector<std::string>{"model.cfg"});
    }

    // A folder in the way of the target: the rename fails and the temporary file goes.
    std::filesystem::remove(target);
    // The target becomes a non-empty folder, so moving the temporary file onto it fails.
    std::filesystem::create_directories(target + "/inside");
    FileWriter writer;
    ASSERT_TRUE(writer.open(target));
    writer.writeLine("data");
    EXPECT_FALSE(writer.close());
    // The failure is reported at Step::Replace with some cause, and the folder and its content
    // survive.
    EXPECT_EQ(writer.failedStep(), FileWriter::Step::Replace);
    EXPECT_NE(writer.error(), FileErrorCause::None);
    EXPECT_EQ(names(), std::vector<std::string>{"model.cfg"});
    EXPECT_TRUE(std::filesystem::is_directory(target + "/inside"));
}

// Every name the system takes is written, up to the longest (255 bytes), also where the path of
// its folder leaves it no more room than the longest path the system takes; a longer name is
// refused in the system's words, and nothing is written.
TEST_F(SafeWrites, EveryNameTheSystemTakesIsWrittenAndNoOtherOne)
{
    // Opens, writes, closes and reads back; a failure carries writer.reason() in the assertion
    // message.
    auto writesWhole = [this](const std::string& file) {
        FileWriter writer;
        if (!writer.open(file) || !writer.writeLine("model") || !writer.close())
            return ::testing::AssertionFailure() << writer.reason();
        if (contents(file) != "model\r\n")
            return ::testing::AssertionFailure() << "contents";
        return ::testing::AssertionSuccess();
    };
    std::vector<std::string> legalNames;
    // Names of 243 to 255 bytes, each 239 to 251 'n' followed by ".dxf".
    for (size_t length = 243; length <= 255; ++length)
        legalNames.push_back(std::string(length - 4, 'n') + ".dxf");
    // Two-byte characters all the way: a shortened name never ends in half of one.
    std::string accented;
    // Stops at 250 bytes, 125 two-byte characters; with "x" and ".dxf" the name is 255 bytes.
    while (accented.size() + 2 <= 250)
        accented += "\xC3\xA9";
    legalNames.push_back("x" + accented + ".dxf");
    for (const std::string& name : legalNames)
    {
        // Each name must be written whole and be the only entry left in the folder.
        EXPECT_TRUE(writesWhole(folder + "/" + name)) << name.size() << " bytes";
        EXPECT_EQ(names(), std::vector<std::string>{name}) << "no temporary file is left";
        std::filesystem::remove(folder + "/" + name);
    }

    FileWriter tooLong;
    // 252 + 4 = 256 bytes, one more than the longest name: open fails at Step::Create in the
    // system's words and creates nothing.
    EXPECT_FALSE(tooLong.open(folder + "/" + std::string(252, 'n') + ".dxf"));
    EXPECT_EQ(tooLong.failedStep(), FileWriter::Step::Create);
    EXPECT_EQ(tooLong.reason(), "File name too long");
    EXPECT_TRUE(names().empty()) << "nothing is written";

    // A short name whose path is one byte short of the longest the system takes.
    std::string deep = folder;
    // Adds 200-byte folders while one more plus 8 bytes stays below PATH_MAX, then one last folder
    // brings deep to PATH_MAX - 7 bytes; with "/m.cfg" (6 bytes) the file path is PATH_MAX - 1,
    // for example 4095 when PATH_MAX is 4096.
    while (deep.size() + 201 + 8 < PATH_MAX)
        deep += "/" + std::string(200, 'd');
    deep += "/" + std::string(PATH_MAX - 8 - deep.size(), 'd');
    std::filesystem::create_directories(deep);
    const std::string file = deep + "/m.cfg";
    ASSERT_EQ(file.size(), size_t(PATH_MAX) - 1);
    EXPECT_TRUE(writesWhole(file));
    std::vector<std::string> inDeep;
    for (const auto& entry : std::filesystem::directory_iterator(deep))
        inDeep.push_back(entry.path().filename().string());
    // Only the final file remains in the deep folder.
    EXPECT_EQ(inDeep, std::vector<std::string>{"m.cfg"});
}

// Returns the permission and special bits of the file; stat's result is not checked, so a file
// that cannot be reached gives 0 from the zeroed struct.
mode_t permissionsOf(const std::string& file)
{
    struct stat status = {};
    stat(file.c_str(), &status);
    return status.st_mode & 07777;
}

TEST_F(SafeWrites, AFileThatIsReplacedKeepsItsPermissionsAndLinksAreWrittenThrough)
{
    struct Case
    {
        const char* what;
        mode_t mode; // of the file written in the end
        bool link; // the target is reached through a symbolic link
    };
    const Case cases[] = {
        {"a private file", 0600, false},
        {"a file others may only read", 0644, false},
        {"a file its group may write", 0664, false},
        {"a link to a private file", 0600, true},
    };
    // The real file sits in a subfolder; in the link cases target becomes a relative symbolic link
    // to it.
    const std::string linked = folder + "/linked/real.cfg";
    std::filesystem::create_directories(folder + "/linked");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const std::string written = test.link ? linked : target;
        // Clears the previous case's target, whether file or link.
        std::filesystem::remove(target);
        {
            std::ofstream(written, std::ios::binary) << "old content";
        }
        // chmod after writing sets the case's mode exactly, whatever the process umask.
        chmod(written.c_str(), test.mode);
        if (test.link)
            std::filesystem::create_symlink("linked/real.cfg", target);
        FileWriter writer;
        ASSERT_TRUE(writer.open(target));
        writer.writeLine("new");
        ASSERT_TRUE(writer.close()) << writer.reason();
        EXPECT_EQ(contents(written), "new\r\n");
        // The replacement keeps the old file's mode; through a link, the link remains and its
        // destination file gets the new content.
        EXPECT_EQ(permissionsOf(written), test.mode);
        EXPECT_EQ(std::filesystem::is_symlink(target), test.link) << "a link stays a link";
    }

    // A link to a file not there yet makes that file.
    std::filesystem::remove(target);
    std::filesystem::remove(linked);
    // The link points at a file that does not exist yet; writing through it creates real.cfg in
    // the subfolder and leaves the link in place.
    std::filesystem::create_symlink("linked/real.cfg", target);
    FileWriter writer;
    ASSERT_TRUE(writer.open(target));
    writer.writeLine("first");
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(contents(linked), "first\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    // Only the subfolder and the link remain, with no temporary file.
    EXPECT_EQ(names(), (std::vector<std::string>{"linked", "model.cfg"}));
}

TEST_F(SafeWrites, AFileTheUserMayNotWriteIsRefusedAndStaysAsItWas)
{
    {
        std::ofstream(target, std::ios::binary) << "old content";
    }
    // Read-only for everybody.
    chmod(target.c_str(), 0444);
    // The folder would let anybody make the temporary file: the file's own permissions refuse.
    chmod(folder.c_str(), 0777);
    EXPECT_TRUE(asOrdinaryUser([this] {
        FileWriter writer;
        // Refused at Create with AccessDenied and the system's text, although the folder would
        // allow a new file.
        const bool refused = !writer.open(target) && writer.failedStep() == FileWriter::Step::Create &&
            writer.error() == FileErrorCause::AccessDenied && writer.reason() == "Permission denied";
        return refused && contents(target) == "old content" && names() == std::vector<std::string>{"model.cfg"};
    }));
    // The mode is still 0444 afterwards.
    EXPECT_EQ(permissionsOf(target), 0444u);
}

TEST_F(SafeWrites, FailuresSayWhyInTheSystemsWords)
{
    struct Case
    {
        const char* what;
        std::function<bool(FileWriter&)> write; // answers whether the writing went through
        FileWriter::Step failedStep;
        const char* reason;
    };
    const std::string inFolder = folder + "/closed/model.cfg";
    // loop is made below as a symbolic link to its own name, so opening it fails with the system's
    // text for a link loop.
    const std::string loop = folder + "/loop.cfg";
    const std::vector<Case> cases = {
        {"no such folder", [&](FileWriter& writer) { return writer.open(folder + "/none/model.cfg"); },
         FileWriter::Step::Create, "No such file or directory"},
        {"links in a loop", [&](FileWriter& writer) { return writer.open(loop); }, FileWriter::Step::Create,
         "Too many levels of symbolic links"},
        {"the data does not fit",
         [&](FileWriter& writer) {
             if (!writer.open(target))
                 return false;
             // The limit is set after open, so only the write step runs into it.
             FileSizeLimit limit(64);
             writer.writeText(std::string(100000, 'x'));
             return writer.close();
         },
         FileWriter::Step::Write, "File too large"},
        {"a folder in the way",
         [&](FileWriter& writer) {
             std::filesystem::create_directories(folder + "/in the way/inside");
             // Open succeeds; the folder in the way stops only the rename at close.
             return writer.open(folder + "/in the way") && writer.close();
         },
         FileWriter::Step::Replace, "Is a directory"},
    };
    std::filesystem::create_symlink("loop.cfg", loop);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        FileWriter writer;
        // Every case answers false and reports the expected step and the system's words.
        EXPECT_FALSE(test.write(writer));
        EXPECT_EQ(writer.failedStep(), test.failedStep);
        EXPECT_EQ(writer.reason(), test.reason);
    }

    // A folder the user may not write in: a new file is refused in the system's words; a file the
    // user may write there is refused too, since its replacement is made beside it, and the reason
    // names the folder.
    std::filesystem::create_directories(folder + "/closed");
    {
        std::ofstream(inFolder, std::ios::binary) << "old content";
    }
    // The file may be written by everybody while its folder allows only reading and searching.
    chmod(inFolder.c_str(), 0666);
    chmod((folder + "/closed").c_str(), 0555);
    EXPECT_TRUE(asOrdinaryUser([&] {
        FileWriter writer;
        // A new file in the closed folder is refused with the plain system text.
        return !writer.open(folder + "/closed/new.cfg") && writer.reason() == "Permission denied";
    }));
    EXPECT_TRUE(asOrdinaryUser([&] {
        FileWriter writer;
        // An existing writable file there is refused as well, at Create with AccessDenied; the
        // reason names the folder and the file keeps its content.
        return !writer.open(inFolder) && writer.failedStep() == FileWriter::Step::Create &&
            writer.error() == FileErrorCause::AccessDenied &&
            writer.reason() == "Permission denied for the folder \"" + folder +
                "/closed\": the file is replaced by a new file written beside it, which that folder does not allow" &&
            contents(inFolder) == "old content";
    }));
    chmod((folder + "/closed").c_str(), 0755);
}

TEST_F(SafeWrites, TwoWritersOfOneFileDoNotShareTheirTemporaryFile)
{
    FileWriter first;
    FileWriter second;
    ASSERT_TRUE(first.open(target));
    // The target does not exist yet, so the two entries counted below are the two writers'
    // temporary files.
    ASSERT_TRUE(second.open(target));
    EXPECT_EQ(names().size(), 2u) << "two temporary files";
    first.writeLine("first");
    second.writeLine("second");
    EXPECT_TRUE(first.close());
    // Each close puts its writer's whole content in place, replacing what the earlier close wrote.
    EXPECT_EQ(contents(target), "first\r\n");
    EXPECT_TRUE(second.close());
    EXPECT_EQ(contents(target), "second\r\n") << "the last one closed wins, whole";
    EXPECT_EQ(names(), std::vector<std::string>{"model.cfg"});
}

TEST(Folders, TheCurrentFolderCanBeChangedAndRead)
{
    // The current folder is shared by the whole process, so the test ends where it started.
    const std::string start = currentFolder();
    ASSERT_FALSE(start.empty());
    ASSERT_TRUE(setCurrentFolder(vorn_test::testBuildFolder().string()));
    EXPECT_EQ(currentFolder(), vorn_test::testBuildFolder().string());
    // A folder that does not exist is refused with false.
    EXPECT_FALSE(setCurrentFolder("/no/such/folder"));
    EXPECT_TRUE(setCurrentFolder(start));
}

TEST(MessageBoxText, LongLinesAndManyLinesAreCutWhereTheBoxShowsThem)
{
    const std::string longRun(300000, 'x');
    // A run exactly boxRunLength long is the longest one shown uncut, as the third case checks.
    const std::string fullRun(boxRunLength, 'y');
    std::string manyLines;
    for (int line = 0; line < 1000; ++line)
        manyLines += "line " + std::to_string(line) + "\n";
    struct Case
    {
        std::string text;
        std::string shown;
    };
    // An overlong run keeps a third of the room for its beginning, the rest for its end.
    const size_t head = boxRunLength / 3;
    // A cut run is head + 3 + tail = boxRunLength bytes long; a length of 90, for example, would
    // give 30 characters, "..." and 57.
    const size_t tail = boxRunLength - 3 - head;
    const std::string shortenedRun = std::string(head, 'x') + "..." + std::string(tail, 'x');
    std::string beyondPaths;
    // "/abc" repeated until longer than PATH_MAX, so it cannot be a path and is cut like any other
    // run.
    while (beyondPaths.size() <= PATH_MAX)
        beyondPaths += "/abc";
    // A run of boxRunLength + 1 bytes loses its middle: head 'y', "...", then tail - 1 'y' and the
    // final 'z'.
    const Case cases[] = {
        {"Could not open\n\"model.sfa\"", "Could not open\n\"model.sfa\""},
        {"", ""},
        {fullRun + "\n" + fullRun, fullRun + "\n" + fullRun},
        {"Line 3:\n" + longRun + "\nend", "Line 3:\n" + shortenedRun + "\nend"},
        {"Line 3: " + longRun + " end", "Line 3: " + shortenedRun + " end"},
        {fullRun + "z", std::string(head, 'y') + "..." + std::string(tail - 1, 'y') + "z"},
        // A '/' makes no path of a run with a name longer than any file system allows.
        {longRun + "/end", shortenedRun.substr(0, shortenedRun.size() - 4) + "/end"},
        // Nor of one longer than any path the system takes.
        {beyondPaths, beyondPaths.substr(0, head) + "..." + beyondPaths.substr(beyondPaths.size() - tail)},
        // A short path in quotes keeps no more than itself whole: what is glued to it is a run of its own.
        {"\"/a\"" + longRun, "\"/a\"" + shortenedRun},
        {"Value: \"/a\"" + longRun + " end", "Value: \"/a\"" + shortenedRun + " end"},
        // A line with a '/' and blanks is no path unless it begins as one.
        {"Not a number: 1/2 " + longRun, "Not a number: 1/2 " + shortenedRun},
        {"Not a number: 1/2 " + std::string(200, 'x'),
         "Not a number: 1/2 " + std::string(head, 'x') + "..." + std::string(tail, 'x')},
    };
    // Only the first 40 characters are printed on failure, since some texts are 300000 bytes long.
    for (const Case& c : cases)
        EXPECT_EQ(boxTextShown(c.text), c.shown) << c.text.substr(0, 40);

    // A line of a broken file with many words keeps its beginning and its end, also where a '/'
    // stands now and then among them.
    std::string words;
    // "w0 w1 w2 ..." until the line holds at least 100000 bytes.
    for (int word = 0; words.size() < 100000; ++word)
        words += "w" + std::to_string(word) + " ";
    std::string clause;
    // The clause is repeated to at least 199 bytes, and the sentence joins such clauses with '/'
    // until it has at least 2000 bytes.
    while (clause.size() < 199)
        clause += "a long sentence of words ";
    std::string sentence = clause;
    while (sentence.size() < 2000)
        sentence += "/" + clause;
    for (const std::string& line : {"Line 9: " + words + "last", sentence})
    {
        const std::string shownWords = boxTextShown(line);
        // Either line is cut to at most boxLineLength and keeps its first and last 15 characters.
        EXPECT_LE(shownWords.size(), boxLineLength) << line.substr(0, 40);
        EXPECT_EQ(shownWords.substr(0, 15), line.substr(0, 15));
        EXPECT_EQ(shownWords.substr(shownWords.size() - 15), line.substr(line.size() - 15));
    }

    const std::string many = boxTextShown(manyLines);
    // The shown text has exactly boxLineCount newlines, ends with a line "..." and begins with the
    // first lines unchanged.
    EXPECT_EQ(std::count(many.begin(), many.end(), '\n'), static_cast<long>(boxLineCount));
    EXPECT_EQ(many.substr(many.size() - 4), "\n...");
    EXPECT_EQ(many.substr(0, 14), "line 0\nline 1\n");

    // Two-byte characters: neither end of a cut leaves half of one.
    std::string accented;
    for (int count = 0; count < 300; ++count)
        accented += "\xC3\xA9";
    // The three runs put the two-byte characters at odd and even offsets and against either end.
    for (const std::string& run : {"x" + accented, accented + "x", "x" + accented + "x"})
    {
        const std::string cut = boxTextShown(run);
        const size_t dots = cut.find("...");
        ASSERT_NE(dots, std::string::npos);
        EXPECT_LE(cut.size(), boxRunLength);
        // A byte 0xC3 must stand exactly where a 0xA9 follows it, so no lead byte stands alone and
        // no 0xA9 follows any other byte.
        for (size_t index = 0; index < cut.size(); ++index)
            EXPECT_EQ(static_cast<unsigned char>(cut[index]) == 0xC3u,
                      index + 1 < cut.size() && static_cast<unsigned char>(cut[index + 1]) == 0xA9u)
                << "whole characters only, at " << index;
        // The byte before "..." is no lone lead byte and the byte after it is no continuation
        // byte.
        EXPECT_NE(static_cast<unsigned char>(cut[dots - 1]), 0xC3u);
        EXPECT_NE(static_cast<unsigned char>(cut[dots + 3]), 0xA9u);
    }
}

// A refusal names the file and says why; however deep the folders, up to the longest path the
// system takes, the box shows every word of the reason and the whole path, folder by folder.
TEST(MessageBoxText, TheWordsOfAReasonAndItsPathsAreNeverCut)
{
    const std::string lastFolders = "variant_with_the_diagonals_doubled_and_the_supports_moved_outwards/system";
    // Folder paths of at least 400, 1200 and 3900 bytes; the assertion below keeps each full path
    // under PATH_MAX.
    for (const size_t depth : {400u, 1200u, 3900u})
    {
        std::string withBlanks = "/home/anna";
        std::string withoutBlanks = "/home/anna";
        std::string withQuotes = "/home/anna";
        for (int level = 1; withBlanks.size() < depth; ++level)
        {
            withBlanks += "/structural models of the bridge over the river";
            withoutBlanks += "/structural_models_of_the_bridge_over_the_river";
            // Every third level puts quotes inside a folder name, so a quote in the text does not
            // mark where a path ends.
            withQuotes += level % 3 == 0 ? "/the \"bridge\" over the river, \"variant\"" : "/the bridge over the river";
        }
        for (const std::string& folder : {withBlanks + "/" + lastFolders, withoutBlanks + "/" + lastFolders})
        {
            ASSERT_LT(folder.size() + std::string("/plugin.cfg").size(), size_t(PATH_MAX));
            // The whole text must come back unchanged: neither the words of the reason nor the
            // path, which appears twice, may be cut.
            const std::string text = "Could not save plugin settings\nErrorCode:13\n\"" + folder + "/plugin.cfg\":\n" +
                "Permission denied for the folder \"" + folder +
                "\": the file is replaced by a new file written beside it, which that folder does not allow";
            EXPECT_EQ(boxTextShown(text), text) << folder.size() << " characters";
        }
        // A path on a line of its own, with or without quotes around it, as the snapshot target, a
        // file that cannot be imported and a file that cannot be written are named; whatever its
        // names hold.
        for (const std::string& folder :
             {withBlanks + "/" + lastFolders, withoutBlanks + "/" + lastFolders, withQuotes + "/" + lastFolders})
            for (const std::string& named : {folder + "/snap", folder + "/model.dxf\nThis file no longer exists.",
                                             "CreateFile\n\"" + folder + "/snap0001.bmp\":\nPermission denied"})
                EXPECT_EQ(boxTextShown(named), named) << folder.size() << " characters, on a line of its own";
    }
}

// A file's last name may take all 255 bytes a name can have; one byte more makes no path of it.
TEST(MessageBoxText, ALastNameOfUpTo255BytesKeepsItsPathWhole)
{
    // Last names of 253 to 255 bytes keep the path whole when quoted, inside a sentence, with "
    // copy" inside the quotes, or bare.
    for (const size_t nameLength : {253u, 254u, 255u})
    {
        const std::string path = "/home/anna/models/" + std::string(nameLength, 'n');
        for (const std::string& text : {"\"" + path + "\":\nNo such file or directory",
                                        "Could not open \"" + path + "\": no such file",
                                        "Could not open \"" + path + " copy\": no such file", path})
            EXPECT_EQ(boxTextShown(text), text) << "a last name of " << nameLength << " bytes";
    }
    // 256 bytes exceed the longest name, so the quoted token is cut to exactly boxRunLength like
    // any other run.
    const std::string tooLong = "\"/home/anna/models/" + std::string(256, 'n') + "\":";
    EXPECT_EQ(boxTextShown(tooLong).size(), boxRunLength) << "cut as any garbage token";
}

TEST(RandomNumbers, ASeedGivesTheSameSequenceOnEveryMachine)
{
    // The numbers of seed 1, which is also the sequence before any seeding.
    const std::vector<int32_t> seedOne = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419};
    // Collects count successive numbers.
    auto draw = [](size_t count) {
        std::vector<int32_t> numbers;
        for (size_t index = 0; index < count; ++index)
            numbers.push_back(randomNumber());
        return numbers;
    };
    // Seed 1 must give exactly the listed numbers.
    seedRandom(1);
    EXPECT_EQ(draw(seedOne.size()), seedOne);
    // Seeding twice with the same value repeats its 20 numbers; the next seed must give a
    // different sequence.
    seedRandom(1733875200);
    const std::vector<int32_t> timed = draw(20);
    seedRandom(1733875200);
    EXPECT_EQ(draw(20), timed) << "seeding again repeats the sequence";
    seedRandom(1733875201);
    EXPECT_NE(draw(20), timed);
}

TEST(RandomNumbers, NumbersCoverTheWholeRangeAndNoMore)
{
    seedRandom(7);
    // lowest starts at the top of the range and highest at 0, so the first draw sets both.
    int32_t lowest = randomMaximum;
    int32_t highest = 0;
    std::vector<int> quarters(4, 0);
    for (int draw = 0; draw < 100000; ++draw)
    {
        const int32_t number = randomNumber();
        ASSERT_GE(number, 0);
        ASSERT_LE(number, randomMaximum);
        lowest = std::min(lowest, number);
        highest = std::max(highest, number);
        // Four bands of 8192 cover 0 to 32767, so this index stays within the vector only while
        // randomMaximum is below 32768.
        ++quarters[static_cast<size_t>(number / 8192)];
    }
    EXPECT_LT(lowest, 10);
    EXPECT_GT(highest, randomMaximum - 10);
    for (int count : quarters)
        EXPECT_NEAR(count, 25000, 1500) << "even spread";
    // The colour rule draws (r >> 8) & 3: all four values come up.
    std::set<int32_t> rotations;
    for (int draw = 0; draw < 100; ++draw)
        rotations.insert((randomNumber() >> 8) & 3);
    EXPECT_EQ(rotations.size(), 4u);
}

TEST(Threads, TheOwnerPollsAWorkersExitCode)
{
    WorkerThread worker;
    std::atomic<bool> release{false};
    // The body spins until release is set, so the thread is still running for the checks below.
    ASSERT_TRUE(worker.start([&] {
        while (!release.load())
            sleepMilliseconds(1);
        return 7u;
    }));
    // While the body runs, exitCode answers StillActive.
    EXPECT_EQ(worker.exitCode(), WorkerThread::StillActive);
    // A second start while a body runs is refused.
    EXPECT_FALSE(worker.start([] { return 0u; })) << "one body at a time";
    // wait(20) times out and returns false.
    EXPECT_FALSE(worker.wait(20));
    release = true;
    // Once the body returns, wait returns true and the body's return value becomes the exit code.
    EXPECT_TRUE(worker.wait(3000));
    EXPECT_EQ(worker.exitCode(), 7u);

    // A body that throws still lets wait succeed, and the exit code becomes Failed.
    ASSERT_TRUE(worker.start([]() -> uint32_t { throw std::runtime_error("broken"); }));
    EXPECT_TRUE(worker.wait(3000));
    EXPECT_EQ(worker.exitCode(), WorkerThread::Failed) << "an exception ends the thread, not the program";
}

TEST(Threads, AStartWithoutAThreadLeftAnswersFalseAndTheNextOneWorks)
{
    WorkerThread worker;
    // The next thread creation fails, and only that one.
    simulateThreadCreationFailures(1);
    std::atomic<bool> ran{false};
    // start answers false and the body never runs.
    EXPECT_FALSE(worker.start([&] {
        ran = true;
        return 0u;
    }));
    EXPECT_FALSE(worker.isRunning());
    // With no thread started, wait(0) returns true at once.
    EXPECT_TRUE(worker.wait(0)) << "nothing to wait for";
    // The following start creates its thread as usual.
    ASSERT_TRUE(worker.start([&] {
        ran = true;
        return 3u;
    }));
    EXPECT_TRUE(worker.wait(3000));
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(worker.exitCode(), 3u);
}

TEST(UiThread, AWorkersBoxIsAskedOnTheUiThreadAndItsAnswerComesBack)
{
    platformApplication();
    // Records, for each box, whether it was asked on the user-interface thread.
    UiThreadRecordingInteraction script;
    script.boxAnswers = {IDIGNORE};
    WorkerThread worker;
    std::atomic<int32_t> answer{-1};
    // The worker's box is handed to this thread and runs only while processMessages is called, so
    // the loop below pumps until the worker ends.
    ASSERT_TRUE(worker.start([&] {
        answer = messageBox(WindowHandle::None, "waiting", "Access TimeOut", MB_ABORTRETRYIGNORE);
        return 0u;
    }));
    while (worker.isRunning())
        processMessages();
    EXPECT_EQ(answer.load(), IDIGNORE);
    // Exactly one box, asked on the user-interface thread.
    EXPECT_EQ(script.askedOnUiThread, std::vector<bool>{true});
}

// Keeps the user-interface thread busy from the moment the first call a worker hands over reaches
// it, before that call runs: runs `whileBusy` there, and lets the call go on afterwards.
class BusyWhenACallArrives : public QObject
{
public:
    // The filter watches every event of the application for as long as this object lives; the
    // destructor removes it.
    explicit BusyWhenACallArrives(std::function<void()> whileBusy) : whileBusy_(std::move(whileBusy))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BusyWhenACallArrives() override { QCoreApplication::instance()->removeEventFilter(this); }
    // arrived is set before whileBusy_ runs, so only the first MetaCall event sent to the
    // application object triggers it, even if events are handled inside whileBusy_; returning
    // false lets the event be delivered afterwards.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!arrived && watched == QCoreApplication::instance() && event->type() == QEvent::MetaCall)
        {
            arrived = true;
            whileBusy_();
        }
        return false;
    }

    // Public so the test's loop can see whether a call has arrived.
    bool arrived = false;

private:
    std::function<void()> whileBusy_;
};

TEST(UiThread, AStopReleasesAWorkerWaitingForABusyUiThread)
{
    platformApplication();
    // Calls queued before this test are gone: the first one to arrive is the worker's.
    processMessages();
    UiThreadRecordingInteraction script;
    WorkerThread worker;
    std::atomic<int32_t> answer{-1};
    std::atomic<bool> callRan{false};
    // Starts true, so reading false later shows that runOnUiThread itself answered false.
    std::atomic<bool> callFinished{true};
    // The box's call has reached this thread, so the worker waits in its box: without the stop it
    // would wait for ever, as this thread stays busy until the worker has ended.
    bool endedWhileBusy = false;
    // Runs inside the event filter on this thread: it asks the worker to stop and waits up to 5 s
    // for it to end, while the worker's box call is held back.
    BusyWhenACallArrives busy([&] {
        worker.requestStop();
        endedWhileBusy = worker.wait(5000);
    });
    ASSERT_TRUE(worker.start([&] {
        answer = messageBox(WindowHandle::None, "waiting", "Access TimeOut", MB_ABORTRETRYIGNORE);
        // After the stopped box, the worker hands over another call with its stop token; it must
        // answer false at once instead of waiting.
        callFinished = runOnUiThread([&] { callRan = true; }, currentWorkerStopToken());
        return 0u;
    }));
    // Pumps messages until the worker's call reaches the filter, or until the worker ends without
    // one.
    while (!busy.arrived && worker.isRunning())
    {
        processMessages();
        sleepMilliseconds(1);
    }
    ASSERT_TRUE(busy.arrived) << "the worker asked its box on this thread";
    EXPECT_TRUE(endedWhileBusy);
    EXPECT_TRUE(worker.wait(5000));
    // A stopped box answers messageBoxStopped.
    EXPECT_EQ(answer.load(), messageBoxStopped);
    EXPECT_FALSE(callFinished.load()) << "a stopped worker does not wait any more";
    // Delivers whatever calls are still queued; neither the box nor the second call may run after
    // the stop.
    processMessages();
    EXPECT_TRUE(script.boxes.empty()) << "a question whose asker stopped is not asked";
    EXPECT_FALSE(callRan.load());
}

TEST(UiThread, WhatTheCallThrowsReachesTheWorker)
{
    platformApplication();
    WorkerThread worker;
    std::string caught;
    ASSERT_TRUE(worker.start([&] {
        try
        {
            // The exception thrown on the user-interface thread is thrown again in the worker by
            // runOnUiThread.
            runOnUiThread([] { throw std::runtime_error("no window"); });
        }
        catch (const std::runtime_error& error)
        {
            caught = error.what();
        }
        return 0u;
    }));
    while (worker.isRunning())
        processMessages();
    // The worker has stopped running; waiting on it before reading caught orders the worker's
    // write before this read.
    worker.wait(0);
    EXPECT_EQ(caught, "no window");
}

} // namespace
