// The joint creator as a tool, without windows: scripted snap objects of a view type, a scripted
// lock box, and the pagettes' models as the user would fill them.
#include "Lumbra/Creators/JointCreator.h"
#include "VornData/CalcResults.h"
#include "VornData/VornJoint.h"
#include "plugins/InputEvent.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginViewBase.h"
#include "platform/SystemValues.h"
#include "tests/lumbra/CreatorTestSupport.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/lumbra/TransformRecordEdits.h"
#include "tests/support/HeldLock.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <string>
#include <vector>

using namespace lumbra;
using namespace std::chrono_literals;

namespace
{

// Flattens the creation coordinate and then the position into six numbers, so one EXPECT_EQ checks
// both and a failure prints all six.
std::vector<double> coordinatesOf(const VornJoint& joint)
{
    return {joint.getCreationCoordinate().x, joint.getCreationCoordinate().y, joint.getCreationCoordinate().z,
            joint.getPosition().x,           joint.getPosition().y,           joint.getPosition().z};
}

// Builds the joint creator tool with a scripted MAI, a counting document and a fake view. It
// records the pagette names in list order in chain and finds the four pagettes by their dynamic
// type. Members are initialised in declaration order, so mai must come before doc, which takes
// &mai, and doc before view, which takes &doc.
class JointCreatorTest : public ::testing::Test
{
protected:
    JointCreatorTest()
    {
        installCreatorTool(registry, mai, doc, view, viewType, creator);
        // The names are taken after installCreatorTool, in the order the list links them through
        // nextPagette; the first test compares that order.
        for (VornPluginPagette* p = creator->createPagettes.first(); p != nullptr; p = p->nextPagette)
            chain.push_back(p->getName());
        // Each pointer stays null when no pagette of that exact type is in the list.
        name = find<PluginCreatorJointPageName>();
        coordinates = find<PluginCreatorJointPageCoordinates>();
        support = find<PluginCreatorJointPageSupport>();
        orientation = find<PluginCreatorJointPageOrientation>();
    }

    // A linear walk of the pagette list; the first pagette that casts to Pagette is returned, and
    // nullptr if none does.
    template <class Pagette>
    Pagette* find()
    {
        for (VornPluginPagette* p = creator->createPagettes.first(); p != nullptr; p = p->nextPagette)
            if (auto* found = dynamic_cast<Pagette*>(p))
                return found;
        return nullptr;
    }

    // The snap is heap-allocated and given its mai before it is passed to both the registry and
    // the MAI's snap list. The pointer is returned so a test can change screenDistance or read
    // asked.
    ScriptedSnap* addSnap(const char* snapName, const char* kind, int32_t priority, double screen, Vector3 point)
    {
        auto* snap = new ScriptedSnap(snapName, kind, priority, screen, point);
        snap->mai = &mai;
        registry.addPlugin(snap);
        mai.addSnapObject(snap);
        return snap;
    }

    // The tool becomes active as the creator menu item makes it so.
    void activate() { doc.setActiveMenuItem(creator->toolMenuItem); }

    // Every joint helper goes through this cast of the document's "VornJoint" list, so each call
    // sees the joints created so far.
    BlockList<VornJoint>* joints()
    {
        return dynamic_cast<BlockList<VornJoint>*>(doc.document.getBlockList("VornJoint"));
    }
    uint32_t jointCount() { return joints()->getCount(); }
    // Needs at least one joint: with none, jointCount() - 1 wraps to the largest uint32_t.
    VornJoint* lastJoint() { return &joint(jointCount() - 1); }
    VornJoint& joint(uint32_t index) { return (*joints())[index]; }

