// Import and export through the file plugins and the file dialogs.
#include "VornInterface/FileCommands.h"
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/RecentFileList.h"
#include "platform/Application.h"
#include "platform/Services.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginFile.h"
#include "tests/plugins/PluginTestDoubles.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Shared by every import and export double, so a test can check both the order of the calls and
// the exact path each plugin was handed.
struct Log
{
    std::vector<std::string> lines;
};

// Import double: `reads` alone decides canImport and `succeeds` alone decides what import returns,
// and every import call appends "<name> imports <path>" to the shared log whether or not it
// succeeds.
class Importer : public VornPluginFileImport
{
public:
    // The log is held by reference, so the Log must outlive the importer; both switches default to
    // true.
    Importer(std::string name, std::string extension, Log& log, bool reads = true, bool succeeds = true)
        : name(std::move(name)), extension(std::move(extension)), log(log), reads(reads), succeeds(succeeds)
    {
    }
    const char* getName() override { return name.c_str(); }
    void about(PluginWindowHandle*) override {}
    const char* getExtension() override { return extension.c_str(); }
    const char* getFormatName() override { return name.c_str(); }
    // The path is ignored, so a test can take a format out of the fallback search after
    // registration by setting `reads` to false through the fixture's pointer.
    bool canImport(const char*) override { return reads; }
    bool import(const char* path) override
    {
        log.lines.push_back(name + " imports " + path);
        return succeeds;
    }
    // Public so tests can change `reads` and `succeeds` after the plugin is registered.
    std::string name, extension;
    Log& log;
    bool reads, succeeds;
};

// Export double: every exportFile call logs "<name> exports <path>" and returns `succeeds`, which
// tests flip through `mai.pluginLists.fileExports`.
class Exporter : public VornPluginFileExport
{
public:
    Exporter(std::string name, std::string extension, Log& log, bool succeeds = true)
        : name(std::move(name)), extension(std::move(extension)), log(log), succeeds(succeeds)
    {
    }
    const char* getName() override { return name.c_str(); }
    void about(PluginWindowHandle*) override {}
    const char* getExtension() override { return extension.c_str(); }
    const char* getFormatName() override { return name.c_str(); }
    // Always true, so an export only fails when `succeeds` is false or no type is chosen.
    bool canExport() override { return true; }
    bool exportFile(const char* path) override
    {
        log.lines.push_back(name + " exports " + path);
        return succeeds;
    }
    std::string name, extension;
    Log& log;
    bool succeeds;
};

// Members are built in declaration order, so `mai` and `recent` exist before `commands` is built
// from them; `commands` keeps the address of `recent`, and the file-read and file-written tests
// inspect it.
struct FileCommandsTest : ::testing::Test
{
    FakeMAI mai;
    PluginManager registry;
    Log log;
    // Never passed to the commands, yet the tests read from it the file dialogs and boxes the
    // commands raised and feed it their answers in queue order.
    platform::ScriptedInteraction script;
    RecentFileList recent;
    FileCommands commands{mai, &recent};
    // Kept so tests can change the importers' switches after registration.
    Importer* ascii;
    Importer* drawing;

    FileCommandsTest()
    {
        // Done before any plugin is added.
        registerHostPluginTypes(registry, mai);
        // Lists are newest first: the ASCII importer is the first.
        registry.addPlugin(drawing = new Importer("Drawing Exchange Format", "dxf", log));
        registry.addPlugin(ascii = new Importer("TempFormat", "sfa", log));
        // The only exporter, so the export dialog has two filters: TempFormat (*.sfa) as 1 and All
        // Files as 2.
        registry.addPlugin(new Exporter("TempFormat", "sfa", log));
    }

    // Queues one dialog answer; filterIndex counts from 1 in the order of the request's filters,
    // so with the import list 3 picks All Supported Types.
    void choose(const std::string& path, int32_t filterIndex)
    {
        script.fileAnswers.push_back(platform::ScriptedInteraction::FileAnswer{path, filterIndex});
    }
};

