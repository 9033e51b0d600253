/*
 * Exercises the platform layer's dialogs, controls and message boxes inside a running Qt
 * application. Dialogs are built from in-memory templates registered with this test's own module
 * and driven with simulated mouse and key input. The tests check control geometry, notifications,
 * focus and tab order, modal loops and the layout of message boxes holding long text. DialogTest
 * opens a visible frame and a RecordingDialog from template 132 before each test, then clears the
 * notifications logged while opening, so counts cover only what the test causes. NestedDialogTest
 * puts a WS_EX_CONTROLPARENT page inside an outer dialog to test keyboard moves across nested
 * dialogs.
 */
#include "PlatformTestApplication.h"
#include "UiThreadRecording.h"

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "platform/InputSimulation.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/TabControl.h"
#include "platform/SystemValues.h"
#include "platform/Threads.h"
#include "platform/Time.h"
#include "platform/TreeControl.h"
#include "platform/qt/WindowState.h"
#include "tests/support/BoxInspection.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QPixmap>
#include <QTest>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

using namespace platform;

namespace
{

// Resource id under which testModule() registers the every-control template; RecordingDialog opens
// the dialog by this id.
constexpr int32_t testDialogId = 132;
// Ids of the every-control template's own controls; the template also uses IDOK and IDCANCEL for
// its push buttons, so these stay clear of those ids.
enum ControlId : int32_t
{
    OwnerDrawn = 1001,
    CheckBox = 1002,
    ThreeState = 1003,
    RadioA = 1004,
    RadioB = 1005,
    NumberEdit = 1006,
    Status = 1007,
    Picture = 1008,
    List = 1009,
    Scroller = 1010,
    Group = 1011
};

// Every basic control once, in the order the tab order is tested with.
DialogTemplate everyControlTemplate(uint32_t dialogStyle)
{
    DialogTemplate dialogTemplate;
    // Dialog units; with the conversion checked in the geometry test, 150 x 125 becomes a 225 x
    // 203 pixel client area.
    dialogTemplate.rect = {0, 0, 150, 125};
    dialogTemplate.style = dialogStyle;
    dialogTemplate.caption = "Every control";
    // Only items with WS_TABSTOP are Tab stops: OK, Cancel, the check box, RadioA's group, the
    // edit and the list. WS_GROUP on OK, RadioA and the edit starts new groups, so RadioA and
    // RadioB form one radio group that the edit ends. The Picture's "#151" names bitmap 151 of the
    // module.
    dialogTemplate.items = {
        controlItem("Button", Group, {3, 35, 140, 30}, BS_GROUPBOX, "Options"),
        controlItem("Button", IDOK, {7, 7, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, "OK"),
        controlItem("Button", IDCANCEL, {60, 7, 50, 14}, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
        controlItem("Button", OwnerDrawn, {7, 25, 20, 12}, BS_OWNERDRAW),
        controlItem("Button", CheckBox, {7, 40, 60, 10}, BS_AUTOCHECKBOX | WS_TABSTOP, "&Shift"),
        controlItem("Button", ThreeState, {70, 40, 60, 10}, BS_AUTO3STATE, "Abs:"),
        controlItem("Button", RadioA, {7, 52, 40, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "A"),
        controlItem("Button", RadioB, {50, 52, 40, 10}, BS_AUTORADIOBUTTON, "B"),
        controlItem("Edit", NumberEdit, {7, 65, 80, 12}, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP),
        controlItem("Static", Status, {90, 65, 40, 8}, SS_RIGHT, "Ready"),
        controlItem("Static", Picture, {110, 7, 20, 16}, SS_BITMAP, "#151"),
        controlItem("ListBox", List, {7, 80, 80, 40}, LBS_NOTIFY | WS_TABSTOP),
        controlItem("ScrollBar", Scroller, {90, 80, 10, 40}, SBS_VERT),
    };
    return dialogTemplate;
}

// Returns the module holding this code. On the first call only, it also registers the dialog
// template and bitmap 151 with that module; the function-local static makes later calls return the
// same handle without registering again.
ModuleHandle testModule()
{
    static const ModuleHandle module = [] {
        // Any address inside this binary identifies its module, so the template function's address
        // serves.
        const ModuleHandle self = moduleContaining(reinterpret_cast<const void*>(&everyControlTemplate));
        registerDialogTemplate(self, testDialogId, everyControlTemplate(WS_CHILD | DS_CONTROL));
        // Bitmap 151 is the one the Picture control's "#151" text refers to; a 2 x 2 bitmap takes
        // four pixel values.
        registerBitmapResource(self, 151, BitmapResource{2, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}});
        return self;
    }();
    return module;
}

// A dialog that records the notifications of its controls.
class RecordingDialog : public Dialog
{
public:
    // Opens the template registered as testDialogId; create() is given the module to look it up
    // in.
    RecordingDialog() : Dialog(testDialogId) {}

    // Notes whether the controls already exist when initialisation runs, lets a test act through
    // onInit, then runs the base initialisation. The initialisation test expects that step to have
    // loaded number into the edit. The answer, initAnswer, decides the focus: true sends it to the
    // first tab stop, false keeps whatever onInit chose.
    bool onInitDialog() override
    {
        initialisedWithControls = dlgItem(NumberEdit) != nullptr && exists();
        if (onInit)
            onInit(*this);
        Dialog::onInitDialog();
        return initAnswer;
    }
    // Logs each WM_COMMAND as an (id, code) pair before the base handling, so tests can count
    // clicks and changes by control.
    bool onCommand(uint32_t id, uint32_t code, WindowHandle control) override
    {
        notifications.push_back({id, code});
        return Dialog::onCommand(id, code, control);
    }
    // Binds the edit to number and the Status static to status, in whichever direction updateData
    // runs.
    void doDataExchange(DataExchange& exchange) override
    {
        exchangeText(exchange, NumberEdit, number);
        exchangeText(exchange, Status, status);
    }
    // Counts logged notifications matching both id and code; gives 0 when there are none.
    int count(uint32_t id, uint32_t code) const
    {
        return static_cast<int>(std::count(notifications.begin(), notifications.end(), std::pair{id, code}));
    }

    // Every (control id, notification code) pair in the order it arrived; SetUp clears it once the
    // dialog is open.
    std::vector<std::pair<uint32_t, uint32_t>> notifications;
    bool initialisedWithControls = false;
    // Answer of onInitDialog; false leaves the focus where onInit put it.
    bool initAnswer = true;
    // Optional hook run during onInitDialog with the controls in place. Modal tests use it to act
    // from inside the dialog's own loop.
    std::function<void(RecordingDialog&)> onInit;
    // Values exchanged into the edit and the Status static.
    std::string number = "2.5";
    std::string status = "Ready";
};

// Counts KitButton destructions over the whole run, so the kit-class test compares it before and
// after rather than with zero.
int kitButtonsDestroyed = 0;

// A Button whose only addition is counting its destruction, to show that the platform deletes the
// kit objects it creates.
class KitButton : public Button
{
public:
    ~KitButton() override { ++kitButtonsDestroyed; }
};

class DialogTest : public testing::Test
{
protected:
    // Creates the application, a visible top-level frame and the recording dialog as its child.
    // Messages are pumped so showing settles before the log is cleared; without the clear,
    // notifications sent while opening would count in every test.
    void SetUp() override
    {
        platformApplication();
        ASSERT_TRUE(frame.create("Window", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 450, 450}, nullptr));
        // Template 132 is registered by the first testModule() call.
        ASSERT_TRUE(dialog.create(&frame, testModule()));
        dialog.showWindow(SW_SHOW);
        processMessages();
        dialog.notifications.clear();
    }
    // Centre of the control in its own client coordinates, e.g. a 60 x 16 rectangle gives (30, 8);
    // this is the point passed to simulateMouse with the control's handle.
    Point centreOf(int32_t id)
    {
        const Rect rect = dialog.dlgItem(id)->clientRect();
        return {rect.width() / 2, rect.height() / 2};
    }
    // A press and release at the control's centre, then a message pump so the resulting
    // notifications reach the dialog before the caller checks them.
    void click(int32_t id)
    {
        Window* control = dialog.dlgItem(id);
        simulateMouse(control->handle(), WM_LBUTTONDOWN, centreOf(id));
        simulateMouse(control->handle(), WM_LBUTTONUP, centreOf(id));
        processMessages();
    }
    Window frame;
    RecordingDialog dialog;
};

TEST_F(DialogTest, EveryBasicControlStandsAtItsPixelRectangle)
{
    struct Expected
    {
        int32_t id;
        const char* className;
        Rect pixels;
    };
    // x = dlu * 6 / 4 and y = dlu * 13 / 8, rounded.
    const Expected expected[] = {
        {IDOK, "Button", {11, 11, 86, 34}},         {IDCANCEL, "Button", {90, 11, 165, 34}},
        {OwnerDrawn, "Button", {11, 41, 41, 60}},   {CheckBox, "Button", {11, 65, 101, 81}},
        {ThreeState, "Button", {105, 65, 195, 81}}, {RadioA, "Button", {11, 85, 71, 101}},
        {RadioB, "Button", {75, 85, 135, 101}},     {NumberEdit, "Edit", {11, 106, 131, 125}},
        {Status, "Static", {135, 106, 195, 119}},   {Picture, "Static", {165, 11, 195, 37}},
        {List, "ListBox", {11, 130, 131, 195}},     {Scroller, "ScrollBar", {135, 130, 150, 195}},
        {Group, "Button", {5, 57, 215, 106}},
    };
    // 150 * 6 / 4 = 225 wide and 125 * 13 / 8 = 203.125, rounded to 203, high.
    EXPECT_EQ(dialog.clientRect(), (Rect{0, 0, 225, 203}));
    // For IDOK at {7, 7, 50, 14}: left 7 * 6 / 4 = 10.5 becomes 11, top 7 * 13 / 8 = 11.375
    // becomes 11, right 57 * 6 / 4 = 85.5 becomes 86, bottom 21 * 13 / 8 = 34.125 becomes 34.
    // Halves round up, as the group box's left 3 * 6 / 4 = 4.5 giving 5 shows.
    for (const Expected& control : expected)
    {
        Window* window = dialog.dlgItem(control.id);
        ASSERT_NE(window, nullptr) << control.id;
        EXPECT_EQ(window->className(), control.className) << control.id;
        // Window rectangles are in screen coordinates; converting them to the dialog's client area
        // makes them comparable to the template's positions.
        EXPECT_EQ(dialog.screenToClient(window->windowRect()), control.pixels) << control.id;
        EXPECT_NE(window->style() & WS_CHILD, 0u) << control.id;
        EXPECT_TRUE(window->isVisible()) << control.id;
    }
    // The mnemonic ampersand stays in the control's stored text.
    EXPECT_EQ(dialog.dlgItemText(CheckBox), "&Shift");
    EXPECT_EQ(dialog.dlgItemText(Status), "Ready");
}

TEST_F(DialogTest, InitialisationRunsInsideCreationWithTheControlsInPlace)
{
    EXPECT_TRUE(dialog.initialisedWithControls);
    EXPECT_EQ(dialog.dlgItemText(NumberEdit), "2.5") << "onInitDialog loaded the variables";
    EXPECT_EQ(Window::focus(), dialog.dlgItem(IDOK)) << "true: the focus goes to the first tab stop";

    // A second dialog over the same frame that moves the focus itself in onInit and answers false.
    RecordingDialog keepsFocus;
    keepsFocus.initAnswer = false;
    keepsFocus.onInit = [](RecordingDialog& self) { self.dlgItem(NumberEdit)->setFocus(); };
    ASSERT_TRUE(keepsFocus.create(&frame, testModule()));
    EXPECT_EQ(Window::focus(), keepsFocus.dlgItem(NumberEdit)) << "false: the dialog's own choice stays";
}

TEST_F(DialogTest, TypingIntoAnEditNotifiesSettingItsTextFromCodeDoesNot)
{
    Window* edit = dialog.dlgItem(NumberEdit);
    // Three ways the program sets the edit's text: directly, through the dialog, and by
    // updateData(false) from number. None of them may log EN_CHANGE.
    edit->setWindowText("");
    dialog.setDlgItemText(NumberEdit, "7");
    dialog.number = "9";
    dialog.updateData(false);
    EXPECT_EQ(dialog.count(NumberEdit, EN_CHANGE), 0);

    // The test expects moving to the edit this way to select its whole text, so typing replaces
    // "9" rather than adding to it.
    dialog.gotoDlgCtrl(edit);
    simulateTyping(edit->handle(), "12");
    processMessages();
    EXPECT_EQ(dialog.count(NumberEdit, EN_CHANGE), 2) << "one per typed character";
    EXPECT_EQ(edit->windowText(), "12") << "the whole text was selected and replaced";
}

TEST_F(DialogTest, ALongTextSetByTheProgramShowsFromItsStart)
{
    Window* edit = dialog.dlgItem(NumberEdit);
    // The focus is moved to the list first, so each text is set while the edit is not focused.
    dialog.dlgItem(List)->setFocus();
    for (const char* text : {"-6.72125477240432e-05", "x"})
    {
        edit->setWindowText(text);
        // EM_GETSEL packs the selection's start and end into one value, so 0 means both stand at
        // position 0.
        EXPECT_EQ(edit->sendMessage(EM_GETSEL), 0) << text << ": the caret stands before the first character";
    }
}

TEST_F(DialogTest, ButtonsNotifyClicksButNotChecksSetByTheProgram)
{
    // An auto check box toggles on each click, and each click logs one BN_CLICKED.
    click(CheckBox);
    EXPECT_EQ(dialog.isDlgButtonChecked(CheckBox), BST_CHECKED);
    click(CheckBox);
    EXPECT_EQ(dialog.isDlgButtonChecked(CheckBox), BST_UNCHECKED);
    EXPECT_EQ(dialog.count(CheckBox, BN_CLICKED), 2);

    // From unchecked, an auto three-state button steps to checked, then indeterminate, then back
    // to unchecked, one step per click.
    std::vector<uint32_t> states;
    for (int round = 0; round < 3; ++round)
    {
        click(ThreeState);
        states.push_back(dialog.isDlgButtonChecked(ThreeState));
    }
    EXPECT_EQ(states, (std::vector<uint32_t>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));

    // Auto radio buttons of one group uncheck each other.
    click(RadioA);
    click(RadioB);
    EXPECT_EQ(dialog.isDlgButtonChecked(RadioA), BST_UNCHECKED) << "one of the group";
    EXPECT_EQ(dialog.isDlgButtonChecked(RadioB), BST_CHECKED);

    // Cleared so that only changes made by the program could show up below.
    dialog.notifications.clear();
    dialog.checkDlgButton(CheckBox, BST_CHECKED);
    dialog.checkDlgButton(RadioA, BST_CHECKED);
    dialog.dlgItemAs<ListBox>(List)->addString("one");
    dialog.dlgItemAs<ListBox>(List)->setCurSel(0);
    dialog.dlgItemAs<ScrollBar>(Scroller)->setScrollPos(30);
    // Pumping lets any queued notification arrive before the log is checked for emptiness.
    processMessages();
    EXPECT_TRUE(dialog.notifications.empty());
    // The program's check took effect although no notification was sent.
    EXPECT_EQ(dialog.isDlgButtonChecked(CheckBox), BST_CHECKED);
}

TEST_F(DialogTest, ListBoxKeepsStringsWithDataAndNotifiesTheUsersSelection)
{
    auto* list = dialog.dlgItemAs<ListBox>(List);
    // addString returns the new item's index; without a sort style the strings keep the order they
    // were added in.
    EXPECT_EQ(list->addString("Shift"), 0);
    EXPECT_EQ(list->addString("Ctrl"), 1);
    // -1 stored as item data reads back as -1, the same value as LB_ERR, so by value alone it
    // cannot be told from the error an unknown index gives.
    EXPECT_EQ(list->setItemData(1, -1), LB_OKAY);
    EXPECT_EQ(list->getItemData(1), -1);
    EXPECT_EQ(list->getText(0), "Shift");
    // The match ignores case; starting at -1 searches from the first item.
    EXPECT_EQ(list->findStringExact(-1, "ctrl"), 1);
    EXPECT_EQ(list->getCurSel(), LB_ERR);
    EXPECT_EQ(list->getItemData(5), LB_ERR);

    // The click goes a few pixels inside the second item's rectangle, in the list box's client
    // coordinates.
    const Rect second = list->getItemRect(1);
    simulateMouse(list->handle(), WM_LBUTTONDOWN, {second.left + 3, second.top + 2});
    simulateMouse(list->handle(), WM_LBUTTONUP, {second.left + 3, second.top + 2});
    processMessages();
    EXPECT_EQ(list->getCurSel(), 1);
    // LBN_SELCHANGE is sent because the list has LBS_NOTIFY and the mouse changed the selection.
    EXPECT_EQ(dialog.count(List, LBN_SELCHANGE), 1);
}

TEST_F(DialogTest, KeysSentByTheProgramActLikeTypedOnes)
{
    Window* edit = dialog.dlgItem(NumberEdit);
    edit->setWindowText("12");
    // Caret after both characters, so '5' is added at the end.
    edit->sendMessage(EM_SETSEL, 2, 2);
    edit->sendMessage(WM_CHAR, '5');
    EXPECT_EQ(edit->windowText(), "125");
    // VK_BACK as a key-down deletes the '5', giving "12"; Home then moves the caret to the start
    // before '-' is inserted.
    edit->sendMessage(WM_KEYDOWN, VK_BACK);
    edit->sendMessage(WM_KEYDOWN, VK_HOME);
    edit->sendMessage(WM_CHAR, '-');
    EXPECT_EQ(edit->windowText(), "-12");
}

TEST_F(DialogTest, PushLikeCheckBoxesAndIconsOfTheDialogsModule)
{
    // Icon 151 in the same module that already holds bitmap 151.
    registerIconResource(testModule(), 151, BitmapResource{1, 1, {0x0000FF}, 0xFF00FF});
    DialogTemplate extra;
    extra.rect = {0, 0, 80, 40};
    extra.style = WS_CHILD | WS_VISIBLE;
    // 2001 is a manual push-like check box and 2002 an automatic one; the static shows icon 151.
    extra.items = {controlItem("Button", 2001, {2, 2, 40, 14}, BS_CHECKBOX | BS_PUSHLIKE | WS_TABSTOP, "Edit Label"),
                   controlItem("Button", 2002, {2, 20, 40, 14}, BS_AUTOCHECKBOX | BS_PUSHLIKE, "Auto"),
                   controlItem("Static", 2003, {50, 2, 10, 10}, SS_ICON, "#151")};
    RecordingDialog pushLike;
    ASSERT_TRUE(pushLike.createIndirect(extra, &frame, testModule()));
    // Drops the notifications from creation so the counts below cover only the clicks.
    pushLike.notifications.clear();
    for (int32_t id : {2001, 2002})
    {
        Window* button = pushLike.dlgItem(id);
        const Rect rect = button->clientRect();
        simulateMouse(button->handle(), WM_LBUTTONDOWN, {rect.width() / 2, rect.height() / 2});
        simulateMouse(button->handle(), WM_LBUTTONUP, {rect.width() / 2, rect.height() / 2});
    }
    EXPECT_EQ(pushLike.count(2001, BN_CLICKED), 1);
    // A manual BS_CHECKBOX does not check itself when clicked, push-like or not; only its
    // notification goes out.
    EXPECT_EQ(pushLike.isDlgButtonChecked(2001), BST_UNCHECKED) << "acts as a push button";
    EXPECT_EQ(pushLike.isDlgButtonChecked(2002), BST_CHECKED);
    pushLike.checkDlgButton(2001, BST_CHECKED);
    EXPECT_EQ(pushLike.isDlgButtonChecked(2001), BST_CHECKED);
    EXPECT_EQ(pushLike.count(2001, BN_CLICKED), 1) << "no notification for the program's check";
    EXPECT_EQ(pushLike.dlgItemText(2003), "#151");
    // Icons and bitmaps are kept per kind, so the same id names two resources.
    EXPECT_NE(findIconResource(testModule(), 151), findBitmapResource(testModule(), 151))
        << "icon 151 and bitmap 151 are different resources";
}

TEST_F(DialogTest, AGreyFrameIsAOnePixelShadowGreyBoxAroundAnEmptyInside)
{
    DialogTemplate framed;
    framed.rect = {0, 0, 80, 40};
    framed.style = WS_CHILD | WS_VISIBLE;
    // A frame static next to a plain one; the plain one gives the background colour to compare the
    // frame's inside with.
    framed.items = {controlItem("Static", 2004, {4, 4, 40, 20}, SS_GRAYFRAME),
                    controlItem("Static", 2005, {50, 4, 20, 20}, SS_LEFT)};
    RecordingDialog holder;
    ASSERT_TRUE(holder.createIndirect(framed, &frame, testModule()));
    // Qt reports 0xRRGGBB; the shadow grey reads the same either way.
    const QImage grey = holder.dlgItem(2004)->state()->widget->grab().toImage();
    const QImage plain = holder.dlgItem(2005)->state()->widget->grab().toImage();
    const int right = grey.width() - 1;
    const int bottom = grey.height() - 1;
    // Samples the four corners and the middle of the top and left edges; each must be shadow grey.
    for (const QPoint edge : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
                              QPoint(right / 2, 0), QPoint(0, bottom / 2)})
        EXPECT_EQ(grey.pixel(edge) & 0xFFFFFF, 0x808080u) << edge.x() << "," << edge.y();
    // The centre of the frame matches the centre of the plain static, so the frame has no fill of
    // its own.
    EXPECT_EQ(grey.pixel(right / 2, bottom / 2), plain.pixel(plain.width() / 2, plain.height() / 2))
        << "the inside shows the dialog's background";
    EXPECT_NE(plain.pixel(0, 0) & 0xFFFFFF, 0x808080u) << "a plain static has no frame";
}

TEST_F(DialogTest, TheWindowIconComesFromAnIconOfAModule)
{
    registerIconResource(testModule(), 152, BitmapResource{2, 1, {0x0000FF, 0xFF00FF}, 0xFF00FF});
    // Takes the application's window icon from icon 152 of the test module.
    platformApplication().setWindowIcon(testModule(), 152);
    // ARGB32 gives a known pixel layout, so the colour and alpha checks below read the same way on
    // any platform.
    const QImage icon = QApplication::windowIcon().pixmap(2, 1).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(2, 1));
    EXPECT_EQ(icon.pixel(0, 0), 0xFFFF0000u) << "0x00BBGGRR red";
    EXPECT_EQ(qAlpha(icon.pixel(1, 0)), 0) << "the transparent colour";
    // ModuleHandle::None is no module, so setting an icon from it throws ResourceError.
    EXPECT_THROW(platformApplication().setWindowIcon(ModuleHandle::None, 152), ResourceError);
}

