/*
 * Exercises the platform Window layer against the shared platform application: window trees,
 * visibility and style, show commands, dead handles, geometry, painting and redraw flags,
 * scrolling, timers, queued-message filtering, idle handling and exception reports.
 * RecordingWindow counts every message it receives. It also lets a test answer a message through a
 * hook before the default Window procedure runs. WindowTest builds top, child and grandChild fresh
 * for each test, paints them all once, and clears their counts, so every test counts from zero.
 * TearDown removes the application-wide hooks a test may have installed.
 */
#include "PlatformTestApplication.h"

#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/InputSimulation.h"
#include "platform/PaintDC.h"
#include "platform/Services.h"
#include "platform/Surface.h"
#include "platform/SystemValues.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <stdexcept>

using namespace platform;

namespace
{

// A painted window that counts its messages and may run a hook on one of them.
class RecordingWindow : public Window
{
public:
    // Every message is counted and logged before the hook sees it, so even messages the hook
    // answers show up in counts; a hook returning nullopt passes the message on to the default
    // procedure.
    LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
    {
        ++counts[message];
        messages.push_back(message);
        if (onMessage)
            if (auto answer = onMessage(message, wParam, lParam))
                return *answer;
        return Window::windowProc(message, wParam, lParam);
    }
    // Per-message totals; SetUp clears these after the first paint, while messages keeps the whole
    // order since creation.
    std::map<uint32_t, int> counts;
    std::vector<uint32_t> messages;
    // Returns an answer to stop the message there, or nullopt to pass it on.
    std::function<std::optional<LResult>(uint32_t, WParam, LParam)> onMessage;
};

class WindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Called first so that the shared application exists before any window is created.
        platformApplication();
        ASSERT_TRUE(top.create("Window", "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400}, nullptr));
        // The child sits at (10,20)-(110,80) in top's client area with control id 7; grandChild,
        // with id 8, sits at (5,5)-(25,25) inside child.
        ASSERT_TRUE(child.create("Window", "", WS_CHILD | WS_VISIBLE, {10, 20, 110, 80}, &top, 7));
        ASSERT_TRUE(grandChild.create("Window", "", WS_CHILD | WS_VISIBLE, {5, 5, 25, 25}, &child, 8));
        // Creation messages are drained before the forced paint, so the counts cleared below cover
        // them as well.
        processMessages();
        // On a real display the first exposure comes when it comes: paint everything now.
        top.redrawWindow(nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        top.counts.clear();
        child.counts.clear();
        grandChild.counts.clear();
    }
    void TearDown() override
    {
        // The application is shared across tests, so any hook left installed would run during the
        // next test.
        platformApplication().setPreTranslateHook(nullptr);
        platformApplication().setIdleHandler(nullptr);
        platformApplication().clearLibraryHooks();
    }
    RecordingWindow top;
    RecordingWindow child;
    RecordingWindow grandChild;
};

TEST_F(WindowTest, VisibilityIsTheVisibleBitOfTheWindowAndAllItsAncestors)
{
    EXPECT_TRUE(grandChild.isVisible());
    // The first argument removes bits and the second adds them; here only child's own WS_VISIBLE
    // goes.
    EXPECT_TRUE(child.modifyStyle(WS_VISIBLE, 0));
    EXPECT_FALSE(child.isVisible());
    EXPECT_FALSE(grandChild.isVisible()) << "an ancestor is hidden";
    EXPECT_NE(grandChild.style() & WS_VISIBLE, 0u) << "its own bit stays";
    EXPECT_TRUE(child.modifyStyle(0, WS_VISIBLE));
    EXPECT_TRUE(grandChild.isVisible());
}

TEST_F(WindowTest, ModifyStyleRepaintsNothingAndCallsSetWindowPosOnlyWithFlags)
{
    // A zero third argument changes only the style bits.
    child.modifyStyle(WS_VISIBLE, 0, 0);
    processMessages();
    EXPECT_EQ(top.counts[WM_PAINT], 0) << "hiding a child repaints nothing by itself";
    EXPECT_EQ(child.counts[WM_MOVE] + child.counts[WM_SIZE], 0);

    // With flags the window's position is set again: no move, no size (flags say so), but the
    // style change is applied; SWP_SHOWWINDOW shows it.
    child.modifyStyle(0, WS_GROUP, SWP_SHOWWINDOW);
    EXPECT_NE(child.style() & WS_VISIBLE, 0u);
    EXPECT_NE(child.style() & WS_GROUP, 0u);
    // The placement is unchanged: child's (10,20)-(110,80) in top's client area maps onto the
    // screen through top.
    EXPECT_EQ(child.windowRect(), top.clientToScreen(Rect{10, 20, 110, 80}));
}

TEST_F(WindowTest, ShowWindowCommandsAnswerThePreviousVisibility)
{
    struct Case
    {
        int32_t command;
        bool visibleAfter;
        bool answer;
    };
    // Each command answers whether the window was visible before it. SW_HIDE on a visible child
    // answers true, and a second SW_HIDE answers false. Every show variant makes it visible again.
    const Case cases[] = {{SW_HIDE, false, true},          {SW_HIDE, false, false}, {SW_SHOW, true, false},
                          {SW_SHOWNOACTIVATE, true, true}, {SW_HIDE, false, true},  {SW_SHOWNA, true, false},
                          {SW_SHOWNORMAL, true, true}};
    for (const Case& step : cases)
    {
        EXPECT_EQ(child.showWindow(step.command), step.answer) << "command " << step.command;
        EXPECT_EQ((child.style() & WS_VISIBLE) != 0, step.visibleAfter) << "command " << step.command;
    }
}

TEST_F(WindowTest, HandlesOfDeadOrNeverMadeWindowsAnswerNothing)
{
    const WindowHandle handle = grandChild.handle();
    ASSERT_TRUE(isWindow(handle));
    EXPECT_EQ(Window::fromHandle(handle), &grandChild);
    // The object survives destruction, but its handle is unregistered, so lookups and messages
    // through that handle fail.
    grandChild.destroyWindow();
    EXPECT_FALSE(isWindow(handle));
    EXPECT_EQ(Window::fromHandle(handle), nullptr);
    EXPECT_EQ(sendMessage(handle, WM_GETTEXTLENGTH), 0);
    EXPECT_FALSE(postMessage(handle, WM_USER));

    // A new window may take the slot: the old handle still names nothing.
    Window reuse;
    // The new window must get a different handle, so the stale one never reaches it.
    ASSERT_TRUE(reuse.create("Window", "", WS_CHILD, {0, 0, 5, 5}, &child));
    EXPECT_NE(reuse.handle(), handle);
    EXPECT_EQ(Window::fromHandle(handle), nullptr);

    Window never;
    // A destroyed window and one never created must behave alike: every query answers zero, empty
    // or null, and every action answers false.
    for (Window* window : {static_cast<Window*>(&grandChild), &never})
    {
        EXPECT_EQ(window->handle(), WindowHandle::None);
        EXPECT_EQ(window->style(), 0u);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->showWindow(SW_SHOW));
        EXPECT_FALSE(window->modifyStyle(0, WS_VISIBLE));
        EXPECT_FALSE(window->moveWindow({0, 0, 10, 10}));
        EXPECT_FALSE(window->redrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
        EXPECT_EQ(window->windowRect(), Rect{});
        EXPECT_EQ(window->clientRect(), Rect{});
        EXPECT_EQ(window->parent(), nullptr);
        EXPECT_TRUE(window->children().empty());
        EXPECT_EQ(window->sendMessage(WM_GETTEXTLENGTH), 0);
        EXPECT_FALSE(window->setTimer(1, 100));
        EXPECT_EQ(window->setCapture(), nullptr);
        EXPECT_EQ(window->surface(), nullptr);
    }
}

TEST_F(WindowTest, DestroyingAParentDestroysItsChildrenWithTheirMessages)
{
    const WindowHandle childHandle = child.handle();
    const WindowHandle grandChildHandle = grandChild.handle();
    // Destroying top cascades to both descendants, and each gets its destroy messages once.
    top.destroyWindow();
    EXPECT_FALSE(isWindow(childHandle));
    EXPECT_FALSE(isWindow(grandChildHandle));
    EXPECT_EQ(child.counts[WM_DESTROY], 1);
    EXPECT_EQ(grandChild.counts[WM_NCDESTROY], 1);
}

TEST_F(WindowTest, ChildrenAreListedInCreationOrderUntilOneIsBroughtToTheTop)
{
    Window second;
    Window third;
    ASSERT_TRUE(second.create("Window", "", WS_CHILD, {0, 0, 5, 5}, &top, 2));
    ASSERT_TRUE(third.create("Window", "", WS_CHILD, {0, 0, 5, 5}, &top, 3));
    // Children come back in creation order. dlgItem finds a child by the id passed to create, here
    // 3, and answers null for an unused id.
    EXPECT_EQ(top.children(), (std::vector<Window*>{&child, &second, &third}));
    EXPECT_EQ(top.dlgItem(3), &third);
    EXPECT_EQ(top.dlgItem(99), nullptr);
    EXPECT_EQ(grandChild.topLevelParent(), &top);
    // Bringing child to the top moves it to the end of the list.
    child.bringWindowToTop();
    EXPECT_EQ(top.children(), (std::vector<Window*>{&second, &third, &child}));
}

TEST_F(WindowTest, RectanglesAndCoordinateConversion)
{
    EXPECT_EQ(child.clientRect(), (Rect{0, 0, 100, 60}));
    const Rect topOnScreen = top.windowRect();
    // Child's screen rect is its placement offset by top's window origin; for example, a top whose
    // window rect starts at (100,100) puts child at (110,120)-(210,180).
    EXPECT_EQ(child.windowRect(),
              (Rect{topOnScreen.left + 10, topOnScreen.top + 20, topOnScreen.left + 110, topOnScreen.top + 80}));
    // The point (-3,4) climbs the chain: +5,+5 for grandChild in child, then +10,+20 for child in
    // top. That gives top's origin plus (12,29).
    const Point onScreen = grandChild.clientToScreen(Point{-3, 4});
    EXPECT_EQ(onScreen, (Point{topOnScreen.left + 10 + 5 - 3, topOnScreen.top + 20 + 5 + 4}));
    EXPECT_EQ(grandChild.screenToClient(onScreen), (Point{-3, 4}));

    // Moving to (30,40)-(230,90) gives a 200×50 client area and exactly one WM_SIZE and one
    // WM_MOVE.
    EXPECT_TRUE(child.moveWindow({30, 40, 230, 90}, false));
    EXPECT_EQ(child.clientRect(), (Rect{0, 0, 200, 50}));
    EXPECT_EQ(child.counts[WM_SIZE], 1);
    EXPECT_EQ(child.counts[WM_MOVE], 1);
    ASSERT_NE(child.surface(), nullptr);
    EXPECT_EQ(child.surface()->size(), (Size{200, 50})) << "the backing image follows the size";
}

TEST_F(WindowTest, TheWorkAreaBottomIsExclusive)
{
    const Rect area = desktopWorkArea();
    EXPECT_FALSE(area.isEmpty());
    // The height equals bottom minus top, so the bottom row itself lies outside the area.
    EXPECT_EQ(area.height(), area.bottom - area.top);
}

TEST_F(WindowTest, InvalidateUpdateAndRedrawFlags)
{
    // invalidate(true) marks the whole client area and asks for an erase, so the next update sends
    // one WM_ERASEBKGND and one WM_PAINT and leaves nothing pending.
    child.invalidate(true);
    EXPECT_EQ(child.updateRect(), child.clientRect());
    child.updateWindow();
    EXPECT_EQ(child.counts[WM_PAINT], 1);
    EXPECT_EQ(child.counts[WM_ERASEBKGND], 1);
    EXPECT_TRUE(child.updateRect().isEmpty());
    child.updateWindow();
    EXPECT_EQ(child.counts[WM_PAINT], 1) << "nothing waits";

    const Rect part{0, 0, 10, 10};
    // A partial invalidation without erase still paints, but sends no erase.
    child.invalidateRect(&part, false);
    child.updateWindow();
    EXPECT_EQ(child.counts[WM_PAINT], 2);
    EXPECT_EQ(child.counts[WM_ERASEBKGND], 1) << "no erase asked";

    EXPECT_TRUE(child.redrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
    EXPECT_EQ(child.counts[WM_PAINT], 3);
    EXPECT_EQ(grandChild.counts[WM_PAINT], 0) << "children only with RDW_ALLCHILDREN";
    EXPECT_TRUE(child.redrawWindow(nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW));
    EXPECT_EQ(child.counts[WM_PAINT], 4);
    EXPECT_EQ(grandChild.counts[WM_PAINT], 1);

    // RDW_VALIDATE clears the pending area, so the following update finds nothing to paint.
    child.invalidate(true);
    child.redrawWindow(nullptr, RDW_VALIDATE);
    child.updateWindow();
    EXPECT_EQ(child.counts[WM_PAINT], 4) << "validated";
}

TEST_F(WindowTest, APaintIsToldWhenOnlyARefreshAskedForIt)
{
    std::vector<bool> told;
    // The hook paints through its own PaintDC, records whether that paint was refresh-only, and
    // answers 0 so the default procedure does not paint as well.
    child.onMessage = [&](uint32_t message, WParam, LParam) -> std::optional<LResult> {
        if (message != WM_PAINT)
            return std::nullopt;
        PaintDC context(child);
        told.push_back(context.isRefreshOnly());
        return 0;
    };
    const Rect part{0, 0, 10, 10};
    struct Case
    {
        const char* asks;
        std::function<void()> ask;
        bool refreshOnly;
    };
    // Only refreshes on their own make a paint refresh-only. Any invalidation, whole or partial,
    // before or after the refresh, or a size change, makes the paint a full one. The last case
    // repeats the first to show that earlier invalidations leave no trace once painted.
    const Case cases[] = {
        {"a refresh", [&] { child.refresh(); }, true},
        {"two refreshes", [&] { child.refresh(), child.refresh(); }, true},
        {"an invalidation", [&] { child.invalidate(false); }, false},
        {"an invalidation, then a refresh", [&] { child.invalidate(false), child.refresh(); }, false},
        {"a refresh, then an invalidation", [&] { child.refresh(), child.invalidate(true); }, false},
        {"a refresh, then a part invalidated", [&] { child.refresh(), child.invalidateRect(&part, false); }, false},
        {"a refresh, then a new size", [&] { child.refresh(), child.moveWindow({10, 20, 130, 90}); }, false},
        {"a refresh validated, then an invalidation",
         [&] { child.refresh(), child.validateRect(nullptr), child.invalidate(false); }, false},
        {"a refresh after the last paint's invalidation", [&] { child.refresh(); }, true},
    };
    for (const Case& c : cases)
    {
        told.clear();
        c.ask();
        child.updateWindow();
        // Each case must produce exactly one paint, so requests made together are combined into
        // one.
        ASSERT_EQ(told.size(), 1u) << c.asks;
        EXPECT_EQ(told[0], c.refreshOnly) << c.asks;
    }
    // The hook captures locals of this test; clearing it keeps later messages to child, such as
    // those of its destruction, from reaching them.
    child.onMessage = nullptr;
}

TEST_F(WindowTest, ScrollingMovesChildrenOnlyWhenTheWholeAreaScrolls)
{
    const Rect before = grandChild.windowRect();
    const Rect area{0, 0, 50, 50};
    // Scrolling part of the client area leaves grandChild in place and leaves that area to be
    // repainted. Scrolling the whole area moves grandChild by the same (3,-4).
    child.scrollWindow(0, -4, &area);
    EXPECT_EQ(grandChild.windowRect(), before);
    EXPECT_FALSE(child.updateRect().isEmpty());
    child.scrollWindow(3, -4);
    EXPECT_EQ(grandChild.windowRect(), before.translated(3, -4));
}

TEST_F(WindowTest, AWindowsOwnScrollBarReportsToItAndTakesNoClientSpace)
{
    RecordingWindow scrolled;
    ASSERT_TRUE(scrolled.create("Window", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, {0, 0, 100, 100}, &top));
    // With WS_VSCROLL the client width drops from 100 to 84, because the 16-pixel bar lies outside
    // the client area.
    EXPECT_EQ(scrolled.clientRect(), (Rect{0, 0, 84, 100}));
    // The info is minimum 0, maximum 99, page 10 and position 50, so the highest position is 99 -
    // 10 + 1 = 90.
    EXPECT_TRUE(scrolled.setScrollInfo(SB_VERT, {0, 99, 10, 50}));
    EXPECT_EQ(scrolled.getScrollPos(SB_VERT), 50);
    // setScrollPos answers the previous position, 50, and clamps the asked 500 to 90.
    EXPECT_EQ(scrolled.setScrollPos(SB_VERT, 500), 50);
    EXPECT_EQ(scrolled.getScrollPos(SB_VERT), 90) << "up to maximum - page + 1";
    EXPECT_EQ(scrolled.counts[WM_VSCROLL], 0) << "set by the program: no message";

    std::vector<uint32_t> codes;
    scrolled.onMessage = [&](uint32_t message, WParam wParam, LParam) -> std::optional<LResult> {
        if (message == WM_VSCROLL)
            codes.push_back(lowWord(wParam));
        return std::nullopt;
    };
    // (92,97) lies in the bar's strip at x 84–99, so the press goes to the bar. The window gets
    // SB_LINEDOWN instead of the button messages.
    simulateMouse(scrolled.handle(), WM_LBUTTONDOWN, {92, 97});
    simulateMouse(scrolled.handle(), WM_LBUTTONUP, {92, 97});
    EXPECT_EQ(scrolled.counts[WM_LBUTTONDOWN], 0) << "the bar's input is the bar's";
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), SB_LINEDOWN);
    EXPECT_EQ(scrolled.getScrollPos(SB_VERT), 90) << "the program moves the thumb, the click does not";

    // Hiding the bar clears WS_VSCROLL and gives the 16 pixels back to the client area.
    EXPECT_TRUE(scrolled.showScrollBar(SB_VERT, false));
    EXPECT_EQ(scrolled.clientRect(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(scrolled.style() & WS_VSCROLL, 0u);
}

TEST_F(WindowTest, TimersAndPostedMessagesArriveThroughTheLoop)
{
    int ticks = 0;
    child.onMessage = [&](uint32_t message, WParam wParam, LParam) -> std::optional<LResult> {
        // The hook kills the timer on its second tick, so exactly two ticks arrive however long
        // the loop runs.
        if (message == WM_TIMER && wParam == 31171 && ++ticks == 2)
            child.killTimer(31171);
        return std::nullopt;
    };
    ASSERT_TRUE(child.setTimer(31171, 10));
    // Up to 200 rounds of about 2 ms each give the 10 ms timer roughly 400 ms to tick twice.
    for (int round = 0; round < 200 && ticks < 2; ++round)
    {
        processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(child.killTimer(31171)) << "already killed";

    // Posting by handle from another thread only queues the message; it is dispatched when this
    // thread processes messages.
    std::thread worker([handle = child.handle()] { postMessage(handle, WM_USER + 5, 1, 2); });
    worker.join();
    processMessages();
    EXPECT_EQ(child.counts[WM_USER + 5], 1) << "posted from a worker thread";
    child.counts[WM_USER + 5] = 0;
    EXPECT_TRUE(child.postMessage(WM_USER + 5, 1, 2));
    EXPECT_EQ(child.counts[WM_USER + 5], 0) << "posting returns at once";
    processMessages();
    EXPECT_EQ(child.counts[WM_USER + 5], 1);
}

TEST_F(WindowTest, QueuedMessagesPassTheHookTheWindowsAndTheLibraryFiltersInOrder)
{
    std::vector<std::string> order;
    Application& application = platformApplication();
    // The host hook sees each queued message first. Then preTranslateMessage runs from the target
    // window out through its ancestors. Then the library hooks run, the one added last first. A
    // library hook answering true stops the message before older hooks and before the window
    // procedure.
    application.setPreTranslateHook([&](Message& message) {
        if (message.message == WM_USER + 1)
            order.push_back("host");
        return false;
    });
    application.addLibraryHooks(
        [&](Message& message) {
            if (message.message == WM_USER + 1)
                order.push_back("first library");
            return false;
        },
        nullptr);
    application.addLibraryHooks(
        [&](Message& message) {
            if (message.message != WM_USER + 1)
                return false;
            order.push_back("second library");
            return message.wParam == 1; // consumes
        },
        nullptr);
    class Walker : public RecordingWindow
    {
    public:
        bool preTranslateMessage(Message& message) override
        {
            if (message.message == WM_USER + 1)
                trail->push_back(name);
            return false;
        }
        std::vector<std::string>* trail = nullptr;
        std::string name;
    };
    Walker parent;
    Walker inner;
    parent.trail = inner.trail = &order;
    parent.name = "parent";
    inner.name = "inner";
    ASSERT_TRUE(parent.create("Window", "", WS_CHILD, {0, 0, 5, 5}, &top));
    ASSERT_TRUE(inner.create("Window", "", WS_CHILD, {0, 0, 5, 5}, &parent));
    // The first message, with wParam 1, is consumed by the second library hook; the second, with
    // wParam 0, passes every filter and reaches inner.
    inner.postMessage(WM_USER + 1, 1);
    inner.postMessage(WM_USER + 1, 0);
    processMessages();
    EXPECT_EQ(order,
              (std::vector<std::string>{"host", "inner", "parent", "second library", "host", "inner", "parent",
                                        "second library", "first library"}));
    EXPECT_EQ(inner.counts[WM_USER + 1], 1) << "the consumed one never arrives";
}

TEST_F(WindowTest, IdleRunsOnceAfterABurstOfMessages)
{
    std::vector<int32_t> counts;
    int libraryIdles = 0;
    Application& application = platformApplication();
    // The handler is called with a count starting at 0 for as long as it answers true, so counts 0
    // and 1 continue and 2 ends the idle run.
    application.setIdleHandler([&](int32_t count) {
        counts.push_back(count);
        return count < 2;
    });
    application.addLibraryHooks(nullptr, [&] { ++libraryIdles; });
    // A first pass drains the idle work left over from setup, so the counts below start from the
    // posted burst.
    processMessages();
    counts.clear();
    libraryIdles = 0;
    child.postMessage(WM_USER);
    child.postMessage(WM_USER);
    processMessages();
    // Two posted messages still produce a single idle run, with counts 0, 1 and 2.
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2}));
    // The library idle hook runs once per idle run, not once per call of the handler.
    EXPECT_EQ(libraryIdles, 1);
    processMessages();
    EXPECT_EQ(libraryIdles, 1) << "nothing happened since";
}

// An exception type of a module the platform knows nothing of, and the describer its host would
// install for it.
struct ModuleFailure
{
    const char* kind;
    const char* where;
};

// Installs, for its lifetime, a process-wide describer. It turns a ModuleFailure into text and
// caption, fails itself when the kind is null, and declines every other exception.
class DescribedFailures
{
public:
    DescribedFailures()
    {
        setExceptionDescriber([](const std::exception_ptr& failure) -> std::optional<ExceptionText> {
            try
            {
                std::rethrow_exception(failure);
            }
            catch (const ModuleFailure& known)
            {
                // A throwing describer must end in the generic report, which the fourth case
                // checks.
                if (known.kind == nullptr)
                    throw std::logic_error("the describer itself fails");
                // The location becomes the box text and the kind becomes its caption.
                return ExceptionText{known.where, known.kind};
            }
            catch (...)
            {
                // Declining leaves standard and unknown exceptions to the platform's own wording.
                return std::nullopt;
            }
        });
    }
    ~DescribedFailures() { setExceptionDescriber(nullptr); }
};

TEST_F(WindowTest, AnExceptionInAHandlerIsReportedAndStopsThere)
{
    struct Case
    {
        std::function<void()> raise;
        std::string text;
        std::string caption;
    };
    // A described module failure shows its own words. A std::exception shows its what() under the
    // default caption. Anything else, or a describer that throws, shows the generic text.
    const std::vector<Case> cases = {
        {[] {
             throw ModuleFailure{"Out of Memory", "CMCPageCreate::OnInitDialog"};
         },
         "CMCPageCreate::OnInitDialog", "Out of Memory"},
        {[] { throw std::runtime_error("disk on fire"); }, "disk on fire", "Quorl2"},
        {[] { throw 42; }, "Unknown error", "Quorl2"},
        {[] {
             throw ModuleFailure{nullptr, "ignored"};
         },
         "Unknown error", "Quorl2"},
    };
    DescribedFailures describer;
    ScriptedInteraction script;
    child.onMessage = [&cases](uint32_t message, WParam wParam, LParam) -> std::optional<LResult> {
        // wParam carries the case index, and cases is captured by reference, so it must outlive
        // the posted messages.
        if (message == WM_USER)
            cases.at(wParam).raise();
        return std::nullopt;
    };
    for (size_t index = 0; index < cases.size(); ++index)
        child.postMessage(WM_USER, index);
    // A last message after the four failing ones shows that dispatch continues after each reported
    // exception.
    child.postMessage(WM_USER + 1);
    processMessages();
    ASSERT_EQ(script.boxes.size(), cases.size());
    for (size_t index = 0; index < cases.size(); ++index)
    {
        SCOPED_TRACE(cases[index].text);
        EXPECT_EQ(script.boxes[index].text, cases[index].text);
        EXPECT_EQ(script.boxes[index].caption, cases[index].caption);
        // Every report uses the error icon.
        EXPECT_EQ(script.boxes[index].type & MB_ICONMASK, MB_ICONERROR);
    }
    EXPECT_EQ(child.counts[WM_USER + 1], 1) << "the loop goes on";

    // The same for input and painting, which come straight from the toolkit.
    child.onMessage = [](uint32_t message, WParam, LParam) -> std::optional<LResult> {
        if (message == WM_LBUTTONDOWN || message == WM_PAINT)
            throw ModuleFailure{"Internal Error", "MAI_View::OnLButtonDown"};
        return std::nullopt;
    };
    // Only the press throws, so exactly one more box is expected.
    simulateMouse(child.handle(), WM_LBUTTONDOWN, {3, 3});
    simulateMouse(child.handle(), WM_LBUTTONUP, {3, 3});
    ASSERT_EQ(script.boxes.size(), cases.size() + 1);
    EXPECT_EQ(script.boxes.back().text, "MAI_View::OnLButtonDown");
    EXPECT_EQ(script.boxes.back().caption, "Internal Error");

    // A paint the program asks for passes the exception on to the program's own catch point.
    child.invalidate();
    // An update the program calls directly does not show a box; it rethrows to the caller.
    EXPECT_THROW(child.updateWindow(), ModuleFailure);
    // A paint that threw does not stop the window from painting again.
    child.onMessage = nullptr;
    const int paintsBefore = child.counts[WM_PAINT];
    child.invalidate();
    child.updateWindow();
    EXPECT_EQ(child.counts[WM_PAINT], paintsBefore + 1);
}

TEST_F(WindowTest, WithoutADescriberAModuleExceptionIsStillReported)
{
    // Without a describer the module type is unknown to the platform, so it gets the generic text
    // and the default caption.
    ScriptedInteraction script;
    child.onMessage = [](uint32_t message, WParam, LParam) -> std::optional<LResult> {
        if (message == WM_USER)
            throw ModuleFailure{"Out of Memory", "CMCPageCreate::OnInitDialog"};
        return std::nullopt;
    };
    child.postMessage(WM_USER);
    processMessages();
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].text, "Unknown error");
    EXPECT_EQ(script.boxes[0].caption, "Quorl2");
}

} // namespace