// Four filters are expected: the two formats newest first, the combined list, then all files. The
// request itself starts at index 3 with "sfa" as default extension, taken from the first importer.
TEST_F(FileCommandsTest, ImportDialogListsEveryFormatAndStartsWithAllSupportedTypes)
{
    choose("/models/frame.SFA", 3);
    commands.importFile(platform::WindowHandle::None);
    ASSERT_EQ(script.fileRequests.size(), 1u);
    const platform::FileDialogRequest& request = script.fileRequests[0];
    EXPECT_EQ(request.title, "Import");
    ASSERT_EQ(request.filters.size(), 4u);
    EXPECT_EQ(request.filters[0].description, "TempFormat (*.sfa)");
    EXPECT_EQ(request.filters[2].description, "All Supported Types");
    // The combined patterns follow the importer order, joined by ';'.
    EXPECT_EQ(request.filters[2].patterns, "*.sfa;*.dxf");
    EXPECT_EQ(request.filters[3].patterns, "*.*");
    EXPECT_EQ(request.filterIndex, 3);
    EXPECT_EQ(request.defaultExtension, "sfa");
    // With All Supported Types chosen, ".SFA" still matches the "sfa" importer, so the extension
    // match ignores case.
    EXPECT_EQ(log.lines, std::vector<std::string>{"TempFormat imports /models/frame.SFA"})
        << "the extension chooses the importer, ignoring case";
    EXPECT_TRUE(script.boxes.empty()) << "no boxes before an import";
}

// Index 2 forces Drawing Exchange Format even for a .sfa file. The second file's only dot is in a
// folder name, so it has no extension; with `reads` off for TempFormat, the first importer whose
// canImport answers true takes it.
TEST_F(FileCommandsTest, ChosenTypeWinsAndAFileWithoutExtensionGoesToTheFirstThatReadsIt)
{
    choose("/models/frame.sfa", 2);
    commands.importFile(platform::WindowHandle::None);
    ascii->reads = false;
    choose("/models.v2/frame", 3);
    commands.importFile(platform::WindowHandle::None);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Drawing Exchange Format imports /models/frame.sfa",
                                        "Drawing Exchange Format imports /models.v2/frame"}))
        << "a dot in a folder name is no extension";
    // The second dialog opens on the path chosen in the first.
    EXPECT_EQ(script.fileRequests[1].fileName, "/models/frame.sfa") << "the last name is offered again";
}

// A failing import shows one box whose text is the path. A nullopt answer is Cancel: import is not
// called again, so the log keeps its single line.
TEST_F(FileCommandsTest, FailedImportIsReportedAndCancelDoesNothing)
{
    ascii->succeeds = false;
    choose("/models/frame.sfa", 1);
    commands.importFile(platform::WindowHandle::None);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "/models/frame.sfa");
    EXPECT_EQ(script.boxes[0].caption, "Error during reading...");
    // nullopt makes the next dialog return without a file.
    script.fileAnswers.push_back(std::nullopt);
    commands.importFile(platform::WindowHandle::None);
    EXPECT_EQ(log.lines.size(), 1u);
}

// With TempFormat chosen, "frame" and "frame." both become "frame.sfa" (a trailing dot gets no
// second dot), while "frame.txt" keeps its own extension. Index 2, All Files, names no format, so
// an error box replaces the export and the log stays at three lines.
TEST_F(FileCommandsTest, ExportAddsTheExtensionAndNeedsAType)
{
    choose("/models/frame", 1);
    commands.exportFile(platform::WindowHandle::None);
    choose("/models/frame.", 1);
    commands.exportFile(platform::WindowHandle::None);
    choose("/models/frame.txt", 1);
    commands.exportFile(platform::WindowHandle::None);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"TempFormat exports /models/frame.sfa", "TempFormat exports /models/frame.sfa",
                                        "TempFormat exports /models/frame.txt"}));
    const platform::FileDialogRequest& request = script.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Export");
    ASSERT_EQ(request.filters.size(), 2u);
    // Index 1 of the filters is the second one, since indices here count from 0.
    EXPECT_EQ(request.filters[1].description, "All Files (*.*)");
    EXPECT_TRUE(script.boxes.empty());

    choose("/models/frame.sfa", 2);
    commands.exportFile(platform::WindowHandle::None);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "No filetype specified...");
    EXPECT_EQ(script.boxes[0].caption, "Error");
    EXPECT_EQ(log.lines.size(), 3u);
}

