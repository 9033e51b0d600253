// A plugin library's view type draws its view with GL from the device context of the host's
// paint; its tool picks from the mouse handler on the same GL context through the view's device
// context and window handle without showing anything; printing the view puts the rendered frame
// on the page. No GL context is left current after any of them.
#include "VornInterface/HostMenus.h"
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/HostWindows.h"
#include "VornInterface/MAI_View_VornInterface.h"
#include "VornInterface/PluginLibraries.h"
#include "VornInterface/VornInterfaceApp.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginMenuItem.h"
#include "platform/Application.h"
#include "platform/GlSurface.h"
#include "platform/GlWindow.h"
#include "platform/Services.h"
#include "platform/Surface.h"
#include "platform/SystemValues.h"
#include "tests/GlHalvesScene.h"
#include "tests/PdfText.h"
#include "tests/support/GlRequirement.h"
#include "tests/host/GlViewProbe.h"
#include "tests/host/HostApplicationForTests.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{

constexpr std::uint32_t red = 0x0000FF;
constexpr std::uint32_t green = 0x00FF00;

VornPluginBase* pluginNamed(VornPluginBase* list, const char* name)
{
    for (VornPluginBase* plugin = list; plugin != nullptr; plugin = plugin->getNext())
        if (std::strcmp(plugin->getName(), name) == 0)
            return plugin;
    return nullptr;
}

class HostGlView : public ::testing::Test
{
protected:
    // The probe library is registered and one document opened once for the program.
    static void SetUpTestSuite()
    {
        CVornInterfaceApp& app = testHost();
        // A throwaway 4x4 GL surface shows whether GL can be made current at all; if not, its
        // error is kept and setup stops early, leaving frame null, and every test is skipped in
        // SetUp instead of failing.
        if (platform::GlSurface probe(4, 4); !probe.makeCurrent())
        {
            noGl = probe.error();
            return;
        }
        // The probe context is released so nothing is current when the plugins load; the tests
        // later check that the plugin's own draws and picks leave no context current either.
        platform::releaseGlCurrent();
        registerHostPluginTypes(app.registry(), app.mai());
        const PluginRegistration registration =
            registerPluginLibraries(vorn_test::builtFile(GL_PROBE_FOLDER_BUILT).string(), nullptr, &app.mai(),
                                    app.registry(), nullptr, nullptr);
        // gtest evaluates the streamed message only when the assertion fails, so front() is never
        // called on an empty failure list.
        ASSERT_TRUE(registration.failures.empty()) << registration.failures.front();
        // Two plugins come from the probe folder; the tests use its view type and its menu item
        // named "GL Probe Pick".
        ASSERT_EQ(registration.pluginCount, 2u);
        std::filesystem::create_directories("system");
        frame = new CMainFrame;
        ASSERT_TRUE(frame->create());
        platform::Application::instance()->setMainWindow(frame);
        // The frame is shown and given one document so that activeView returns that document's
        // view in each SetUp; processMessages lets the resulting creation and paint messages run.
        frame->show();
        ASSERT_NE(frame->newDocument(), nullptr);
        platform::Application::instance()->processMessages();
    }

    void SetUp() override
    {
        // The skip must come before the frame check, since frame stays null when no GL context
        // could be made current.
        if (!noGl.empty())
            VORN_WITHOUT_GL("no EGL pbuffer here: " << noGl);
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<CVornInterfaceView*>(frame->activeView());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->viewInterface(), nullptr);
        // The view types list must start with the probe's view type, which also records what each
        // draw, pick and print saw; the cast gives null if another view type heads the list.
        probe = dynamic_cast<GlProbeResults*>(testHost().mai().pluginLists.viewTypes);
        ASSERT_NE(probe, nullptr) << "the probe's view type is the only one";
        platform::Application::instance()->processMessages();
        // Each test starts from a freshly drawn GL frame in the window's surface.
        view->invalidate(false);
        view->updateWindow();
    }

    // Reads the window surface at a client point and turns it into the colour integer compared
    // with red and green.
    std::uint32_t windowPixel(int x, int y) const { return platform::Surface::colourOf(view->surface()->pixel(x, y)); }
    int width() const { return view->clientRect().width(); }
    int height() const { return view->clientRect().height(); }

    static inline std::string noGl;
    static inline CMainFrame* frame = nullptr;
    CVornInterfaceView* view = nullptr;
    GlProbeResults* probe = nullptr;
};

