// Members thinner than a pixel in a document window of the host, on the EGL pbuffer: every layer
// that draws members (at rest and displaced) draws them as their lines by one rule, so that a
// displaced frame shows as the frame at rest does and as the layer does at low detail, shadows
// included; and a shadow is the same whether its member is selected or not.
#include "tests/support/GlRequirement.h"
#include "tests/support/ImageCheck.h"
#include "tests/zintel/ZintelHost.h"

#include "VornData/CalcResults.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using zintel::OpenGLView;

constexpr double floorHeight = -20.0;

// A square grid of 30 x 30 members of a 2 cm square section in the plane x = 0, filling the window
// from the camera at (60, 0, 0), every member a fraction of a pixel wide; the floor below it, so that
// the shadows of the grid show in the lower part of the window. The members are black, the colour
// of the displaced members' lines "by Object".
class ThinMembersInWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Made once per program: the document keeps its lists, one per name, across repeated runs.
        ZintelHost& host = ZintelHost::instance();
        if (model != nullptr || !host.noGl.empty() || host.info() == nullptr)
            return;
        model = new ModelDocument(host.document());
        host.buildMemberGrid(*model, 30, 0.02);
        VornMaterial* material = model->materials->add();
        material->setColor(0x00FF00);
        for (uint32_t index = 0; index < model->members->getCount(); ++index)
        {
            (*model->members)[index].setColor(0);
            (*model->members)[index].setMaterial(material);
        }
        displacements = new BlockList<CalcDisplacement>("Displacements");
        model->joints->addChild(displacements);
        auto* forces = new BlockList<CalcNForce>("NForces");
        model->members->addChild(forces);
        for (uint32_t index = 0; index < forces->getCount(); ++index)
            (*forces)[index].axialForce = 1e5 * (static_cast<double>(index % 5) - 2.0);
    }

    void SetUp() override
    {
        if (!host.noGl.empty())
            VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
        ASSERT_NE(host.info(), nullptr) << "the document window shows the OpenGL view";
        OpenGLView& state = *host.info();
        state.povX = 60.0;
        state.zFar = 400.0;
        state.projectionDirty = true;
        state.xrayMode = 0;
        state.shadowsOn = true;
        host.document().floorHeight = floorHeight;
        setDisplacement(Vector3(0, 0, 0));
    }

    void TearDown() override
    {
        if (host.info() != nullptr)
            host.document().floorHeight = 0.0;
    }

    void setDisplacement(const Vector3& offset)
    {
        for (uint32_t index = 0; index < displacements->getCount(); ++index)
            (*displacements)[index].displacement = offset;
    }

    // The picture of the one layer at the detail level.
    platform::Surface picture(const std::string& layer, int8_t detail)
    {
        OpenGLView& state = *host.info();
        state.detailLevel = detail;
        for (DrawObject* object = state.drawObjects; object != nullptr; object = object->next)
            object->enabled = layer == object->plugin->getName() ? 1 : 0;
        host.paint();
        return *host.view()->surface();
    }

    // How many pixels a member's section spans across where the eye sees it, by the last frame.
    double pixelsAcrossAMember() const
    {
        const VornMember& member = (*model->members)[0];
        const Vector3& a = member.getStartJoint()->getPosition();
        const Vector3& b = member.getEndJoint()->getPosition();
        const double start[3] = {a.x, a.y, a.z}, end[3] = {b.x, b.y, b.z};
        // The section's half diagonal.
        return host.info()->shownRegion().pixelsAcross(start, end, 0.01 * std::sqrt(2.0));
    }

    static inline ModelDocument* model = nullptr;
    static inline BlockList<CalcDisplacement>* displacements = nullptr;
    ZintelHost& host = ZintelHost::instance();
};

// Pixels of the picture other than the background.
int drawnPixels(const platform::Surface& picture)
{
    int count = 0;
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x)
            count += platform::Surface::colourOf(picture.pixel(x, y)) != 0x808080u ? 1 : 0;
    return count;
}

TEST_F(ThinMembersInWindow, EveryMemberLayerDrawsThinMembersAsItsLinesOfLowDetail)
{
    const platform::Surface lowDetail = picture("Members", zintel::Detail::Low);
    ASSERT_LT(pixelsAcrossAMember(), 0.5) << "the members are thinner than a pixel here";
    struct Case
    {
        const char* layer;
        Vector3 displacement;
    };
    const std::vector<Case> cases = {
        {"Members", {0, 0, 0}},
        {"Members by Material", {0, 0, 0}},
        {"Displaced Members", {0, 0.3, 1.5}},
        {"Displaced Members by Stress", {0, 0.3, 1.5}},
        {"Displaced Members by Relative Stress", {0, 0.3, 1.5}},
    };
    for (const Case& c : cases)
        for (int8_t detail : {zintel::Detail::High, zintel::Detail::Maximum})
        {
            setDisplacement(c.displacement);
            const std::string name = std::string(c.layer) + " at detail " + std::to_string(detail);
            const platform::Surface low = picture(c.layer, zintel::Detail::Low);
            EXPECT_GT(drawnPixels(low), 1000) << name << ": the grid and its shadow show";
            EXPECT_TRUE(vorn_test::imagesMatch(picture(c.layer, detail), low, "thin_" + name, vorn_test::testBuildFolder()))
                << name;
        }
    setDisplacement(Vector3(0, 0, 0));
    EXPECT_TRUE(vorn_test::imagesMatch(picture("Displaced Members", zintel::Detail::Maximum), lowDetail,
                                       "thin_displaced_as_at_rest", vorn_test::testBuildFolder()))
        << "undisplaced, the displaced frame shows as the frame at rest";
}

TEST_F(ThinMembersInWindow, TheShadowOfALineIsTheSameSelectedOrNot)
{
    // A member high up behind the eye: only its shadow, across the floor 100 before the eye, is in
    // the window. The light comes from azimuth 45 and elevation 30 degrees: a point h above the
    // floor casts its shadow h tan(60) cos(45) back along x and along y.
    const double height = 70.0;
    const double drop = (height - floorHeight) * std::tan(60.0 * 3.14159265358979323846 / 180.0) *
        std::cos(3.14159265358979323846 / 4);
    ASSERT_GT(drop - 40.0, host.info()->povX) << "the member is behind the eye";
    model->addJoint("S1", drop - 40.0, drop - 30.0, height);
    model->addJoint("S2", drop - 40.0, drop + 30.0, height);
    VornMember* casting = model->addMember("S", "S1", "S2");
    casting->setMaterial((*model->members)[0].getMaterial());
    for (uint32_t index = 0; index + 1 < model->members->getCount(); ++index)
        (*model->members)[index].setFlagBits(VornFlag::Hidden);
    for (const char* layer : {"Members", "Members by Material"})
    {
        casting->clearFlagBits(VornFlag::PreSelected);
        const platform::Surface unselected = picture(layer, zintel::Detail::Low);
        EXPECT_GT(drawnPixels(unselected), 100) << layer << ": the shadow shows";
        casting->setFlagBits(VornFlag::PreSelected);
        EXPECT_TRUE(vorn_test::imagesMatch(picture(layer, zintel::Detail::Low), unselected,
                                           std::string("shadow_of_selected_line_") + layer, vorn_test::testBuildFolder()))
            << layer;
    }
    for (uint32_t index = 0; index < model->members->getCount(); ++index)
        (*model->members)[index].clearFlagBits(VornFlag::Hidden);
    model->members->remove(casting);
    model->joints->remove(model->named<VornJoint>("S2"));
    model->joints->remove(model->named<VornJoint>("S1"));
}

} // namespace
