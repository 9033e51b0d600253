// The MDI frame headless: documents with several views, activation notifications and their order,
// menus swapped with the active document, closing with a veto, command routing through the
// active view, frame accelerators, and a GL view whose frames land in its window.
#include "platform/Application.h"
#include "platform/BmpFile.h"
#include "platform/Dialog.h"
#include "platform/DialogBar.h"
#include "platform/DialogTemplate.h"
#include "platform/DynamicLibrary.h"
#include "platform/GlSurface.h"
#include "platform/ImageList.h"
#include "platform/InputSimulation.h"
#include "platform/MainFrame.h"
#include "platform/Menu.h"
#include "platform/Surface.h"
#include "platform/SystemValues.h"
#include "platform/Toolbar.h"
#include "platform/qt/MenuQt.h"
#include "platform/qt/WindowState.h"
#include "tests/platform/RecordedCommandState.h"
#include "tests/support/TestPaths.h"

#include <GL/gl.h>
#include <QApplication>
#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMainWindow>
#include <QDockWidget>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace platform;

// Shared record of notifications, appended by the document, frame and view overrides below. Tests
// compare its exact contents in order, so SetUp clears it and tests clear it again before each
// phase they check; any new entry pushed here changes those expected lists.
std::vector<std::string> journal;

// Document whose close can be vetoed through vetoClose, and which records its own closing in the
// journal as "close <title>".
struct TestDocument : Document
{
    bool vetoClose = false;
    // The frame's close asks this: while vetoClose is set every close of one of the document's
    // frames returns false and the frame stays.
    bool canCloseFrame(ChildFrame&) override { return !vetoClose; }
    // Called once the document itself closes, after its frame and view have logged their
    // deactivation; it is the last entry in the journal of the closing test.
    void onCloseDocument() override { journal.push_back("close " + title()); }
};

struct TestFrame : ChildFrame
{
    // Names the frame that gains activation when activate is true and the frame that loses it
    // otherwise. Switching from Untitled1 to Untitled2 therefore logs "frame- Untitled1" then
    // "frame+ Untitled2".
    void onMdiActivate(bool activate, ChildFrame* activated, ChildFrame* deactivated) override
    {
        journal.push_back(std::string(activate ? "frame+ " : "frame- ") +
                          (activate ? name(activated) : name(deactivated)));
    }
    // A null frame, as when no other frame is involved, prints as "none".
    static std::string name(ChildFrame* frame) { return frame ? frame->title() : "none"; }
};

// A view that paints itself one colour, or with GL when asked, and records its input.
struct TestView : View
{
    // Colour for the plain paint path; the bitmap test sets it to 0x123456 and reads that value
    // back from the file.
    std::uint32_t colour = 0x00FF00;
    // Switches WM_PAINT from filling the surface to clearing through the GL surface.
    bool useGl = false;
    // Only the message kinds listed in windowProc land here; tests clear it before each phase so
    // saw() reports only messages sent since then.
    std::vector<std::uint32_t> messages;
    // Parameters of the most recently recorded message, overwritten by each one, so tests read
    // them right after the message they sent.
    WParam lastWParam = 0;
    LParam lastLParam = 0;
    // Linear search of the recorded messages; order and repeats do not matter to it.
    bool saw(std::uint32_t message) const
    {
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    // Logs the other party of the switch: on activation the view that lost, on deactivation the
    // view that gains. "view- other Untitled2" means this view gave way to Untitled2's view;
    // "none" when there is no other view.
    void onActivateView(bool activate, View* activated, View* deactivated) override
    {
        View* other = activate ? deactivated : activated;
        journal.push_back(std::string(activate ? "view+ " : "view- ") + "other " +
                          (other ? other->frame()->title() : std::string("none")));
    }
    // Paint is handled entirely here and returns without the base class; the recorded input
    // messages are still passed on so default handling such as focus and capture keeps working.
    LResult windowProc(std::uint32_t message, WParam wParam, LParam lParam) override
    {
        if (message == WM_PAINT)
        {
            if (useGl)
            {
                // GL path: nothing is drawn when the context cannot be made current, and the
                // snapshot test then fails on the colour check.
                GlSurface& gl = glSurface();
                if (gl.makeCurrent())
                {
                    // Opaque blue clear; the GL test expects the centre pixel of the snapshot to
                    // read 0xFF0000 for this colour.
                    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                    // Swapping after the clear presents the frame in the view's window, where
                    // renderToImage picks it up.
                    gl.swapBuffers();
                }
            }
            else if (Surface* image = surface())
            {
                // surface() may return null, in which case nothing is painted and the message is
                // still treated as handled.
                image->fill(colour);
            }
            // Returning 0 marks the paint as done; the base windowProc is not called for WM_PAINT.
            return 0;
        }
        // Input and timer messages the tests look for; every other message goes to the base class
        // unrecorded.
        if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN || message == WM_TIMER || message == WM_MOUSEWHEEL ||
            message == WM_SETCURSOR || message == WM_MOUSEMOVE || message == WM_SETFOCUS)
        {
            messages.push_back(message);
            lastWParam = wParam;
            lastLParam = lParam;
        }
        // Every message but WM_PAINT reaches the base class, recorded or not.
        return View::windowProc(message, wParam, lParam);
    }
};

// Members are initialised in declaration order: argc and argv must come before the Application
// that takes them, and the Application before the menus and the frame. They are destroyed in
// reverse, so the frame goes first and the Application last.
class FrameTest : public ::testing::Test
{
protected:
    // Builds two menu bars, one shown while no document is open and one the template shows for its
    // documents, then creates the frame with the first and registers the template. processMessages
    // lets the show take effect before any test runs.
    void SetUp() override
    {
        // The journal is global, so entries from the previous test would otherwise leak into this
        // one.
        journal.clear();
        // With no document open the menu offers only File > New; the status prompt test hovers
        // this entry.
        noDocumentMenu.appendPopup("&File")->appendItem(ID_FILE_NEW, "&New\tCtrl+N");
        Menu* file = documentMenu.appendPopup("&File");
        file->appendItem(ID_FILE_NEW, "&New\tCtrl+N");
        file->appendItem(ID_FILE_CLOSE, "&Close");
        // The template hands out TestDocument, TestFrame and TestView for every new document or
        // window, so the static_casts to these types in the tests hold.
        docTemplate = std::make_unique<DocTemplate>(
            &documentMenu, ".qr2", [] { return std::make_unique<TestDocument>(); },
            [] { return std::make_unique<TestFrame>(); }, [] { return std::make_unique<TestView>(); });
        // A fatal failure here ends SetUp and gtest then skips the test body.
        ASSERT_TRUE(frame.createFrame("Quorl2 beta", &noDocumentMenu));
        // The template is registered after the frame exists; ID_FILE_NEW and ID_WINDOW_NEW go
        // through it.
        frame.addDocTemplate(docTemplate.get());
        frame.show();
        application.processMessages();
    }

    // The cast holds because the template's view factory makes only TestView.
    TestView* viewOf(ChildFrame* child) { return static_cast<TestView*>(child->view()); }

    int argc = 1;
    // Writable buffer because argv holds char*, not const char*.
    char name[16] = "frame_test";
    // Null-terminated as argv conventionally is, with argc counting only the first entry.
    char* argv[2] = {name, nullptr};
    Application application{argc, argv, "Quorl2"};
    Menu noDocumentMenu{Menu::Kind::Bar};
    Menu documentMenu{Menu::Kind::Bar};
    // Built in SetUp, once the document menu it points to is filled.
    std::unique_ptr<DocTemplate> docTemplate;
    MainFrame frame;
};

