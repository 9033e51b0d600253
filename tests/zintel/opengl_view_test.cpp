// The OpenGL view in a document window of the host, on the EGL pbuffer: its packaged plugins, the
// lit members, the selection checkerboard and X-ray blending in the window's pixels, picking of
// members, joints, forces and closed groups with clicks and rubber bands, and the last frame
// shown again by the view-update timer's refresh while nothing it shows has changed.
#include "tests/support/GlRequirement.h"
#include "tests/support/ImageCheck.h"
#include "tests/zintel/ZintelHost.h"

#include "Zintel/DocItemOpenGL.h"
#include "Zintel/OpenGLFamilies.h"
#include "Zintel/SelectionProtocol.h"
#include "Zintel/SnapObjects.h"
#include "Zintel/ViewSettingItems.h"
#include "Zintel/ViewTools.h"
#include "tests/platform/RecordedCommandState.h"
#include "plugins/InputEvent.h"
#include "platform/Services.h"
#include "plugins/DocumentLock.h"
#include "plugins/VornPluginCalculator.h"
#include "tests/plugins/PluginTestDoubles.h"
#include "tests/support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace
{

using zintel::OpenGLView;

// Colours here keep red in the low byte, green in the next and blue in the third, as isReddish and
// isWhitish unpack them, so 0x0000FF is full red with no green or blue.
constexpr uint32_t red = 0x0000FF;

// The model, in the plane x = 0 facing the camera at (20, 0, 0): screen right is +y, up is +z.
//   M1 J1 (0,-3,-2) - J2 (0,3,-2), cross-section 1 x 1, red material
//   M2 J3 (0,-3, 2) - J4 (0,3, 2), in the closed group G1 with its joints
//   J5 (0,0,0) pinned (its support pyramid hangs below it), J6 (0,1.5,-0.5) with the force F1
//   (0,0,-100) whose arrow runs from (0,1.5,0.5) down to J6, J7 (0,-1.5,0) hidden.
void buildModel(ModelDocument& model, const ZintelHost& host)
{
    // Both members take this one section and the one material below; the thin-member test adds and
    // later removes its own section rather than changing this one.
    VornCrossSection* box = host.squareSection(model, 1.0);
    box->name.set(model.strings(), "Box");
    VornMaterial* material = model.materials->add();
    material->name.set(model.strings(), "Red");
    material->setColor(red);

    model.addJoint("J1", 0, -3, -2);
    model.addJoint("J2", 0, 3, -2);
    model.addJoint("J3", 0, -3, 2);
    model.addJoint("J4", 0, 3, 2);
    // A nonzero supportFlags gives J5 the support whose symbol
    // SupportsAndForcesAreDrawnAtTheirJoints finds below it, and which a click at (0, -0.3) must
    // not pick.
    model.addJoint("J5", 0, 0, 0)->supportFlags = 0x07;
    model.addJoint("J6", 0, 1.5, -0.5);
    // Hidden so the click and snap tests aimed at (0, -1.5, 0) can expect nothing there.
    model.addJoint("J7", 0, -1.5, 0)->setFlagBits(VornFlag::Hidden);
    for (const char* name : {"M1", "M2"})
    {
        // name[1] is the digit: "M1" spans J1 to J2 and "M2" spans J3 to J4, as the layout above
        // lists.
        VornMember* member = model.addMember(name, name[1] == '1' ? "J1" : "J3", name[1] == '1' ? "J2" : "J4");
        member->setCrossSection(box);
        member->setMaterial(material);
    }
    // F1 refers to this definition, so the zoom test can change the force by changing the
    // definition's vector and calling updateInstances.
    VornForceDefinition* load = model.definitions->add();
    load->name.set(model.strings(), "Load");
    load->setVector(0, 0, -100);
    VornForceInstance* force = model.forces->add();
    force->name.set(model.strings(), "F1");
    force->setJoint(model.named<VornJoint>("J6"));
    force->setForceDefinition(load);

    // Because M2 sits in this closed group, a click on M2 selects G1. The select() below has no
    // lasting effect in any test, because every SetUp clears the Selected and PreSelected bits and
    // the document selection.
    VornGroup* group = model.addGroup("G1");
    group->addChild(model.named<VornMember>("M2"));
    group->addChild(model.named<VornJoint>("J3"));
    group->addChild(model.named<VornJoint>("J4"));
    group->select();
}

class OpenGLViewInWindow : public ::testing::Test
{
protected:
    // Builds the shared model only once, and only when the host has both GL and an OpenGL view.
    // Otherwise model stays null, and SetUp leaves before any test reads it.
    static void SetUpTestSuite()
    {
        // Made once per program: the document keeps its lists, one per name, across repeated runs.
        ZintelHost& host = ZintelHost::instance();
        // A model that already exists, a recorded reason for no GL, or a window without OpenGL
        // view state each stop the build.
        if (model != nullptr || !host.noGl.empty() || host.info() == nullptr)
            return;
        model = new ModelDocument(host.document());
        buildModel(*model, host);
    }

    void SetUp() override
    {
        // Checked before the assertion below, so a machine without an EGL pbuffer takes the no-GL
        // path with the reason stored in noGl, rather than failing on a null view.
        if (!host.noGl.empty())
            VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
        ASSERT_NE(host.info(), nullptr) << "the document window shows the OpenGL view";
        // Tests change these camera, X-ray and detail fields without always putting them back.
        // Resetting them here gives each test the camera at (20, 0, 0), automatic X-ray and
        // maximum detail that the model comment and the pixel checks assume.
        OpenGLView& state = *host.info();
        state.povX = 20.0;
        state.xrayMode = zintel::XRay::Automatic;
        state.detailLevel = zintel::Detail::Maximum;
        // The grid's lines would cross the pixels these tests look at.
        for (DrawObject* object = state.drawObjects; object != nullptr; object = object->next)
            if (std::string(object->plugin->getName()) == "Grid")
                object->enabled = 0;
        // Clear the selection first and then paint, so every test starts from a frame with no
        // selection colours in it.
        clearSelection();
        host.paint();
    }

    void TearDown() override
    {
        // info() is null when SetUp gave up, and in that case there is no selection to clear.
        if (host.info() != nullptr)
            clearSelection();
    }

    // Calls `visit` with every joint, member, force and group of the model.
    template <class Visit>
    static void forEachObject(Visit visit)
    {
        // A generic lambda, because the four lists have different types that share getCount and
        // operator[]. Each element is cast to the base type so that visit needs only one
        // signature.
        const auto walk = [&visit](auto* list) {
            for (uint32_t index = 0; index < list->getCount(); ++index)
                visit(static_cast<VornBaseObject&>((*list)[index]));
        };
        walk(model->joints);
        walk(model->members);
        walk(model->forces);
        walk(model->groups);
    }

    static void clearSelection()
    {
        // Both bits are cleared because the checkerboard test sets PreSelected through
        // markPreSelected. The document's selection list is emptied separately because it is kept
        // apart from the flag bits.
        forEachObject([](VornBaseObject& object) { object.clearFlagBits(VornFlag::Selected | VornFlag::PreSelected); });
        model->document->getModifiableSelection()->clear();
    }

    // The names of the objects whose selected bit is set.
    static std::set<std::string> selectedNames()
    {
        // A set, so the comparisons ignore list order and a name that appears twice counts once.
        std::set<std::string> names;
        forEachObject([&names](VornBaseObject& object) {
            if (object.hasFlagBits(VornFlag::Selected))
                names.insert(object.name.getString());
        });
        return names;
    }

    // Projects a point of the model's plane x = 0 to window pixels; y is world right and z is
    // world up.
    platform::Point at(double y, double z) const { return host.windowPointOf(0.0, y, z); }

    void mouse(platform::Point point, uint32_t flags)
    {
        // Goes through the view type's own mouse handler, the same entry point the window's input
        // uses.
        host.viewType->onMouse(host.viewInterface(), point.x, point.y, flags);
    }
    void click(platform::Point point, uint32_t keys = 0)
    {
        // The press carries LeftHeld and the release does not. There is no Move in between, which
        // is how the click differs from a drag.
        mouse(point, InputEvent::LeftDown | InputEvent::LeftHeld | keys);
        mouse(point, InputEvent::LeftUp | keys);
    }
    void drag(platform::Point from, platform::Point to)
    {
        // A single Move between press and release. The direction from the press to the release
        // decides the band's mode: rightwards takes whole items, leftwards takes touched ones.
        mouse(from, InputEvent::LeftDown | InputEvent::LeftHeld);
        mouse(to, InputEvent::Move | InputEvent::LeftHeld);
        mouse(to, InputEvent::LeftUp);
    }

    static inline ModelDocument* model = nullptr;
    ZintelHost& host = ZintelHost::instance();
};

TEST_F(OpenGLViewInWindow, AClickSelectsTheNearestVisibleItemUnderIt)
{
    struct Case
    {
        const char* what;
        double y, z;
        std::set<std::string> selected;
    };
    // y and z are world coordinates. (0, -0.3) falls inside the pin pyramid below J5, and y = -4.5
    // lies beyond the members' ends at y = ±3.
    const Case cases[] = {
        {"member", 0.0, -2.0, {"M1"}},
        {"joint", 0.0, 0.0, {"J5"}},
        {"force", 1.5, 0.2, {"F1"}},
        {"member of a closed group: the group", 0.0, 2.0, {"G1"}},
        {"support symbol: supports are not picked", 0.0, -0.3, {}},
        {"hidden joint", -1.5, 0.0, {}},
        {"empty space", -4.5, 0.0, {}},
    };
    // The cases run without clearing in between. A plain click replaces the selection, so an empty
    // expectation also proves that the previous case's pick was dropped.
    for (const Case& c : cases)
    {
        click(at(c.y, c.z));
        EXPECT_EQ(selectedNames(), c.selected) << c.what;
        // Both the flag bits and the document's selection list are checked, because the view keeps
        // the two separately.
        const bool inSelection = !model->document->getSelection()->isEmpty();
        EXPECT_EQ(inSelection, !c.selected.empty()) << c.what;
        EXPECT_EQ(host.info()->bandStart.x, OpenGLView::noBand) << "the click ended the band";
    }
}

TEST_F(OpenGLViewInWindow, ShiftAddsCtrlRemovesAndBothToggle)
{
    // Trace: the first click gives {M1}, Shift adds J5 to give {J5, M1}, Ctrl removes M1 to give
    // {J5}, and Shift+Ctrl toggles M1 on and J5 off to give {M1}.
    click(at(0.0, -2.0));
    click(at(0.0, 0.0), InputEvent::Shift);
    EXPECT_EQ(selectedNames(), (std::set<std::string>{"J5", "M1"}));
    click(at(0.0, -2.0), InputEvent::Ctrl);
    EXPECT_EQ(selectedNames(), (std::set<std::string>{"J5"}));
    click(at(0.0, -2.0), InputEvent::Shift | InputEvent::Ctrl);
    click(at(0.0, 0.0), InputEvent::Shift | InputEvent::Ctrl);
    EXPECT_EQ(selectedNames(), (std::set<std::string>{"M1"}));
}

TEST_F(OpenGLViewInWindow, ABandDraggedRightTakesWholeItemsOneDraggedLeftTakesTouchedOnes)
{
    struct Case
    {
        const char* what;
        platform::Point from, to;
        std::set<std::string> selected;
    };
    // The first band runs from y = -3.8 to 3.8 (rightwards) and z = -1.2 to -2.8, so it encloses
    // M1 and both its ends. The second stops at y = 0.5, which encloses only J1 at y = -3. The
    // third covers the same rectangle drawn leftwards, so the touched M1 joins J1. The fourth
    // encloses J6 at z = -0.5 and F1's arrow from z = 0.5 down.
    const Case cases[] = {
        {"right, around M1", at(-3.8, -1.2), at(3.8, -2.8), {"J1", "J2", "M1"}},
        {"right, over half of M1", at(-3.8, -1.2), at(0.5, -2.8), {"J1"}},
        {"left, over half of M1", at(0.5, -2.8), at(-3.8, -1.2), {"J1", "M1"}},
        {"right, around the force", at(1.0, 0.8), at(2.0, -0.9), {"F1", "J6"}},
    };
    for (const Case& c : cases)
    {
        // There is no clear between bands, so each plain band replaces the last selection: case
        // two's {J1} has dropped the J2 and M1 picked by case one.
        drag(c.from, c.to);
        EXPECT_EQ(selectedNames(), c.selected) << c.what;
    }
}

// Records more hit records than the draw objects' counts made room for, behind the model.
class NameFlood : public zintel::OpenGLDrawObject
{
public:
    using OpenGLDrawObject::OpenGLDrawObject;
    // Draws names only in BandDraw mode. Each name is a point at x = -5, farther from the camera
    // at x = 20 than M1, so the click still expects the nearer M1.
    int32_t select(int32_t mode) override
    {
        if (mode != zintel::PickMode::BandDraw)
            return 0;
        pickNameEnd = firstPickName + 300;
        // glLoadName replaces the top of the name stack, so a slot is pushed first; loading a name
        // into an empty stack is a GL error.
        glPushName(0);
        for (uint32_t name = firstPickName; name < pickNameEnd; ++name)
        {
            glLoadName(name);
            // Each name gets its own point, and GL selection mode writes a hit record whenever the
            // name changes after a hit, so the 300 names can give 300 records.
            glBegin(GL_POINTS);
            glVertex3d(-5.0, 0.0, -2.0);
            glEnd();
        }
        // Pops the slot pushed above, so the name stack is left as it was found.
        glPopName();
        return 0;
    }
};

TEST_F(OpenGLViewInWindow, HitsBeyondTheSelectionBufferGrowItAndPickAgain)
{
    // Exists only for the one click and is deleted before the assertion, so no later test or frame
    // meets it.
    auto* flood = new NameFlood(nullptr, host.info());
    click(at(0.0, -2.0));
    delete flood;
    EXPECT_EQ(selectedNames(), (std::set<std::string>{"M1"}));
}

// Throws a model error while its names are drawn.
class FailingDrawObject : public zintel::OpenGLDrawObject
{
public:
    using OpenGLDrawObject::OpenGLDrawObject;
    // Throws only while names are drawn for a pick; every other mode returns 0 without drawing.
    int32_t select(int32_t mode) override
    {
        if (mode == zintel::PickMode::BandDraw)
            throw Exc_InternalError("FailingDrawObject::select");
        return 0;
    }
};

// Declared here because the definition follows this test.
bool isReddish(uint32_t colour);

TEST_F(OpenGLViewInWindow, AModelErrorWhilePickingIsShownAndTheViewDrawsOn)
{
    // Records the message boxes shown while it lives; the assertions below read script.boxes.
    platform::ScriptedInteraction script;
    auto* failing = new FailingDrawObject(nullptr, host.info());
    click(at(0.0, -2.0));
    delete failing;
    // Exactly one box is expected, and its text is the exception's message.
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "FailingDrawObject::select");
    // After the exception has left the pick, no GL context may still be current.
    EXPECT_FALSE(platform::isAnyGlCurrent());
    // In GL_SELECT render mode nothing reaches the framebuffer, so a red M1 in a fresh paint shows
    // that render mode was restored.
    host.paint();
    const platform::Point centre = at(0.0, -2.0);
    EXPECT_TRUE(isReddish(host.pixel(centre.x, centre.y))) << "the context left selection mode";
}

