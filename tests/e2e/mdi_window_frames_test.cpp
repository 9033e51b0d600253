// On a real X server: document windows that are not maximised, driven with the mouse and the keys
// through the X server as a person drives them. The title bar's close box closes that window only,
// its maximise and minimise buttons and a double click change its state, a drag of the title moves
// it and one of its borders sizes it, its icon opens its system menu; Ctrl+F4 closes the active
// window; Cascade lays every window out large.
#include "FrameOnRealX.h"

#include "platform/Surface.h"
#include "platform/SystemValues.h"
#include "platform/qt/WindowState.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace platform;

// A view that fills itself with one colour.
struct PlainView : View
{
    LResult windowProc(std::uint32_t message, WParam wParam, LParam lParam) override
    {
        if (message == WM_PAINT)
        {
            if (Surface* image = surface())
                image->fill(0x607080);
            return 0;
        }
        return View::windowProc(message, wParam, lParam);
    }
};

class MdiWindowFrames : public FrameOnRealX
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X server (DISPLAY is unset)";
        ASSERT_NO_FATAL_FAILURE(makeFrame([] { return std::make_unique<PlainView>(); }));
        frame->show();
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(docTemplate->openNewDocument(*frame), nullptr);
        frame->tile();
        settleUntilShown();
    }

    static QMdiSubWindow* subWindowOf(ChildFrame* child)
    {
        return qobject_cast<QMdiSubWindow*>(child->state()->widget);
    }

    // The screen point in the middle of a part of the window's title bar, where the style puts it.
    static QPoint onTitleBar(ChildFrame* child, QStyle::SubControl part)
    {
        QMdiSubWindow* sub = subWindowOf(child);
        QStyleOptionTitleBar options;
        options.initFrom(sub);
        options.subControls = QStyle::SC_All;
        options.titleBarFlags = sub->windowFlags();
        options.titleBarState = sub->windowState();
        options.text = sub->windowTitle();
        const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &options, sub);
        options.rect = QRect(0, 0, sub->width(), height);
        const QRect area = sub->style()->subControlRect(QStyle::CC_TitleBar, &options, part, sub);
        return sub->mapToGlobal(area.center());
    }

    // The pointer arrives as a hand brings it: the last step is a small one.
    void moveTo(QPoint point)
    {
        for (const QPoint& at : {point - QPoint(2, 2), point})
        {
            xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()));
            settle();
        }
    }

    void drag(QPoint from, QPoint by)
    {
        moveTo(from);
        xdotool("mousedown 1");
        for (int step = 1; step <= 4; ++step)
            moveTo(from + by * step / 4);
        xdotool("mouseup 1");
        settle();
    }

    void clickAt(QPoint point)
    {
        moveTo(point);
        xdotool("click 1");
        settle();
    }

};

TEST_F(MdiWindowFrames, TiledWindowsAnswerTheMouseOnTheirTitleBars)
{
    std::vector<ChildFrame*> children = frame->childFrames();
    ASSERT_EQ(children.size(), 3u);
    for (ChildFrame* child : children)
        ASSERT_FALSE(subWindowOf(child)->isMaximized());

    // The close box of a window that is not the active one closes that window only.
    ChildFrame* active = frame->activeChild();
    ChildFrame* closing = children[0] == active ? children[1] : children[0];
    clickAt(onTitleBar(closing, QStyle::SC_TitleBarCloseButton));
    std::vector<ChildFrame*> left = frame->childFrames();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(std::count(left.begin(), left.end(), closing), 0);

    // A drag of the title moves the window by as much as the mouse went.
    ChildFrame* moving = left[0];
    const QPoint before = subWindowOf(moving)->pos();
    drag(onTitleBar(moving, QStyle::SC_TitleBarLabel), QPoint(60, 40));
    EXPECT_EQ(subWindowOf(moving)->pos(), before + QPoint(60, 40));
    EXPECT_EQ(frame->activeChild(), moving) << "the window the person took is active";

    // A drag of its lower border makes it lower.
    const QSize size = subWindowOf(moving)->size();
    drag(subWindowOf(moving)->mapToGlobal(QPoint(size.width() / 2, size.height() - 1)), QPoint(0, -30));
    EXPECT_EQ(subWindowOf(moving)->size(), size - QSize(0, 30));

    // The maximise button maximises the window; a double click on its title, once restored,
    // does it too.
    ChildFrame* other = left[1];
    clickAt(onTitleBar(other, QStyle::SC_TitleBarMaxButton));
    EXPECT_TRUE(subWindowOf(other)->isMaximized());
    EXPECT_EQ(frame->activeChild(), other);
    subWindowOf(other)->showNormal();
    settle();
    ASSERT_FALSE(subWindowOf(other)->isMaximized());
    const QPoint title = onTitleBar(other, QStyle::SC_TitleBarLabel);
    moveTo(title);
    xdotool("click --repeat 2 --delay 100 1");
    settle();
    EXPECT_TRUE(subWindowOf(other)->isMaximized());
    subWindowOf(other)->showNormal();
    settle();

    // The minimise button minimises it; its icon opens the system menu.
    clickAt(onTitleBar(other, QStyle::SC_TitleBarMinButton));
    EXPECT_TRUE(subWindowOf(other)->isMinimized());
    clickAt(onTitleBar(moving, QStyle::SC_TitleBarSysMenu));
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the system menu";
    xdotool("key Escape");
    settle();
}

TEST_F(MdiWindowFrames, CtrlF4ClosesTheActiveWindow)
{
    ChildFrame* active = frame->activeChild();
    ASSERT_NE(active, nullptr);
    xdotool("mousemove 5 5");
    const QPoint inside = subWindowOf(active)->widget()->mapToGlobal(QPoint(30, 30));
    clickAt(inside);
    xdotool("key ctrl+F4");
    settle();
    const std::vector<ChildFrame*> left = frame->childFrames();
    EXPECT_EQ(left.size(), 2u);
    EXPECT_EQ(std::count(left.begin(), left.end(), active), 0);
    EXPECT_NE(frame->activeChild(), nullptr);
}

TEST_F(MdiWindowFrames, CascadeLeavesEveryWindowAtLeastHalfTheClientArea)
{
    ASSERT_TRUE(frame->executeCommand(ID_WINDOW_CASCADE));
    settle();
    for (ChildFrame* child : frame->childFrames())
    {
        QMdiSubWindow* sub = subWindowOf(child);
        const QSize client = sub->parentWidget()->size();
        EXPECT_GE(sub->width(), client.width() / 2);
        EXPECT_GE(sub->height(), client.height() / 2);
        EXPECT_TRUE(sub->parentWidget()->rect().contains(sub->geometry()));
    }
    const std::string shot = (vorn_test::testBuildFolder() / "mdi_cascaded_windows.png").string();
    EXPECT_EQ(std::system(("import -window root " + shot).c_str()), 0) << "a screenshot to look at";
}

} // namespace
