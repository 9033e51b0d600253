// On a real X server: an MDI frame with two child frames, each with a GL view, as a person sees
// and drives it. The screenshots are written beside the test for a person to look at.
#include "FrameOnRealX.h"

#include "platform/DialogBar.h"
#include "platform/MainFrame.h"
#include "platform/GlSurface.h"
#include "platform/ImageList.h"
#include "platform/Menu.h"
#include "platform/Services.h"
#include "platform/Surface.h"
#include "platform/SystemValues.h"
#include "platform/Toolbar.h"
#include "tests/support/GlRequirement.h"
#include "tests/support/TestPaths.h"

#include <GL/gl.h>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace platform;

// Each view fills itself with its colour and draws a stippled white vertical line from the top
// down through its middle: on for 4 pixels, off for 4.
struct GlTestView : View
{
    // The clear colour is (red, green, 0.2). With red 0.8 on view 0, the first test expects low
    // byte 0xCC (0.8 × 255 = 204), a zero next byte and 0x33 (0.2 × 255 = 51) above them, so it
    // reads red from the pixel's low byte.
    float red = 0.0f;
    float green = 0.0f;
    // Only WM_LBUTTONDOWN messages and WM_KEYDOWN virtual-key codes are recorded; the tests
    // compare these lists against what xdotool sent.
    std::vector<std::uint32_t> mousePresses;
    std::vector<std::uint32_t> keys;

    LResult windowProc(std::uint32_t message, WParam wParam, LParam lParam) override
    {
        switch (message)
        {
        case WM_PAINT: {
            GlSurface& gl = glSurface();
            // Without a current GL context the paint returns without drawing and without reaching
            // View::windowProc.
            if (!gl.makeCurrent())
                return 0;
            const int width = gl.width();
            const int height = gl.height();
            glViewport(0, 0, width, height);
            glClearColor(red, green, 0.2f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            // Top 0 and bottom height make one unit one pixel with y growing downward, as in
            // client coordinates, so the line starts at the view's top edge.
            glOrtho(0, width, height, 0, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glEnable(GL_LINE_STIPPLE);
            // Pattern 0xAAAA alternates single bits, and factor 4 repeats each bit over 4 pixels,
            // giving the 4-on, 4-off dashes that the first test counts.
            glLineStipple(4, 0xAAAA);
            glColor3f(1.0f, 1.0f, 1.0f);
            glBegin(GL_LINES);
            // Integer width / 2 plus 0.5 is the centre of one pixel column: width 401 gives x =
            // 200.5, so column 200 is lit, the column the test reads at client.width() / 2.
            glVertex2f(width / 2 + 0.5f, 0.0f);
            glVertex2f(width / 2 + 0.5f, static_cast<float>(height));
            glEnd();
            glDisable(GL_LINE_STIPPLE);
            gl.swapBuffers();
            return 0;
        }
        // Both recorded messages still go on to View::windowProc, so the base class's own handling
        // runs after the recording.
        case WM_LBUTTONDOWN:
            mousePresses.push_back(message);
            break;
        case WM_KEYDOWN:
            keys.push_back(static_cast<std::uint32_t>(wParam));
            break;
        default:
            break;
        }
        return View::windowProc(message, wParam, lParam);
    }
};

std::string outputPath(const std::string& name)
{
    return (vorn_test::testBuildFolder() / name).string();
}

class MdiGlViews : public FrameOnRealX
{
protected:
    void SetUp() override
    {
        // With DISPLAY unset no X server is reachable, so the fixture stops here before any window
        // is made.
        if (std::getenv("DISPLAY") == nullptr)
            VORN_WITHOUT_GL("no X server (DISPLAY is unset)");
        ASSERT_NO_FATAL_FAILURE(makeFrame([] { return std::make_unique<GlTestView>(); }));
        // A toolbar at the top: three coloured pictures on magenta, a separator after the first.
        Surface strip(48, 16, 0xFF00FF);
        const std::uint32_t colours[] = {0x0000FF, 0x00C000, 0xFF0000};
        for (int i = 0; i < 3; ++i)
            strip.fillRect({i * 16 + 2, 2, i * 16 + 14, 14}, colours[i]);
        images.add(strip, 0xFF00FF);
        ASSERT_TRUE(toolbar.create(WS_VISIBLE, {0, 0, 100, 22}, frame.get(), 0xE800));
        toolbar.setWindowText("Standard Toolbar");
        toolbar.setImageList(&images);
        ToolbarButton buttons[4];
        for (int i = 0; i < 4; ++i)
        {
            // Button 1 is the separator, with no image and command 0. The others map to image 0
            // with command 32770, image 1 with 32772 and image 2 with 32773.
            buttons[i].imageIndex = i == 1 ? -1 : (i == 0 ? 0 : i - 1);
            buttons[i].commandId = i == 1 ? 0 : 32770 + i;
            buttons[i].state = TBSTATE_ENABLED;
            buttons[i].style = i == 1 ? TBSTYLE_SEP : TBSTYLE_BUTTON;
        }
        toolbar.addButtons(buttons, 4);
        frame->addToolbar(toolbar, CBRS_ALIGN_ANY);
        frame->dockToolbar(toolbar, IDW_DOCKBAR_TOP);
        frame->show();
        // Each new document becomes the active child, so activeChild right after each open names
        // it; the second is left active, which later tests assert.
        ASSERT_NE(docTemplate->openNewDocument(*frame), nullptr);
        first = frame->activeChild();
        ASSERT_NE(docTemplate->openNewDocument(*frame), nullptr);
        second = frame->activeChild();
        // The cast holds because the factory given to makeFrame makes a GlTestView for every view.
        views[0] = static_cast<GlTestView*>(first->view());
        views[1] = static_cast<GlTestView*>(second->view());
        views[0]->red = 0.8f;
        views[1]->green = 0.8f;
        frame->tile();
        // The tests read client rectangles and screen points, so they must wait until the tiled
        // windows are actually shown.
        settleUntilShown();
    }

    void TearDown() override
    {
        toolbar.destroyWindow();
        FrameOnRealX::TearDown();
    }

    Point centreOnScreen(View* view)
    {
        const Rect client = view->clientRect();
        // The point is 20 pixels left of the centre, off the white line drawn down the middle
        // column.
        return view->clientToScreen(Point{client.width() / 2 - 20, client.height() / 2});
    }

    void clickAt(Point screen)
    {
        xdotool("mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1");
    }

    Surface screenshot(const std::string& name)
    {
        const std::string path = outputPath(name);
        const std::string command = "import -window root " + path;
        // A non-zero exit from ImageMagick's import makes Qt save window 0 of the primary screen
        // instead; either way the file is then loaded, and an empty surface shows that both
        // failed.
        if (std::system(command.c_str()) != 0)
        {
            // Without ImageMagick, Qt grabs the screen.
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path));
        }
        return Surface::loadImage(path);
    }