bool isReddish(uint32_t colour)
{
    // Trace: 0x0000FF gives r = 255, g = b = 0, which is reddish. The background 0x808080 gives g
    // = 128, which is not below 255 / 2 compared with its own r of 128, so it is not reddish.
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return r > 100 && g < r / 2 && b < r / 2;
}

bool isWhitish(uint32_t colour)
{
    // Every channel must be above 200, so 0xFFFFFF qualifies and the grey background 0x808080 does
    // not.
    return (colour & 0xFF) > 200 && ((colour >> 8) & 0xFF) > 200 && ((colour >> 16) & 0xFF) > 200;
}

TEST_F(OpenGLViewInWindow, AMemberIsALitSolidOfItsMaterialColour)
{
    const platform::Point centre = at(0.0, -2.0);
    EXPECT_TRUE(isReddish(host.pixel(centre.x, centre.y))) << std::hex << host.pixel(centre.x, centre.y);
    // z = -1 lies between M1 at z = -2 and J5 at z = 0, so the grey background shows there
    // exactly.
    const platform::Point beside = at(0.0, -1.0);
    EXPECT_EQ(host.pixel(beside.x, beside.y), 0x808080u) << "the background between the members";
    // Lit, not flat: the red is shaded (the light falls at an angle), and below full intensity.
    EXPECT_LT(host.pixel(centre.x, centre.y) & 0xFF, 0xFFu);
}

