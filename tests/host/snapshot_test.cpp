// Snapshots: file names, the target dialog, the bitmap file, automatic snapshots paced by a
// calculation, and failures reported once without a partial file.
#include "VornData/VornDocument.h"
#include "VornInterface/HostDialogCommands.h"
#include "VornInterface/HostMenus.h"
#include "VornInterface/Snapshots.h"
#include "platform/Services.h"
#include "platform/Surface.h"
#include "tests/host/HostDialogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace
{

TEST(SnapshotNames, NumberedFilesAfterThePrefix)
{
    // The counter is padded to four digits; from 10000 on it simply grows wider.
    EXPECT_EQ(snapshotFileName("run", 0), "run0000.bmp");
    EXPECT_EQ(snapshotFileName("run", 1), "run0001.bmp");
    EXPECT_EQ(snapshotFileName("/tmp/shots/run", 9999), "/tmp/shots/run9999.bmp");
    EXPECT_EQ(snapshotFileName("run", 10000), "run10000.bmp");
}

TEST(SnapshotNames, PrefixDropsOnlyTheFileNamesExtension)
{
    // Only an extension on the last name is dropped, so dots in folder names stay, and of
    // "run.final.bmp" only ".bmp" goes.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/run.bmp", "/home/ann/run"},
        {"/home/ann/run", "/home/ann/run"},
        {"/home/ann/model.v2/run", "/home/ann/model.v2/run"},
        {"/home/ann/model.v2/run.bmp", "/home/ann/model.v2/run"},
        {"/home/ann/run.final.bmp", "/home/ann/run.final"},
        {"run.bmp", "run"},
    };
    for (const auto& [chosen, prefix] : cases)
        EXPECT_EQ(snapshotPrefixOf(chosen), prefix) << chosen;
}

// Snapshots is a single shared instance, so it is reset both when a test starts and when it ends;
// otherwise prefix, counter and auto state would carry over between tests.
struct SnapshotFixture : ::testing::Test
{
    ScratchFolder folder;
    platform::ScriptedInteraction interaction;
    Snapshots& snapshots = Snapshots::instance();
    FakeMAI mai;
    FakeDoc document{&mai};
    FakeView view{&document};
    FakeView otherView{&document};
    VornDocument model;

    SnapshotFixture() { snapshots.reset(); }
    ~SnapshotFixture() override { snapshots.reset(); }

    // Queues one dialog answer for chooseTarget to take. The ASSERT inside this void helper only
    // leaves the helper, so callers carry on after a failure.
    void target(const std::string& path)
    {
        interaction.fileAnswers.push_back(platform::ScriptedInteraction::FileAnswer{path, 1});
        ASSERT_TRUE(snapshots.chooseTarget(platform::WindowHandle::None));
    }

    static platform::Surface picture()
    {
        // A 5 by 3 white image with two coloured corners, so that row order and pixel order can
        // both be checked.
        platform::Surface image(5, 3, 0x00FFFFFF);
        image.setPixel(0, 0, 0x000000FF); // red at the top left
        image.setPixel(4, 2, 0x00FF0000); // blue at the bottom right
        return image;
    }
};

TEST_F(SnapshotFixture, ChoosingTheTargetSetsThePrefixAndRestartsTheNumbering)
{
    target(folder.file("run.bmp"));
    ASSERT_EQ(interaction.fileRequests.size(), 1u);
    const platform::FileDialogRequest& request = interaction.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Enter SnapShot Target File");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].description, "Bitmap (*.bmp)");
    EXPECT_EQ(request.filters[0].patterns, "*.bmp");
    EXPECT_EQ(request.defaultExtension, "bmp");
    EXPECT_EQ(request.flags, platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT);
    EXPECT_EQ(snapshots.getPrefix(), folder.file("run"));
    ASSERT_EQ(interaction.boxes.size(), 1u);
    // The box shows the prefix as its text and the chosen file name as its caption.
    EXPECT_EQ(interaction.boxes[0].text, folder.file("run"));
    EXPECT_EQ(interaction.boxes[0].caption, folder.file("run.bmp"));

    snapshots.writeSnapshot(picture(), platform::WindowHandle::None);
    EXPECT_EQ(snapshots.getCounter(), 1);
    // A nullopt answer plays the part of a cancelled file dialog.
    interaction.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(snapshots.chooseTarget(platform::WindowHandle::None));
    EXPECT_EQ(snapshots.getCounter(), 1) << "cancel changes nothing";
    EXPECT_EQ(interaction.fileRequests[1].fileName, folder.file("run.bmp")) << "the last name is offered again";
    target(folder.file("other.bmp"));
    // Choosing a new target starts the numbering again at 0.
    EXPECT_EQ(snapshots.getCounter(), 0);
}