    PluginManager registry;
    ScriptedMAI mai;
    CountingDoc doc{&mai};
    FakeView view{&doc};
    // Both are created with new and handed to installCreatorTool in the constructor.
    SnapViewType* viewType = new SnapViewType;
    PluginCreatorJoint* creator = new PluginCreatorJoint;
    std::vector<std::string> chain;
    PluginCreatorJointPageName* name = nullptr;
    PluginCreatorJointPageCoordinates* coordinates = nullptr;
    PluginCreatorJointPageSupport* support = nullptr;
    PluginCreatorJointPageOrientation* orientation = nullptr;
};

// Checks the pagette chain ending with the create button, the tool's menu path, that a "Creator
// Joint Pagette" plugin is registered, and bitmap 121.
TEST_F(JointCreatorTest, PackagesItsToolAndTheCreationChainInTheOrderOfCreation)
{
    EXPECT_EQ(chain,
              (std::vector<std::string>{"Name Pagette", "Coordinates Pagette", "Support Pagette", "Orientation Pagette",
                                        "CreateButton Pagette"}));
    ASSERT_NE(creator->toolMenuItem, nullptr);
    EXPECT_STREQ(creator->toolMenuItem->getMenuPath(), "&Create\\&Joint");
    EXPECT_EQ(registry.getFirstPlugin("Creator Joint Pagette") != nullptr, true);
    EXPECT_EQ(creator->getBitmapID(), 121);
}

// Grid points (priority 9) against the bare plane point (a fixed 11 x snapRadius) and a joint snap
// (priority 2) that would beat both if it were asked.
TEST_F(JointCreatorTest, TheStrictlyNearestPointSnapWinsAndJointSnapsAreNotUsed)
{
    // One left release per case, with the two grid snaps at the given screen distances.
    struct Case
    {
        double firstGrid, secondGrid; // screen distances; negative: no grid point near
        Vector3 expected;
    };
    const Vector3 gridA(1, 0, 0), gridB(2, 0, 0), plane(7, 8, 0), jointPoint(9, 9, 9);
    // The scores in the notes are priority times a snap radius of 20, plus the screen distance: 9
    // * 20 + 5 = 185 and 9 * 20 + 10 = 190, against the plane's fixed 11 * 20 = 220. A tie keeps
    // whichever object comes first in the list.
    const Case cases[] = {
        {5.0, 10.0, gridA}, // 185 beats 190 and the plane's 220
        {30.0, 10.0, gridB}, // the later grid object is nearer
        {12.0, 12.0, gridA}, // a tie keeps the earlier object
        {39.0, -1.0, gridA}, // 219 still beats the plane
        {40.0, -1.0, plane}, // 220 does not replace the plane's 220 found first
        {-1.0, -1.0, plane},
    };
    // The order of adding matters: with newest first, Plane is asked before Grid A and Grid A
    // before Grid B. So the 12 / 12 tie at 192 goes to Grid A, and the 40 case at 220 goes to the
    // plane.
    ScriptedSnap* jointSnap = addSnap("Joints", "Joint", 2, 0.0, jointPoint);
    ScriptedSnap* second = addSnap("Grid B", "Point", 9, 0.0, gridB);
    ScriptedSnap* first = addSnap("Grid A", "Point", 9, 0.0, gridA);
    ScriptedSnap* planePoint = addSnap("Plane", "Point", 11, 0.0, plane);
    // List order (newest first): Plane, Grid A, Grid B, Joints.
    activate();
    // Activation alone sets the usable flags: the joint snap off, the three point snaps on.
    EXPECT_FALSE(jointSnap->isUsable());
    EXPECT_TRUE(first->isUsable() && second->isUsable() && planePoint->isUsable());
    // Another tool may have left the shared joint snap usable: it is still not asked.
    jointSnap->setUsable(true);

    // Each case creates exactly one joint, so lastJoint is that case's joint and the final count
    // equals the number of cases.
    for (const Case& c : cases)
    {
        first->screenDistance = c.firstGrid;
        second->screenDistance = c.secondGrid;
        creator->toolMenuItem->onMouse(&view, 100, 50, 0, InputEvent::LeftUp);
        SCOPED_TRACE(std::to_string(c.firstGrid) + " / " + std::to_string(c.secondGrid));
        // A snapped release writes the same point to the creation coordinate and the position.
        EXPECT_EQ(
            coordinatesOf(*lastJoint()),
            (std::vector<double>{c.expected.x, c.expected.y, c.expected.z, c.expected.x, c.expected.y, c.expected.z}));
        EXPECT_TRUE(coordinates->model.readOnly);
    }
    // Making the joint snap usable again did not get it asked once over all six releases.
    EXPECT_EQ(jointSnap->asked, 0);
    EXPECT_EQ(jointCount(), std::size(cases));
}

TEST_F(JointCreatorTest, AJointIsCreatedOnALeftReleaseWhileTheRightButtonIsNotHeld)
{
    struct Case
    {
        uint32_t flags;
        bool creates;
    };
    // Only a left release creates, and only when the right button is not held. Shift, Ctrl and a
    // held middle button make no difference. A press, a drag move, a right release and a double
    // click create nothing.
    const Case cases[] = {
        {InputEvent::LeftUp, true},
        {InputEvent::LeftUp | InputEvent::Shift | InputEvent::Ctrl, true},
        {InputEvent::LeftUp | InputEvent::MiddleHeld, true},
        {InputEvent::LeftUp | InputEvent::RightHeld, false},
        {InputEvent::LeftDown | InputEvent::LeftHeld, false},
        {InputEvent::Move | InputEvent::LeftHeld, false},
        {InputEvent::RightUp, false},
        {InputEvent::LeftDoubleClick, false},
    };
    activate();
    for (const Case& c : cases)
    {
        // Counting from the current total checks each case on its own, whatever the earlier cases
        // created.
        const uint32_t before = jointCount();
        creator->toolMenuItem->onMouse(&view, 12, 34, 0, c.flags);
        EXPECT_EQ(jointCount() - before, c.creates ? 1u : 0u) << std::hex << c.flags;
    }
    // Nothing snapped: the raw pixel position and 0, in disabled edits.
    EXPECT_EQ(coordinatesOf(*lastJoint()), (std::vector<double>{12, 34, 0, 12, 34, 0}));
    // With no snap objects the release takes the raw path, which leaves the coordinate edits
    // disabled; a Leave with -1 coordinates enables them again.
    EXPECT_FALSE(coordinates->model.enabled);
    creator->toolMenuItem->onMouse(&view, -1, -1, -1, InputEvent::Leave);
    EXPECT_TRUE(coordinates->model.enabled);

    // Without a view under the mouse nothing is fed or created.
    mai.hoveredView = nullptr;
    // The release at (1, 1) would otherwise create a joint, as the LeftUp case above did.
    const uint32_t before = jointCount();
    creator->toolMenuItem->onMouse(&view, 1, 1, 0, InputEvent::LeftUp);
    EXPECT_EQ(jointCount(), before);
}

// The snapped path switches the edits read-only, the raw path disables them; a leave on either
// path makes them take typing again. A snap record of another kind than "Point" carries no
// coordinates.
TEST_F(JointCreatorTest, TheCoordinatesFollowPointSnapsAndRawPositionsAndIgnoreOtherSnaps)
{
    // These snaps live on the stack and are fed straight to the pagette, so no registry, MAI or
    // view is involved.
    ScriptedSnap point("Grid", "Point", 9, 0.0, Vector3(4, 5, 6));
    ScriptedSnap jointSnap("Joints", "Joint", 2, 0.0, Vector3(9, 9, 9));
    struct Step
    {
        ScriptedSnap* source; // null: the raw position (7, 8, 0)
        uint32_t flags;
        std::vector<double> shown;
        bool readOnly, enabled;
    };
    // Traced: the point move shows (4, 5, 6) read-only. The joint-snap move changes nothing. The
    // raw move shows (7, 8, 0) and disables the edits but does not clear readOnly. A Leave through
    // the snap path keeps (7, 8, 0) and only releases the edits. The last two steps repeat the raw
    // path and its Leave.
    const Step steps[] = {
        {&point, InputEvent::Move, {4, 5, 6}, true, true},    {&jointSnap, InputEvent::Move, {4, 5, 6}, true, true},
        {nullptr, InputEvent::Move, {7, 8, 0}, true, false},  {&point, InputEvent::Leave, {7, 8, 0}, false, true},
        {nullptr, InputEvent::Move, {7, 8, 0}, false, false}, {nullptr, InputEvent::Leave, {7, 8, 0}, false, true},
    };
    JointCoordinatesModel& model = coordinates->model;
    for (const Step& step : steps)
    {
        if (step.source != nullptr)
        {
            // snap.point takes the address of the source's x, and the pagette reads the
            // coordinates through that pointer.
            SnapPoint snap(0);
            snap.point = &step.source->point.x;
            snap.source = step.source;
            coordinates->onSnapPoint(&snap, step.flags);
        }
        else
            coordinates->onMousePoint(7, 8, 0, step.flags);
        // The three values are read back through the model, as the edits would show them.
        EXPECT_EQ((std::vector<double>{model.value(0), model.value(1), model.value(2)}), step.shown);
        EXPECT_EQ(model.readOnly, step.readOnly);
        EXPECT_EQ(model.enabled, step.enabled);
    }
}

// However the mouse stops being over a view, the coordinates take typing again.
TEST_F(JointCreatorTest, TheCoordinatesTakeTypingOnceTheMouseIsOverNoViewOrTheToolChanges)
{
    // At distance 0 the grid snap wins every move, so the first move takes the snapped path.
    ScriptedSnap* grid = addSnap("Grid", "Point", 9, 0.0, Vector3(4, 5, 6));
    activate();
    const JointCoordinatesModel& model = coordinates->model;
    creator->toolMenuItem->onMouse(&view, 12, 34, 0, InputEvent::Move);
    ASSERT_TRUE(model.readOnly);

    // Off to the console: the host forgets the hovered view, then tells the tool.
    mai.hoveredView = nullptr;
    creator->toolMenuItem->onMouse(&view, -1, -1, -1, InputEvent::Leave);
    EXPECT_FALSE(model.readOnly);
    EXPECT_TRUE(model.enabled);

    // Hovered without a snap, then another tool is chosen.
    grid->screenDistance = -1.0;
    mai.hoveredView = &view;
    creator->toolMenuItem->onMouse(&view, 12, 34, 0, InputEvent::Move);
    ASSERT_FALSE(model.enabled);
    // Choosing no tool deactivates the joint tool, and that alone restores typing and clears
    // read-only.
    doc.setActiveMenuItem(nullptr);
    EXPECT_TRUE(model.enabled);
    EXPECT_FALSE(model.readOnly);
}

// Two creates with the defaults give Joint000 and Joint001. Each joint is coloured 0x80FF80 in the
// world group, and each create invalidates the document once.
TEST_F(JointCreatorTest, RepeatedCreatesNumberTheNamesAndColourTheJointsWithClearFlags)
{
    ASSERT_TRUE(creator->createObject());
    ASSERT_TRUE(creator->createObject());
    ASSERT_EQ(jointCount(), 2u);
    EXPECT_STREQ(joint(0).name.getString(), "Joint000");
    EXPECT_STREQ(joint(1).name.getString(), "Joint001");
    // After every create the name pagette offers the next name.
    EXPECT_EQ(name->model.name, "Joint002");
    for (uint32_t index = 0; index < 2; ++index)
    {
        EXPECT_EQ(joint(index).colorAndFlags, 0x80FF80u);
        EXPECT_EQ(joint(index).getParentGroup(), doc.document.getWorldGroup());
    }
    EXPECT_EQ(doc.invalidations, 2);

    struct Case
    {
        const char* typed;
        const char* stored; // null: unnamed
        const char* next;
    };
    // Traced: surrounding spaces are trimmed, and a trailing number goes up by one. Its width is
    // kept ("009" to "010") or grows on a carry ("x999" to "x1000"), even past what a 64-bit
    // integer holds. Only spaces create an unnamed joint and leave an empty next name.
    const Case cases[] = {
        {" beam 12 ", "beam 12", "beam 13"},
        {"009", "009", "010"},
        {"x999", "x999", "x1000"},
        {"N99999999999999999999", "N99999999999999999999", "N100000000000000000000"},
        {"   ", nullptr, ""},
    };
    // Set once, the colour applies to every create in the loop; colorAndFlags equal to the colour
    // means no flag bits are set.
    name->model.colour = 0x123456;
    for (const Case& c : cases)
    {
        name->model.type(c.typed);
        ASSERT_TRUE(creator->createObject());
        // getText gives null for an unnamed joint, which EXPECT_STREQ compares with the null in
        // stored.
        EXPECT_STREQ(lastJoint()->name.getText(), c.stored) << c.typed;
        EXPECT_EQ(name->model.name, c.next);
        EXPECT_EQ(lastJoint()->colorAndFlags, 0x123456u);
    }
}

TEST_F(JointCreatorTest, SupportsAndOrientationComeFromThePagettes)
{
    struct Case
    {
        // Each pair is a row and an axis 0-2; a negative axis clicks the row's "all" box instead.
        std::vector<std::pair<JointSupportModel::Row, int>> clicks; // axis -1: the row's "all" box
        bool rigid, local;
        uint8_t flags;
        std::array<int32_t, 2> all;
    };
    using Row = JointSupportModel::Row;
    // From the table: translation x, y, z are bits 0x01, 0x02, 0x04. Rotation z is 0x20 and all
    // three rotations 0x38. Rigid is 0x80 and local 0x40. So translation x plus rotation z with
    // neither box gives 0x01 | 0x20 = 0x21. In all, 0 means no axis of the row, 1 every axis and 2
    // some.
    const Case cases[] = {
        {{}, true, true, 0xC0, {0, 0}},
        {{{Row::Translation, 0}, {Row::Rotation, 2}}, false, false, 0x21, {2, 2}},
        {{{Row::Translation, 0}, {Row::Translation, 1}, {Row::Translation, 2}}, true, false, 0x87, {1, 0}},
        {{{Row::Rotation, -1}}, false, true, 0x78, {0, 1}},
        {{{Row::Rotation, 1}, {Row::Rotation, -1}}, true, true, 0xC0, {0, 0}}, // some set: "all" clears
    };
    for (const Case& c : cases)
    {
        JointSupportModel& model = support->model;
        // The model is reset so that clicks from one case do not carry into the next.
        model = JointSupportModel{};
        for (auto [row, axis] : c.clicks)
            axis < 0 ? model.clickAll(row) : model.clickAxis(row, static_cast<size_t>(axis));
        model.rigid = c.rigid;
        model.local = c.local;
        // The "all" states are checked on the model before the create turns it into flags.
        EXPECT_EQ(model.all, c.all);
        ASSERT_TRUE(creator->createObject());
        EXPECT_EQ(lastJoint()->supportFlags, c.flags);
    }

    struct Axes
    {
        std::array<double, 3> angles;
        Vector3 x, y, z;
    };
    // Rows of the orientation matrix are compared with the expected x, y and z axes for each
    // triple of angles in degrees.
    const Axes orientations[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{90, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{90, 0, 90}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Axes& c : orientations)
    {
        for (size_t i = 0; i < 3; ++i)
            orientation->model.show(i, c.angles[i]);
        ASSERT_TRUE(creator->createObject());
        const Matrix3x3& axes = lastJoint()->getOrientation();
        const Vector3 expected[] = {c.x, c.y, c.z};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_NEAR(axes(row, column), expected[row][column], 1e-12)
                    << c.angles[0] << " " << c.angles[1] << " " << c.angles[2] << " row " << row;
    }
}

TEST_F(JointCreatorTest, TheLockBoxAbortsOrIgnoresWithoutCreatingAndRetryWaitsAgain)
{
    struct Case
    {
        int32_t answer;
        bool creates;
    };
    // Abort and ignore both give up without a joint; only retry creates, because the lock is
    // released while the box is up.
    const Case cases[] = {{platform::IDABORT, false}, {platform::IDIGNORE, false}, {platform::IDRETRY, true}};
    for (const Case& c : cases)
    {
        // Held through a unique_ptr so the box callback can release it mid-call; otherwise the
        // lock is released when held goes out of scope at the end of the iteration.
        auto held = std::make_unique<HeldLock>(doc.lock);
        mai.boxes.clear();
        mai.answers = {c.answer};
        // Retry: the worker lets go while the box is up.
        mai.onBox = [&] {
            if (c.answer == platform::IDRETRY)
                held.reset();
        };
        const uint32_t before = jointCount();
        const std::string nameBefore = name->model.name;
        EXPECT_EQ(creator->createObject(), c.creates);
        EXPECT_EQ(jointCount() - before, c.creates ? 1u : 0u);
        // The suggested name moves on only when a joint was created.
        EXPECT_EQ(name->model.name == nameBefore, !c.creates);
        ASSERT_GE(mai.boxes.size(), 1u);
        EXPECT_EQ(mai.boxes[0].caption, "Lumbra.dll: Access TimeOut");
        // Only the first 50 characters of the text are compared.
        EXPECT_EQ(mai.boxes[0].text.substr(0, 50), "Create Member\nis waiting to gain access to the dat");
        // Cleared because the callback refers to held and c, which end with this iteration.
        mai.onBox = nullptr;
    }
}

TEST_F(JointCreatorTest, WithoutADocumentNothingIsCreated)
{
    // jointCount still reads doc.document, so the count is checked on the same list even though
    // the MAI reports no document.
    mai.activeDocument = nullptr;
    EXPECT_FALSE(creator->createObject());
    EXPECT_EQ(jointCount(), 0u);
}

} // namespace

namespace
{

// The joint editor's pages on the shared model (joints J1, J2, J3), without windows.
class JointEditPagesTest : public LumbraCommandTest
{
protected:
    // The 5 ms timeout lets tests that hold the document lock reach the lock box at once. The
    // displacement page is adopted only by the test that uses it.
    JointEditPagesTest()
    {
        adopt(support);
        support.lockTimeout = 5ms;
    }