TEST_F(OpenGLViewInWindow, ASelectedMemberShowsTheCheckerboardOfTheSelectionColour)
{
    // Paints once with M1 pre-selected. The 2 by 2 block at M1's centre must then hold two whitish
    // and two reddish pixels.
    model->named<VornMember>("M1")->markPreSelected();
    host.paint();
    const platform::Point centre = at(0.0, -2.0);
    int white = 0, reddish = 0;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
        {
            const uint32_t colour = host.pixel(centre.x + dx, centre.y + dy);
            white += isWhitish(colour) ? 1 : 0;
            reddish += isReddish(colour) ? 1 : 0;
        }
    EXPECT_EQ(white, 2);
    EXPECT_EQ(reddish, 2);
    // In a checkerboard, (x, y) and (x + 1, y + 1) fall on the same colour while the other
    // diagonal differs, which a pattern of stripes would fail.
    const uint32_t a = host.pixel(centre.x, centre.y), b = host.pixel(centre.x + 1, centre.y + 1);
    EXPECT_EQ(isWhitish(a), isWhitish(b)) << "the pattern is a checkerboard";
}

TEST_F(OpenGLViewInWindow, AnXRayedModelBlendsItsMembersWithWhatLiesBehind)
{
    const platform::Point centre = at(0.0, -2.0);
    // Read in Automatic mode before switching. xrayMode is not restored here; the next SetUp puts
    // Automatic back.
    const uint32_t opaque = host.pixel(centre.x, centre.y);
    host.info()->xrayMode = zintel::XRay::Model;
    host.paint();
    const uint32_t blended = host.pixel(centre.x, centre.y);
    // Worked numbers: with a member green near 0, three quarters of 0x80 is 96, which lies between
    // 64 and 128. Red becomes a quarter of the member's red plus 96, which is below the opaque
    // red.
    const int background = 0x80;
    const int red = blended & 0xFF, green = (blended >> 8) & 0xFF;
    EXPECT_NE(blended, opaque);
    EXPECT_GT(red, green + 20) << std::hex << blended;
    EXPECT_LT(green, background) << "a quarter of the member's colour over three quarters of the background";
    EXPECT_GT(green, background / 2);
    EXPECT_LT(red, static_cast<int>(opaque & 0xFF));
}

TEST_F(OpenGLViewInWindow, SupportsAndForcesAreDrawnAtTheirJoints)
{
    struct Case
    {
        const char* what;
        double y, z;
    };
    // The pin pyramid hangs below J5 at z = 0. F1's arrow runs from z = 0.5 down to J6 at z =
    // -0.5, so its head is at -0.2 and its shaft at 0.3.
    const Case cases[] = {
        {"pin support below J5", 0.0, -0.3},
        {"head of the force above J6", 1.5, -0.2},
        {"shaft of the force", 1.5, 0.3},
    };
    for (const Case& c : cases)
    {
        const platform::Point point = at(c.y, c.z);
        EXPECT_NE(host.pixel(point.x, point.y), 0x808080u) << c.what;
    }
    // At the pyramid's height but 0.6 to the side, only background may show, so the pin must be
    // narrower than that.
    const platform::Point beside = at(0.6, -0.3);
    EXPECT_EQ(host.pixel(beside.x, beside.y), 0x808080u) << "beside the pin";
}