    ImageList images{{16, 16}};
    Toolbar toolbar;
    ChildFrame* first = nullptr;
    ChildFrame* second = nullptr;
    GlTestView* views[2] = {nullptr, nullptr};
};

TEST_F(MdiGlViews, BothViewsShowTheirFramesWithACompleteStippledLine)
{
    const Surface shot = screenshot("mdi_gl_views.png");
    ASSERT_FALSE(shot.isEmpty());
    const std::uint32_t expected[2] = {0x3300CC, 0x33CC00};
    for (int i = 0; i < 2; ++i)
    {
        const Rect client = views[i]->clientRect();
        ASSERT_GT(client.height(), 40);
        const Point topLeft = views[i]->clientToScreen(Point{0, 0});
        // The fill is sampled at a quarter of the width, away from the line, and only the low two
        // bytes are compared, within 2 levels.
        const std::uint32_t fill = shot.pixel(topLeft.x + client.width() / 4, topLeft.y + client.height() / 2);
        EXPECT_NEAR(static_cast<int>(fill & 0xFF), static_cast<int>(expected[i] & 0xFF), 2) << "view " << i;
        EXPECT_NEAR(static_cast<int>((fill >> 8) & 0xFF), static_cast<int>((expected[i] >> 8) & 0xFF), 2)
            << "view " << i;
        // The line: every dash of 4 lit pixels, with gaps of 4, all the way down.
        const int x = topLeft.x + client.width() / 2;
        // lit counts white pixels down the line's column, gap the current run of non-white ones,
        // and longestGap the longest run. Half the height should be lit within 4; a gap over 5
        // means at least one dash is missing.
        int lit = 0;
        int longestGap = 0;
        int gap = 0;
        for (int y = 0; y < client.height(); ++y)
        {
            if (shot.pixel(x, topLeft.y + y) == 0xFFFFFFu)
            {
                ++lit;
                gap = 0;
            }
            else
            {
                longestGap = std::max(longestGap, ++gap);
            }
        }
        EXPECT_NEAR(lit, client.height() / 2, 4) << "view " << i;
        EXPECT_LE(longestGap, 5) << "view " << i;
    }
}