TEST_F(FrameTest, NewDocumentsActivateInOrderAndSwapTheMenu)
{
    // Before any document the frame shows the menu it was created with.
    EXPECT_EQ(frame.currentMenu(), &noDocumentMenu);
    ASSERT_TRUE(frame.executeCommand(ID_FILE_NEW));
    // ID_FILE_NEW goes through the registered template and opens exactly one child frame.
    ASSERT_EQ(frame.childFrames().size(), 1u);
    ChildFrame* first = frame.activeChild();
    ASSERT_NE(first, nullptr);
    // The active document's template menu replaces the no-document menu.
    EXPECT_EQ(frame.currentMenu(), &documentMenu);
    // The caption is the frame title, " - ", then the active document's title; documents count
    // Untitled1, Untitled2, ... in creation order.
    EXPECT_EQ(frame.windowText(), "Quorl2 beta - Untitled1");
    // With nothing active before, only the activations are logged, and the view names no
    // predecessor.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame+ Untitled1", "view+ other none"}));

    journal.clear();
    // A second document makes a second child frame, which becomes the active one.
    ASSERT_TRUE(frame.executeCommand(ID_FILE_NEW));
    ChildFrame* second = frame.activeChild();
    ASSERT_NE(second, first);
    // The frames hear it before the views; the one that goes before the one that comes.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"frame- Untitled1", "frame+ Untitled2", "view- other Untitled2",
                                        "view+ other Untitled1"}));

    journal.clear();
    // Reactivating the first frame runs the same four notifications in the other direction; only
    // the count is checked here.
    first->activate();
    // Activation completes through the event loop, so messages are processed before the checks.
    application.processMessages();
    EXPECT_EQ(frame.activeChild(), first);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(FrameTest, SeveralViewsPerDocumentAndClosingWithAVeto)
{
    // openNewDocument returns the document it made and makes its frame active.
    Document* document = docTemplate->openNewDocument(frame);
    ASSERT_NE(document, nullptr);
    // ID_WINDOW_NEW opens another child frame on the active document: one document, two views.
    ASSERT_TRUE(frame.executeCommand(ID_WINDOW_NEW));
    ASSERT_EQ(document->views().size(), 2u);
    EXPECT_EQ(frame.activeDocument(), document);

    // With the veto set close() returns false and both frames stay open.
    static_cast<TestDocument*>(document)->vetoClose = true;
    EXPECT_FALSE(frame.activeChild()->close());
    EXPECT_EQ(frame.childFrames().size(), 2u);

    static_cast<TestDocument*>(document)->vetoClose = false;
    journal.clear();
    // Without the veto one frame closes; the document survives because it still has a view.
    ASSERT_TRUE(frame.activeChild()->close());
    application.processMessages();
    EXPECT_EQ(frame.childFrames().size(), 1u);
    // Closing a frame removes its view from the document's list.
    EXPECT_EQ(document->views().size(), 1u);
    ASSERT_NE(frame.activeChild(), nullptr);

    // The last view goes: the document closes and the view hears of no successor.
    journal.clear();
    // ID_FILE_CLOSE closes the active document with its remaining frame; the menu and caption fall
    // back to the no-document state.
    ASSERT_TRUE(frame.executeCommand(ID_FILE_CLOSE));
    application.processMessages();
    EXPECT_TRUE(frame.childFrames().empty());
    EXPECT_EQ(frame.activeChild(), nullptr);
    EXPECT_EQ(frame.currentMenu(), &noDocumentMenu);
    EXPECT_EQ(frame.windowText(), "Quorl2 beta");
    EXPECT_TRUE(docTemplate->documents().empty());
    // No "+" entries: no frame or view remains to be activated, and the document's own close comes
    // last.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame- Untitled1", "view- other none", "close Untitled1"}));
}

TEST_F(FrameTest, CommandsGoToTheActiveViewFirst)
{
    // Routing needs an active view and document, so one is opened first.
    ASSERT_NE(docTemplate->openNewDocument(frame), nullptr);
    std::vector<std::string> reached;
    CommandTarget hostLookup;
    // The pre-route target is asked before the view; its range handler takes any id from 0x9000 to
    // 0xBFFF, here 0xA000.
    hostLookup.onCommandRange(0x9000, 0xBFFF, [&](std::uint32_t) { reached.push_back("plugin"); });
    frame.setPreRouteTarget(&hostLookup);
    View* view = frame.activeView();
    // 32791 has a handler on both view and document; only "view" is recorded, so the first handler
    // found ends the routing.
    view->onCommand(32791, [&] { reached.push_back("view"); });
    frame.activeDocument()->onCommand(32791, [&] { reached.push_back("document"); });
    // 32792 has no view handler and falls through to the document; 32793 falls through to the
    // frame.
    frame.activeDocument()->onCommand(32792, [&] { reached.push_back("document"); });
    frame.onCommand(32793, [&] { reached.push_back("frame"); });
    for (std::uint32_t id : {0xA000u, 32791u, 32792u, 32793u})
        EXPECT_TRUE(frame.executeCommand(id));
    // No target handles 32794, so executeCommand reports false and nothing is recorded.
    EXPECT_FALSE(frame.executeCommand(32794));
    // One entry per handled command, in the order the commands were run.
    EXPECT_EQ(reached, (std::vector<std::string>{"plugin", "view", "document", "frame"}));
}

TEST_F(FrameTest, AGlViewShowsItsFramesAndSnapshotsThem)
{
    TestView* view = nullptr;
    ASSERT_NE(docTemplate->openNewDocument(frame), nullptr);
    view = static_cast<TestView*>(frame.activeView());
    view->useGl = true;
    // invalidate then updateWindow makes the view paint at once, through the GL path set just
    // above.
    view->invalidate(false);
    view->updateWindow();
    Surface image;
    // The snapshot must have the client area's size and show the cleared colour in its centre.
    ASSERT_TRUE(view->renderToImage(image));
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(image.size(), view->clientRect().size());
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), 0xFF0000u);
    // After painting and snapshotting the GL context is no longer current.
    EXPECT_FALSE(view->glSurface().isCurrent());
}

TEST_F(FrameTest, SnapshotsOfAViewGoToBitmapFiles)
{
    ASSERT_NE(docTemplate->openNewDocument(frame), nullptr);
    auto* view = static_cast<TestView*>(frame.activeView());
    // The plain paint path fills the whole client area with this colour.
    view->colour = 0x123456;
    Surface image;
    ASSERT_TRUE(view->renderToImage(image));
    // Written into the test build folder and removed at the end of the test.
    const std::string path = (vorn_test::testBuildFolder() / "frame_test_snapshot.bmp").string();
    // BmpWriteError::None is the success result of writeBmpFile.
    ASSERT_EQ(writeBmpFile(path, image), BmpWriteError::None);
    // Reading the file back checks that the size and the pixels survive the round trip.
    const Surface read = Surface::loadImage(path);
    ASSERT_EQ(read.size(), view->clientRect().size());
    // Pixel (3,3) lies inside the fill, so it carries the view's colour.
    EXPECT_EQ(read.pixel(3, 3), 0x123456u);
    std::filesystem::remove(path);
}

TEST_F(FrameTest, FlyByAndTooltipTextsOfCommands)
{
    frame.setPromptProvider(
        [](std::uint32_t id) { return id == ID_FILE_NEW ? std::string("Create a new document\nNew") : std::string(); });
    frame.setTooltipProvider([](std::uint32_t id) { return id == 0xBFFE ? std::string("Joint tool") : std::string(); });
    // ID_FILE_NEW gets "New", the part after the newline, since the tooltip provider has nothing
    // for it.
    EXPECT_EQ(frame.tooltipText(ID_FILE_NEW), "New");
    // 0xBFFE has no prompt; its tooltip comes from the tooltip provider.
    EXPECT_EQ(frame.tooltipText(0xBFFE), "Joint tool");
    // An id neither provider knows yields an empty tooltip.
    EXPECT_EQ(frame.tooltipText(32771), "");
    // The mouse over the menu entry shows the prompt in the status bar.
    QAction* entry = qtMenuOf(*noDocumentMenu.submenu(0))->actions().front();
    entry->hover();
    EXPECT_EQ(frame.messageText(), "Create a new document");
    // Choosing it closes the menu: the status bar is idle again while the command runs and after.
    std::string shownWhileRunning;
    // Registered on the frame; with no document open there is no view or document handler ahead of
    // it, so this handler is reached and records the status text at that moment.
    frame.onCommand(ID_FILE_NEW, [&] { shownWhileRunning = frame.messageText(); });
    entry->trigger();
    // The prompt is gone by the time the command runs, and stays gone afterwards.
    EXPECT_EQ(shownWhileRunning, "Ready");
    EXPECT_EQ(frame.messageText(), "Ready");
}

TEST_F(FrameTest, ToolbarsDockFloatHideAndUpdateAtIdle)
{
    ImageList images({16, 16});
    // One 32 by 16 strip for a list of 16 by 16 images; the buttons below use indices 0 and 1 from
    // it.
    images.add(Surface(32, 16, 0x00FF00));
    Toolbar toolbar;
    // The toolbar is a child of the frame and takes its command id from the last argument.
    ASSERT_TRUE(toolbar.create(WS_VISIBLE, {0, 0, 100, 22}, &frame, 0xE800));
    toolbar.setWindowText("Standard Toolbar");
    toolbar.setImageList(&images);
    ToolbarButton buttons[2];
    buttons[0].imageIndex = 0;
    buttons[0].commandId = ID_FILE_NEW;
    buttons[0].state = TBSTATE_ENABLED;
    buttons[1].imageIndex = 1;
    buttons[1].commandId = 32791;
    buttons[1].state = TBSTATE_ENABLED;
    toolbar.addButtons(buttons, 2);
    // CBRS_ALIGN_ANY lets the toolbar dock at any side; toolbarDockBar reports the side it is
    // currently docked at.
    frame.addToolbar(toolbar, CBRS_ALIGN_ANY);
    frame.dockToolbar(toolbar, IDW_DOCKBAR_LEFT);
    EXPECT_EQ(frame.toolbarDockBar(toolbar), IDW_DOCKBAR_LEFT);
    frame.dockToolbar(toolbar, IDW_DOCKBAR_TOP);
    EXPECT_EQ(frame.toolbarDockBar(toolbar), IDW_DOCKBAR_TOP);

    // 32791 has no handler: the idle update disables its button; New stays enabled.
    frame.onIdleUpdate();
    EXPECT_EQ(toolbar.buttonState(32791), 0);
    EXPECT_EQ(toolbar.buttonState(ID_FILE_NEW), TBSTATE_ENABLED);
    // A click reaches the frame's command routing: a new document.
    toolbar.click(0);
    EXPECT_EQ(frame.childFrames().size(), 1u);

    frame.showToolbar(toolbar, false);
    EXPECT_FALSE(toolbar.isVisible());
    frame.showToolbar(toolbar, true);
    EXPECT_TRUE(toolbar.isVisible());
    // A floating toolbar is at no dock bar, which reads as 0.
    frame.floatToolbar(toolbar, {300, 300});
    EXPECT_EQ(frame.toolbarDockBar(toolbar), 0u);
}