TEST_F(DialogTest, ChangingAButtonsStyleKeepsItsCheckAndMakesItTheNewKind)
{
    DialogTemplate buttons;
    buttons.rect = {0, 0, 80, 40};
    buttons.style = WS_CHILD | WS_VISIBLE;
    buttons.items = {controlItem("Button", 2101, {2, 2, 40, 14}, BS_PUSHBUTTON | WS_TABSTOP, "Push"),
                     controlItem("Button", 2102, {2, 20, 40, 14}, BS_AUTO3STATE | WS_TABSTOP, "Three")};
    RecordingDialog page;
    ASSERT_TRUE(page.createIndirect(buttons, &frame, testModule()));

    // A push button becomes a check box: unchecked, then checkable like any check box.
    auto* push = page.dlgItemAs<Button>(2101);
    ASSERT_NE(push, nullptr);
    push->setButtonStyle(BS_AUTOCHECKBOX);
    EXPECT_EQ(page.isDlgButtonChecked(2101), BST_UNCHECKED);
    page.checkDlgButton(2101, BST_CHECKED);
    EXPECT_EQ(page.isDlgButtonChecked(2101), BST_CHECKED);

    // A checked check box becomes a radio button and stays checked.
    page.checkDlgButton(2102, BST_CHECKED);
    auto* three = page.dlgItemAs<Button>(2102);
    ASSERT_NE(three, nullptr);
    three->setButtonStyle(BS_AUTORADIOBUTTON);
    EXPECT_EQ(page.isDlgButtonChecked(2102), BST_CHECKED);
}