TEST_F(MdiGlViews, ClickingTheInactiveViewActivatesItAndKeysFollow)
{
    // The second document was opened last, so it starts out active.
    ASSERT_EQ(frame->activeChild(), second);
    clickAt(centreOnScreen(views[0]));
    settle();
    EXPECT_EQ(frame->activeChild(), first);
    EXPECT_EQ(views[0]->mousePresses.size(), 1u);

    xdotool("key a");
    settle();
    // The view records virtual-key codes, so the key a arrives as 'A'.
    EXPECT_EQ(views[0]->keys, (std::vector<std::uint32_t>{'A'}));
    EXPECT_TRUE(views[1]->keys.empty());

    clickAt(centreOnScreen(views[1]));
    settle();
    EXPECT_EQ(frame->activeChild(), second);
    xdotool("key b");
    settle();
    EXPECT_EQ(views[1]->keys, (std::vector<std::uint32_t>{'B'}));
}

TEST_F(MdiGlViews, AModalMessageBoxBlocksTheViews)
{
    ASSERT_EQ(frame->activeChild(), second);
    const Point onFirst = centreOnScreen(views[0]);
    bool clickedWhileModal = false;
    // Runs in the box's loop, once the box is shown on the X server.
    std::function<void()> whenTheBoxIsUp = [&] {
        QWidget* box = QApplication::activeModalWidget();
        // Until a modal widget exists and is exposed on the X server, the check retries every 20
        // ms, so the clicks never land before the box.
        if (box == nullptr || box->windowHandle() == nullptr || !box->windowHandle()->isExposed())
        {
            QTimer::singleShot(20, whenTheBoxIsUp);
            return;
        }
        clickAt(onFirst);
        xdotool("key c");
        settle();
        screenshot("mdi_gl_views_modal_box.png");
        clickedWhileModal = true;
        // Closing the box ends messageBox's loop, so the assertions below run only after this
        // callback has run.
        box->close();
    };
    QTimer::singleShot(0, whenTheBoxIsUp);
    messageBox(frame->handle(), "The views wait.", "Quorl2 beta", MB_OK);
    ASSERT_TRUE(clickedWhileModal);
    settle();
    // Neither the click nor the key reached view 0, and the active child stayed the second one.
    EXPECT_TRUE(views[0]->mousePresses.empty());
    EXPECT_TRUE(views[0]->keys.empty());
    EXPECT_EQ(frame->activeChild(), second);
}

} // namespace

namespace
{

TEST_F(MdiGlViews, AcceleratorsRunCommandsButLeaveEditingKeysToAFocusedEdit)
{
    int pastes = 0;
    // pastes counts the frame's paste command runs only; an edit's own paste does not touch it.
    frame->onCommand(ID_EDIT_PASTE, [&] { ++pastes; });
    frame->setAccelerators({{accelerator_flag::VirtualKey | accelerator_flag::Control, 'N', ID_FILE_NEW},
                            {accelerator_flag::VirtualKey | accelerator_flag::Control, 'V', ID_EDIT_PASTE}});
    // A dialog bar docked at the right with an edit field in it.
    DialogBar bar;
    ASSERT_TRUE(bar.create("#32770", "Console", WS_CHILD | WS_VISIBLE, {0, 0, 200, 300}, frame.get()));
    Window edit;
    ASSERT_TRUE(edit.create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, {10, 10, 180, 34}, &bar, 1001));
    frame->addDialogBar(bar, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    frame->dockDialogBar(bar, IDW_DOCKBAR_RIGHT);
    // Docking and laying out the bar must finish before the screen points of the view and the edit
    // are computed.
    settle();

    // With a view in front, Ctrl+V is the frame's paste and Ctrl+N makes a new document.
    clickAt(centreOnScreen(views[1]));
    settle();
    xdotool("key ctrl+v");
    settle();
    EXPECT_EQ(pastes, 1);
    xdotool("key ctrl+n");
    settle();
    // Ctrl+N ran ID_FILE_NEW through the accelerator, adding a third child to the two opened in
    // SetUp.
    EXPECT_EQ(frame->childFrames().size(), 3u);

    // In the edit field Ctrl+V is the field's own key; the frame's paste does not run.
    clickAt(edit.clientToScreen(Point{20, 10}));
    settle();
    xdotool("type abc");
    xdotool("key ctrl+v");
    settle();
    // The count still at 1 shows that the accelerator did not run while the edit had focus; the
    // typed text stays in the field.
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(edit.windowText(), "abc");
    screenshot("mdi_gl_views_dialog_bar.png");
}

} // namespace