// Adds `count` enabled buttons with the commands 32800, 32801, ...
void addEnabledButtons(Toolbar& toolbar, int count)
{
    // Each button gets the next id, so five buttons carry 32800 to 32804; no handler exists for
    // them.
    for (int index = 0; index < count; ++index)
    {
        ToolbarButton button;
        button.commandId = 32800 + index;
        button.state = TBSTATE_ENABLED;
        // Added one by one, so each call appends a single button.
        toolbar.addButtons(&button, 1);
    }
}

// Bars docked side by side each keep the length of their buttons: none is squeezed until its
// buttons are cut off, none spreads a few buttons over an empty stretch.
TEST_F(FrameTest, DockedToolbarsAreAsLongAsTheirButtons)
{
    ImageList images({16, 16});
    images.add(Surface(16, 16, 0x00FF00));
    std::vector<std::unique_ptr<Toolbar>> toolbars;
    // Three toolbars of 5, 2 and 3 buttons, all in the top row; each gets its own id, 0xE800 plus
    // its count, e.g. 0xE805 for the five-button bar.
    for (const int count : {5, 2, 3})
    {
        auto& toolbar = *toolbars.emplace_back(std::make_unique<Toolbar>());
        ASSERT_TRUE(toolbar.create(WS_VISIBLE, {0, 0, 24, 22}, &frame, 0xE800 + count));
        toolbar.setImageList(&images);
        addEnabledButtons(toolbar, count);
        frame.addToolbar(toolbar, CBRS_ALIGN_ANY);
        frame.dockToolbar(toolbar, IDW_DOCKBAR_TOP);
    }
    DialogBar bar;
    // A dialog bar shares the top row, so the toolbars are laid out next to a bar that is not a
    // toolbar.
    ASSERT_TRUE(bar.create("#32770", "Select", WS_CHILD | WS_VISIBLE, {0, 0, 200, 40}, &frame));
    frame.addDialogBar(bar, CBRS_ALIGN_TOP);
    frame.dockDialogBar(bar, IDW_DOCKBAR_TOP);
    // Docking is laid out by the event loop, so widths are read after processing messages.
    application.processMessages();

    // Reads the width of the widget behind the toolbar, which is the size actually laid out.
    auto widthOf = [](Toolbar& toolbar) { return toolbar.state()->widget->width(); };
    for (auto& toolbar : toolbars)
        EXPECT_EQ(widthOf(*toolbar), toolbar->autoSize().width) << toolbar->buttonCount() << " buttons";

    // A button added later lengthens its bar.
    Toolbar& shortest = *toolbars[1];
    const int before = widthOf(shortest);
    ToolbarButton added;
    added.commandId = 32810;
    added.state = TBSTATE_ENABLED;
    shortest.addButtons(&added, 1);
    // autoSize is called after adding so the bar recomputes its length before the layout runs
    // again.
    shortest.autoSize();
    application.processMessages();
    EXPECT_GT(widthOf(shortest), before);
    EXPECT_EQ(widthOf(shortest), shortest.autoSize().width);

    // At a side the bar is as tall as its column; floating, its window may be made as wide as
    // the user likes and as narrow as a button.
    frame.dockToolbar(shortest, IDW_DOCKBAR_LEFT);
    application.processMessages();
    EXPECT_EQ(shortest.state()->widget->height(), shortest.autoSize().height);
    // Floating, the width is bounded below by one button and not bounded above.
    frame.floatToolbar(shortest, {300, 300});
    application.processMessages();
    EXPECT_EQ(shortest.state()->widget->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(shortest.state()->widget->minimumWidth(), Toolbar::kButtonSize.width);
}

// The user drags a floating toolbar's edges as far in as they go: its buttons wrap into more rows
// and every one stays in sight, whole, inside the bar under the title.
TEST_F(FrameTest, AFloatingToolbarSizedSmallWrapsItsButtonsAndShowsThemAll)
{
    ImageList images({16, 16});
    images.add(Surface(16, 16, 0x00FF00));
    Toolbar toolbar;
    ASSERT_TRUE(toolbar.create(WS_VISIBLE, {0, 0, 24, 22}, &frame, 0xE801));
    toolbar.setWindowText("Main Options");
    toolbar.setImageList(&images);
    addEnabledButtons(toolbar, 6);
    frame.addToolbar(toolbar, CBRS_ALIGN_ANY);
    frame.dockToolbar(toolbar, IDW_DOCKBAR_TOP);
    // Docked first, then floated, so the dock widget already exists and becomes a window.
    frame.floatToolbar(toolbar, {300, 300});
    application.processMessages();
    QWidget* bar = toolbar.state()->widget;
    auto* dock = qobject_cast<QDockWidget*>(bar->parentWidget());
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isWindow());
    // The floated size, restored before each sizing so every case starts from the same layout.
    const QSize floated = dock->size();

    struct Sizing
    {
        const char* what;
        // A width or height of 0 keeps that side at the floated size; 1 drags it as far in as the
        // window lets it go.
        int width; // 0: as it is
        int height;
    };
    const Sizing sizings[] = {
        {"bottom edge up to the title", 0, 1},
        {"right edge in to the left one", 1, 0},
        {"both, to a point", 1, 1},
    };
    for (const Sizing& sizing : sizings)
    {
        SCOPED_TRACE(sizing.what);
        // Resetting first keeps one case's squeeze from carrying into the next.
        dock->resize(floated);
        application.processMessages();
        dock->resize(sizing.width > 0 ? sizing.width : floated.width(),
                     sizing.height > 0 ? sizing.height : floated.height());
        application.processMessages();
        // The bar's own rectangle, in its own coordinates, as buttonRect is compared in below.
        const QRect inside = bar->rect();
        // geometry() is in the dock's coordinates, so it is compared with the dock's own
        // rectangle.
        EXPECT_TRUE(dock->rect().contains(bar->geometry())) << "the bar lies under the title, inside the window";
        for (int index = 0; index < toolbar.buttonCount(); ++index)
        {
            const Rect button = toolbar.buttonRect(index);
            EXPECT_FALSE(button.isEmpty()) << "button " << index;
            // Rect is turned into a QRect from its left, top, width and height, so both rectangles
            // are compared in the bar's coordinates.
            EXPECT_TRUE(inside.contains(QRect(button.left, button.top, button.width(), button.height())))
                << "button " << index << " at " << button.left << ", " << button.top << " in a bar of "
                << inside.width() << " x " << inside.height();
        }
    }
}

// The window a toolbar floats in is shown once, with its caption: never withdrawn and shown again
// at once to change its title, which a window manager may answer by losing the window (the bar
// then stays off the screen while the frame counts it shown).
TEST_F(FrameTest, AToolbarFloatsInAWindowShownOnce)
{
    struct Floating
    {
        const char* how;
        bool byDoubleClick; // else the frame floats it
    };
    // Run twice, once through the user's double click on the gripper and once through the frame's
    // call.
    const Floating ways[] = {{"a double click on its gripper", true}, {"the frame floating it", false}};
    ImageList images({16, 16});
    images.add(Surface(16, 16, 0x00FF00));
    for (const Floating& way : ways)
    {
        SCOPED_TRACE(way.how);
        // A new toolbar for each pass, destroyed at the end of it.
        Toolbar toolbar;
        ASSERT_TRUE(toolbar.create(WS_VISIBLE, {0, 0, 24, 22}, &frame, 0xE802));
        toolbar.setWindowText("Main Options");
        toolbar.setImageList(&images);
        addEnabledButtons(toolbar, 3);
        frame.addToolbar(toolbar, CBRS_ALIGN_ANY);
        frame.dockToolbar(toolbar, IDW_DOCKBAR_TOP);
        application.processMessages();
        auto* dock = qobject_cast<QDockWidget*>(toolbar.state()->widget->parentWidget());
        ASSERT_NE(dock, nullptr);
        // While docked the dock widget carries a custom title widget, which serves as the gripper
        // double-clicked below.
        QWidget* gripper = dock->titleBarWidget();
        ASSERT_NE(gripper, nullptr) << "a docked toolbar has a gripper";

        // The window's showing and hiding, as the bar's window goes through them.
        struct Watch : QObject
        {
            std::vector<std::string> seen;
            // Records each Show or Hide with whether the dock is a window at that moment, and
            // returns false so the events still reach the dock.
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                auto* widget = static_cast<QWidget*>(watched);
                if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                    seen.push_back(std::string(event->type() == QEvent::Show ? "shown" : "hidden") +
                                   (widget->isWindow() ? " floating" : " docked"));
                return false;
            }
        } watch;
        // Installed only around the floating step, so earlier show events are not counted.
        dock->installEventFilter(&watch);
        if (way.byDoubleClick)
            QTest::mouseDClick(gripper, Qt::LeftButton, Qt::NoModifier, gripper->rect().center());
        else
            frame.floatToolbar(toolbar, {300, 300});
        application.processMessages();
        // Removed before the filter object goes out of scope at the end of the pass.
        dock->removeEventFilter(&watch);

        EXPECT_TRUE(dock->isFloating());
        // Floating, the custom title widget is removed and the window's own caption shows.
        EXPECT_EQ(dock->titleBarWidget(), nullptr) << "floating, it has the caption";
        // Exactly one hide while docked and one show while floating: any extra hide and show pair
        // while already floating fails this.
        EXPECT_EQ(watch.seen, (std::vector<std::string>{"hidden docked", "shown floating"}));
    }
}

