/*
 * Tests for the DXF import plugin, run against a small model with joints J1 to J3 and members M1
 * and M2. A parameterised suite imports each fixture file and checks the single box it shows. A
 * failed import or an empty drawing must leave the model, the selection and the selection channels
 * as they were. A successful import must add the expected joints and members and make a named
 * selection of them current. Further tests cover where the made joints are placed and how they are
 * named, the creation cross-section and material, waiting for the document lock, which locks are
 * held while announcements and boxes are shown, refusals, and the plugin's names.
 */
#include "Lumbra/ModelFiles/PluginFileImportDXF.h"
#include "platform/SystemValues.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/support/HeldLock.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "tests/support/TestPaths.h"

#include <future>
#include <memory>

using namespace lumbra;

namespace
{

// Resolves a fixture name inside the dxf folder of the test sources.
std::string fixture(const std::string& name)
{
    return (vorn_test::testSourceFolder() / "dxf" / name).string();
}

// What a failed import must leave as it was.
struct ModelState
{
    uint32_t joints;
    uint32_t members;
    uint32_t selections;
    std::vector<uint32_t> words; // colour-and-flags of J1, J2, M1
    VornSelection* current;
    // The defaulted comparison also compares the current-selection pointer, so a newly made
    // current selection counts as a change.
    bool operator==(const ModelState&) const = default;
};

class DxfImport : public LumbraCommandTest
{
protected:
    DxfImport() { adopt(importer); }

    // Snapshots the counts, the colour-and-flags words of J1, J2 and M1, and the current
    // selection. The words pick up any change in selection marks.
    ModelState state()
    {
        VornSelection* current = doc.document.getSelection(); // made when there is none
        return {model.joints->getCount(),
                model.members->getCount(),
                model.selections->getCount(),
                {object("J1")->colorAndFlags, object("J2")->colorAndFlags, object("M1")->colorAndFlags},
                current};
    }

    VornJoint& joint(uint32_t index) { return (*model.joints)[index]; }
    VornMember& member(uint32_t index) { return (*model.members)[index]; }