TEST_F(OpenGLViewInWindow, ShadowsFallOnTheFloorAlongTheLight)
{
    // The light comes from azimuth 45 and elevation 30 degrees: a point h above the floor casts
    // its shadow h tan(60) cos(45) back along x and along y.
    const double drop = 3.0 * std::tan(60.0 * 3.14159265358979323846 / 180.0) * std::cos(3.14159265358979323846 / 4);
    const platform::Point shadowOfM1 = host.windowPointOf(-drop, -drop, -5.0);
    const uint32_t before = host.pixel(shadowOfM1.x, shadowOfM1.y);
    // The floor goes to -5 for one paint only. It is then put back to 0, the camera's own height,
    // where the last check expects no shadow at all.
    host.document().floorHeight = -5.0;
    host.paint();
    const uint32_t shadowed = host.pixel(shadowOfM1.x, shadowOfM1.y);
    host.document().floorHeight = 0.0;
    host.paint();
    EXPECT_EQ(before, 0x808080u);
    // Half black over the 0x80 background gives about 0x40 in the red channel, which is below the
    // 0x60 limit.
    EXPECT_LT(shadowed & 0xFF, 0x60u) << std::hex << shadowed << ": half black over the background";
    EXPECT_EQ(host.pixel(shadowOfM1.x, shadowOfM1.y), 0x808080u) << "no shadows while the eye is on the floor";
}

TEST_F(OpenGLViewInWindow, AtLowDetailMembersAreLinesAndStillPicked)
{
    // Not restored here; the next SetUp sets Maximum again.
    host.info()->detailLevel = zintel::Detail::Low;
    host.paint();
    click(at(0.0, -2.0));
    EXPECT_EQ(selectedNames(), (std::set<std::string>{"M1"}));
}

TEST_F(OpenGLViewInWindow, AMemberThinnerThanAPixelShowsAlongItsWholeLength)
{
    // A member of a 1 cm square section, a fraction of a pixel wide from where the eye stands,
    // above the others.
    VornCrossSection* thin = host.squareSection(*model, 0.01);
    // At z = 3.5, above M2 at z = 2, so none of T's pixels fall on M2's.
    model->addJoint("T1", 0, -3, 3.5);
    model->addJoint("T2", 0, 3, 3.5);
    VornMember* member = model->addMember("T", "T1", "T2");
    member->setCrossSection(thin);
    member->setMaterial(model->named<VornMember>("M1")->getMaterial());
    host.paint();
    // y = ±2.5 lies inside T's ends at ±3, so every column in the range should cross the member.
    const platform::Point from = at(-2.5, 3.5), to = at(2.5, 3.5);
    int shown = 0;
    for (int x = from.x; x <= to.x; ++x)
    {
        bool drawn = false;
        // The row on each side also counts, so a line rasterised one pixel off its centre is still
        // found.
        for (int dy = -1; dy <= 1; ++dy)
            drawn = drawn || host.pixel(x, from.y + dy) != 0x808080u;
        shown += drawn ? 1 : 0;
    }
    // T is removed before any assertion, so a failing ASSERT cannot leave it in the shared model.
    // The member goes first because it refers to both joints and to the section.
    model->members->remove(member);
    model->joints->remove(model->named<VornJoint>("T2"));
    model->joints->remove(model->named<VornJoint>("T1"));
    model->crossSections->remove(thin);
    // Over 100 columns, so the count below cannot pass by luck on a short span.
    ASSERT_GT(to.x - from.x, 100);
    EXPECT_EQ(shown, to.x - from.x + 1) << "every column along the member shows it";
}

TEST_F(OpenGLViewInWindow, TheJointSnapFindsTheJointUnderTheCursorAndNotAHiddenOne)
{
    // Whatever this first cast gives, the loop leaves snap at the last PluginVPSODrawObject in the
    // list, or at null if there is none.
    auto* snap = dynamic_cast<zintel::PluginVPSODrawObject*>(host.viewType->snapObjects);
    for (VornPluginBase* plugin = host.viewType->snapObjects; plugin != nullptr; plugin = plugin->getNext())
        if (auto* found = dynamic_cast<zintel::PluginVPSODrawObject*>(plugin))
            snap = found;
    ASSERT_NE(snap, nullptr);
    SnapPoint point(0);
    const platform::Point joint = at(0.0, 0.0);
    ASSERT_TRUE(snap->snapPoint(&point, host.viewInterface(), joint.x, joint.y, 1e9f));
    EXPECT_EQ(point.joint, model->named<VornJoint>("J5"));
    EXPECT_EQ(point.distance, 100.0);
    const platform::Point hidden = at(-1.5, 0.0);
    // Even with a reach of 1e9 this returns false, so the snap does not fall back to J5 1.5 units
    // away when the joint under the cursor is hidden.
    EXPECT_FALSE(snap->snapPoint(&point, host.viewInterface(), hidden.x, hidden.y, 1e9f));
}

TEST_F(OpenGLViewInWindow, TheSurfaceSnapFindsAPointOnTheMembersFace)
{
    zintel::PluginVPSOSurfacePoint* snap = nullptr;
    for (VornPluginBase* plugin = host.viewType->snapObjects; plugin != nullptr; plugin = plugin->getNext())
        if (auto* found = dynamic_cast<zintel::PluginVPSOSurfacePoint*>(plugin))
            snap = found;
    ASSERT_NE(snap, nullptr);
    SnapPoint point(0);
    const platform::Point centre = at(0.0, -2.0);
    ASSERT_TRUE(snap->snapPoint(&point, host.viewInterface(), centre.x, centre.y, 1e9f));
    // x = 0.5 is half of the unit section towards the camera at x = 20, the face the eye sees; z =
    // -2 is M1's centre.
    EXPECT_NEAR(point.point[0], 0.5, 0.05) << "the face towards the eye";
    EXPECT_NEAR(point.point[2], -2.0, 0.1);
}

TEST_F(OpenGLViewInWindow, LeavingTheTypeDropsTheContextAndTheNextPaintMakesOne)
{
    OpenGLView& state = *host.info();
    EXPECT_TRUE(state.hasContext());
    // Leaving the type drops the context. The next paint must make a new one and build its display
    // lists again before M1 can show red.
    host.viewType->deactivateView(host.viewInterface(), nullptr);
    EXPECT_FALSE(state.hasContext());
    host.paint();
    EXPECT_TRUE(state.hasContext());
    const platform::Point centre = at(0.0, -2.0);
    EXPECT_TRUE(isReddish(host.pixel(centre.x, centre.y))) << "the display lists were made again";
}