// A dialog bar whose size comes from the layout function, as the host's bars answer.
struct SizedBar : DialogBar
{
    // Five sizes and the mode flags last; the calls below derive both the layout answer and the
    // resize limits from these values.
    DialogBarSizes sizes{{220, 400}, {260, 300}, {220, 400}, {200, 200}, {32767, 32767}, 0};
    std::vector<std::uint32_t> modes;
    // Records each mode the frame asks with, so tests can read the last one, then answers with the
    // size calcDialogBarLayout derives from sizes.
    Size calcDynamicLayout(std::int32_t length, std::uint32_t mode) override
    {
        modes.push_back(mode);
        return calcDialogBarLayout(sizes, length, mode).size;
    }
    // The limits are derived from the same sizes, so user resizing and the layout answers agree.
    DialogBarResizeLimits resizeLimits() const override { return dialogBarResizeLimits(sizes); }
};

TEST_F(FrameTest, DialogBarsAskForTheirSizeWhenDocked)
{
    SizedBar bar;
    ASSERT_TRUE(bar.create("#32770", "Main Console", WS_CHILD | WS_VISIBLE, {0, 0, 220, 400}, &frame));
    // Only left and right docking are allowed for this bar.
    frame.addDialogBar(bar, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    frame.dockDialogBar(bar, IDW_DOCKBAR_RIGHT);
    application.processMessages();
    ASSERT_FALSE(bar.modes.empty());
    // Docked at the right the frame last asked for the vertically docked layout.
    EXPECT_EQ(bar.modes.back(), LM_VERTDOCK);
    // 220 is the width the default sizes answer with for this layout, the same as the bar's
    // creation width.
    EXPECT_EQ(bar.state()->widget->width(), 220);
    EXPECT_TRUE(bar.isVisible());
    // showDialogBar hides the bar itself, not only its dock.
    frame.showDialogBar(bar, false);
    EXPECT_FALSE(bar.isVisible());
}

// Bars sharing the top row keep at least the width they ask for, side by side, however tall one is.
TEST_F(FrameTest, DialogBarsDockedInARowKeepTheirWidthWithoutOverlapping)
{
    std::vector<std::unique_ptr<SizedBar>> bars;
    // Two short bars and one tall one; each bar answers every layout with its own size.
    for (const Size docked : {Size{152, 29}, Size{152, 29}, Size{210, 350}})
    {
        auto& bar = *bars.emplace_back(std::make_unique<SizedBar>());
        bar.sizes.docked = bar.sizes.floating = bar.sizes.reference = docked;
        ASSERT_TRUE(bar.create("#32770", "Row", WS_CHILD | WS_VISIBLE, {0, 0, docked.width, docked.height}, &frame));
        frame.addDialogBar(bar, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        frame.dockDialogBar(bar, IDW_DOCKBAR_TOP);
        // Each bar is docked and laid out before the next one joins the row.
        application.processMessages();
    }
    std::vector<QRect> placed;
    for (auto& bar : bars)
    {
        QWidget* widget = bar->state()->widget;
        // At least the docked width, but exactly the docked height: the 350-high bar must not
        // stretch the 29-high ones.
        EXPECT_GE(widget->width(), bar->sizes.docked.width);
        EXPECT_EQ(widget->height(), bar->sizes.docked.height);
        // Mapped to the top-level window, so all three rectangles share one coordinate space
        // before they are compared.
        placed.emplace_back(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    }
    // Each unordered pair once: three bars give three comparisons.
    for (size_t first = 0; first < placed.size(); ++first)
        for (size_t second = first + 1; second < placed.size(); ++second)
            EXPECT_FALSE(placed[first].intersects(placed[second])) << first << " and " << second;
}

// A bar docked into a row too short for it starts a row of its own below, whether the program
// docks it or the person redocks a floating bar with its title's dock button: the frame never
// grows wider than it was (maximised on the screen), also not after the bar floats again.
TEST_F(FrameTest, ABarTooLongForItsRowStartsANewRowInsteadOfWideningTheFrame)
{
    auto* window = static_cast<QMainWindow*>(frame.state()->widget);
    // Recorded before any bar is added; every step below must leave the frame at this width.
    const int frameWidth = window->width();
    ASSERT_LE(frameWidth, MainFrame::desktopWorkArea().width());
    ImageList images({16, 16});
    images.add(Surface(16, 16, 0x00FF00));
    Toolbar toolbar;
    ASSERT_TRUE(toolbar.create(WS_VISIBLE, {0, 0, 24, 22}, &frame, 0xE801));
    toolbar.setImageList(&images);
    addEnabledButtons(toolbar, 4);
    frame.addToolbar(toolbar, CBRS_ALIGN_ANY);
    frame.dockToolbar(toolbar, IDW_DOCKBAR_TOP);
    // Two bars of three fifths of the frame cannot share one row: a 1280-wide frame gives 768
    // each, 1536 in all.
    const int barWidth = frameWidth * 3 / 5;
    std::vector<std::unique_ptr<SizedBar>> bars;
    for (const char* title : {"Select", "Property List"})
    {
        auto& bar = *bars.emplace_back(std::make_unique<SizedBar>());
        bar.sizes.docked = bar.sizes.floating = bar.sizes.reference = {barWidth, 60};
        ASSERT_TRUE(bar.create("#32770", title, WS_CHILD | WS_VISIBLE, {0, 0, barWidth, 60}, &frame));
        // Added but not docked yet; the second bar gets a dock widget all the same, as listDock
        // below shows.
        frame.addDialogBar(bar, CBRS_ALIGN_ANY);
    }
    frame.dockDialogBar(*bars[0], IDW_DOCKBAR_TOP);
    SizedBar& list = *bars[1];
    // The dock widget is fetched once and used directly by the steps that act as the user.
    auto* listDock = qobject_cast<QDockWidget*>(list.state()->widget->parentWidget());
    ASSERT_NE(listDock, nullptr);
    // Places a bar in top-level window coordinates, as the overlap checks need.
    auto placeOf = [](Window& bar) {
        QWidget* widget = bar.state()->widget;
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    };

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool docked;
    };
    // The program docks and floats through the frame; the user's redock and refloat go straight to
    // the dock widget, past the frame's own calls.
    const Step steps[] = {
        {"docked by the program", [&] { frame.dockDialogBar(list, IDW_DOCKBAR_TOP); }, true},
        {"floated", [&] { frame.floatDialogBar(list, Point{300, 300}); }, false},
        {"redocked by the title's dock button", [&] { listDock->setFloating(false); }, true},
        {"floated again", [&] { listDock->setFloating(true); }, false},
    };
    for (const Step& step : steps)
    {
        step.act();
        application.processMessages();
        EXPECT_EQ(window->width(), frameWidth) << step.what;
        EXPECT_EQ(frame.isBarFloating(list), !step.docked) << step.what;
        // Floating steps check only the frame width and the floating state.
        if (!step.docked)
            continue;
        const QRect placed = placeOf(list);
        EXPECT_GE(placed.width(), barWidth) << step.what << ": the whole bar shows";
        // The docked bar must end inside the frame, overlap neither the first bar nor the toolbar,
        // and start below the first bar's row.
        EXPECT_LE(placed.right(), frameWidth) << step.what;
        for (Window* other : {static_cast<Window*>(bars[0].get()), static_cast<Window*>(&toolbar)})
            EXPECT_FALSE(placed.intersects(placeOf(*other))) << step.what;
        EXPECT_GE(placed.top(), placeOf(*bars[0]).bottom()) << step.what << ": in a row below";
    }
}

// A floating bar shows the whole size it asks for under the title of its floating window.
TEST_F(FrameTest, AFloatingDialogBarGetsItsWholeSizeUnderItsTitle)
{
    SizedBar bar;
    bar.sizes.floating = {150, 29};
    // Mode flags for the floating layout; the frame is expected to ask with LM_MRUWIDTH.
    bar.sizes.modeFlags = 15;
    ASSERT_TRUE(bar.create("#32770", "Size", WS_CHILD | WS_VISIBLE, {0, 0, 150, 29}, &frame));
    frame.addDialogBar(bar, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    // Floated straight away, without ever being docked.
    frame.floatDialogBar(bar, Point{300, 300});
    application.processMessages();
    ASSERT_TRUE(frame.isBarFloating(bar));
    EXPECT_EQ(bar.modes.back(), static_cast<std::uint32_t>(LM_MRUWIDTH));
    // The widget takes exactly the floating size, 150 by 29, under the caption.
    EXPECT_EQ(bar.state()->widget->width(), 150);
    EXPECT_EQ(bar.state()->widget->height(), 29);
}

// The user drags a bar's edge, floating, or the separator beside it where it is docked: its window
// stops at the bar's minimum and maximum size, on each side it may be sized along.
TEST_F(FrameTest, ADialogBarStaysBetweenItsMinimumAndMaximumWhileTheUserResizesIt)
{
    const Size minimum{192, 80};
    const Size maximum{400, 300};
    auto* window = static_cast<QMainWindow*>(frame.state()->widget);
    struct Placement
    {
        const char* what;
        // 0 means floating; otherwise the dock bar the bar and its neighbour go to.
        std::uint32_t dockBar; // 0: floating
        // Which sides the user can drag in this placement: docked at the right only the height,
        // docked at the top only the width.
        bool sizedAlongWidth;
        bool sizedAlongHeight;
    };
    const Placement placements[] = {
        {"floating", 0, true, true},
        {"docked at the right", IDW_DOCKBAR_RIGHT, false, true},
        {"docked at the top", IDW_DOCKBAR_TOP, true, false},
    };
    for (const Placement& placement : placements)
    {
        SCOPED_TRACE(placement.what);
        SizedBar bar;
        // Minimum 192 by 80 and maximum 400 by 300; the bar starts at 300 by 200, between the two.
        bar.sizes = {minimum, {300, 200}, {300, 200}, minimum, maximum, 0};
        ASSERT_TRUE(bar.create("#32770", "Property List", WS_CHILD | WS_VISIBLE, {0, 0, 300, 200}, &frame));
        frame.addDialogBar(bar, CBRS_ALIGN_ANY);
        // Docked, a neighbour shares the separator that the user drags.
        DialogBar neighbour;
        ASSERT_TRUE(neighbour.create("#32770", "Neighbour", WS_CHILD | WS_VISIBLE, {0, 0, 100, 60}, &frame));
        frame.addDialogBar(neighbour, CBRS_ALIGN_ANY);
        // Floating needs no neighbour; docked, both bars go to the same side so a separator lies
        // between them.
        if (placement.dockBar == 0)
            frame.floatDialogBar(bar, Point{300, 300});
        else
        {
            frame.dockDialogBar(bar, placement.dockBar);
            frame.dockDialogBar(neighbour, placement.dockBar);
        }
        application.processMessages();
        auto* dock = qobject_cast<QDockWidget*>(bar.state()->widget->parentWidget());
        ASSERT_NE(dock, nullptr);
        // One length below the minimum and one above the maximum, so each check expects the
        // clamped value.
        for (const int length : {10, 3000})
        {
            // Floating, the dock window is resized in both directions; docked, resizeDocks moves
            // the separator along the placement's direction.
            if (placement.dockBar == 0)
                dock->resize(length, length);
            else if (placement.sizedAlongWidth)
                window->resizeDocks({dock}, {length}, Qt::Horizontal);
            else
                window->resizeDocks({dock}, {length}, Qt::Vertical);
            application.processMessages();
            const QSize size = bar.state()->widget->size();
            if (placement.sizedAlongWidth)
            {
                // Traced: a width of 10 must come out as 192 and a width of 3000 as 400; heights
                // likewise 80 and 300.
                EXPECT_EQ(size.width(), length < minimum.width ? minimum.width : maximum.width) << length;
            }
            if (placement.sizedAlongHeight)
            {
                EXPECT_EQ(size.height(), length < minimum.height ? minimum.height : maximum.height) << length;
            }
        }
    }
}

TEST_F(FrameTest, AHiddenBarHidesTheWindowsInsideItHoweverItWasHiddenAndIsFoundFromThem)
{
    DialogBar bar;
    ASSERT_TRUE(bar.create("#32770", "Create Group", WS_CHILD | WS_VISIBLE, {0, 0, 200, 80}, &frame));
    Window inside;
    // A plain window inside the dialog bar; its visibility must follow the bar's.
    ASSERT_TRUE(inside.create("Window", "", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, &bar));
    Toolbar toolbar;
    ASSERT_TRUE(toolbar.create(WS_VISIBLE, {0, 0, 24, 22}, &frame, 0xE800));
    frame.addDialogBar(bar, CBRS_ALIGN_ANY);
    frame.addToolbar(toolbar, CBRS_ALIGN_ANY);
    application.processMessages();
    // frameOf finds the frame from a window inside a bar, and from the frame itself.
    EXPECT_EQ(MainFrame::frameOf(inside), &frame);
    EXPECT_EQ(MainFrame::frameOf(frame), &frame);

    // Windows inside a hidden bar say so, so that a plugin can tell whether its bar shows.
    for (const bool show : {false, true, false})
    {
        EXPECT_TRUE(frame.showControlBar(bar, show));
        EXPECT_TRUE(frame.showControlBar(toolbar, show));
        application.processMessages();
        EXPECT_EQ(bar.isVisible(), show);
        EXPECT_EQ(inside.isVisible(), show);
        EXPECT_EQ(toolbar.isVisible(), show);
    }
    // showControlBar returns false for a window that is not a bar and does not show it; it stays
    // hidden from the loop.
    EXPECT_FALSE(frame.showControlBar(inside, true)) << "a window inside a bar is no bar";
    EXPECT_FALSE(inside.isVisible());

    // The window manager closes a floating bar without asking the program: the frame hides it as
    // its own command does, and showing it brings it back.
    frame.floatDialogBar(bar, {300, 300});
    frame.floatToolbar(toolbar, {300, 500});
    for (Window* shown : {static_cast<Window*>(&bar), static_cast<Window*>(&toolbar)})
    {
        // Each bar is shown first, so the close below has a visible floating window to close.
        EXPECT_TRUE(frame.showControlBar(*shown, true));
        application.processMessages();
        auto* dock = qobject_cast<QDockWidget*>(shown->state()->widget->parentWidget());
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isFloating());
        // Closing the dock window directly, as a window manager would, bypasses the frame's own
        // calls.
        dock->close();
        application.processMessages();
        EXPECT_TRUE(dock->isHidden());
        // The frame counts a bar closed this way as hidden.
        EXPECT_FALSE(shown->isVisible());
        EXPECT_TRUE(frame.showControlBar(*shown, true));
        application.processMessages();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(dock->isVisible()) << "on the screen again";
    }
    // The bar's dock is closed once more after the loop has shown it again; the window inside it
    // must go hidden with it.
    qobject_cast<QDockWidget*>(bar.state()->widget->parentWidget())->close();
    application.processMessages();
    EXPECT_FALSE(inside.isVisible()) << "with the bar it is in";

    Window alone;
    // A top-level window with no parent belongs to no frame.
    ASSERT_TRUE(alone.create("Window", "", WS_OVERLAPPEDWINDOW, {0, 0, 50, 20}, nullptr));
    EXPECT_EQ(MainFrame::frameOf(alone), nullptr);
}

// A bar carries a dialog made from a template without the visible style, as the plugins' dialogs
// are: docked or floating, the dialog and its default button answer visible exactly while the bar
// shows, and Enter in its edit clicks that button.
TEST_F(FrameTest, TheDialogABarCarriesIsVisibleWhileTheBarShowsAndTakesEnter)
{
    struct CarriedDialog : Dialog
    {
        // Records the id of each BN_CLICKED, then leaves the rest to the base dialog.
        bool onCommand(uint32_t id, uint32_t code, WindowHandle control) override
        {
            if (code == BN_CLICKED)
                clicked.push_back(id);
            return Dialog::onCommand(id, code, control);
        }
        std::vector<uint32_t> clicked;
    };
    constexpr int32_t nameId = 1071;
    constexpr int32_t okId = 1073;
    // The template has no WS_VISIBLE, so the dialog's visibility can only come from the bar it
    // sits in.
    const DialogTemplate carriedTemplate =
        dialogTemplateOf({0, 0, 117, 45}, WS_CHILD | DS_CONTROL | DS_SETFONT, "",
                         {controlItem("Edit", nameId, {2, 5, 87, 12}, WS_TABSTOP | WS_BORDER),
                          pushButtonItem(okId, {42, 25, 30, 15}, "&OK", BS_DEFPUSHBUTTON)});
    for (const bool floating : {false, true})
    {
        SCOPED_TRACE(floating ? "floating" : "docked");
        DialogBar bar;
        ASSERT_TRUE(bar.create("#32770", "Create Group", WS_CHILD | WS_VISIBLE, {0, 0, 200, 80}, &frame));
        CarriedDialog carried;
        // The bar is the dialog's parent, so showing and hiding the bar reaches the dialog.
        ASSERT_TRUE(carried.createIndirect(carriedTemplate, &bar, moduleContaining(&frame)));
        frame.addDialogBar(bar, CBRS_ALIGN_ANY);
        if (floating)
            frame.floatDialogBar(bar, Point{300, 300});
        else
            frame.dockDialogBar(bar, IDW_DOCKBAR_RIGHT);
        // Hidden first, so the loop starts from a hidden bar and turns it shown, hidden and shown
        // again.
        frame.showDialogBar(bar, false);
        application.processMessages();
        for (const bool show : {true, false, true})
        {
            frame.showDialogBar(bar, show);
            application.processMessages();
            // Both the widget and the window wrapper are checked, and the default button as well.
            EXPECT_EQ(carried.state()->widget->isVisible(), show);
            EXPECT_EQ(carried.isVisible(), show);
            EXPECT_EQ(carried.dlgItem(okId)->isVisible(), show);
        }
        carried.dlgItem(nameId)->setFocus();
        // Return down in the edit must press the default button; the key up follows so no key
        // stays down.
        ASSERT_TRUE(simulateKey(carried.dlgItem(nameId)->handle(), "Return", true));
        simulateKey(carried.dlgItem(nameId)->handle(), "Return", false);
        application.processMessages();
        // Exactly one click, of the OK button.
        EXPECT_EQ(carried.clicked, std::vector<uint32_t>{okId});
    }
}

// A bar's plugin retitles it while it is docked or floating: the caption over the bar follows,
// the frame's title stays.
TEST_F(FrameTest, ADialogBarsNewTextIsTheCaptionOverIt)
{
    DialogBar bar;
    ASSERT_TRUE(bar.create("#32770", "Setup Calculation", WS_CHILD | WS_VISIBLE, {0, 0, 200, 300}, &frame));
    frame.addDialogBar(bar, CBRS_ALIGN_ANY);
    auto* dock = qobject_cast<QDockWidget*>(bar.state()->widget->parentWidget());
    ASSERT_NE(dock, nullptr);
    // Taken before the bar is renamed; the frame's caption must not follow the bar's text.
    const std::string frameTitle = frame.windowText();
    // Docked first, then floating, each with its own new text.
    for (bool floating : {false, true})
    {
        if (floating)
            frame.floatDialogBar(bar, Point{300, 300});
        else
            frame.dockDialogBar(bar, IDW_DOCKBAR_RIGHT);
        const std::string title = floating ? "Setup Full Iterator" : "Setup Basic Iterator";
        bar.setWindowText(title);
        application.processMessages();
        // The dock widget's title follows the bar's new text.
        EXPECT_EQ(dock->windowTitle().toStdString(), title);
        EXPECT_EQ(bar.windowText(), title);
        EXPECT_EQ(frame.windowText(), frameTitle);
    }
}

TEST_F(FrameTest, AContextMenuSendsTheChosenCommandToItsOwner)
{
    struct Owner : Window
    {
        std::vector<std::uint32_t> commands;
        LResult windowProc(std::uint32_t message, WParam wParam, LParam lParam) override
        {
            // Records the command id from the low word of wParam; the message still goes on to the
            // base class.
            if (message == WM_COMMAND)
                commands.push_back(lowWord(wParam));
            return Window::windowProc(message, wParam, lParam);
        }
    } owner;
    ASSERT_TRUE(owner.create("Window", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 200, 200}, nullptr));
    Menu popup;
    popup.appendItem(0xB000, "&First");
    popup.appendItem(0xB001, "&Second");
    // Index 1, the second entry, is checked; index 2, the third, is disabled.
    popup.setCheck(1, 1);
    popup.appendItem(0xB002, "&Greyed");
    popup.setEnabled(2, false);
    // The person goes down to the second entry and presses Enter.
    bool modal = false;
    // Queued before trackPopup and run from the popup's own event loop once it is up; if no popup
    // is active, no keys are pressed.
    QTimer::singleShot(50, [&] {
        modal = application.inModalLoop();
        if (QWidget* shown = QApplication::activePopupWidget())
        {
            // The first Down selects the first entry and the second Down the second; Return
            // chooses it.
            QTest::keyClick(shown, Qt::Key_Down);
            QTest::keyClick(shown, Qt::Key_Down);
            QTest::keyClick(shown, Qt::Key_Return);
        }
    });
    // trackPopup returns the chosen id and the owner receives it as WM_COMMAND.
    EXPECT_EQ(popup.trackPopup({100, 100}, true, owner.handle()), 0xB001u);
    EXPECT_EQ(owner.commands, (std::vector<std::uint32_t>{0xB001}));
    // The timer saw the modal loop running while the menu was up.
    EXPECT_TRUE(modal) << "no idle work runs while the menu is up";
    // The modal state ends once trackPopup returns.
    EXPECT_FALSE(application.inModalLoop());
}

TEST_F(FrameTest, TheStatusBarIsToggledByItsCommandAndChecked)
{
    // Each step follows one more toggle: hidden with its check cleared, shown and checked, hidden
    // again.
    const struct
    {
        bool visibleAfter;
        int check;
    } steps[] = {{false, 0}, {true, 1}, {false, 0}};
    // The status bar starts out shown.
    EXPECT_TRUE(frame.isStatusBarVisible());
    for (const auto& step : steps)
    {
        ASSERT_TRUE(frame.executeCommand(ID_VIEW_STATUS_BAR));
        EXPECT_EQ(frame.isStatusBarVisible(), step.visibleAfter);
        // RecordedCommandState keeps what the router's update handler for ID_VIEW_STATUS_BAR sets,
        // so the enabled and check values are read back from it.
        RecordedCommandState state(ID_VIEW_STATUS_BAR);
        frame.commandRouter().update(state);
        EXPECT_NE(state.enabled, 0);
        EXPECT_EQ(state.check, step.check);
    }
}

TEST_F(FrameTest, TheIndicatorPanesFollowTheLockKeysAtIdle)
{
    // Offscreen there is no keyboard to ask: every pane stays off.
    frame.onIdleUpdate();
    for (const char* pane : {"CAP", "NUM", "SCRL"})
        EXPECT_FALSE(frame.isIndicatorOn(pane)) << pane;
    LockKeyLights lights;
    // The reader captures lights by reference, so each change made in the loop is what the next
    // idle update sees.
    frame.setLockKeyReader([&] { return lights; });
    const struct
    {
        LockKeyLights lights;
        // Expected state of the CAP, NUM and SCRL panes, in the same order as the lights.
        bool cap, num, scroll;
    } cases[] = {{{true, false, false}, true, false, false},
                 {{false, true, false}, false, true, false},
                 {{false, false, true}, false, false, true},
                 {{true, true, true}, true, true, true},
                 {{false, false, false}, false, false, false}};
    for (const auto& c : cases)
    {
        lights = c.lights;
        frame.onIdleUpdate();
        EXPECT_EQ(frame.isIndicatorOn("CAP"), c.cap);
        EXPECT_EQ(frame.isIndicatorOn("NUM"), c.num);
        EXPECT_EQ(frame.isIndicatorOn("SCRL"), c.scroll);
    }
    // No pane is named "OVR", so isIndicatorOn reports false.
    EXPECT_FALSE(frame.isIndicatorOn("OVR")) << "no such pane";
}

TEST_F(FrameTest, ArrangeIconsLinesMinimisedChildrenUpAlongTheBottom)
{
    for (int i = 0; i < 3; ++i)
        docTemplate->openNewDocument(frame);
    application.processMessages();
    std::vector<QMdiSubWindow*> subs;
    // The Qt sub-windows behind the child frames, in creation order.
    for (ChildFrame* child : frame.childFrames())
        subs.push_back(qobject_cast<QMdiSubWindow*>(child->state()->widget));
    ASSERT_EQ(subs.size(), 3u);
    // Restored first so that each minimised window goes from the normal state.
    for (QMdiSubWindow* sub : subs)
        sub->showNormal();
    subs[0]->showMinimized();
    subs[2]->showMinimized();
    application.processMessages();
    // The person drags the icons away.
    subs[0]->move(150, 40);
    // Moved away from any arranged place, so the arrangement has to move them back.
    subs[2]->move(10, 10);
    ASSERT_EQ(subs[0]->pos(), QPoint(150, 40));
    ASSERT_TRUE(frame.executeCommand(ID_WINDOW_ARRANGE));
    const int bottom = subs[0]->parentWidget()->height();
    // QRect::bottom() is one pixel short of top plus height, so bottom() + 1 is the lower edge,
    // which must meet the MDI area's bottom.
    EXPECT_EQ(subs[0]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(subs[2]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(subs[0]->x(), 0) << "in creation order, from the left";
    // The second icon starts where the first ends; the middle window is not minimised and takes no
    // place in the row.
    EXPECT_EQ(subs[2]->x(), subs[0]->width());
    EXPECT_FALSE(subs[1]->isMinimized());
}

TEST_F(FrameTest, BarsNeitherDockedNorFloatedStayFixed)
{
    Toolbar toolbar;
    ASSERT_TRUE(toolbar.create(WS_VISIBLE, {0, 0, 100, 22}, &frame, 0xE800));
    frame.addToolbar(toolbar, CBRS_ALIGN_ANY);
    DialogBar bar;
    ASSERT_TRUE(bar.create("#32770", "Panel", WS_CHILD | WS_VISIBLE, {0, 0, 120, 200}, &frame));
    // An alignment of 0 lets the dialog bar dock nowhere.
    frame.addDialogBar(bar, 0);
    application.processMessages();
    EXPECT_FALSE(frame.isBarFloating(toolbar));
    EXPECT_FALSE(frame.isBarFloating(bar));
    // Added but never docked, the toolbar is at no dock bar, which reads as 0, and is not floating
    // either.
    EXPECT_EQ(frame.toolbarDockBar(toolbar), 0u) << "at no dock bar";
    EXPECT_TRUE(toolbar.isVisible());
    EXPECT_TRUE(bar.isVisible());
    auto* dock = qobject_cast<QDockWidget*>(bar.state()->widget->parentWidget());
    ASSERT_NE(dock, nullptr);
    // The fixed bar's dock has neither the movable nor the floatable feature, so the user cannot
    // drag it away.
    EXPECT_EQ(dock->features() & (QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable), 0)
        << "it cannot be dragged away";
    // The fixed bar is placed in the right dock area.
    EXPECT_EQ(static_cast<QMainWindow*>(frame.state()->widget)->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    // Docking it later makes it a docked bar like any other.
    frame.dockToolbar(toolbar, IDW_DOCKBAR_LEFT);
    EXPECT_EQ(frame.toolbarDockBar(toolbar), IDW_DOCKBAR_LEFT);
    frame.floatToolbar(toolbar, {300, 300});
    EXPECT_TRUE(frame.isBarFloating(toolbar));
}

TEST_F(FrameTest, TheWindowMenuListsTheChildren)
{
    Menu* window = documentMenu.appendPopup("&Window");
    window->appendItem(ID_WINDOW_NEW, "&New Window");
    // The frame keeps this popup's child list: a separator and then one numbered entry per child
    // frame.
    frame.setWindowMenu(window);
    docTemplate->openNewDocument(frame);
    docTemplate->openNewDocument(frame);
    // New Window, separator, Untitled1 and Untitled2: four entries.
    ASSERT_EQ(window->entryCount(), 4);
    EXPECT_TRUE(window->isSeparator(1));
    EXPECT_EQ(window->entryText(2), "&1 Untitled1");
    EXPECT_EQ(window->entryText(3), "&2 Untitled2");
    // Untitled2 is active, being opened last.
    EXPECT_EQ(window->checkState(3), 1) << "the active child is checked";
    EXPECT_EQ(window->checkState(2), 0);

    // The first child command activates the child listed first, Untitled1.
    ASSERT_TRUE(frame.executeCommand(MainFrame::kFirstChildWindowCommand));
    application.processMessages();
    EXPECT_EQ(frame.activeChild()->title(), "Untitled1");
    EXPECT_EQ(window->checkState(2), 1);

    // Closing the active Untitled1 renumbers: Untitled2 moves to "&1".
    frame.activeChild()->close();
    application.processMessages();
    ASSERT_EQ(window->entryCount(), 3);
    EXPECT_EQ(window->entryText(2), "&1 Untitled2");
    frame.activeChild()->close();
    application.processMessages();
    // With no children the separator goes too, leaving only New Window.
    EXPECT_EQ(window->entryCount(), 1) << "no children, no list";
}

TEST_F(FrameTest, TheWindowMenuKeepsTheActiveWindowsMarkWhenItIsChosenAgain)
{
    Menu* window = documentMenu.appendPopup("&Window");
    frame.setWindowMenu(window);
    docTemplate->openNewDocument(frame);
    docTemplate->openNewDocument(frame);
    frame.activeChild()->close();
    application.processMessages();
    // A separator and the one remaining entry.
    ASSERT_EQ(window->entryCount(), 2);
    QAction* entry = qtMenuOf(*window)->actions().at(1);
    ASSERT_TRUE(entry->isChecked()) << "the one document left is the active one";
    // Triggering a checkable QAction toggles it, so it would be unchecked here unless the frame
    // puts the mark back.
    entry->trigger();
    application.processMessages();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(window->checkState(1), 1);
}

TEST_F(FrameTest, TheWindowsOfADocumentAreNumberedWhileItHasSeveral)
{
    Menu* window = documentMenu.appendPopup("&Window");
    frame.setWindowMenu(window);
    // The document's three frames are titled with ":1" to ":3" while it has more than one.
    Document* document = docTemplate->openNewDocument(frame);
    ASSERT_TRUE(frame.executeCommand(ID_WINDOW_NEW));
    ASSERT_TRUE(frame.executeCommand(ID_WINDOW_NEW));
    std::vector<std::string> titles;
    for (ChildFrame* child : frame.childFrames())
        titles.push_back(child->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"Untitled1:1", "Untitled1:2", "Untitled1:3"}));
    // This menu has no command of its own, so index 0 is the separator and index n holds "&n".
    EXPECT_EQ(window->entryText(2), "&2 Untitled1:2");
    // The frame caption names the document without a window number.
    EXPECT_EQ(frame.windowText(), "Quorl2 beta - Untitled1") << "the frame names the document";

    // Closing the middle window renumbers the rest: the old ":3" becomes ":2".
    frame.childFrames()[1]->close();
    application.processMessages();
    titles.clear();
    for (ChildFrame* child : frame.childFrames())
        titles.push_back(child->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"Untitled1:1", "Untitled1:2"})) << "numbered again";
    EXPECT_EQ(window->entryText(2), "&2 Untitled1:2");

    // Closing down to one window drops the number from its title.
    frame.activeChild()->close();
    application.processMessages();
    ASSERT_EQ(frame.childFrames().size(), 1u);
    EXPECT_EQ(frame.activeChild()->title(), "Untitled1") << "a single window carries the title alone";
    EXPECT_EQ(window->entryText(1), "&1 Untitled1");
    // The menu entry follows the new title without waiting for the event loop.
    document->setTitle("Frame");
    EXPECT_EQ(window->entryText(1), "&1 Frame");
}