    // Dereferences the lookup without a check, so the name must be one of the shared model's
    // joints.
    VornJoint& joint(const char* name) { return *model.named<VornJoint>(name); }

    PluginCreatorJointEditPageSupport support;
    PluginCreatorJointEditPageDisplacement displacement;
};

TEST_F(JointEditPagesTest, TheSupportPageShowsCommonMixedAndClearStates)
{
    struct Case
    {
        uint8_t first, second; // the two selected joints' flag bytes
        std::array<std::array<int32_t, 3>, 2> blocked;
        std::array<int32_t, 2> all;
        std::array<bool, 4> rigidHingeLocalGlobal;
    };
    // blocked uses 0 for clear, 1 for set on both and 2 for mixed, e.g. translation z in 0x07
    // against 0x03. Rigid and hinge are shown only when both joints agree, local and global
    // likewise. So 0xC0 against 0x40 shows neither rigid nor hinge but does show local.
    const Case cases[] = {
        {0xC1, 0xC1, {{{1, 0, 0}, {0, 0, 0}}}, {2, 0}, {true, false, true, false}},
        {0xC0, 0x40, {{{0, 0, 0}, {0, 0, 0}}}, {0, 0}, {false, false, true, false}},
        {0x07, 0x03, {{{1, 1, 2}, {0, 0, 0}}}, {2, 0}, {false, true, false, true}},
        {0x38, 0xB8, {{{0, 0, 0}, {1, 1, 1}}}, {0, 1}, {false, false, false, true}},
    };
    for (const Case& c : cases)
    {
        joint("J1").supportFlags = c.first;
        joint("J3").supportFlags = c.second;
        EXPECT_TRUE(support.updateFromSelection(0, select({"J1", "J3"}))); // no window: hidden
        const JointEditSupportModel& shown = support.model;
        EXPECT_EQ(shown.blocked, c.blocked) << std::hex << int(c.first) << " " << int(c.second);
        EXPECT_EQ(shown.all, c.all);
        EXPECT_EQ((std::array<bool, 4>{shown.rigid, shown.hinge, shown.local, shown.global}), c.rigidHingeLocalGlobal);
    }
    // An empty selection is also accepted.
    EXPECT_TRUE(support.updateFromSelection(0, doc.document.newSelection()));
}

TEST_F(JointEditPagesTest, ASupportClickChangesEverySelectedJointUnderTheLockAndSendsOneNotice)
{
    // Records each notice on the "LOPCH" channel; the three applies below give three notices and
    // three invalidations.
    ChannelLog log(mai, {"LOPCH"});
    joint("J1").supportFlags = 0xC1;
    joint("J3").supportFlags = 0x40;
    // J2 is not selected, so no apply may touch its flags.
    const uint8_t untouched = joint("J2").supportFlags;
    support.updateFromSelection(0, select({"J1", "J3"}));
    // Translation x is mixed: the first click clears it everywhere, the next sets it.
    support.apply(support.model.clickAxis(JointSupportModel::Translation, 0));
    EXPECT_EQ(joint("J1").supportFlags, 0xC0);
    EXPECT_EQ(joint("J3").supportFlags, 0x40);
    EXPECT_EQ(support.model.blocked[0][0], 0);
    support.apply(support.model.clickAll(JointSupportModel::Rotation));
    support.apply({0, JointSupport::Rigid});
    // Traced: J1 0xC0 gains rotation 0x38 to give 0xF8; J3 0x40 gains 0x38 and rigid 0x80, also
    // 0xF8.
    EXPECT_EQ(joint("J1").supportFlags, 0xF8);
    EXPECT_EQ(joint("J3").supportFlags, 0xF8);
    EXPECT_TRUE(support.model.rigid);
    EXPECT_EQ(joint("J2").supportFlags, untouched);
    EXPECT_EQ(log.heard.size(), 3u);
    EXPECT_EQ(doc.invalidations, 3);

    // Given up at the lock box: nothing changes and nothing is announced.
    HeldLock held(doc.lock);
    mai.answers = {platform::IDABORT};
    support.apply({JointSupport::Rigid, 0});
    EXPECT_EQ(joint("J1").supportFlags, 0xF8);
    EXPECT_EQ(log.heard.size(), 3u);
}

// Without a "Displacements" list the page reports no results and keeps the plain first label.
TEST_F(JointEditPagesTest, TheDisplacementPageShowsCommonValuesOrMeansAndNaWithoutResults)
{
    adopt(displacement);
    EXPECT_FALSE(displacement.updateFromSelection(0, select({"J1", "J2"})) && displacement.model.available);
    EXPECT_FALSE(displacement.model.available);
    EXPECT_EQ(displacement.model.labels[0], "Displ.X");

    auto* joints = dynamic_cast<BlockList<VornJoint>*>(doc.document.getBlockList("VornJoint"));
    // A parent list does not destroy its children: the test keeps its own.
    auto results = std::make_unique<BlockList<CalcDisplacement>>("Displacements");
    joints->addChild(results.get());
    (*results)[BlockList<VornJoint>::getIndex(&joint("J1"))].displacement = Vector3(1, 2, 2);
    (*results)[BlockList<VornJoint>::getIndex(&joint("J2"))].displacement = Vector3(1, 0, 0);
    // Traced: J1 (1, 2, 2) has a total of 3 and J2 (1, 0, 0) a total of 1. X is common, so it is
    // shown as 1 with its plain label. Y and Z are means, (2 + 0) / 2 = 1 and (2 + 0) / 2 = 1, and
    // the total is (3 + 1) / 2 = 2, all labelled "Av.".
    displacement.updateFromSelection(0, select({"J1", "J2"}));
    EXPECT_TRUE(displacement.model.available);
    EXPECT_EQ(displacement.model.labels,
              (std::array<std::string, 4>{"Displ.X", "Av.Displ.Y", "Av.Displ.Z", "Av.Total Displ."}));
    EXPECT_EQ(displacement.model.values, (std::array<double, 4>{1, 1, 1, 2}));
}

} // namespace

namespace
{

// Places J1 at (1, 5, 7) and J3 at (3, 5, 8) and selects both, so x and z are mixed and y is
// shared.
class JointEditCoordinatesTest : public JointEditPagesTest
{
protected:
    JointEditCoordinatesTest()
    {
        adopt(coordinates);
        coordinates.lockTimeout = 5ms;
        place("J1", {1, 5, 7});
        place("J3", {3, 5, 8});
        coordinates.updateFromSelection(0, select({"J1", "J3"}));
    }