TEST_F(OpenGLViewInWindow, TheFirstFrameOfANewContextIsWhatEveryLaterFrameDraws)
{
    // Shadows in sight and the grid's translucent lines: what a frame blends, it blends by the
    // state it sets itself, not by what the frame before it left.
    OpenGLView& state = *host.info();
    DrawObject* grid = nullptr;
    for (DrawObject* object = state.drawObjects; object != nullptr; object = object->next)
        if (std::string(object->plugin->getName()) == "Grid")
            grid = object;
    ASSERT_NE(grid, nullptr);
    // The grid and a floor at -5 put translucent lines and shadows in the frame. Both are switched
    // back at the end, after checks that never return early.
    grid->enabled = 1;
    host.document().floorHeight = -5.0;
    // Deleting the context makes the next paint the first frame of a new context. That frame is
    // copied and compared with the frame drawn after it.
    state.deleteContext();
    host.paint();
    const platform::Surface first = *host.view()->surface();
    host.paint();
    EXPECT_TRUE(vorn_test::imagesMatch(first, *host.view()->surface(), "first_frame_of_a_context", vorn_test::testBuildFolder()));
    host.document().floorHeight = 0.0;
    grid->enabled = 0;
}

VornPluginMenuItem* menuItemNamed(const std::string& name)
{
    // Walks the view type's menu item list by getName and returns nullptr when no item matches.
    // The static_cast relies on every entry of menuItems being a menu item.
    for (VornPluginBase* plugin = ZintelHost::instance().viewType->menuItems; plugin != nullptr;
         plugin = plugin->getNext())
        if (name == plugin->getName())
            return static_cast<VornPluginMenuItem*>(plugin);
    return nullptr;
}

TEST_F(OpenGLViewInWindow, ZoomAllBringsEveryJointIntoTheWindowAndZoomSelectedTheSelection)
{
    OpenGLView& state = *host.info();
    // The zooms change the clipping planes, so the planes are saved here and restored at the end
    // together with projectionDirty.
    const double savedNear = state.zNear, savedFar = state.zFar;
    // A turned camera 500 units away, so Zoom All has to move the camera without turning it; the
    // direction check below covers the turning.
    state.direction = 35.0f;
    state.tilt = 20.0f;
    state.povX = 500.0;
    VornPluginMenuItem* zoomAll = menuItemNamed("Zoom All");
    VornPluginMenuItem* zoomSelected = menuItemNamed("Zoom Selected");
    ASSERT_NE(zoomAll, nullptr);
    ASSERT_NE(zoomSelected, nullptr);
    RecordedCommandState command;
    // RecordedCommandState keeps what updateCommandUI sets, and enabled is 0 while nothing is
    // selected.
    zoomSelected->updateCommandUI(&command, host.viewInterface());
    EXPECT_EQ(command.enabled, 0) << "nothing selected";
    zoomAll->execute(host.viewInterface());
    host.paint();
    const platform::Rect client = host.view()->clientRect();
    // Every joint must land inside the client rectangle, the hidden J7 included.
    for (uint32_t index = 0; index < model->joints->getCount(); ++index)
    {
        const VornJoint& joint = (*model->joints)[index];
        const platform::Point point =
            host.windowPointOf(joint.getPosition().x, joint.getPosition().y, joint.getPosition().z);
        EXPECT_TRUE(point.x >= 0 && point.x < client.width() && point.y >= 0 && point.y < client.height())
            << joint.name.getString() << " at " << point.x << "," << point.y;
    }
    EXPECT_EQ(state.direction, 35.0f) << "the camera is not turned";

    click(at(0.0, -2.0));
    ASSERT_EQ(selectedNames(), (std::set<std::string>{"M1"}));
    zoomSelected->updateCommandUI(&command, host.viewInterface());
    EXPECT_EQ(command.enabled, 1);
    zoomSelected->execute(host.viewInterface());
    host.paint();
    const platform::Point start = host.windowPointOf(0, -3, -2), end = host.windowPointOf(0, 3, -2);
    // After Zoom Selected on M1, M1 spans more than half of the window's width.
    EXPECT_GT(std::abs(end.x - start.x), client.width() / 2) << "the member fills the view";
    // Puts back the pan, turn and clipping. projectionDirty makes the next paint rebuild the
    // projection; povX is reset by the next SetUp.
    state.povY = state.povZ = 0.0;
    state.direction = state.tilt = 0.0f;
    state.zNear = savedNear, state.zFar = savedFar;
    state.projectionDirty = true;
}

TEST_F(OpenGLViewInWindow, ZoomAllAndZoomSelectedFrameAForceByItsJointAndHeadNotItsFarTail)
{
    // A 10 kN force is an arrow 100 units long: framed by its tail, the 6 units wide model would
    // shrink to a few pixels.
    OpenGLView& state = *host.info();
    const double savedNear = state.zNear, savedFar = state.zFar;
    VornForceDefinition& load = *model->named<VornForceDefinition>("Load");
    VornForceInstance& force = *model->named<VornForceInstance>("F1");
    const platform::Rect client = host.view()->clientRect();
    const auto inWindow = [&client](platform::Point point) {
        return point.x >= 0 && point.x < client.width() && point.y >= 0 && point.y < client.height();
    };
    struct Case
    {
        const char* what;
        double x, y, z;
    };
    // Each vector is 10000 long, so by the comment above the arrow reaches 100 units from J6, in
    // four directions relative to the eye.
    const Case cases[] = {
        {"down", 0, 0, -10000},
        {"sideways", 0, 10000, 0},
        {"away from the eye", -10000, 0, 0},
        {"slanted", 6000, -6000, 5000},
    };
    for (const Case& c : cases)
    {
        // updateInstances carries the definition's new vector to F1.
        load.setVector(c.x, c.y, c.z);
        load.updateInstances();
        // Each case starts Zoom All from the same camera, so earlier cases don't affect later
        // ones.
        state.povX = 20.0;
        state.povY = state.povZ = 0.0;
        menuItemNamed("Zoom All")->execute(host.viewInterface());
        host.paint();
        const platform::Point start = host.windowPointOf(0, -3, -2), end = host.windowPointOf(0, 3, -2);
        EXPECT_TRUE(inWindow(start) && inWindow(end)) << c.what;
        EXPECT_GT(std::abs(end.x - start.x), client.width() / 2) << c.what << ": the frame fills the view";

        clearSelection();
        // Selects F1 alone, both in the document's list and by its flag.
        VornSelection& selection = *model->document->getModifiableSelection();
        selection.add(&force);
        selection.setFlags(VornFlag::Selected);
        menuItemNamed("Zoom Selected")->execute(host.viewInterface());
        host.paint();
        EXPECT_TRUE(inWindow(host.windowPointOf(0, 1.5, -0.5))) << c.what << ": the force's joint";
        // M1's left end at (0, -3, -2) must fall outside the window, so framing F1 comes closer
        // than framing the whole model.
        EXPECT_FALSE(inWindow(host.windowPointOf(0, -3, -2))) << c.what << ": closer than the whole frame";
        clearSelection();
    }
    // Puts the load and the camera back for the tests after this one.
    load.setVector(0, 0, -100);
    load.updateInstances();
    state.povX = 20.0;
    state.povY = state.povZ = 0.0;
    state.zNear = savedNear, state.zFar = savedFar;
    state.projectionDirty = true;
}