TEST_F(DialogTest, ASubclassKeepsTheControlAndSeesEveryMessageFirst)
{
    // An Edit whose windowProc logs each message it is given and swallows WM_CHAR before the
    // control's own handling.
    class CaptureEdit : public Edit
    {
    public:
        LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
        {
            seen.push_back(message);
            if (message == WM_CHAR)
                return 0; // swallowed: the text must not change
            return Edit::windowProc(message, wParam, lParam);
        }
        std::vector<uint32_t> seen;
    };
    // Handle, geometry and style are noted before subclassing, to show the subclass takes over
    // this same window rather than making a new one.
    Window* original = dialog.dlgItem(NumberEdit);
    const WindowHandle handle = original->handle();
    const Rect rect = original->windowRect();
    const uint32_t style = original->style();
    CaptureEdit edit;
    ASSERT_TRUE(edit.subclassDlgItem(NumberEdit, &dialog));
    EXPECT_EQ(edit.handle(), handle);
    // After subclassing, the handle maps to the new object.
    EXPECT_EQ(Window::fromHandle(handle), &edit);
    EXPECT_EQ(edit.dlgCtrlId(), NumberEdit);
    EXPECT_EQ(edit.windowRect(), rect);
    EXPECT_EQ(edit.style(), style);
    EXPECT_EQ(edit.windowText(), "2.5");
    CaptureEdit second;
    // An item can be subclassed only once; a second attempt on it fails.
    EXPECT_FALSE(second.subclassDlgItem(NumberEdit, &dialog)) << "taken already";

    dialog.setDlgItemText(NumberEdit, "4");
    // The first message the subclass sees after taking over is the program's WM_SETTEXT.
    EXPECT_EQ(edit.seen.front(), WM_SETTEXT);
    dialog.gotoDlgCtrl(&edit);
    edit.sendMessage(EM_SETSEL, 1, 1);
    // The typed '9' reaches the subclass as key messages, but its WM_CHAR is swallowed, so the
    // text stays "4" and no EN_CHANGE is logged.
    simulateTyping(handle, "9");
    EXPECT_EQ(edit.windowText(), "4");
    EXPECT_NE(std::find(edit.seen.begin(), edit.seen.end(), WM_KEYDOWN), edit.seen.end());
    EXPECT_EQ(dialog.count(NumberEdit, EN_CHANGE), 0);
}

TEST_F(DialogTest, EnterAndEscapeNeverCloseAModelessDialog)
{
    Window* edit = dialog.dlgItem(NumberEdit);
    dialog.gotoDlgCtrl(edit);
    for (const char* key : {"Return", "Esc"})
    {
        // Each key is pressed and released on the focused edit, and messages are pumped after each
        // key.
        simulateKey(edit->handle(), key, true);
        simulateKey(edit->handle(), key, false);
        processMessages();
    }
    EXPECT_TRUE(dialog.exists());
    EXPECT_TRUE(dialog.isVisible());
    // Enter in the edit clicks the default button, logging one BN_CLICKED for IDOK, yet the
    // modeless dialog stays.
    EXPECT_EQ(dialog.count(IDOK, BN_CLICKED), 1) << "Enter clicks the default button";
    EXPECT_EQ(dialog.count(IDCANCEL, BN_CLICKED), 0);
}