// Two documents, the second one active, and a panel docked beside them: a page with two fields.
class FocusTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        docTemplate->openNewDocument(frame);
        docTemplate->openNewDocument(frame);
        first = frame.childFrames()[0];
        second = frame.childFrames()[1];
        ASSERT_TRUE(bar.create("#32770", "Console", WS_CHILD | WS_VISIBLE, {0, 0, 200, 300}, &frame));
        // A page inside the bar holding two edit fields, 1001 above 1002.
        ASSERT_TRUE(page.create("#32770", "", WS_CHILD | WS_VISIBLE, {0, 0, 200, 300}, &bar));
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(fields[i].create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                                         {10, 10 + 30 * i, 180, 34 + 30 * i}, &page, 1001 + i));
        frame.addDialogBar(bar, CBRS_ALIGN_RIGHT);
        frame.dockDialogBar(bar, IDW_DOCKBAR_RIGHT);
        application.processMessages();
        // The second document, opened last, must be the active one before any case runs.
        ASSERT_EQ(frame.activeChild(), second);
    }

    // Members of the derived fixture are destroyed before those of FrameTest, so the bar and its
    // fields go before the frame.
    ChildFrame* first = nullptr;
    ChildFrame* second = nullptr;
    DialogBar bar;
    Window page;
    Window fields[2];
};