// A .QR2 path goes to neither importer, so the log stays empty; the notice box appears instead.
// The match ignores case, as the lower-case ".qr2" in the next test shows.
TEST_F(FileCommandsTest, DocumentFilesGetTheNoticeInsteadOfAnImport)
{
    commands.importPath("/models/frame.QR2", 0, platform::WindowHandle::None);
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "\"Open\" is NOT implemented yet\nUSE \"IMPORT\"");
    EXPECT_EQ(script.boxes[0].caption, "BETA NOTIFICATION");
}

// Newest first: the exported path is listed with the extension the export added. The failed import
// and the document file are left out.
TEST_F(FileCommandsTest, FilesReadOrWrittenGoToTheRecentFiles)
{
    choose("/models/read.sfa", 1);
    commands.importFile(platform::WindowHandle::None);
    choose("/models/written", 1);
    commands.exportFile(platform::WindowHandle::None);
    ascii->succeeds = false;
    choose("/models/broken.sfa", 1);
    commands.importFile(platform::WindowHandle::None);
    commands.importPath("/models/frame.qr2", 0, platform::WindowHandle::None);
    // Only the successful import and the export remain, in reverse order of completion.
    EXPECT_EQ(recent.paths(), (std::vector<std::string>{"/models/written.sfa", "/models/read.sfa"}))
        << "a failed import and a document file are not listed";
}

// The file is created on disk because a recent entry whose file is gone is dropped instead of
// read. importRecent's callback prepares a document and reports whether one is ready: the first
// call returns 1 > 1, false, so nothing is read; the second returns 2 > 1, true, and index 0, the
// newest entry, is imported by TempFormat.
TEST_F(FileCommandsTest, ChoosingARecentFileImportsItIntoTheDocument)
{
    const OpenFolder scratch("vorn-recent-frame");
    const std::filesystem::path file = scratch.path / "recent_frame.sfa";
    std::ofstream(file) << "model\n";
    recent.add("/models/other.sfa");
    recent.add(file.string());
    int prepared = 0;
    commands.importRecent(0, platform::WindowHandle::None, [&prepared] { return ++prepared > 1; });
    EXPECT_TRUE(log.lines.empty()) << "no document to take it: nothing is read";
    commands.importRecent(0, platform::WindowHandle::None, [&prepared] { return ++prepared > 1; });
    EXPECT_EQ(log.lines, std::vector<std::string>{"TempFormat imports " + file.string()});
    EXPECT_TRUE(script.boxes.empty());
    // The imported file stays at the head of the list.
    EXPECT_EQ(recent.paths()[0], file.string());
}

// The missing file is entry 0. The callback is never called, one box names the path and the entry
// is removed, leaving one entry, so index 1 is then past the end and shows nothing.
TEST_F(FileCommandsTest, AVanishedRecentFileIsReportedOnceAndDropped)
{
    const OpenFolder scratch("vorn-vanished-frame");
    const std::string missing = scratch.file("no_such_frame.sfa");
    recent.add("/models/kept.sfa");
    recent.add(missing);
    bool prepared = false;
    commands.importRecent(0, platform::WindowHandle::None, [&prepared] { return prepared = true; });
    EXPECT_FALSE(prepared) << "no document is made for a file that is gone";
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_NE(script.boxes[0].text.find(missing), std::string::npos);
    EXPECT_EQ(recent.paths(), std::vector<std::string>{"/models/kept.sfa"});
    // No callback is passed here.
    commands.importRecent(1, platform::WindowHandle::None);
    EXPECT_EQ(script.boxes.size(), 1u) << "an index past the list does nothing";
}

// One row of the close-question table: the button pressed, whether the export dialog returns a
// file, the export's result, the expected return of exportChangesBeforeClosing and how many export
// calls it makes.
struct CloseAnswer
{
    const char* name;
    int32_t button;
    bool dialogChoosesFile;
    bool exportSucceeds;
    bool mayClose;
    std::size_t exports;
};