// As on the start-up notice: the first tab stop is a plain push button, the default one comes
// later. The push button with the focus is drawn as the default and is the one Enter clicks;
// while no push button has the focus, the default button is both.
TEST_F(DialogTest, TheFocusedPushButtonIsDrawnAsTheDefaultAndEnterClicksIt)
{
    DialogTemplate notice;
    notice.rect = {0, 0, 160, 60};
    notice.style = WS_CHILD | WS_VISIBLE;
    // IDOK holds the plain push button and IDCANCEL the default one, so the id a click reports
    // shows which button Enter chose.
    notice.items = {controlItem("Button", IDOK, {5, 40, 80, 14}, BS_PUSHBUTTON | WS_TABSTOP, "&Read Introduction"),
                    controlItem("Button", IDCANCEL, {95, 40, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP, "&OK"),
                    controlItem("Button", OwnerDrawn, {5, 22, 20, 12}, BS_OWNERDRAW | WS_TABSTOP),
                    controlItem("Edit", NumberEdit, {5, 5, 80, 12}, ES_AUTOHSCROLL | WS_TABSTOP)};
    RecordingDialog holder;
    ASSERT_TRUE(holder.createIndirect(notice, &frame, testModule()));
    // Reads the default look from the Qt push button behind the control.
    auto drawnAsDefault = [&](int32_t id) {
        return static_cast<QPushButton*>(holder.dlgItem(id)->state()->widget)->isDefault();
    };
    struct Case
    {
        const char* focus;
        int32_t focused; // 0: the focus stays where the dialog put it
        bool readDrawnDefault, okDrawnDefault;
        int32_t clickedByEnter;
    };
    // Rows run in order, each keeping the focus of the row before. The first row moves nothing, so
    // it checks the focus the dialog set on opening: IDOK, the first item. An owner-drawn button
    // takes the focus without either push button drawn as default, and Enter clicks the
    // owner-drawn one.
    const Case cases[] = {
        {"the first tab stop, as the dialog opens", 0, true, false, IDOK},
        {"the edit field", NumberEdit, false, true, IDCANCEL},
        {"the default button itself", IDCANCEL, false, true, IDCANCEL},
        {"the plain push button", IDOK, true, false, IDOK},
        {"an owner-drawn button", OwnerDrawn, false, false, OwnerDrawn},
        {"the edit field again", NumberEdit, false, true, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        if (c.focused != 0)
            holder.gotoDlgCtrl(holder.dlgItem(c.focused));
        ASSERT_NE(Window::focus(), nullptr);
        EXPECT_EQ(drawnAsDefault(IDOK), c.readDrawnDefault) << c.focus;
        EXPECT_EQ(drawnAsDefault(IDCANCEL), c.okDrawnDefault) << c.focus;
        holder.notifications.clear();
        simulateKey(Window::focus()->handle(), "Return", true);
        simulateKey(Window::focus()->handle(), "Return", false);
        processMessages();
        // Exactly one notification per Enter: the chosen button's click and nothing else.
        EXPECT_EQ(holder.count(static_cast<uint32_t>(c.clickedByEnter), BN_CLICKED), 1) << c.focus;
        EXPECT_EQ(holder.notifications.size(), 1u) << c.focus;
    }
}

TEST_F(DialogTest, EnterAndEscapeInATreeLabelEditorEndTheEditNotTheDialog)
{
    TreeControl tree;
    // A label-editable tree created as a child of the dialog with id 1020.
    ASSERT_TRUE(tree.create(WS_VISIBLE | WS_TABSTOP | TVS_EDITLABELS, {5, 5, 150, 100}, &dialog, 1020));
    const TreeItem item = tree.insertItem("Steel", 0, 0);
    for (const char* key : {"Return", "Esc"})
    {
        // Each round starts a new label edit, whose editor is a new window.
        ASSERT_TRUE(tree.editLabel(item));
        const WindowHandle edit = tree.editControl()->handle();
        // End puts the caret after "Steel", so "2" is added at the end.
        simulateKey(edit, "End", true);
        simulateTyping(edit, "2");
        EXPECT_EQ(Window::fromHandle(edit)->windowText(), "Steel2") << "the editor takes the typing";
        simulateKey(edit, key, true);
        simulateKey(edit, key, false);
        processMessages();
        EXPECT_FALSE(tree.isEditingLabel()) << key;
        // The editor window is gone when the edit ends, so its handle no longer maps to an object.
        EXPECT_EQ(Window::fromHandle(edit), nullptr) << key;
    }
    EXPECT_EQ(dialog.count(IDOK, BN_CLICKED), 0) << "the default button stays unpressed";
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogTest, TabMovesThroughTheTabStopsAndEntersARadioGroupAtItsCheckedButton)
{
    // RadioB is checked, so Tab enters the radio group at RadioB rather than RadioA.
    dialog.checkDlgButton(RadioB, BST_CHECKED);
    dialog.gotoDlgCtrl(dialog.dlgItem(IDOK));
    std::vector<int32_t> visited;
    // Six presses from OK: Cancel, the check box, the radio group, the edit, the list, and the
    // sixth wraps back to OK.
    for (int step = 0; step < 6; ++step)
    {
        simulateKey(Window::focus()->handle(), "Tab", true);
        simulateKey(Window::focus()->handle(), "Tab", false);
        visited.push_back(Window::focus()->dlgCtrlId());
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{IDCANCEL, CheckBox, RadioB, NumberEdit, List, IDOK}));
    // The Tab press carries the Shift flag; Tab and then Shift are released afterwards so no key
    // stays held for later tests.
    simulateKey(Window::focus()->handle(), "Tab", true, MK_SHIFT);
    EXPECT_EQ(Window::focus()->dlgCtrlId(), List) << "Shift+Tab goes back";
    simulateKey(Window::focus()->handle(), "Tab", false, MK_SHIFT);
    simulateKey(Window::focus()->handle(), "Shift", false, MK_SHIFT);
}

// Reading typed numbers back is the kit's (tests/uikit/text_entry_test.cpp).
TEST_F(DialogTest, NumbersAreWrittenWithFifteenDigitsAndTheLargestExactly)
{
    // Fifteen significant digits hide the binary error of 0.1 + 0.2 and shorten 1/3; the 18-digit
    // integer is rounded to 1.23456789012346e+17.
    const std::pair<double, const char*> shown[] = {{0.1 + 0.2, "0.3"},
                                                    {1.0 / 3.0, "0.333333333333333"},
                                                    {-1e-7, "-1e-07"},
                                                    {123456789012345678.0, "1.23456789012346e+17"},
                                                    {0.0, "0"}};
    for (const auto& [value, text] : shown)
    {
        // The value and its formatted text are passed together.
        dialog.setDlgItemNumber(NumberEdit, value, formatDouble(value));
        EXPECT_EQ(dialog.dlgItemText(NumberEdit), text);
    }
    // The largest double needs seventeen digits to be written exactly; fifteen would round it up
    // to 1.79769313486232e+308, which is above the largest double.
    const double largest = std::numeric_limits<double>::max();
    dialog.setDlgItemNumber(NumberEdit, largest, formatDouble(largest));
    EXPECT_EQ(dialog.dlgItemText(NumberEdit), "1.7976931348623157e+308");
}

TEST_F(DialogTest, AModalDialogAnswersTheIdOfTheButtonThatEndedIt)
{
    // WS_POPUP with a caption and modal frame makes the same controls into a top-level modal
    // dialog.
    const DialogTemplate modalTemplate = everyControlTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    struct Case
    {
        std::function<void(RecordingDialog&)> act;
        int32_t answer;
    };
    // Three ways to end the loop from onInit: a click posted to Cancel, an IDOK command posted to
    // the dialog, and a posted close, which answers IDCANCEL.
    const Case cases[] = {
        {[](RecordingDialog& self) { self.dlgItem(IDCANCEL)->postMessage(BM_CLICK); }, IDCANCEL},
        {[](RecordingDialog& self) { self.postMessage(WM_COMMAND, makeWParam(IDOK, BN_CLICKED)); }, IDOK},
        {[](RecordingDialog& self) { self.postMessage(WM_CLOSE); }, IDCANCEL},
    };
    for (const Case& step : cases)
    {
        RecordingDialog modal;
        modal.onInit = step.act;
        EXPECT_EQ(modal.doModalIndirect(modalTemplate, testModule(), &frame), step.answer);
        EXPECT_FALSE(modal.exists()) << "the window goes when the loop ends";
    }

    // Enter with a refused number keeps a modal dialog open; Escape ends it.
    class EnterThenEscape : public RecordingDialog
    {
    public:
        // Counts WM_KICKIDLE. On the posted WM_USER + 7 it presses Enter and then Escape on the
        // edit named by wParam, noting in between whether the dialog still exists.
        LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
        {
            if (message == WM_KICKIDLE)
                ++kicks;
            // Posted from onInit, so it is handled only once the modal loop is running.
            if (message == WM_USER + 7)
            {
                const WindowHandle edit = handleFromParam(wParam);
                simulateKey(edit, "Return", true); // refused "abc": stays open
                stillOpenAfterEnter = exists();
                simulateKey(edit, "Esc", true);
                return 0;
            }
            return RecordingDialog::windowProc(message, wParam, lParam);
        }
        bool stillOpenAfterEnter = false;
        int kicks = 0;
    };
    int idleRuns = 0;
    // An application idle handler that counts its runs; the test expects none while the modal loop
    // is up.
    platformApplication().setIdleHandler([&](int32_t) {
        ++idleRuns;
        return false;
    });
    EnterThenEscape keyed;
    keyed.onInit = [](RecordingDialog& self) {
        self.setDlgItemText(NumberEdit, "abc");
        // The edit's handle travels in wParam; handleFromParam turns it back into a handle on
        // arrival.
        self.postMessage(WM_USER + 7, static_cast<WParam>(self.dlgItem(NumberEdit)->handle()));
    };
    // Escape ends the dialog with IDCANCEL after Enter was refused for "abc".
    EXPECT_EQ(keyed.doModalIndirect(modalTemplate, testModule(), &frame), IDCANCEL);
    EXPECT_TRUE(keyed.stillOpenAfterEnter);
    EXPECT_GT(keyed.kicks, 0) << "idle inside the modal loop goes to the dialog";
    EXPECT_EQ(idleRuns, 0) << "the program's idle work waits for the modal loop to end";
    // Removed so later tests run without it.
    platformApplication().setIdleHandler(nullptr);
}

// A top-level window that counts the mouse presses and keys it is given.
class InputCountingWindow : public Window
{
public:
    // Counts left presses and key-downs as they arrive, before the base handling.
    LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN)
            ++inputs;
        return Window::windowProc(message, wParam, lParam);
    }
    // A click and a key through the window system, as a person gives them.
    int inputsAfterClickAndKey()
    {
        // Goes through QTest on the native window, so Qt's modal blocking applies; returns how
        // many of the two events arrived, from 0 to 2.
        QWindow* window = state()->widget->windowHandle();
        const int before = inputs;
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::keyClick(window, Qt::Key_A);
        return inputs - before;
    }
    int inputs = 0;
};