TEST_F(FocusTest, TheFocusLeavingAPanelNeverActivatesAnotherDocumentWindow)
{
    struct Case
    {
        const char* what;
        std::function<void()> leave;
        // When false, the focus goes wherever the toolkit sends it next; only the active document
        // is checked.
        bool focusToTheView; // else the toolkit's next field
    };
    const Case cases[] = {
        {"the page holding the focus hides", [&] { page.showWindow(SW_HIDE); }, true},
        {"Tab leaves the last field", [&] { simulateKey(fields[1].handle(), "Tab", true); }, false},
        {"the focused field is disabled", [&] { fields[1].enableWindow(false); }, false},
    };
    for (const Case& c : cases)
    {
        // Each case starts from the same state: page shown, field enabled, focus in the second
        // field.
        page.showWindow(SW_SHOW);
        fields[1].enableWindow(true);
        fields[1].setFocus();
        application.processMessages();
        ASSERT_EQ(Window::focus(), &fields[1]) << c.what;
        c.leave();
        application.processMessages();
        // However the focus leaves the panel, the second document stays active.
        EXPECT_EQ(frame.activeChild(), second) << c.what;
        EXPECT_EQ(frame.activeDocument(), second->document()) << c.what;
        if (c.focusToTheView)
        {
            EXPECT_EQ(Window::focus(), second->view()) << c.what;
        }
        // The first document's view must never receive the focus.
        EXPECT_NE(Window::focus(), first->view()) << c.what;
    }
}