TEST_F(OpenGLViewInWindow, TheViewToolsDragTheCameraFromAPressToTheRelease)
{
    OpenGLView& state = *host.info();
    auto* zoom = dynamic_cast<zintel::PluginVOMIZoom*>(menuItemNamed("Zoom View"));
    auto* pan = dynamic_cast<zintel::PluginVOMIPan*>(menuItemNamed("Pan View"));
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(pan, nullptr);
    MAI_View* view = host.viewInterface();
    // A probe with no press is answered by the tool, but it must not start a drag.
    EXPECT_TRUE(zoom->onMouse(view, 0, 0, 0, InputEvent::Probe));
    EXPECT_FALSE(zoom->dragging()) << "no drag before a press";

    const platform::Point centre = at(0.0, 0.0);
    const double startX = state.povX;
    // Moving 100 pixels right pushes the camera farther out than 1.5 times its starting distance.
    // Moving 100 up then cancels that, so the zoom depends on the horizontal and vertical motion
    // together.
    zoom->onMouse(view, centre.x, centre.y, 0, InputEvent::LeftDown | InputEvent::LeftHeld);
    zoom->onMouse(view, centre.x + 100, centre.y, 0, InputEvent::Move | InputEvent::LeftHeld);
    EXPECT_GT(state.povX, startX * 1.5) << "100 pixels right: twice as far from the anchor";
    zoom->onMouse(view, centre.x + 100, centre.y - 100, 0, InputEvent::Move | InputEvent::LeftHeld);
    EXPECT_NEAR(state.povX, startX, 1e-9) << "and 100 up: back where it started";
    // After the release, a Move that still carries LeftHeld must leave povX alone.
    zoom->onMouse(view, centre.x, centre.y, 0, InputEvent::LeftUp);
    zoom->onMouse(view, centre.x + 300, centre.y, 0, InputEvent::Move | InputEvent::LeftHeld);
    EXPECT_NEAR(state.povX, startX, 1e-9) << "no drag after the release";

    host.paint();
    const platform::Point member = at(0.0, -2.0);
    // The press lands on M1's centre and the drag ends 40 pixels right and 30 up, since window y
    // grows downwards.
    pan->onMouse(view, member.x, member.y, 0, InputEvent::LeftDown | InputEvent::LeftHeld);
    pan->onMouse(view, member.x + 40, member.y - 30, 0, InputEvent::Move | InputEvent::LeftHeld);
    pan->onMouse(view, member.x + 40, member.y - 30, 0, InputEvent::LeftUp);
    host.paint();
    const platform::Point moved = at(0.0, -2.0);
    // After the pan, M1's centre is projected again and must sit within a pixel of where the
    // cursor was released.
    EXPECT_NEAR(moved.x, member.x + 40, 1);
    EXPECT_NEAR(moved.y, member.y - 30, 1) << "the picked point follows the cursor";
    state.povY = state.povZ = 0.0;
}

struct SettingCase
{
    const char* name;
    int8_t detail;
    uint8_t xray;
};