TEST_F(DialogTest, WhileAModalDialogIsUpNoOtherWindowTakesInput)
{
    InputCountingWindow owner;
    InputCountingWindow other;
    for (InputCountingWindow* window : {&owner, &other})
        ASSERT_TRUE(window->create("Window", "input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {60, 60, 360, 360}, nullptr));
    processMessages();
    // Shows the counting works before any modal dialog is up.
    ASSERT_EQ(owner.inputsAfterClickAndKey(), 2) << "without a modal dialog the window takes both";

    const DialogTemplate modalTemplate = everyControlTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    std::map<std::string, int> taken;
    RecordingDialog modal;
    modal.onInit = [&](RecordingDialog& self) {
        // A zero-delay timer runs inside the modal loop, once doModalIndirect has started it.
        QTimer::singleShot(0, [&] {
            taken["owner"] = owner.inputsAfterClickAndKey();
            taken["other"] = other.inputsAfterClickAndKey();
            // Ends the loop with IDOK after both windows were tried.
            self.endDialog(IDOK);
        });
    };
    EXPECT_EQ(modal.doModalIndirect(modalTemplate, testModule(), &owner), IDOK);
    // The owner is blocked as well as the unrelated window.
    EXPECT_EQ(taken, (std::map<std::string, int>{{"other", 0}, {"owner", 0}}));
    // Pumping lets the modal state wind down before input is tried again.
    processMessages();
    EXPECT_EQ(other.inputsAfterClickAndKey(), 2) << "the windows take input again once it is gone";
}

TEST_F(DialogTest, AModalLoopEndsWhenItsOwnerIsDestroyed)
{
    // The owner goes while the dialog or box is up (a frame destroyed by code): the loop ends with
    // its cancel answer, No for a box without Cancel, and the caller's object outlives its owner.
    const DialogTemplate modalTemplate = everyControlTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    struct Case
    {
        const char* name;
        std::function<int32_t(Window& owner, RecordingDialog& dialog)> run;
        int32_t answer;
    };
    // A dialog and a Yes/No/Cancel box end with IDCANCEL; a Yes/No box has no Cancel, so it ends
    // with IDNO.
    const Case cases[] = {
        {"dialog",
         [&](Window& owner, RecordingDialog& dialog) {
             return dialog.doModalIndirect(modalTemplate, testModule(), &owner);
         },
         IDCANCEL},
        {"Yes/No/Cancel box",
         [](Window& owner, RecordingDialog&) {
             return messageBox(owner.handle(), "Export the changes?", "Quorl2", MB_YESNOCANCEL);
         },
         IDCANCEL},
        {"Yes/No box",
         [](Window& owner, RecordingDialog&) {
             return messageBox(owner.handle(), "Delete the history?", "Quorl2", MB_YESNO);
         },
         IDNO},
    };
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.name);
        // A fresh owner for each case, since each case destroys its owner.
        Window owner;
        ASSERT_TRUE(owner.create("Window", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {60, 60, 360, 360}, nullptr));
        RecordingDialog dialog;
        bool modalWhenDestroyed = false;
        // After 100 ms, from inside the loop, records that a modal widget is up and destroys the
        // owner.
        QTimer::singleShot(100, [&] {
            modalWhenDestroyed = QApplication::activeModalWidget() != nullptr;
            owner.destroyWindow();
        });
        // A loop that did not end would hang the test: it is ended after a while instead.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            // IDRETRY is an answer no case expects, so a rescued loop also fails the answer check.
            dialog.endDialog(IDRETRY);
            if (QWidget* up = QApplication::activeModalWidget())
                up->close();
        });
        rescue.start(3000);
        EXPECT_EQ(step.run(owner, dialog), step.answer);
        // Still active means the rescue never fired: the loop ended because its owner went.
        EXPECT_TRUE(rescue.isActive()) << "the loop ended with its owner";
        EXPECT_TRUE(modalWhenDestroyed);
        // The dialog object outlives its window.
        EXPECT_FALSE(dialog.exists());
        processMessages();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The main window of a test: it notes for each close whether a modal loop was up, and goes.
class ClosingMainWindow : public Window
{
public:
    // Records, for each WM_CLOSE, whether a modal loop was running, then lets the base handling
    // run.
    LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
    {
        if (message == WM_CLOSE)
            closedInModalLoop.push_back(platformApplication().inModalLoop());
        return Window::windowProc(message, wParam, lParam);
    }
    // One entry per WM_CLOSE received; the test expects a single false, the close arriving only
    // after every loop has ended.
    std::vector<bool> closedInModalLoop;
};

// A modal dialog that asks a Yes/No question from inside its own loop.
class AskingDialog : public RecordingDialog
{
public:
    // Private message the dialog posts to itself to ask its question.
    static constexpr uint32_t askMessage = WM_USER + 8;
    // onInit posts askMessage, so the question is asked once the dialog's modal loop runs.
    AskingDialog()
    {
        onInit = [](RecordingDialog& self) { self.postMessage(askMessage); };
    }
    LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
    {
        if (message == askMessage)
        {
            // A box owned by the dialog, opening a loop inside the dialog's own loop; its answer
            // is kept for the caller.
            answer = messageBox(handle(), "Remove every accelerator?", "Accelerators", MB_YESNO);
            return 0;
        }
        return RecordingDialog::windowProc(message, wParam, lParam);
    }
    // -1 until the box has answered.
    int32_t answer = -1;
};