TEST_F(FocusTest, TheWindowKeysGoFromWindowToWindowAndCloseTheActiveOne)
{
    // Starts with the first window active, so the key table below begins from it.
    first->activate();
    application.processMessages();
    ASSERT_EQ(frame.activeChild(), first);

    // Ctrl+F6 and Ctrl+Tab to the next window, with Shift back, from a view or from a panel.
    struct Key
    {
        const char* name;
        std::uint32_t flags;
        Window* where;
        ChildFrame* active;
    };
    // Each row starts from the previous row's result: F6 goes first to second, then back to first;
    // Shift+F6 from a field goes to second; Ctrl+Tab back to first; Ctrl+Shift+Tab to second.
    const Key keys[] = {
        {"F6", MK_CONTROL, first->view(), second},
        {"F6", MK_CONTROL, second->view(), first},
        {"F6", MK_CONTROL | MK_SHIFT, &fields[0], second},
        {"Tab", MK_CONTROL, &fields[0], first},
        {"Tab", MK_CONTROL | MK_SHIFT, &fields[0], second},
    };
    for (const Key& key : keys)
    {
        key.where->setFocus();
        // Only the key down is simulated.
        simulateKey(key.where->handle(), key.name, true, key.flags);
        application.processMessages();
        EXPECT_EQ(frame.activeChild(), key.active) << key.name << " " << key.flags;
    }

    // Ctrl+F4 closes the active window, also with the focus in a panel.
    fields[0].setFocus();
    simulateKey(fields[0].handle(), "F4", true, MK_CONTROL);
    application.processMessages();
    EXPECT_EQ(frame.childFrames(), (std::vector<ChildFrame*>{first}));
    EXPECT_EQ(frame.activeChild(), first);
}

