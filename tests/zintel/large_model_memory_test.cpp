// What a paint of a large model keeps of the heap: the OpenGL view's passes send the primitives of
// the members and joints in pieces, so that what a frame holds does not grow with the model.
#include "tests/support/GlRequirement.h"
#include "tests/zintel/ZintelHost.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace
{

// The bytes the C library's heap has handed out and not taken back; 0 where another allocator
// stands in (as under the sanitizers).
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(LargeModelMemory, APaintKeepsNoMemoryInProportionToTheMembersAndJointsItDraws)
{
    ZintelHost& host = ZintelHost::instance();
    if (!host.noGl.empty())
        VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
    ASSERT_NE(host.info(), nullptr) << "the document window shows the OpenGL view";
    if (heapInUse() == 0)
        GTEST_SKIP() << "the heap is not the C library's here";
    ModelDocument model(host.document());
    zintel::OpenGLView& view = *host.info();
    view.detailLevel = zintel::Detail::Maximum;
    // The floor below the model: the shadow passes draw every member and joint again.
    host.document().floorHeight = -1000.0;
    // Paints a grid of the size, all of it pre-selected as imported objects are (their
    // checkerboard marks are a pass of their own); the bytes the paint kept.
    const auto keptByPaint = [&](int gridSize) {
        model.members->clear();
        model.joints->clear();
        host.buildMemberGrid(model, gridSize, 0.2);
        for (uint32_t index = 0; index < model.members->getCount(); ++index)
            (*model.members)[index].setFlagBits(VornFlag::PreSelected);
        for (uint32_t index = 0; index < model.joints->getCount(); ++index)
            (*model.joints)[index].setFlagBits(VornFlag::PreSelected);
        view.povX = 1.4 * gridSize;
        view.zFar = 4.0 * gridSize;
        view.projectionDirty = true;
        const size_t before = heapInUse();
        host.paint();
        const platform::Point centre = host.windowPointOf(0.0, 0.0, 0.0);
        EXPECT_NE(host.pixel(centre.x, centre.y), 0x808080u) << "the grid was drawn";
        return static_cast<double>(heapInUse()) - static_cast<double>(before);
    };
    // A small model first, whose frame sets the renderer up for every pass.
    keptByPaint(50);
    const double kept = keptByPaint(200);
    const uint32_t memberCount = model.members->getCount();
    EXPECT_LT(kept / memberCount, 1000.0) << memberCount << " members and their joints: " << kept
                                         << " bytes kept";
    model.members->clear();
    model.joints->clear();
    host.document().floorHeight = 0.0;
}

} // namespace