// Assembles size bytes from offset, most significant last: starting at the last byte it shifts
// left by 8 and ORs in the next lower byte. For example, the bytes 36 00 00 00 (hex) give 54.
uint32_t littleEndian(const std::string& bytes, std::size_t offset, int size)
{
    uint32_t value = 0;
    for (int index = size - 1; index >= 0; --index)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(index)]);
    return value;
}

TEST_F(SnapshotFixture, SnapshotIsAValid24BitBitmapThatImageToolsOpen)
{
    target(folder.file("run.bmp"));
    ASSERT_TRUE(snapshots.writeSnapshot(picture(), platform::WindowHandle::None));
    const std::string bytes = readFileText(folder.file("run0000.bmp"));
    // One row takes 15 bytes padded to 16, so the file is 54 + 16 × 3 = 102 bytes.
    const uint32_t rowBytes = 16; // 5 pixels x 3 bytes, padded to 4
    // 54 bytes of headers: a 14-byte file header followed by a 40-byte info header.
    ASSERT_EQ(bytes.size(), 54u + rowBytes * 3);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Header fields by offset: 2 holds the file size, 10 the pixel offset, 14 the info header
    // size, 18 the width, 22 the height, 26 the planes, 28 the bits per pixel and 30 the
    // compression (0 means none).
    EXPECT_EQ(littleEndian(bytes, 2, 4), bytes.size());
    EXPECT_EQ(littleEndian(bytes, 10, 4), 54u);
    EXPECT_EQ(littleEndian(bytes, 14, 4), 40u);
    EXPECT_EQ(littleEndian(bytes, 18, 4), 5u);
    EXPECT_EQ(littleEndian(bytes, 22, 4), 3u) << "positive height: rows bottom up";
    EXPECT_EQ(littleEndian(bytes, 26, 2), 1u);
    EXPECT_EQ(littleEndian(bytes, 28, 2), 24u);
    EXPECT_EQ(littleEndian(bytes, 30, 4), 0u);
    // Pixels are stored blue, green, red: read as a little-endian word they give 0xRRGGBB.
    EXPECT_EQ(littleEndian(bytes, 54, 3), 0xFFFFFFu) << "bottom row starts white";
    EXPECT_EQ(littleEndian(bytes, 54 + 4 * 3, 3), 0x0000FFu) << "bottom row ends blue";
    // Rows are stored bottom up, so image row 0 is the last row, at 54 + 2 × 16.
    EXPECT_EQ(littleEndian(bytes, 54 + 2 * rowBytes, 3), 0xFF0000u) << "top row starts red";

    // Loading the file back must give the same size and the same corner pixels as the image that
    // was written.
    platform::Surface read = platform::Surface::loadImage(folder.file("run0000.bmp"));
    ASSERT_EQ(read.size(), picture().size());
    EXPECT_EQ(read.pixel(0, 0), 0x000000FFu);
    EXPECT_EQ(read.pixel(4, 2), 0x00FF0000u);

    // ImageMagick (installed with the build's dependencies) must read the file as we meant it.
    std::FILE* identify =
        ::popen(("identify -format '%w %h %m' '" + folder.file("run0000.bmp") + "' 2>&1").c_str(), "r");
    ASSERT_NE(identify, nullptr);
    char answer[128] = {};
    const std::size_t length = std::fread(answer, 1, sizeof answer - 1, identify);
    EXPECT_EQ(::pclose(identify), 0) << "identify failed: " << answer;
    EXPECT_EQ(std::string(answer, length).substr(0, 7), "5 3 BMP") << answer;
}