TEST_F(DialogTest, ACloseUnderModalLoopsWaitsUntilEachHasEndedWithItsCancelAnswer)
{
    // The main window is asked to close (a signal, or a close posted to it) while a caller's box or
    // dialog is up: the loops end first, each with its cancel answer and never Yes, the caller goes
    // on with its answer while the main window is still there, and the close runs once the caller
    // is back in the loop outside. A question asked meanwhile is answered at once the same way.
    platformApplication().endSessionOnSignals();
    const DialogTemplate modalTemplate = everyControlTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    struct Caller
    {
        const char* name;
        std::function<std::vector<int32_t>(Window& main)> run;
        std::vector<int32_t> answers;
        bool endsInABox; // the close comes once a box is up, not only the dialog
    };
    // Builds a caller that asks one question of the given box type over the main window.
    const auto askedWith = [](uint32_t type) {
        return [type](Window& main) { return std::vector<int32_t>{messageBox(main.handle(), "Go on?", "Quorl2", type)}; };
    };
    // Boxes with Cancel answer IDCANCEL, Yes/No answers IDNO, Abort/Retry/Ignore IDABORT and a
    // lone OK IDOK: never Yes. The boolean says whether the close waits for a box to be up.
    const Caller callers[] = {
        {"Yes/No box", askedWith(MB_YESNO), {IDNO}, true},
        {"Yes/No/Cancel box", askedWith(MB_YESNOCANCEL), {IDCANCEL}, true},
        {"OK/Cancel box", askedWith(MB_OKCANCEL), {IDCANCEL}, true},
        {"Retry/Cancel box", askedWith(MB_RETRYCANCEL), {IDCANCEL}, true},
        {"Abort/Retry/Ignore box", askedWith(MB_ABORTRETRYIGNORE), {IDABORT}, true},
        {"OK box", askedWith(MB_OK), {IDOK}, true},
        {"dialog",
         [&](Window& main) {
             RecordingDialog dialog;
             return std::vector<int32_t>{dialog.doModalIndirect(modalTemplate, testModule(), &main)};
         },
         {IDCANCEL}, false},
        {"Yes/No box over a dialog",
         [&](Window& main) {
             AskingDialog dialog;
             const int32_t ended = dialog.doModalIndirect(modalTemplate, testModule(), &main);
             return std::vector<int32_t>{dialog.answer, ended};
         },
         {IDNO, IDCANCEL}, true},
        {"a question and a dialog after the answer",
         [&](Window& main) {
             // Once the close has come, later questions are answered at once in the same way, and
             // the dialog opened afterwards ends with IDCANCEL.
             const int32_t first = messageBox(main.handle(), "Go on?", "Quorl2", MB_YESNO);
             const int32_t second = messageBox(main.handle(), "And on?", "Quorl2", MB_YESNO);
             RecordingDialog dialog;
             return std::vector<int32_t>{first, second, dialog.doModalIndirect(modalTemplate, testModule(), &main)};
         },
         {IDNO, IDNO, IDCANCEL}, true},
    };
    struct Trigger
    {
        const char* name;
        std::function<void(Window& main)> close;
    };
    const Trigger triggers[] = {
        {"a signal", [](Window&) { std::raise(SIGTERM); }},
        {"a close posted to the main window", [](Window& main) { main.postMessage(WM_CLOSE); }},
    };
    // Every trigger runs with every caller, eighteen runs in all. endSessionOnSignals, called
    // above, is in effect before SIGTERM is raised here.
    for (const Trigger& trigger : triggers)
        for (const Caller& caller : callers)
        {
            SCOPED_TRACE(std::string(trigger.name) + ", " + caller.name);
            ClosingMainWindow main;
            ASSERT_TRUE(main.create("Window", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {60, 60, 360, 360}, nullptr));
            // Made the main window, the one the close applies to.
            platformApplication().setMainWindow(&main);
            // The close comes once the innermost loop the caller opens is up.
            QTimer closer;
            // Polls every 10 ms until the right modal widget is up: any, for the dialog-only
            // caller, or a message box for the others. It then stops and fires the close once.
            QObject::connect(&closer, &QTimer::timeout, [&] {
                QWidget* up = QApplication::activeModalWidget();
                if (up == nullptr || (caller.endsInABox && qobject_cast<QMessageBox*>(up) == nullptr))
                    return;
                closer.stop();
                trigger.close(main);
            });
            closer.start(10);
            // A loop that did not end would hang the test: it is closed after a while instead.
            bool rescued = false;
            QTimer rescue;
            QObject::connect(&rescue, &QTimer::timeout, [&] {
                rescued = true;
                if (QWidget* up = QApplication::activeModalWidget())
                    up->close();
            });
            rescue.start(5000);

            const std::vector<int32_t> answers = caller.run(main);
            // Taken before pumping, so it shows whether the main window was there when the caller
            // got its answers.
            const bool mainStayedForTheCaller = main.exists();
            rescue.stop();
            // Lets the held-back close run now that the caller is out of its loops.
            processMessages();

            EXPECT_EQ(answers, caller.answers);
            EXPECT_FALSE(rescued);
            EXPECT_TRUE(mainStayedForTheCaller) << "the close waited until the caller had its answer";
            EXPECT_FALSE(main.exists()) << "the close ran once the caller was back";
            EXPECT_EQ(main.closedInModalLoop, std::vector<bool>{false});
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
}

TEST_F(DialogTest, AWorkerAsksItsQuestionWhileAModalDialogIsOpen)
{
    const DialogTemplate modalTemplate = everyControlTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    RecordingDialog modal;
    // Notes whether the dialog was still open when the worker's question was asked.
    struct WhileOpen : UiThreadRecordingInteraction
    {
        // A scripted interaction that also records whether the dialog exists each time a box is
        // asked for.
        explicit WhileOpen(const Dialog& dialog) : dialog(dialog) {}
        int32_t messageBox(const MessageBoxRequest& request) override
        {
            dialogOpen.push_back(dialog.exists());
            return UiThreadRecordingInteraction::messageBox(request);
        }
        const Dialog& dialog;
        std::vector<bool> dialogOpen;
    } script(modal);
    // The scripted box answers IDRETRY.
    script.boxAnswers = {IDRETRY};
    WorkerThread worker;
    std::atomic<int32_t> answer{-1};
    modal.onInit = [&](RecordingDialog& self) {
        const WindowHandle dialog = self.handle();
        // Started from onInit, so the worker's question comes while the modal loop runs; after the
        // answer the worker posts an IDOK command that ends the dialog.
        EXPECT_TRUE(worker.start([&answer, dialog] {
            answer = messageBox(WindowHandle::None, "waiting", "Access TimeOut", MB_ABORTRETRYIGNORE);
            postMessage(dialog, WM_COMMAND, makeWParam(IDOK, BN_CLICKED));
            return 0u;
        }));
    };
    EXPECT_EQ(modal.doModalIndirect(modalTemplate, testModule(), &frame), IDOK)
        << "the worker ended the dialog once it had its answer";
    // The worker is expected to have returned within 5 s.
    EXPECT_TRUE(worker.wait(5000));
    EXPECT_EQ(answer.load(), IDRETRY);
    // One box was asked for, and it was shown from the UI thread.
    EXPECT_EQ(script.askedOnUiThread, std::vector<bool>{true});
    EXPECT_EQ(script.dialogOpen, std::vector<bool>{true});
}

TEST_F(DialogTest, AStopClosesTheBoxAWorkerHasOpen)
{
    // The real boxes: a worker's question opens one on this thread, and the worker's stop closes it.
    WorkerThread worker;
    // Atomic, as the worker writes it while this thread reads it.
    std::atomic<int32_t> answer{-1};
    ASSERT_TRUE(worker.start([&] {
        answer = messageBox(WindowHandle::None, "waiting", "Access TimeOut", MB_ABORTRETRYIGNORE | MB_ICONWARNING);
        return 0u;
    }));
    bool boxWasOpen = false;
    QTimer stopper;
    // Polls every 10 ms until a real message box is the active modal widget, then asks the worker
    // to stop, once.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr)
            return;
        boxWasOpen = true;
        stopper.stop();
        worker.requestStop();
    });
    stopper.start(10);
    // The worker's box lives on this thread, so messages are pumped here until the worker ends,
    // with a 10 s limit so a stuck worker cannot hang the test.
    const uint32_t start = tickCount();
    // Unsigned subtraction keeps the elapsed time right even if the tick count wraps.
    while (worker.isRunning() && tickCount() - start < 10000)
        processMessages();
    EXPECT_TRUE(boxWasOpen);
    EXPECT_TRUE(worker.wait(0));
    // messageBoxStopped is the answer when the stop, not a button, closed the box.
    EXPECT_EQ(answer.load(), messageBoxStopped);
    processMessages();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is gone";
}

TEST_F(DialogTest, ABoxOfAHugeTextFitsTheScreenWithItsButtons)
{
    // 100 lines, each boxLineLength 'w' characters long.
    std::string fullLines;
    for (int line = 0; line < 100; ++line)
        fullLines += std::string(boxLineLength, 'w') + "\n";
    std::string manyWords;
    for (int word = 0; word < 100000; ++word)
        manyWords += "w" + std::to_string(word) + " ";
    // One 300000-character word followed by 3000 line breaks, the full lines, and 100000 short
    // words: each is taller or wider than a screen if laid out as is.
    const std::string texts[] = {"Line 7 of \"broken.acc\":\n" + std::string(300000, 'k') + std::string(3000, '\n'),
                                 fullLines, "Line 8 of \"broken.acc\":\n" + manyWords + "\nend"};
    for (const std::string& text : texts)
    {
        QRect shown;
        QRect screen;
        const int32_t answer =
            askLookingAtTheBox(text, "Accelerators", MB_OKCANCEL | MB_ICONERROR, [&](QMessageBox& box) {
                shown = box.frameGeometry();
                screen = box.screen()->availableGeometry();
            });
        EXPECT_EQ(answer, IDOK);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_LE(shown.width(), screen.width());
        EXPECT_LE(shown.height(), screen.height());
    }
}

// The lines a message box shows, as its label wraps them, without the invisible characters that
// only say where a line may break.
QStringList linesShownBy(QMessageBox& box)
{
    // Finds the box's text label by its Qt object name; a box without that label gives an empty
    // list.
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    return label == nullptr ? QStringList{} : linesOfLabel(*label);
}