TEST_F(FileCommandsTest, AnEditedDocumentMayCloseOnceItsChangesAreExportedOrLetGo)
{
    // Only "Yes, exported" and "No" allow the close; a cancelled dialog makes no export call,
    // while a failed export makes one.
    const CloseAnswer answers[] = {
        {"Yes, exported", platform::IDYES, true, true, true, 1},
        {"Yes, export dialog cancelled", platform::IDYES, false, true, false, 0},
        {"Yes, export failed", platform::IDYES, true, false, false, 1},
        {"No", platform::IDNO, false, true, true, 0},
        {"Cancel", platform::IDCANCEL, false, true, false, 0},
    };
    // Relies on the fixture's only Exporter being the one `mai.pluginLists.fileExports` holds.
    auto* exporter = static_cast<Exporter*>(mai.pluginLists.fileExports);
    for (const CloseAnswer& answer : answers)
    {
        SCOPED_TRACE(answer.name);
        // A fresh edited document per row, made active, so no row inherits the previous row's
        // export mark.
        FakeDoc document(&mai);
        mai.activeDocument = &document;
        document.markModelEdited();
        log.lines.clear();
        script.boxes.clear();
        script.boxAnswers = {answer.button};
        // By default the export dialog is cancelled; only rows with dialogChoosesFile answer it
        // with a file and filter 1.
        script.fileAnswers = {std::nullopt};
        if (answer.dialogChoosesFile)
            script.fileAnswers = {platform::ScriptedInteraction::FileAnswer{"/models/frame.sfa", 1}};
        exporter->succeeds = answer.exportSucceeds;

        EXPECT_EQ(commands.exportChangesBeforeClosing(document, "Frame", platform::WindowHandle::None),
                  answer.mayClose);
        ASSERT_FALSE(script.boxes.empty());
        EXPECT_EQ(script.boxes[0].text, "Export the changes to Frame?");
        // Masked so only the button set is compared and icon bits are ignored.
        EXPECT_EQ(script.boxes[0].type & platform::MB_TYPEMASK, platform::MB_YESNOCANCEL);
        EXPECT_EQ(script.fileRequests.size(), answer.button == platform::IDYES ? 1u : 0u)
            << "Yes opens the export dialog";
        EXPECT_EQ(log.lines.size(), answer.exports);
        // The mark clears only for "Yes, exported"; "No" allows the close yet leaves the model
        // marked, and a failed export keeps it.
        EXPECT_EQ(document.hasUnexportedChanges(), !(answer.mayClose && answer.exports == 1))
            << "only a successful export clears the mark";
        script.fileRequests.clear();
        // The document is local to the loop body, so the pointer is cleared before it is
        // destroyed.
        mai.activeDocument = nullptr;
    }
}

// An unedited document closes without a question; after an edit, a successful exportFile clears
// the mark, so the second check also asks nothing.
TEST_F(FileCommandsTest, AnUneditedOrExportedDocumentClosesWithoutAQuestion)
{
    FakeDoc document(&mai);
    mai.activeDocument = &document;
    EXPECT_TRUE(commands.exportChangesBeforeClosing(document, "Frame", platform::WindowHandle::None));
    document.markModelEdited();
    choose("/models/frame.sfa", 1);
    EXPECT_TRUE(commands.exportFile(platform::WindowHandle::None));
    EXPECT_TRUE(commands.exportChangesBeforeClosing(document, "Frame", platform::WindowHandle::None));
    EXPECT_TRUE(script.boxes.empty());
    mai.activeDocument = nullptr;
}

// This FakeMAI has no plugins registered, and this FileCommands is built without a recent list;
// neither command opens a dialog.
TEST_F(FileCommandsTest, WithoutPluginsNoDialogOpens)
{
    FakeMAI empty;
    FileCommands none(empty);
    none.importFile(platform::WindowHandle::None);
    none.exportFile(platform::WindowHandle::None);
    EXPECT_TRUE(script.fileRequests.empty());
}

} // namespace