TEST_F(SnapshotFixture, MakeSnapshotAsksTheActiveViewsNextPaintOnly)
{
    // Without a target, makeSnapshot asks for one first, and cancelling leaves no request on the
    // view.
    interaction.fileAnswers.push_back(std::nullopt);
    snapshots.makeSnapshot(&view, platform::WindowHandle::None);
    EXPECT_EQ(view.snapshotRequested, 0) << "cancelling the target ends the command";

    target(folder.file("run.bmp"));
    snapshots.makeSnapshot(&view, platform::WindowHandle::None);
    EXPECT_EQ(view.snapshotRequested, 1);
    int renders = 0;
    auto render = [&renders] {
        ++renders;
        return picture();
    };
    // The first paint uses up the request; the second paint renders nothing, so only number 0000
    // is written.
    snapshots.afterPaint(view, true, nullptr, render, platform::WindowHandle::None);
    snapshots.afterPaint(view, true, nullptr, render, platform::WindowHandle::None);
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(std::filesystem::exists(folder.file("run0000.bmp")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("run0001.bmp")));
}

TEST_F(SnapshotFixture, AnotherViewKeepsItsRequestUntilItIsActive)
{
    target(folder.file("run.bmp"));
    snapshots.toggleAutoSnapshot(&model, platform::WindowHandle::None);
    EXPECT_TRUE(Snapshots::isAutoSnapshotOn(&model));
    // A paint that is not active neither serves the view's request nor releases any iterations to
    // the calculation.
    snapshots.afterPaint(otherView, false, &model, picture, platform::WindowHandle::None);
    EXPECT_EQ(otherView.snapshotRequested, 1);
    EXPECT_EQ(model.pendingIterations.load(), 0);
    snapshots.afterPaint(view, true, &model, picture, platform::WindowHandle::None);
    // The active view's paint takes the automatic snapshot and releases autoSnapshotIterations
    // more iterations.
    EXPECT_EQ(model.pendingIterations.load(), autoSnapshotIterations);
    snapshots.afterPaint(otherView, true, &model, picture, platform::WindowHandle::None);
    EXPECT_EQ(otherView.snapshotRequested, 0);
    // Number 0 went to the automatic snapshot of the active paint, so the request that otherView
    // kept becomes 0001.
    EXPECT_TRUE(std::filesystem::exists(folder.file("run0001.bmp")));

    snapshots.toggleAutoSnapshot(&model, platform::WindowHandle::None);
    EXPECT_EQ(model.pendingIterations.load(), -1);
    EXPECT_FALSE(Snapshots::isAutoSnapshotOn(&model));
}

// A calculator that honours the pending-iteration count, as the real iterators do.
class FakeCalculator
{
public:
    // Members are set up in the order they are declared, so model and stop exist before the worker
    // thread starts and reads them.
    explicit FakeCalculator(VornDocument& model) : model(model), worker([this] { run(); }) {}
    ~FakeCalculator()
    {
        // The thread is told to stop and then joined before the members it uses are destroyed.
        stop = true;
        worker.join();
    }

private:
    void run()
    {
        while (!stop)
        {
            // While the model allows no iteration the thread spins, yielding, until a snapshot
            // releases more.
            if (!model.mayIterate())
            {
                std::this_thread::yield();
                continue;
            }
            model.countCompletedIteration();
        }
    }

    VornDocument& model;
    std::atomic<bool> stop{false};
    std::thread worker;
};