    // Writes the creation coordinate through the returned reference, then runs the modifiers so
    // the position follows it.
    void place(const char* name, Vector3 at)
    {
        joint(name).getCreationCoordinate() = at;
        joint(name).applyModifiers();
    }
    std::vector<double> creationOf(const char* name)
    {
        const Vector3& at = joint(name).getCreationCoordinate();
        return {at.x, at.y, at.z};
    }
    std::vector<double> positionOf(const char* name)
    {
        const Vector3& at = joint(name).getPosition();
        return {at.x, at.y, at.z};
    }

    PluginCreatorJointEditPageCoordinates coordinates;
};

// Mixed axes show the mean, (1 + 3) / 2 = 2 and (7 + 8) / 2 = 7.5. The uniform y shows 5. The
// "Abs" box is offered only on the mixed axes, and none of them is checked.
TEST_F(JointEditCoordinatesTest, MixedAxesShowTheMeanGreyedAndFillingTouchesNoJoint)
{
    const JointEditCoordinatesModel& shown = coordinates.model;
    EXPECT_EQ((std::array<double, 3>{shown.value(0), shown.value(1), shown.value(2)}),
              (std::array<double, 3>{2, 5, 7.5}));
    EXPECT_EQ(shown.uniform, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(shown.absoluteShown, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(shown.absoluteChecked, (std::array<bool, 3>{false, false, false}));

    // Re-reading J1 alone shows its creation x of 1, not the position of 9, and neither writes to
    // the joint nor invalidates the document.
    joint("J1").getPosition().x = 9; // a preview the page must leave alone
    coordinates.updateFromSelection(0, select({"J1"}));
    EXPECT_EQ(positionOf("J1"), (std::vector<double>{9, 5, 7}));
    EXPECT_EQ(coordinates.model.value(0), 1.0);
    EXPECT_EQ(doc.invalidations, 0);
}

TEST_F(JointEditCoordinatesTest, SpinsAndTypingMoveTheCreationCoordinatesAbsPutsAllOnTheShownValue)
{
    struct Step
    {
        std::function<void()> act;
        std::vector<double> j1, j3; // creation coordinates after it
    };
    // The spin takes the shown mean 2 to 3, a change of +1 applied to each joint: J1 1 to 2, J3 3
    // to 4. A value typed on the shared y is written as it is to both.
    const Step steps[] = {
        // A spin of +1 on the mixed x keeps the joints' difference.
        {[&] { coordinates.applyAxis(0, coordinates.model.value(0) + 1.0); }, {2, 5, 7}, {4, 5, 8}},
        // A number taken on the uniform y, as leaving the field or Return takes it.
        {[&] { coordinates.applyAxis(1, 6.5); }, {2, 6.5, 7}, {4, 6.5, 8}},
    };
    for (const Step& step : steps)
    {
        step.act();
        EXPECT_EQ(creationOf("J1"), step.j1);
        EXPECT_EQ(creationOf("J3"), step.j3);
        // The position matching the new creation coordinate shows the modifiers were applied after
        // the edit.
        EXPECT_EQ(positionOf("J1"), step.j1); // the modifiers ran again
    }

    // "Abs:" on x: both joints go to the shown 3; released, each returns to its own place.
    coordinates.toggleAbsolute(0);
    EXPECT_EQ(positionOf("J1")[0], 3.0);
    EXPECT_EQ(positionOf("J3")[0], 3.0);
    EXPECT_TRUE(coordinates.model.uniform[0]);
    coordinates.toggleAbsolute(0);
    EXPECT_EQ(positionOf("J1")[0], 2.0);
    EXPECT_EQ(positionOf("J3")[0], 4.0);

    // Given up at the lock box: nothing moves.
    HeldLock held(doc.lock);
    mai.answers = {platform::IDABORT};
    coordinates.applyAxis(1, 7.5);
    EXPECT_EQ(creationOf("J1"), (std::vector<double>{2, 6.5, 7}));
    // The aborted edit also leaves the shown value as it was.
    EXPECT_EQ(coordinates.model.value(1), 6.5);
}

TEST_F(JointEditCoordinatesTest, JointsPutOnOneValueByAbsStayThereWhenMovedAfterwards)
{
    // Not released this time, so both creation coordinates stay on x = 2.
    coordinates.toggleAbsolute(0); // the shown mean of x, 2
    EXPECT_EQ(creationOf("J1"), (std::vector<double>{2, 5, 7}));
    EXPECT_EQ(creationOf("J3"), (std::vector<double>{2, 5, 8}));

    // Modify > Move on the same joints by 1 along z, then a Y typed on the page.
    PluginModifierMove move;
    move.mai = &mai;
    move.lockTimeout = 5ms;
    // The move modifier applies to the document's current selection; editRecordMove then gives it
    // an offset of 1 along z.
    VornModifier* moved = move.activate(&doc, nullptr, 0);
    ASSERT_NE(moved, nullptr);
    editRecordMove(move, *moved, {0, 0, 1});
    EXPECT_EQ(positionOf("J1"), (std::vector<double>{2, 5, 8}));
    EXPECT_EQ(positionOf("J3"), (std::vector<double>{2, 5, 9}));

    // Re-reading the selection first means the typed y is applied on top of the moved positions,
    // so x stays at 2 and the z offset survives.
    coordinates.updateFromSelection(0, select({"J1", "J3"}));
    coordinates.applyAxis(1, 6);
    EXPECT_EQ(positionOf("J1"), (std::vector<double>{2, 6, 8}));
    EXPECT_EQ(positionOf("J3"), (std::vector<double>{2, 6, 9}));
}

} // namespace