TEST_F(HostGlView, TheViewTypesPaintShowsItsGlFrameInTheView)
{
    // The frame count is taken just before, so exactly one more draw is expected from this repaint
    // whatever earlier tests did.
    const int framesBefore = probe->record().frames;
    view->invalidate(false);
    view->updateWindow();
    EXPECT_EQ(probe->record().frames, framesBefore + 1);
    EXPECT_FALSE(probe->record().currentAfterFrame);
    // Quarter and three-quarter widths at mid height fall well inside the left and right halves,
    // e.g. x = 100 and 300 for a 400 wide view.
    EXPECT_EQ(windowPixel(width() / 4, height() / 2), red);
    EXPECT_EQ(windowPixel(3 * width() / 4, height() / 2), green);
    // Plugins get the same native handle through the view interface as the view window has.
    EXPECT_EQ(view->viewInterface()->getWindowHandle(), view->handle());
}

TEST_F(HostGlView, TheToolPicksFromItsMouseHandlerOnTheViewsContext)
{
    auto* tool =
        dynamic_cast<VornPluginMenuItem*>(pluginNamed(testHost().mai().pluginLists.menuItems, "GL Probe Pick"));
    ASSERT_NE(tool, nullptr);
    // With the tool as the document's active menu item, the view's mouse messages go to it.
    view->viewInterface()->document->setActiveMenuItem(tool);
    struct Case
    {
        int x;
        int y;
        std::uint32_t name;
    };
    // The centre of the left half, a point in the upper right quarter, and the bottom-left corner
    // one pixel in from the edges, e.g. (1, 298) for a 300 high view; each must pick the name of
    // its half.
    const Case cases[] = {
        {width() / 4, height() / 2, gl_halves::leftName},
        {3 * width() / 4, height() / 4, gl_halves::rightName},
        {1, height() - 2, gl_halves::leftName},
    };
    for (const Case& press : cases)
    {
        const int picksBefore = probe->record().picks;
        // The client point is packed into the LParam as a mouse message carries it.
        const platform::LParam at = platform::pointToLParam({press.x, press.y});
        platform::sendMessage(view->handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
        platform::sendMessage(view->handle(), platform::WM_LBUTTONUP, 0, at);
        // The loop stops at a press that never reached the tool, since the record's other fields
        // would then describe an earlier pick.
        ASSERT_EQ(probe->record().picks, picksBefore + 1) << "the press reached the tool";
        EXPECT_TRUE(probe->record().dcNamesTheViewWindow);
        EXPECT_TRUE(probe->record().listsSeenInPick) << "the pick runs on the context the paint drew with";
        EXPECT_EQ(probe->record().selected, press.name) << press.x << "," << press.y;
        EXPECT_EQ(probe->record().readBack, press.name) << press.x << "," << press.y;
        EXPECT_FALSE(probe->record().currentAfterPick);
    }
    // The read-back drew name colours into the pbuffer; the view still shows its paint.
    EXPECT_EQ(windowPixel(width() / 4, height() / 2), red);
    EXPECT_EQ(windowPixel(3 * width() / 4, height() / 2), green);
    // The frame and document are shared by every test, so the tool is cleared to keep its mouse
    // handling out of the others.
    view->viewInterface()->document->setActiveMenuItem(nullptr);
}

TEST_F(HostGlView, PrintingTheViewPutsItsRenderedFrameOnThePage)
{
    const std::string printed = (std::filesystem::current_path() / "host_gl_view.pdf").string();
    // A file left by an earlier run is removed so the check reads only this print.
    std::filesystem::remove(printed);
    platform::ScriptedInteraction script;
    // The scripted interaction answers the print dialog with this path, so printing runs without a
    // person.
    script.printAnswers = {printed};
    const int printedBefore = probe->record().printedFrames;
    EXPECT_TRUE(frame->executeCommand(HostCommand::Print));
    EXPECT_EQ(probe->record().printedFrames, printedBefore + 1);
    EXPECT_FALSE(probe->record().currentAfterFrame);

    // The page must show red and green halves in the view's proportions, width over height, e.g.
    // 1.333 for a 400x300 view.
    EXPECT_TRUE(pdf_test::printedHalves(printed, static_cast<double>(width()) / height(), 0xFF0000, 0x00FF00));
    std::filesystem::remove(printed);
}

} // namespace