TEST_F(SnapshotFixture, AutoSnapshotEvery200IterationsOfARunningCalculation)
{
    target(folder.file("run.bmp"));
    snapshots.toggleAutoSnapshot(&model, platform::WindowHandle::None);
    std::vector<int32_t> iterationsAtSnapshot;
    // Records the iteration count at each snapshot. The calculation is held at each multiple of
    // 200 until the next paint takes a snapshot, so the counts come out as exact multiples.
    auto render = [&] {
        iterationsAtSnapshot.push_back(model.iterationCount.load());
        return picture();
    };
    {
        FakeCalculator calculator(model);
        // The view's update timer: paint over and over until four snapshots were taken.
        while (iterationsAtSnapshot.size() < 4)
        {
            snapshots.afterPaint(view, true, &model, render, platform::WindowHandle::None);
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(iterationsAtSnapshot, (std::vector<int32_t>{0, 200, 400, 600}));
    for (const char* name : {"run0000.bmp", "run0001.bmp", "run0002.bmp", "run0003.bmp"})
        EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << name;
    // The box that showed the target is the only one; no snapshot was reported.
    EXPECT_TRUE(interaction.boxes.size() == 1u) << "only the box that showed the target";
}

TEST_F(SnapshotFixture, CaptureFailureStillReleasesTheCalculation)
{
    target(folder.file("run.bmp"));
    snapshots.toggleAutoSnapshot(&model, platform::WindowHandle::None);
    // An empty Surface is a failed capture; it writes no file, yet the next 200 iterations are
    // still released so the calculation goes on.
    snapshots.afterPaint(
        view, true, &model, [] { return platform::Surface(); }, platform::WindowHandle::None);
    EXPECT_EQ(model.pendingIterations.load(), autoSnapshotIterations);
    EXPECT_FALSE(std::filesystem::exists(folder.file("run0000.bmp")));
}

TEST_F(SnapshotFixture, UnwritableFolderIsReportedOnceWithTheFileAndTheReasonAndLeavesNoFile)
{
    struct Target
    {
        std::string path;
        std::string reason;
    };
    std::vector<Target> targets = {{folder.file("missing/run.bmp"), "No such file or directory"}};
    // The root user ignores folder permissions, so the locked-folder case only runs for other
    // users.
    if (::geteuid() != 0)
        targets.push_back({folder.lockedFolder() + "/run.bmp", "Permission denied"});
    for (const auto& [path, reason] : targets)
    {
        SCOPED_TRACE(path);
        target(path);
        interaction.boxes.clear();
        snapshots.toggleAutoSnapshot(&model, platform::WindowHandle::None);
        for (int paint = 0; paint < 3; ++paint)
        {
            // Setting the count to 0 makes each paint due for an automatic snapshot, as if the
            // calculation had finished its iterations.
            model.pendingIterations = 0; // the calculation ran its 200 iterations
            snapshots.afterPaint(view, true, &model, picture, platform::WindowHandle::None);
        }
        // Three failing paints give exactly one error box.
        ASSERT_EQ(interaction.boxes.size(), 1u);
        EXPECT_EQ(interaction.boxes[0].caption, "err");
        // The box names the absolute, normalised file, gives the system's reason and says that
        // later failures stay silent.
        EXPECT_EQ(
            interaction.boxes[0].text,
            "CreateFile\nThe snapshot could not be written:\n\"" +
                std::filesystem::absolute(snapshotFileName(snapshotPrefixOf(path), 0)).lexically_normal().string() +
                "\":\n" + reason + "\nFurther snapshots that fail are not reported.");
        const std::filesystem::path where = std::filesystem::path(path).parent_path();
        EXPECT_TRUE(!std::filesystem::exists(where) || std::filesystem::is_empty(where)) << "no partial file";
        // Each failed attempt still uses up a number, so three paints leave the counter at 3.
        EXPECT_EQ(snapshots.getCounter(), 3) << "failed numbers are used up";
        // Puts the model back to the -1 that turning automatic snapshots off leaves, before the
        // next case toggles it again.
        model.pendingIterations = -1;
    }
    target(folder.file("run.bmp"));
    // After the failures, a usable target writes again.
    EXPECT_TRUE(snapshots.writeSnapshot(picture(), platform::WindowHandle::None));
}

// Every regular file below `root`, in name order.
std::vector<std::string> filesBelow(const std::filesystem::path& root)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    // Sorted because the order of a directory iteration is not fixed.
    std::sort(files.begin(), files.end());
    return files;
}

// A target far longer than a file dialog's name of old: the snapshot goes into the folder chosen,
// and a target that names no usable folder is refused in a box naming it, with no file anywhere.
TEST_F(SnapshotFixture, ALongTargetIsUsedWholeAndAnUnusableOneWritesNothingElsewhere)
{
    std::filesystem::path deep = folder.path;
    // Twenty-one folder names of about twenty-five characters give a path well over the 300
    // characters the loop asserts.
    for (int level = 1; level <= 21; ++level)
        deep /= "folder-for_the-program_" + std::string(level < 10 ? "0" : "") + std::to_string(level);
    std::filesystem::create_directories(deep);
    const std::filesystem::path notAFolder = deep / "notes.txt";
    // A plain file used as a folder gives the "Not a directory" case.
    std::ofstream(notAFolder) << "notes";
    struct Case
    {
        std::filesystem::path chosen;
        std::filesystem::path written; // empty: refused
        std::string reason;
    };
    const Case cases[] = {
        {deep / "snap.bmp", deep / "snap0000.bmp", ""},
        {deep / "missing_folder" / "snap.bmp", "", "No such file or directory"},
        {notAFolder / "snap.bmp", "", "Not a directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen.string());
        ASSERT_GE(c.chosen.string().size(), 300u);
        // Reset for each case, so every target starts without a prefix and numbering starts at
        // 0000.
        snapshots.reset();
        interaction.boxes.clear();
        interaction.fileAnswers.push_back(platform::ScriptedInteraction::FileAnswer{c.chosen.string(), 1});
        // With no prefix set, makeSnapshot first opens the target dialog, which takes the answer
        // queued just above.
        snapshots.makeSnapshot(&view, platform::WindowHandle::None);
        ASSERT_EQ(interaction.boxes.size(), 1u) << "the box that shows the target";
        EXPECT_EQ(interaction.boxes[0].caption, c.chosen.string());
        EXPECT_EQ(interaction.boxes[0].text, snapshotPrefixOf(c.chosen.string()));
        snapshots.afterPaint(view, true, nullptr, picture, platform::WindowHandle::None);
        if (!c.written.empty())
        {
            EXPECT_EQ(interaction.boxes.size(), 1u) << interaction.boxes.back().text;
            // Only notes.txt and the new snapshot may exist below the scratch folder. The snapshot
            // is then removed so that the next case sees only notes.txt.
            EXPECT_EQ(filesBelow(folder.path), (std::vector<std::string>{notAFolder.string(), c.written.string()}));
            std::filesystem::remove(c.written);
            continue;
        }
        ASSERT_EQ(interaction.boxes.size(), 2u);
        EXPECT_EQ(interaction.boxes[1].caption, "err");
        // The refused path is the chosen folder plus the first numbered name. find is used because
        // the box holds more text around it.
        const std::string refused = (c.chosen.parent_path() / "snap0000.bmp").string();
        EXPECT_NE(interaction.boxes[1].text.find("\"" + refused + "\":\n" + c.reason + "\n"), std::string::npos)
            << interaction.boxes[1].text;
        EXPECT_EQ(filesBelow(folder.path), std::vector<std::string>{notAFolder.string()}) << "no file anywhere";
    }
}

TEST_F(SnapshotFixture, DocumentWindowCommandsReachTheSnapshots)
{
    PluginManager registry;
    const HostDialogCommandContext context{mai, registry, nullptr, &view, &model};
    interaction.fileAnswers.push_back(platform::ScriptedInteraction::FileAnswer{folder.file("shot.bmp"), 1});
    // Each command returns true when it is handled as a dialog command; the target command sets
    // the prefix from the queued answer.
    EXPECT_TRUE(runHostDialogCommand(HostCommand::SnapshotTarget, context));
    EXPECT_EQ(snapshots.getPrefix(), folder.file("shot"));
    EXPECT_TRUE(runHostDialogCommand(HostCommand::MakeSnapshot, context));
    EXPECT_EQ(view.snapshotRequested, 1);
    EXPECT_FALSE(isHostDialogCommandChecked(HostCommand::AutoSnapshot, &model));
    EXPECT_TRUE(runHostDialogCommand(HostCommand::AutoSnapshot, context));
    EXPECT_TRUE(isHostDialogCommandChecked(HostCommand::AutoSnapshot, &model));
    // With no document the auto-snapshot command is never shown checked.
    EXPECT_FALSE(isHostDialogCommandChecked(HostCommand::AutoSnapshot, nullptr)) << "no check without a document";
    // Import is not one of these commands, so runHostDialogCommand returns false.
    EXPECT_FALSE(runHostDialogCommand(HostCommand::Import, context)) << "not a dialog command";
}

} // namespace