// A refusal names its file by the whole path, however deep: the box shows every folder name
// whole on a line, breaking the path only after a '/'; a name longer than a line is broken there
// but kept.
TEST_F(DialogTest, ABoxShowsEveryFolderNameOfALongPathWhole)
{
    // A line breaker would break after any of the hyphens.
    std::string folders = "/tmp";
    // Adds numbered folders until the path is at least 200 characters, the first step adding
    // "/aaaa-folder-name-for-the-program-01".
    for (int folder = 1; folders.size() < 200; ++folder)
        folders += "/aaaa-folder-name-for-the-program-0" + std::to_string(folder);
    // 150 characters, longer than a line, so this name may be broken.
    const std::string longName(150, 'n');
    for (const std::string& path : {folders + "/system/plugin.cfg", folders + "/" + longName + "/system/default.acc"})
    {
        SCOPED_TRACE(path);
        QStringList lines;
        QRect shown;
        QRect screen;
        const int32_t answer = askLookingAtTheBox(
            "Could not save plugin settings\nErrorCode:13\n" + fileAndReason(path, "Permission denied"), "Vorn",
            MB_OK | MB_ICONERROR, [&](QMessageBox& box) {
                lines = linesShownBy(box);
                shown = box.frameGeometry();
                screen = box.screen()->availableGeometry();
            });
        EXPECT_EQ(answer, IDOK);
        const std::string text = lines.join('|').toStdString();
        // Joined without separators the lines give back the whole path, so no character was
        // dropped.
        EXPECT_TRUE(lines.join("").contains(QString::fromStdString(path))) << text;
        for (const QString& name : QString::fromStdString(path).split('/', Qt::SkipEmptyParts))
        {
            const bool onALine =
                std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(name); });
            // Only names over 100 characters may span lines; here that is just the 150-character
            // name.
            EXPECT_TRUE(onALine || name.size() > 100) << name.toStdString() << " in " << text;
        }
        EXPECT_LE(shown.width(), screen.width());
        EXPECT_LE(shown.height(), screen.height());
    }
}

// A refusal of a file far below its folder: where the text is taller than the box's room, the
// paths scroll in fields of their own, still whole and broken only after a '/', while every word
// of the reason is in view when the box opens, and the box stands on the screen with its buttons.
TEST_F(DialogTest, ABoxOfALongPathScrollsThePathAndShowsEveryWordOfTheReason)
{
    // Two path lengths, both too tall for the box to show at once.
    for (const size_t length : {1500u, 4000u})
    {
        std::string folder = "/tmp";
        // 18 is the length of "/system/plugin.cfg", so the whole path comes out at about the
        // chosen length.
        for (int level = 1; folder.size() + 18 < length; ++level)
            folder += "/aaaa-folder-name-for-the-program-" + std::to_string(level);
        const std::string path = folder + "/system/plugin.cfg";
        SCOPED_TRACE(std::to_string(path.size()) + " characters");
        const char* reasonEnd =
            "the file is replaced by a new file written beside it, which that folder does not allow";
        // The reason names the folder again, so most of the path appears twice in the text.
        const std::string text = "Could not save plugin settings\nErrorCode:13\n" +
            fileAndReason(path, "Permission denied for the folder \"" + folder + "/system\": " + reasonEnd);
        bool looked = false;
        const int32_t answer = askLookingAtTheBox(text, "FileError", MB_OK | MB_ICONEXCLAMATION, [&](QMessageBox& box) {
            looked = true;
            // While the box is up, checks that the listed words are in view and the path is whole,
            // within the screen's available area.
            EXPECT_TRUE(showsWordsInViewAndPathWhole(
                box, {"Could not save plugin settings", "ErrorCode:13", "Permission denied for the folder", reasonEnd},
                QString::fromStdString(path), box.screen()->availableGeometry()));
        });
        // Confirms the callback ran at all.
        EXPECT_TRUE(looked);
        EXPECT_EQ(answer, IDOK);
    }
}

TEST_F(DialogTest, ABoxOfAShortTextShowsItsCaptionWholeBesideTheTitleBarButtons)
{
    const QString caption = "Error: Text to Value Conversion";
    // With and without an icon, which lays the box out anew.
    for (uint32_t type : {MB_OK, MB_OK | MB_ICONWARNING})
    {
        SCOPED_TRACE(type);
        int shownWidth = 0;
        int neededWidth = 0;
        const int32_t answer =
            askLookingAtTheBox("Z: Please enter a number.", caption.toStdString(), type, [&](QMessageBox& box) {
                // The title is measured in a bold copy of the box's font.
                QFont titleFont = box.font();
                titleFont.setBold(true);
                // The caption, and an icon and three buttons of a title bar's height each.
                neededWidth = QFontMetrics(titleFont).horizontalAdvance(caption) +
                    4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
                shownWidth = box.width();
            });
        EXPECT_EQ(answer, IDOK);
        ASSERT_GT(neededWidth, 0);
        // The box is at least wide enough for the title and the four title-bar-sized squares.
        EXPECT_GE(shownWidth, neededWidth);
    }
}

TEST_F(DialogTest, ATemplateControlNamingAKitClassBecomesAnObjectOfThatClass)
{
    // Registers the factory under the name a template item gives in kitClass.
    registerKitClass("CTestKitButton", [] { return new KitButton; });
    const int destroyedBefore = kitButtonsDestroyed;
    DialogTemplate withKit;
    withKit.rect = {0, 0, 60, 30};
    withKit.style = WS_CHILD | WS_VISIBLE;
    DialogItemTemplate button = controlItem("Button", 3001, {2, 2, 20, 12}, BS_OWNERDRAW, "swatch");
    button.kitClass = "CTestKitButton";
    DialogItemTemplate unknownKit = controlItem("Button", 3002, {30, 2, 20, 12}, BS_PUSHBUTTON, "plain");
    // No factory carries this name, so this item is expected to stay a plain Button.
    unknownKit.kitClass = "CNobodyRegisteredThis";
    withKit.items = {button, unknownKit};
    {
        // Inside a block so the dialog and its controls are destroyed before the count is checked.
        Dialog holder;
        ASSERT_TRUE(holder.createIndirect(withKit, &frame, testModule()));
        ASSERT_NE(holder.dlgItemAs<KitButton>(3001), nullptr);
        EXPECT_EQ(holder.dlgItemText(3001), "swatch");
        // dlgItemAs gives nullptr when the control is not of the asked type.
        EXPECT_EQ(holder.dlgItemAs<KitButton>(3002), nullptr);
        EXPECT_NE(holder.dlgItemAs<Button>(3002), nullptr) << "a plain button stays one";
    }
    EXPECT_EQ(kitButtonsDestroyed, destroyedBefore + 1) << "the platform deletes the kit object with its window";
}

// An outer dialog with two controls and a page inside it: a child dialog with WS_EX_CONTROLPARENT
// holding two edits.
class NestedDialogTest : public testing::Test
{
protected:
    enum : int32_t
    {
        OuterEdit = 2001,
        OuterButton = 2002,
        InnerFirst = 2003,
        InnerSecond = 2004,
        Radio1 = 2005,
        Radio2 = 2006,
        Radio3 = 2007,
        AfterRadios = 2008
    };
    // The outer dialog is a DS_CONTROL child of the frame; the page is a child of the outer
    // dialog, placed below its two controls. Messages are pumped once both exist.
    void SetUp() override
    {
        platformApplication();
        ASSERT_TRUE(frame.create("Window", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 450, 450}, nullptr));
        DialogTemplate outerTemplate;
        outerTemplate.rect = {0, 0, 200, 120};
        outerTemplate.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
        outerTemplate.items = {
            controlItem("Edit", OuterEdit, {5, 5, 60, 12}, WS_TABSTOP | WS_GROUP),
            controlItem("Button", OuterButton, {70, 5, 50, 14}, BS_PUSHBUTTON | WS_TABSTOP, "Apply")};
        ASSERT_TRUE(outer.createIndirect(outerTemplate, &frame, testModule()));
        DialogTemplate pageTemplate;
        pageTemplate.rect = {5, 30, 150, 40};
        pageTemplate.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
        // WS_EX_CONTROLPARENT makes Tab in the outer dialog walk into the page's controls.
        pageTemplate.exStyle = WS_EX_CONTROLPARENT;
        pageTemplate.items = {controlItem("Edit", InnerFirst, {5, 5, 60, 12}, WS_TABSTOP | WS_GROUP),
                              controlItem("Edit", InnerSecond, {70, 5, 60, 12}, WS_TABSTOP | WS_GROUP)};
        ASSERT_TRUE(page.createIndirect(pageTemplate, &outer, testModule()));
        processMessages();
    }
    // Presses and releases `key` with the modifiers of `keyFlags` held, then lets go of Shift.
    void press(const char* key, uint32_t keyFlags = 0)
    {
        // Keys go to whichever window has the focus at each step.
        simulateKey(Window::focus()->handle(), key, true, keyFlags);
        simulateKey(Window::focus()->handle(), key, false, keyFlags);
        if ((keyFlags & MK_SHIFT) != 0)
            simulateKey(Window::focus()->handle(), "Shift", false, keyFlags);
        processMessages();
    }
    // The focused control's id after each press of `key`.
    std::vector<int32_t> focusAfterPresses(const char* key, int presses, uint32_t keyFlags = 0)
    {
        // One id per press, in order.
        std::vector<int32_t> visited;
        for (int step = 0; step < presses; ++step)
        {
            press(key, keyFlags);
            visited.push_back(Window::focus()->dlgCtrlId());
        }
        return visited;
    }
    Window frame;
    Dialog outer;
    Dialog page;
};

TEST_F(NestedDialogTest, TabMovesThroughTheControlsOfAPageAsOneOrderAndWraps)
{
    outer.gotoDlgCtrl(outer.dlgItem(OuterEdit));
    // From OuterEdit: the outer button, the page's two edits, then back to OuterEdit.
    EXPECT_EQ(focusAfterPresses("Tab", 4), (std::vector<int32_t>{OuterButton, InnerFirst, InnerSecond, OuterEdit}));
    EXPECT_EQ(focusAfterPresses("Tab", 4, MK_SHIFT),
              (std::vector<int32_t>{InnerSecond, InnerFirst, OuterButton, OuterEdit}))
        << "Shift+Tab goes back, leaving the page and wrapping";
}