TEST_F(OpenGLViewInWindow, TheSettingItemsWriteTheActiveViewAndMarkTheValueInForce)
{
    OpenGLView& state = *host.info();
    // The cases run in order: the X-Ray items follow Detail Maximum, so they expect detail 100,
    // and the Detail items expect the same xray value as the Automatic item because state starts
    // in Automatic.
    const SettingCase cases[] = {
        {"View Detail Low", 25, 4},           {"View Detail Medium", 50, 4}, {"View Detail High", 75, 4},
        {"View Detail Maximum", 100, 4},      {"View X-Ray None", 100, 0},   {"View X-Ray Model", 100, 1},
        {"View X-Ray Displacements", 100, 2}, {"View X-Ray All", 100, 3},    {"View X-Ray Automatic", 100, 4},
    };
    state.xrayMode = zintel::XRay::Automatic;
    for (const SettingCase& c : cases)
    {
        VornPluginMenuItem* item = menuItemNamed(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        item->execute(host.viewInterface());
        EXPECT_EQ(state.detailLevel, c.detail) << c.name;
        // Automatic keeps its bit; each paint puts the mode it picks beside it.
        EXPECT_EQ((state.xrayMode & zintel::XRay::Automatic) != 0 ? zintel::XRay::Automatic : state.xrayMode, c.xray)
            << c.name;
        host.paint();
        RecordedCommandState command;
        item->updateCommandUI(&command, host.viewInterface());
        EXPECT_EQ(command.enabled, 1);
        EXPECT_EQ(command.radio, 1) << c.name << ": marked after a paint, also in automatic mode";
        // With no view, each item is disabled and shows no mark.
        item->updateCommandUI(&command, nullptr);
        EXPECT_EQ(command.enabled, 0);
        EXPECT_EQ(command.radio, 0);
    }

    VornPluginMenuItem* lighting = menuItemNamed("Advanced Lighting");
    VornPluginMenuItem* shadows = menuItemNamed("Advanced Lighting Shadow");
    ASSERT_NE(lighting, nullptr);
    ASSERT_NE(shadows, nullptr);
    RecordedCommandState command;
    // Shadows start checked. Turning lighting off disables the shadow item and clears its check
    // but keeps shadowsOn; a second execute turns lighting back on.
    shadows->updateCommandUI(&command, host.viewInterface());
    EXPECT_EQ(command.check, 1);
    lighting->execute(host.viewInterface());
    EXPECT_TRUE(state.lightingOff);
    shadows->updateCommandUI(&command, host.viewInterface());
    EXPECT_EQ(command.enabled, 0) << "shadows need advanced lighting";
    EXPECT_EQ(command.check, 0);
    EXPECT_TRUE(state.shadowsOn) << "but keep their value";
    lighting->execute(host.viewInterface());
    EXPECT_FALSE(state.lightingOff);
    state.detailLevel = zintel::Detail::Maximum;
}

TEST(OpenGLViewType, PackagesItsPluginsAndFilesThemByFamily)
{
    ZintelHost& host = ZintelHost::instance();
    if (!host.noGl.empty())
        VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
    zintel::PluginViewOpenGL& viewType = *host.viewType;
    // Sorted so the comparison does not depend on the order in which the plugins are packaged.
    std::vector<std::string> drawObjects = namesOf(viewType.drawObjectPlugins);
    std::sort(drawObjects.begin(), drawObjects.end());
    EXPECT_EQ(drawObjects,
              (std::vector<std::string>{"Displaced Members", "Displaced Members by Relative Stress",
                                        "Displaced Members by Stress", "Forces", "Grid", "Joint Supports", "Joints",
                                        "Members", "Members by Material", "Modifier Pivot", "Modifier Tool",
                                        "Orientation Indicator", "Test"}));
    std::vector<std::string> snaps = namesOf(viewType.snapObjects);
    std::sort(snaps.begin(), snaps.end());
    EXPECT_EQ(snaps, (std::vector<std::string>{"Grid", "Joints", "Plane", "SurfacePoint"}));
    std::set<std::string> listed;
    // This list is linked through nextSnapObject. It is compared against the packaged snaps to
    // show that the plane is packaged but not listed.
    for (VornPluginSnapObject* snap = host.viewType->mai->snapObjects; snap != nullptr; snap = snap->nextSnapObject)
        listed.insert(snap->getName());
    EXPECT_EQ(listed, (std::set<std::string>{"Grid", "Joints", "SurfacePoint"})) << "the plane is not listed";
    ASSERT_NE(viewType.selectMenuItem, nullptr);
    EXPECT_STREQ(viewType.selectMenuItem->getMenuPath(), "&View\\Select &Type\\&OpenGL");
    // Both the index 38 and the largest uint32_t must give null rather than a plugin.
    EXPECT_EQ(viewType.GetPackagedPlugin(38), nullptr);
    EXPECT_EQ(viewType.GetPackagedPlugin(0xFFFFFFFFu), nullptr);
    EXPECT_TRUE(zintel::PluginViewOpenGL::showsOpenGL(host.viewInterface()));

    // The member layers and the displaced-member layers share a ring each, one of them shown; the
    // others ring to themselves.
    zintel::OpenGLView& state = *host.info();
    // A layer rings to itself unless its display name is "Members" or "Displaced Members". For the
    // displaced layers three steps lead back to the start, which means a ring of three since one
    // step does not; for the member layers three steps do not lead back.
    for (DrawObject* object = state.drawObjects; object != nullptr; object = object->next)
    {
        auto* drawObject = static_cast<zintel::OpenGLDrawObject*>(object);
        const std::string displayName = drawObject->plugin->getDisplayName();
        const std::string name = drawObject->plugin->getName();
        const bool members = displayName == "Members", displaced = displayName == "Displaced Members";
        EXPECT_EQ(drawObject->sameNameRing == drawObject, !members && !displaced) << name;
        if (members || displaced)
        {
            EXPECT_EQ(drawObject->sameNameRing->sameNameRing->sameNameRing == drawObject, displaced) << name;
            // In each ring exactly the named layer is shown and the others are off.
            EXPECT_EQ(drawObject->enabled != 0,
                      name == "Members by Material" || name == "Displaced Members by Relative Stress");
        }
    }
    auto* item = dynamic_cast<zintel::DocItemOpenGL*>(host.document().getDocumentItem("OPENGL"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(state.docItem, item);
}

TEST(OpenGLViewType, ADocumentWithoutModelListsPaintsItsBackground)
{
    ZintelHost& host = ZintelHost::instance();
    if (!host.noGl.empty())
        VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
    CVornInterfaceView* modelView = host.view();
    // A second document window with no model lists. processMessages lets it finish setting up
    // before its view state is read.
    CVornInterfaceView* bare = host.frame->newDocument();
    ASSERT_NE(bare, nullptr);
    platform::Application::instance()->processMessages();
    auto* state = dynamic_cast<zintel::OpenGLView*>(bare->viewInterface()->viewTypeInfos);
    ASSERT_NE(state, nullptr);
    // The grid needs no model; it would cross the centre.
    for (DrawObject* object = state->drawObjects; object != nullptr; object = object->next)
        if (std::string(object->plugin->getName()) == "Grid")
            object->enabled = 0;
    // Invalidate followed by updateWindow paints the bare window now, and its centre must be plain
    // background.
    bare->invalidate(false);
    bare->updateWindow();
    EXPECT_EQ(platform::Surface::colourOf(
                  bare->surface()->pixel(bare->clientRect().width() / 2, bare->clientRect().height() / 2)),
              0x808080u);
    // Asking whether Zoom Selected can run makes no selection in a document that has none.
    ASSERT_EQ(bare->viewInterface()->document->document.findSelection(), nullptr);
    RecordedCommandState command;
    menuItemNamed("Zoom Selected")->updateCommandUI(&command, bare->viewInterface());
    EXPECT_EQ(command.enabled, 0);
    EXPECT_EQ(bare->viewInterface()->document->document.findSelection(), nullptr);
    // A click in the bare window must still leave no GL context current.
    host.viewType->onMouse(bare->viewInterface(), 10, 10, InputEvent::LeftDown | InputEvent::LeftHeld);
    host.viewType->onMouse(bare->viewInterface(), 10, 10, InputEvent::LeftUp);
    EXPECT_FALSE(platform::isAnyGlCurrent());
    // The model's window is the active one again for the tests after this one.
    bare->frame()->close();
    platform::Application::instance()->processMessages();
    EXPECT_EQ(host.view(), modelView);
}

} // namespace

namespace
{

// Counts the frames the view draws: its first pass runs once per frame drawn.
class FrameCounter : public zintel::OpenGLDrawObject
{
public:
    using OpenGLDrawObject::OpenGLDrawObject;
    // Only counts; the test compares the count before and after each refresh or paint to tell a
    // drawn frame from one shown again.
    void draw(int32_t, uint32_t) override { ++frames; }
    int frames = 0;
};

// A calculator whose state the test sets.
class StateCalculator : public VornPluginCalculator
{
public:
    const char* getName() override { return "State Calculator"; }
    void about(PluginWindowHandle*) override {}
    bool isSingleRun() override { return false; }
    // Returns whatever the test stored in state, so the test can switch between running and not
    // running.
    int32_t getCalculationState(VornDocument*) override { return state; }
    int32_t state = 0;
};

// One input of the frame: how the test changes it, and how it puts it back.
struct FrameInputCase
{
    const char* name;
    // change and restore receive the view and the document, and each case's restore undoes its
    // change exactly, so the frame after restore matches the one before.
    std::function<void(OpenGLView&, MAI_Doc&)> change;
    std::function<void(OpenGLView&, MAI_Doc&)> restore;
};

} // namespace

TEST_F(OpenGLViewInWindow, OnlyTheTimersRefreshShowsTheLastFrameAgainAndOnlyWhileNothingItShowsChanged)
{
    OpenGLView& state = *host.info();
    MAI_Doc& document = *host.viewInterface()->document;
    // Held by a const unique_ptr, so the counter leaves with the test's scope and no later test
    // sees it.
    const auto counter = std::make_unique<FrameCounter>(nullptr, &state);
    host.paint();
    const int first = counter->frames;
    ASSERT_EQ(first, 1) << "a new draw object's view draws a frame";

    // Nothing changed: the timer's refreshes show the last frame again, pixel for pixel.
    const platform::Point centre = at(0.0, -2.0);
    const uint32_t shown = host.pixel(centre.x, centre.y);
    // Three timer refreshes with nothing changed must neither draw nor alter a pixel.
    for (int refresh = 0; refresh < 3; ++refresh)
        host.refresh();
    EXPECT_EQ(counter->frames, first);
    EXPECT_EQ(host.pixel(centre.x, centre.y), shown);
    EXPECT_TRUE(isReddish(shown));

    // Every other paint draws, also when nothing the view compares changed: whoever asked for it
    // may have changed what it draws.
    host.paint();
    EXPECT_EQ(counter->frames, first + 1) << "an invalidation";
    host.view()->invalidate(false);
    host.view()->refresh();
    host.view()->updateWindow();
    EXPECT_EQ(counter->frames, first + 2) << "an invalidation that a refresh joined before the paint";
    host.view()->refresh();
    host.view()->invalidate(false);
    host.view()->updateWindow();
    EXPECT_EQ(counter->frames, first + 3) << "a refresh that an invalidation joined before the paint";
    // state.invalidate() makes the next refresh draw, and the refresh after that shows the same
    // frame again.
    state.invalidate();
    host.refresh();
    EXPECT_EQ(counter->frames, first + 4) << "the view's state said it changed";
    host.refresh();
    EXPECT_EQ(counter->frames, first + 4);

    VornMember& member = *model->named<VornMember>("M1");
    VornJoint& joint = *model->named<VornJoint>("J5");
    zintel::DocItemOpenGL& settings = *state.docItem;
    DrawObject* grid = nullptr;
    for (DrawObject* object = state.drawObjects; object != nullptr; object = object->next)
        if (object->plugin != nullptr && std::string(object->plugin->getName()) == "Grid")
            grid = object;
    ASSERT_NE(grid, nullptr);
    StateCalculator calculator;
    // The original colour, grid spacing and size are captured before any case changes them, so
    // each restore lambda can put them back.
    const uint32_t colour = member.getColor();
    const double spacing = settings.gridSpacingX;
    const int32_t width = state.width, height = state.height;
    const FrameInputCase cases[] = {
        {"the camera moved", [](OpenGLView& view, MAI_Doc&) { view.povX += 1.0; },
         [](OpenGLView& view, MAI_Doc&) { view.povX -= 1.0; }},
        {"the camera turned", [](OpenGLView& view, MAI_Doc&) { view.tilt += 5.0f; },
         [](OpenGLView& view, MAI_Doc&) { view.tilt -= 5.0f; }},
        {"the window size", [](OpenGLView& view, MAI_Doc&) { view.resize(view.width - 10, view.height); },
         [width, height](OpenGLView& view, MAI_Doc&) { view.resize(width, height); }},
        {"the detail level", [](OpenGLView& view, MAI_Doc&) { view.detailLevel = zintel::Detail::Low; },
         [](OpenGLView& view, MAI_Doc&) { view.detailLevel = zintel::Detail::Maximum; }},
        {"the background colour", [](OpenGLView& view, MAI_Doc&) { view.backgroundColor = {0, 0, 64}; },
         [](OpenGLView& view, MAI_Doc&) { view.backgroundColor = {128, 128, 128}; }},
        {"the lighting", [](OpenGLView& view, MAI_Doc&) { view.lightingOff = true; },
         [](OpenGLView& view, MAI_Doc&) { view.lightingOff = false; }},
        {"a layer shown", [grid](OpenGLView&, MAI_Doc&) { grid->enabled = 1; },
         [grid](OpenGLView&, MAI_Doc&) { grid->enabled = 0; }},
        {"a member selected", [&member](OpenGLView&, MAI_Doc&) { member.setFlagBits(VornFlag::Selected); },
         [&member](OpenGLView&, MAI_Doc&) { member.clearFlagBits(VornFlag::Selected); }},
        {"a member's colour", [&member](OpenGLView&, MAI_Doc&) { member.setColor(0x00FF00); },
         [&member, colour](OpenGLView&, MAI_Doc&) { member.setColor(colour); }},
        {"a joint moved under the document lock",
         [&joint](OpenGLView&, MAI_Doc& doc) {
             // Moves the joint while holding the document's lock, as a change made from another
             // thread would.
             std::lock_guard lock(*doc.getLock());
             joint.getPosition().y += 0.5;
         },
         [&joint](OpenGLView&, MAI_Doc& doc) {
             std::lock_guard lock(*doc.getLock());
             joint.getPosition().y -= 0.5;
         }},
        {"a member added", [](OpenGLView&, MAI_Doc&) { model->addMember("M3", "J5", "J6"); },
         [](OpenGLView&, MAI_Doc&) { model->members->remove(model->named<VornMember>("M3")); }},
        {"a setting of the document", [&settings](OpenGLView&, MAI_Doc&) { settings.gridSpacingX *= 2.0; },
         [&settings, spacing](OpenGLView&, MAI_Doc&) { settings.gridSpacingX = spacing; }},
        {"an iteration completed", [](OpenGLView&, MAI_Doc& doc) { ++doc.document.iterationCount; },
         [](OpenGLView&, MAI_Doc& doc) { --doc.document.iterationCount; }},
        {"a calculator chosen", [&calculator](OpenGLView&, MAI_Doc& doc) { doc.setActiveCalculator(&calculator); },
         [](OpenGLView&, MAI_Doc& doc) { doc.setActiveCalculator(nullptr); }},
    };
    // Changed without a paint asked for, each reaches the view with the timer's next refresh.
    for (const FrameInputCase& c : cases)
    {
        const int before = counter->frames;
        c.change(state, document);
        // One refresh draws the changed frame and a second shows it again. After restore a third
        // draws, so the view compares with the last frame it drew and not with the first one.
        host.refresh();
        EXPECT_EQ(counter->frames, before + 1) << c.name << ": the changed frame is drawn";
        host.refresh();
        EXPECT_EQ(counter->frames, before + 1) << c.name << ": and then shown again";
        c.restore(state, document);
        host.refresh();
        EXPECT_EQ(counter->frames, before + 2) << c.name << ": put back, it is drawn again";
    }

    // While a calculation runs, its results change without notice: every refresh draws.
    document.setActiveCalculator(&calculator);
    // While getCalculationState reports Running, each refresh draws, since results may change
    // without any input the view compares.
    calculator.state = VornPluginCalculator::Running;
    for (int refresh = 0; refresh < 2; ++refresh)
    {
        const int before = counter->frames;
        host.refresh();
        EXPECT_GT(counter->frames, before) << "refresh " << refresh << " while the calculation runs";
    }
    // Once the calculator stops running, the first refresh still draws, so the results left by the
    // run are shown.
    calculator.state = 0;
    const int stopped = counter->frames;
    host.refresh();
    EXPECT_EQ(counter->frames, stopped + 1) << "the first refresh after the calculation drew";
    document.setActiveCalculator(nullptr);
    // Every case and the calculator have been put back, so the centre pixel must match the frame
    // from the start of the test.
    host.refresh();
    EXPECT_EQ(host.pixel(centre.x, centre.y), shown);
}