    PluginFileImportDXF importer;
};

// ---- the fixtures ----

struct FixtureCase
{
    const char* file;
    // The value import must return; message is the exact text of the single box it must show.
    bool imported;
    uint32_t joints; // added
    uint32_t members; // added
    std::string message;
};

class DxfImportFixtures : public DxfImport, public ::testing::WithParamInterface<FixtureCase>
{
};

// J1 and M1 are selected first, so the test can see whether the import keeps or clears the old
// marks.
TEST_P(DxfImportFixtures, AddsTheModelExpectedOrChangesNothingAndSaysWhy)
{
    const FixtureCase& c = GetParam();
    select({"J1", "M1"});
    const ModelState before = state();
    // Records each announcement on the two selection channels, in order.
    ChannelLog log(mai, {Channel::SelectionChanging, Channel::SelectionChanged});

    // canImport accepts even the fixtures that fail, so every refusal checked here comes from
    // import itself.
    ASSERT_TRUE(importer.canImport(fixture(c.file).c_str()));
    EXPECT_EQ(importer.import(fixture(c.file).c_str()), c.imported);

    ASSERT_EQ(mai.boxes.size(), 1u);
    EXPECT_EQ(mai.boxes[0].text, c.message);
    if (!c.imported)
    {
        EXPECT_EQ(mai.boxes[0].caption, "Error PluginFileImportDXF");
        EXPECT_EQ(mai.boxes[0].type, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_EQ(state(), before) << "a failed import changes nothing";
        EXPECT_TRUE(log.heard.empty());
        return;
    }
    EXPECT_EQ(mai.boxes[0].caption, "Drawing Exchange Format");
    EXPECT_EQ(mai.boxes[0].type, platform::MB_OK | platform::MB_ICONINFORMATION);
    // An import with no members added is the "nothing imported" case; both such fixtures also add
    // no joints.
    if (c.members == 0)
    {
        EXPECT_EQ(state(), before) << "a drawing with nothing to import changes nothing";
        EXPECT_TRUE(log.heard.empty());
        return;
    }
    EXPECT_EQ(model.joints->getCount(), before.joints + c.joints);
    EXPECT_EQ(model.members->getCount(), before.members + c.members);
    // The selection left, then the import's selection made current.
    EXPECT_EQ(
        log.heard,
        (std::vector<std::string>{Channel::SelectionChanging, Channel::SelectionChanged, Channel::SelectionChanged}));
    VornSelection* selection = doc.document.getSelection();
    EXPECT_STREQ(selection->name.getString(), c.file);
    EXPECT_TRUE(selection->isNamed());
    uint32_t inSelection = 0;
    // Walks the selection's linked knots, counting them and checking both marks on each object.
    for (knot* link = selection->objects.getFirst(); link != nullptr; link = link->getNext())
    {
        EXPECT_TRUE(VornSelection::objectOf(link)->isSelected());
        EXPECT_TRUE(VornSelection::objectOf(link)->isPreSelected());
        ++inSelection;
    }
    EXPECT_EQ(inSelection, c.joints + c.members);
    EXPECT_FALSE(object("J1")->isSelected()) << "the objects selected before lose their marks";
}

// Shared so the binary fixture's expected message stays a single literal.
const std::string binaryRefusal =
    "This is a DXF file in binary form; only DXF files in text form can be read.\n(line 1)";

// Each test is named after its fixture file up to the first dot; for example, "missing_eof.dxf"
// gives "missing_eof".
INSTANTIATE_TEST_SUITE_P(
    Files, DxfImportFixtures,
    ::testing::Values(
        FixtureCase{"lines_near_shared.dxf", true, 3, 2, "linecount 2\nNot read: 1 CIRCLE"},
        FixtureCase{"lwpolyline_open_bulges.dxf", true, 4, 3, "linecount 3"},
        FixtureCase{"closed_and_degenerate.dxf", true, 9, 8,
                    "linecount 8\n2 segments skipped (both ends on one joint, or closing a polyline onto its only "
                    "member)"},
        FixtureCase{"comments_crlf.dxf", true, 2, 1, "linecount 1"},
        FixtureCase{"tilted_extrusion.dxf", true, 6, 3, "linecount 3"},
        FixtureCase{"missing_eof.dxf", true, 2, 1, "linecount 1"},
        FixtureCase{"huge_vertex_count.dxf", true, 5, 3,
                    "linecount 3\n1 LWPOLYLINE holds fewer vertices than declared"},
        FixtureCase{"ezdxf_r12.dxf", true, 5, 5, "linecount 5\nNot read: 2 POLYLINE, 1 CIRCLE, 1 INSERT"},
        FixtureCase{"ezdxf_r2018.dxf", true, 13, 10, "linecount 10\nNot read: 1 POLYLINE, 1 CIRCLE, 1 TEXT, 1 INSERT"},
        FixtureCase{"ezdxf_r12_polylines.dxf", true, 0, 0,
                    "Nothing was imported: the drawing holds no LINE or LWPOLYLINE segment between two points.\n"
                    "Not read: 2 POLYLINE"},
        FixtureCase{"no_entities.dxf", true, 0, 0,
                    "Nothing was imported: the drawing holds no LINE or LWPOLYLINE segment between two points."},
        FixtureCase{"missing_endsec.dxf", false, 0, 0, "Unexpected End Of File\n(after line 20)"},
        FixtureCase{"truncated_group.dxf", false, 0, 0, "Unexpected End Of File\n(after line 21)"},
        FixtureCase{"vertex_count_one.dxf", false, 0, 0,
                    "Illegal Polyline [Number of Vertices specified: 1]\n(line 32)"},
        FixtureCase{"number_overflow.dxf", false, 0, 0, "Number out of range: 1e400\n(line 12)"},
        FixtureCase{"number_not_numeric.dxf", false, 0, 0, "Can not determine real value of abc\n(line 16)"},
        FixtureCase{"binary_form.dxf", false, 0, 0, binaryRefusal}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST_F(DxfImport, JointsLieWhereTheDrawingPutsThemAndAreMadeAsTheImportMakesThem)
{
    ASSERT_TRUE(importer.import(fixture("tilted_extrusion.dxf").c_str()));

    // Extrusion +X, elevation 5: (2, 3) lies at (5, 2, 3). Extrusion -Z (length 2), elevation 1:
    // (1, 1) lies at (-1, 1, -1). Extrusion (0.6, 0, 0.8), elevation 3: (1, 2) lies at (0.2, 1, 3.6).
    const double expected[][3] = {{5, 2, 3}, {5, 4, 3}, {-1, 1, -1}, {-2, 1, -1}, {0.2, 1, 3.6}, {1.8, 0, 2.4}};
    // The indices start at 3 because J1 to J3 come before the imported joints.
    for (uint32_t index = 0; index < 6; ++index)
    {
        VornJoint& made = joint(3 + index);
        EXPECT_NEAR(made.getPosition().x, expected[index][0], 1e-12) << index;
        EXPECT_NEAR(made.getPosition().y, expected[index][1], 1e-12) << index;
        EXPECT_NEAR(made.getPosition().z, expected[index][2], 1e-12) << index;
        // The creation, unmodified and modified coordinates must all match the placed position,
        // not the raw drawing coordinate.
        EXPECT_EQ(made.getCreationCoordinate().z, made.getPosition().z);
        EXPECT_EQ(made.getUnmodifiedPosition().z, made.getPosition().z);
        EXPECT_EQ(made.getModifiedPosition().z, made.getPosition().z);
        EXPECT_EQ(made.getColor(), 0xFF0000u);
        EXPECT_EQ(made.supportFlags, 0);
        EXPECT_FALSE(made.hasFlagBits(0x40));
    }
    // Names continue the counts of the lists (three joints and two members were there).
    EXPECT_STREQ(joint(3).name.getString(), "j4");
    EXPECT_STREQ(joint(8).name.getString(), "j9");
    // The names differ in form: joints are unpadded ("j4") and members zero-padded to four digits.
    // With two members already there, the first imported member is "m0003".
    EXPECT_STREQ(member(2).name.getString(), "m0003");
    // The first imported segment joins the first two joints made.
    EXPECT_EQ(member(2).getStartJoint(), &joint(3));
    EXPECT_EQ(member(2).getEndJoint(), &joint(4));
    EXPECT_EQ(member(2).getColor(), 0xFF0000u);
}

// Each import of this file adds 4 joints and 3 members. Two imports give 4 + 8 joints, and the
// joint that already stood at the start point is not reused.
TEST_F(DxfImport, NeverReusesJointsThatWereThereAndTwoImportsMakeEverythingTwice)
{
    // lwpolyline_open_bulges.dxf starts at (0, 0, 2); J1 stands at (0, 0, 0), so put one there too.
    model.addJoint("J4", 0, 0, 2);
    ASSERT_TRUE(importer.import(fixture("lwpolyline_open_bulges.dxf").c_str()));
    ASSERT_TRUE(importer.import(fixture("lwpolyline_open_bulges.dxf").c_str()));

    EXPECT_EQ(model.joints->getCount(), 4u + 8u);
    EXPECT_EQ(model.members->getCount(), 2u + 6u);
    // The second import's first joint sits at index 4 + 4 = 8, so its name counts on to "j9".
    EXPECT_STREQ(joint(8).name.getString(), "j9");
    EXPECT_EQ(model.selections->getCount(), 2u) << "two named import selections";
}

// The document's creation cross-section and material are given to the members the import makes.
TEST_F(DxfImport, MembersGetTheCreationCrossSectionAndMaterial)
{
    VornCrossSection* section = model.crossSections->add();
    VornMaterial* material = model.materials->add();
    doc.creationCrossSection.set(section);
    doc.creationMaterial.set(material);

    ASSERT_TRUE(importer.import(fixture("missing_eof.dxf").c_str()));

    // member(2) is the first imported member, after M1 and M2.
    EXPECT_EQ(member(2).getCrossSection(), section);
    EXPECT_EQ(member(2).getMaterial(), material);
}

TEST_F(DxfImport, WaitsForARunningCalculationAndChangesNothingWhenTheUserGivesUp)
{
    // A 5 ms timeout keeps the wait short before the timeout box appears.
    importer.lockTimeout = std::chrono::milliseconds(5);
    const ModelState before = state();
    {
        HeldLock calculation(doc.lock);
        mai.answers = {platform::IDABORT};
        EXPECT_FALSE(importer.import(fixture("missing_eof.dxf").c_str()));
    }
    ASSERT_EQ(mai.boxes.size(), 1u);
    EXPECT_EQ(mai.boxes[0].caption, "Lumbra.dll: Access TimeOut");
    // Only the type bits, taken through MB_TYPEMASK, are compared, so icon bits in the box type do
    // not matter.
    EXPECT_EQ(mai.boxes[0].type & platform::MB_TYPEMASK, platform::MB_ABORTRETRYIGNORE);
    EXPECT_EQ(state(), before);

    // Retry waits again; once the calculation lets go the import goes through.
    mai.boxes.clear();
    // The held lock lives in a unique_ptr so that the box callback can release it while import is
    // still waiting.
    auto calculation = std::make_unique<HeldLock>(doc.lock);
    mai.answers = {platform::IDRETRY};
    // Only the first box releases the lock. The queued IDRETRY then makes import wait again and
    // get the lock.
    mai.onBox = [&] {
        if (mai.boxes.size() == 1)
            calculation.reset();
    };
    EXPECT_TRUE(importer.import(fixture("missing_eof.dxf").c_str()));
    // This fixture adds two joints, so the retried import went through.
    EXPECT_EQ(model.joints->getCount(), before.joints + 2);
}

TEST_F(DxfImport, TheSelectionIsAnnouncedUnderTheLockAndTheSummaryShownAfterIt)
{
    // Tries the lock from a separate thread via std::async, so the answer does not depend on how
    // try_lock behaves on the thread that may own it. get() waits for that answer.
    auto lockIsFree = [this] {
        return std::async(std::launch::async,
                          [this] {
                              const bool free = doc.lock.try_lock();
                              if (free)
                                  doc.lock.unlock();
                              return free;
                          })
            .get();
    };
    ChannelLog log(mai, {Channel::SelectionChanging, Channel::SelectionChanged});
    // At each announcement the probe records 1 if the lock was free and 0 if it was held.
    log.probe = [&] { return lockIsFree() ? 1 : 0; };
    bool freeAtTheBox = false;
    // Records whether the lock was free when the summary box appeared.
    mai.onBox = [&] { freeAtTheBox = lockIsFree(); };

    ASSERT_TRUE(importer.import(fixture("missing_eof.dxf").c_str()));

    // As every import's selection does: "PRESL", then "SELCH" for the selection left and for the
    // import's selection made current, all within the change.
    EXPECT_EQ(log.probes, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(freeAtTheBox) << "a box waits for the user: a calculation must not wait with it";
}

// Three refusals, in order: no active document, a document without a world group, and a missing
// file. None of them may add a joint.
TEST_F(DxfImport, RefusesWithoutDocumentOrFileAndRecognisesDxfFiles)
{
    mai.activeDocument = nullptr;
    EXPECT_FALSE(importer.import(fixture("missing_eof.dxf").c_str()));
    CountingDoc withoutWorld(&mai); // never reset: no root group
    mai.activeDocument = &withoutWorld;
    EXPECT_FALSE(importer.import(fixture("missing_eof.dxf").c_str()));
    mai.activeDocument = &doc;
    EXPECT_FALSE(importer.import(fixture("no_such_file.dxf").c_str()));
    ASSERT_EQ(mai.boxes.size(), 3u);
    EXPECT_EQ(mai.boxes[0].text, "No active document");
    EXPECT_EQ(mai.boxes[1].text, "Can't retrieve WorldGroup");
    EXPECT_EQ(mai.boxes[1].caption, "DXF Import Error");
    EXPECT_EQ(mai.boxes[2].text, "Failed to open file \"" + fixture("no_such_file.dxf") + "\"");
    EXPECT_EQ(mai.boxes[2].caption, "Error PluginFileImportDXF");

    // A file that is not DXF and a file that does not exist are both refused by canImport.
    EXPECT_FALSE(importer.canImport(fixture("make_ezdxf_fixtures.py").c_str()));
    EXPECT_FALSE(importer.canImport(fixture("no_such_file.dxf").c_str()));
    EXPECT_TRUE(importer.canImport(fixture("comments_crlf.dxf").c_str())) << "a file may begin with comments";
    // None of the refused imports added a joint, so J1 to J3 are still the only ones.
    EXPECT_EQ(model.joints->getCount(), 3u);
}

// The plugin's fixed names, its format description and the extension it claims.
TEST(DxfImportPlugin, NamesItselfAndSitsAtItsPlaceInTheTable)
{
    PluginFileImportDXF importer;
    EXPECT_STREQ(importer.getName(), "Drawing Exchange Format");
    EXPECT_STREQ(importer.getFormatName(), "Drawing Exchange Format");
    EXPECT_STREQ(importer.getDescription(), "Drawing Exchange Format:\nDrawing Exchange Format.");
    EXPECT_STREQ(importer.getExtension(), "dxf");
    EXPECT_STREQ(importer.getTypeName(), "File Import");
}

} // namespace