TEST_F(NestedDialogTest, AControlParentThatIsATabStopComesBeforeThePagesItHolds)
{
    // A tab control holding a page: the tab control is a stop, then the page's controls follow.
    TabControl tabs;
    // A tab control added to the outer dialog after the page, with id 2010 and itself a Tab stop.
    ASSERT_TRUE(tabs.create(WS_VISIBLE | WS_TABSTOP, {5, 130, 300, 200}, &outer, 2010));
    // Made a control parent so Tab goes on into the page it holds.
    tabs.modifyStyleEx(0, WS_EX_CONTROLPARENT);
    DialogTemplate tabPageTemplate;
    tabPageTemplate.rect = {2, 20, 100, 30};
    tabPageTemplate.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    tabPageTemplate.exStyle = WS_EX_CONTROLPARENT;
    tabPageTemplate.items = {controlItem("Edit", 2011, {5, 5, 60, 12}, WS_TABSTOP | WS_GROUP)};
    Dialog tabPage;
    // A dialog page held by the tab control.
    ASSERT_TRUE(tabPage.createIndirect(tabPageTemplate, &tabs, testModule()));
    processMessages();
    outer.gotoDlgCtrl(outer.dlgItem(OuterEdit));
    // After the first page's edits come the tab control and then its page's edit, before the order
    // wraps to OuterEdit.
    EXPECT_EQ(focusAfterPresses("Tab", 6),
              (std::vector<int32_t>{OuterButton, InnerFirst, InnerSecond, 2010, 2011, OuterEdit}));
    EXPECT_EQ(focusAfterPresses("Tab", 3, MK_SHIFT), (std::vector<int32_t>{2011, 2010, InnerSecond}))
        << "Shift+Tab goes back from the page to the tab control";
}

TEST_F(NestedDialogTest, AHiddenPageIsLeftOutAndEnterAndEscapeLeaveThePageOpen)
{
    page.gotoDlgCtrl(page.dlgItem(InnerSecond));
    // Enter and Escape in the page's edit leave the page open and the focus where it was.
    press("Return");
    press("Esc");
    EXPECT_TRUE(page.exists());
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(Window::focus(), page.dlgItem(InnerSecond));

    // Once hidden, the page's edits drop out of the Tab order and only the two outer controls
    // remain.
    page.showWindow(SW_HIDE);
    outer.gotoDlgCtrl(outer.dlgItem(OuterButton));
    EXPECT_EQ(focusAfterPresses("Tab", 2), (std::vector<int32_t>{OuterEdit, OuterButton}));
}

TEST_F(NestedDialogTest, AControlWithoutTheVisibleStyleStaysHiddenWhenItsDialogIsShown)
{
    DialogTemplate rows;
    rows.rect = {5, 80, 150, 30};
    // No WS_VISIBLE here; the dialog is shown later with showWindow.
    rows.style = WS_CHILD | DS_CONTROL;
    DialogItemTemplate hidden = controlItem("Edit", 2020, {5, 5, 60, 12}, WS_TABSTOP);
    // Clears WS_VISIBLE from whatever controlItem set, so 2020 starts hidden.
    hidden.style &= ~WS_VISIBLE;
    rows.items = {hidden, controlItem("Edit", 2021, {70, 5, 60, 12}, WS_TABSTOP)};
    for (const bool native : {false, true})
    {
        SCOPED_TRACE(native ? "native windows" : "plain widgets");
        Dialog dialog;
        ASSERT_TRUE(dialog.createIndirect(rows, &outer, testModule()));
        // A native window, as next to an OpenGL view, is shown with its parent unless it was hidden.
        if (native)
            dialog.dlgItem(2020)->state()->widget->winId();
        dialog.showWindow(SW_SHOW);
        processMessages();
        EXPECT_FALSE(dialog.dlgItem(2020)->state()->widget->isVisible());
        EXPECT_FALSE(dialog.dlgItem(2020)->isVisible());
        EXPECT_TRUE(dialog.dlgItem(2021)->state()->widget->isVisible());
        dialog.dlgItem(2020)->showWindow(SW_SHOW);
        EXPECT_TRUE(dialog.dlgItem(2020)->state()->widget->isVisible());
        // Destroyed each round so the next round can create the same ids.
        dialog.destroyWindow();
    }
}

TEST_F(NestedDialogTest, ArrowsMoveAndCheckWithinARadioGroupOnly)
{
    DialogTemplate radios;
    radios.rect = {5, 80, 150, 30};
    radios.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    radios.exStyle = WS_EX_CONTROLPARENT;
    radios.items = {controlItem("Button", Radio1, {5, 5, 30, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "1"),
                    controlItem("Button", Radio2, {40, 5, 30, 10}, BS_AUTORADIOBUTTON, "2"),
                    controlItem("Button", Radio3, {75, 5, 30, 10}, BS_AUTORADIOBUTTON, "3"),
                    controlItem("Edit", AfterRadios, {110, 5, 30, 12}, WS_TABSTOP | WS_GROUP)};
    Dialog group;
    ASSERT_TRUE(group.createIndirect(radios, &outer, testModule()));
    group.checkDlgButton(Radio1, BST_CHECKED);
    group.gotoDlgCtrl(group.dlgItem(Radio1));
    // Arrows move through the three buttons, checking the one they reach, and wrap at both ends:
    // Down from Radio3 gives Radio1, Up from Radio1 gives Radio3.
    const std::vector<std::pair<const char*, int32_t>> steps = {
        {"Down", Radio2}, {"Right", Radio3}, {"Down", Radio1}, {"Up", Radio3}, {"Left", Radio2}};
    for (const auto& [key, expected] : steps)
    {
        press(key);
        EXPECT_EQ(Window::focus()->dlgCtrlId(), expected) << key;
        for (int32_t radio : {Radio1, Radio2, Radio3})
            EXPECT_EQ(group.isDlgButtonChecked(radio), radio == expected ? BST_CHECKED : BST_UNCHECKED)
                << key << " " << radio;
    }
    // With Radio3 disabled, Right from Radio2 skips it and wraps to Radio1.
    group.dlgItem(Radio3)->enableWindow(false);
    press("Right");
    EXPECT_EQ(Window::focus()->dlgCtrlId(), Radio1) << "a disabled button is passed over";
    press("Tab");
    EXPECT_EQ(Window::focus()->dlgCtrlId(), AfterRadios) << "Tab leaves the group from its checked button";
    press("Tab", MK_SHIFT);
    EXPECT_EQ(Window::focus()->dlgCtrlId(), Radio1) << "and enters it there again";
}

TEST(DialogResources, IdsRepeatBetweenModulesAndAnUnknownModuleFailsLoudly)
{
    platformApplication();
    // Addresses in two binaries give two modules; the test needs them to differ.
    const ModuleHandle first = moduleContaining(reinterpret_cast<const void*>(&everyControlTemplate));
    const ModuleHandle second = moduleContaining(reinterpret_cast<const void*>(&tickCount));
    ASSERT_NE(first, second);
    DialogTemplate small;
    small.rect = {0, 0, 40, 20};
    small.style = WS_CHILD;
    small.items = {controlItem("Static", 5, {1, 1, 30, 8}, SS_LEFT, "second module")};
    // Id 143 is registered in both modules with different templates; each lookup finds only its
    // own module's template.
    registerDialogTemplate(first, 143, everyControlTemplate(WS_CHILD));
    registerDialogTemplate(second, 143, small);
    EXPECT_EQ(findDialogTemplate(first, 143)->items.size(), everyControlTemplate(0).items.size());
    EXPECT_EQ(findDialogTemplate(second, 143)->items.size(), 1u);
    EXPECT_EQ(findDialogTemplate(second, 999), nullptr) << "a known module without that id";

    Window frame;
    ASSERT_TRUE(frame.create("Window", "", WS_OVERLAPPEDWINDOW, {0, 0, 300, 300}, nullptr));
    Dialog fromSecond(143);
    ASSERT_TRUE(fromSecond.create(&frame, second));
    EXPECT_EQ(fromSecond.dlgItemText(5), "second module");
    EXPECT_EQ(fromSecond.module(), second);

    // None and an unregistered handle throw ResourceError, while a known module without the id
    // gives nullptr.
    EXPECT_THROW(findDialogTemplate(ModuleHandle::None, 143), ResourceError);
    EXPECT_THROW(findBitmapResource(static_cast<ModuleHandle>(0x1234), 151), ResourceError);
    Dialog nowhere(143);
    EXPECT_THROW(nowhere.create(&frame, ModuleHandle::None), ResourceError);

    {
        // Each scope sets the current resource module for its lifetime and restores the one before
        // it when it ends, so scopes nest.
        ResourceModuleScope scope(second);
        EXPECT_EQ(currentResourceModule(), second);
        {
            ResourceModuleScope inner(first);
            EXPECT_EQ(currentResourceModule(), first);
        }
        EXPECT_EQ(currentResourceModule(), second);
    }
    // Outside every scope, no resource module is current.
    EXPECT_EQ(currentResourceModule(), ModuleHandle::None);
}

} // namespace