// The frame closes as File > Exit closes it while two panels float beside it, one of them holding
// the keyboard focus: the panels' windows go with the frame's, and nothing of the frame's focus
// handling runs on a window that is partly gone (the sanitizers' build reports it).
TEST_F(FrameTest, TheFrameClosesWithFloatingPanelsOneHoldingTheFocus)
{
    docTemplate->openNewDocument(frame);
    docTemplate->openNewDocument(frame);
    DialogBar bars[2];
    Window fields[2];
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(bars[i].create("#32770", i == 0 ? "Setup" : "Property List", WS_CHILD | WS_VISIBLE,
                                   {0, 0, 200, 120}, &frame));
        ASSERT_TRUE(fields[i].create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, {10, 10, 180, 34},
                                     &bars[i], 1001));
        frame.addDialogBar(bars[i], CBRS_ALIGN_ANY);
        // The panels float side by side, 250 pixels apart.
        frame.floatDialogBar(bars[i], Point{300 + 250 * i, 300});
    }
    application.processMessages();
    fields[1].setFocus();
    application.processMessages();
    ASSERT_EQ(Window::focus(), &fields[1]);
    // QPointer becomes null once the frame's widget is deleted, which the last check reads.
    QPointer<QWidget> window = frame.state()->widget;
    // WM_CLOSE closes the frame as File > Exit does.
    frame.sendMessage(WM_CLOSE);
    // The widgets of destroyed windows go at the next turn of the event loop, in the toolkit's
    // order: the frame's may go first and take the panels' windows with it, the focus still inside.
    QCoreApplication::sendPostedEvents(window, QEvent::DeferredDelete);
    // The frame's own deferred deletion runs first, then any still pending for other objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the close the frame window no longer exists.
    EXPECT_FALSE(frame.exists());
    EXPECT_TRUE(window.isNull()) << "the frame's window is deleted";
}

TEST_F(FrameTest, CascadeLaysTheWindowsOverEachOtherEachAsLargeAsMostOfTheClientArea)
{
    for (int i = 0; i < 4; ++i)
        docTemplate->openNewDocument(frame);
    application.processMessages();
    // The last document opened is the active one; the cascade must keep it active.
    ChildFrame* active = frame.activeChild();
    ASSERT_TRUE(frame.executeCommand(ID_WINDOW_CASCADE));
    application.processMessages();
    auto sub = [](ChildFrame* child) { return qobject_cast<QMdiSubWindow*>(child->state()->widget); };
    // The MDI area's size, which every cascaded window must fit inside.
    const QSize client = sub(active)->parentWidget()->size();
    std::vector<QRect> places;
    for (ChildFrame* child : frame.childFrames())
    {
        EXPECT_FALSE(sub(child)->isMaximized());
        places.push_back(sub(child)->geometry());
    }
    // The offset from one window to the next, taken from the first two windows.
    const int step = places[1].top() - places[0].top();
    EXPECT_GE(step, 16) << "a title bar's height";
    for (size_t i = 0; i < places.size(); ++i)
    {
        EXPECT_GE(places[i].width(), client.width() / 2) << i;
        EXPECT_GE(places[i].height(), client.height() / 2) << i;
        EXPECT_LE(places[i].right(), client.width()) << i;
        EXPECT_LE(places[i].bottom(), client.height()) << i;
        // Window i sits i steps down and right: with a step of 24 the fourth window starts at (72,
        // 72).
        EXPECT_EQ(places[i].topLeft(), QPoint(step, step) * static_cast<int>(i)) << i;
    }
    EXPECT_EQ(frame.activeChild(), active);
    // The centre of the last place must show the active window's content, so it lies on top of the
    // stack.
    EXPECT_EQ(sub(active)->parentWidget()->childAt(places.back().center()), sub(active)->widget())
        << "the active window stays on top";
}

TEST_F(FrameTest, AWindowRestoredBehindTheActiveOneKeepsAUsableSize)
{
    docTemplate->openNewDocument(frame);
    View* behind = frame.activeView();
    // The client area of the first view while it is the only window.
    const Rect maximised = behind->clientRect();
    docTemplate->openNewDocument(frame);
    application.processMessages();
    // Measured again once a second window has opened in front of it.
    const Rect restored = behind->clientRect();
    EXPECT_GE(restored.width(), maximised.width() / 2);
    EXPECT_GE(restored.height(), maximised.height() / 2);
}

TEST_F(FrameTest, ViewsGetMouseKeysTimersAndCapture)
{
    ASSERT_NE(docTemplate->openNewDocument(frame), nullptr);
    auto* view = static_cast<TestView*>(frame.activeView());
    application.processMessages();

    // Sent with Shift held; the view must see both the button and Shift flags.
    simulateMouse(view->handle(), WM_LBUTTONDOWN, {12, 7}, MK_SHIFT);
    application.processMessages();
    ASSERT_TRUE(view->saw(WM_LBUTTONDOWN));
    EXPECT_EQ(view->lastWParam & (MK_LBUTTON | MK_SHIFT), MK_LBUTTON | MK_SHIFT);
    // The position comes back from lParam unchanged.
    EXPECT_EQ(pointFromLParam(view->lastLParam), (Point{12, 7}));
    // The button is released so it is not held down for the steps that follow.
    simulateMouse(view->handle(), WM_LBUTTONUP, {12, 7});

    // Under capture the view hears the mouse outside it, at negative client coordinates.
    view->setCapture();
    view->messages.clear();
    simulateMouse(view->handle(), WM_MOUSEMOVE, {-30, -4});
    application.processMessages();
    ASSERT_TRUE(view->saw(WM_MOUSEMOVE));
    EXPECT_EQ(pointFromLParam(view->lastLParam), (Point{-30, -4}));
    // Capture is released before the keyboard step.
    Window::releaseCapture();

    view->messages.clear();
    ASSERT_TRUE(simulateKey(view->handle(), "A", true));
    application.processMessages();
    ASSERT_TRUE(view->saw(WM_KEYDOWN));
    // The key down carries the key code of 'A' in wParam.
    EXPECT_EQ(view->lastWParam, static_cast<WParam>('A'));
    simulateKey(view->handle(), "A", false);

    // A timer per frame: the view's own.
    view->messages.clear();
    // Timer 7 fires every 5 ms; the loop waits up to 50 rounds for the first WM_TIMER.
    ASSERT_TRUE(view->setTimer(7, 5));
    for (int i = 0; i < 50 && !view->saw(WM_TIMER); ++i)
    {
        QTest::qWait(5);
        application.processMessages();
    }
    EXPECT_TRUE(view->saw(WM_TIMER));
    // The timer is killed so it stops firing after the test.
    view->killTimer(7);
}

TEST_F(FrameTest, AcceleratorsLeaveEditingKeysToAFocusedEdit)
{
    int pastes = 0;
    CommandTarget app;
    // The application target handles paste; no view or document handles it, so routing ends there.
    app.onCommand(ID_EDIT_PASTE, [&] { ++pastes; });
    frame.setApplicationTarget(&app);
    // Ctrl+N and Ctrl+V are frame accelerators for New and Paste.
    frame.setAccelerators({{accelerator_flag::VirtualKey | accelerator_flag::Control, 'N', ID_FILE_NEW},
                           {accelerator_flag::VirtualKey | accelerator_flag::Control, 'V', ID_EDIT_PASTE}});
    ASSERT_NE(docTemplate->openNewDocument(frame), nullptr);
    View* view = frame.activeView();
    simulateKey(view->handle(), "N", true, MK_CONTROL);
    simulateKey(view->handle(), "N", false, MK_CONTROL);
    application.processMessages();
    // Ctrl+N from the view went through the accelerator and opened a second document.
    EXPECT_EQ(frame.childFrames().size(), 2u) << "Ctrl+N made a document";
    simulateKey(frame.activeView()->handle(), "V", true, MK_CONTROL);
    application.processMessages();
    // Ctrl+V from a view reaches the application's paste handler.
    EXPECT_EQ(pastes, 1);

    DialogBar bar;
    ASSERT_TRUE(bar.create("#32770", "Console", WS_CHILD | WS_VISIBLE, {0, 0, 200, 300}, &frame));
    Window edit;
    ASSERT_TRUE(edit.create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 180, 34}, &bar, 1001));
    frame.addDialogBar(bar, CBRS_ALIGN_RIGHT);
    frame.dockDialogBar(bar, IDW_DOCKBAR_RIGHT);
    edit.setFocus();
    application.processMessages();
    simulateKey(edit.handle(), "V", true, MK_CONTROL);
    application.processMessages();
    // With an edit focused Ctrl+V stays with the edit, so the count stays at 1.
    EXPECT_EQ(pastes, 1) << "the edit keeps its paste key";
    simulateKey(edit.handle(), "N", true, MK_CONTROL);
    application.processMessages();
    // Ctrl+N is no editing key and still opens a document, the third.
    EXPECT_EQ(frame.childFrames().size(), 3u) << "keys that are no editing keys still reach the frame";
}

TEST_F(FrameTest, TheFrameCoversTheWorkArea)
{
    // The desktop's work area, which the shown frame must nearly fill.
    const Rect work = MainFrame::desktopWorkArea();
    EXPECT_FALSE(work.isEmpty());
    // The window system may keep a border for itself.
    const Rect shown = frame.windowRect();
    EXPECT_LE(shown.width(), work.width());
    // At most 8 pixels of width and 40 of height may go to the window system.
    EXPECT_GE(shown.width(), work.width() - 8);
    EXPECT_GE(shown.height(), work.height() - 40);
}

} // namespace
