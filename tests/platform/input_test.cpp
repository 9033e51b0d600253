/*
 * Checks that simulated and toolkit-sent input reaches a window's windowProc as Windows-style
 * messages. It also checks double clicks, client coordinates, key flags, cursor questions, mouse
 * capture and the held state that isKeyDown reports. InputWindow records each mouse, cursor, key,
 * character and capture message with its wParam and decoded point, so each test compares the
 * recorded sequence or one entry of it. The fixture makes a frame holding two children: a view
 * whose registered class asks for double clicks and a plain one whose class does not. TearDown
 * releases any capture, so a test that ends holding it does not steer the next test's mouse
 * messages.
 */
#include "PlatformTestApplication.h"

#include "platform/Cursor.h"
#include "platform/InputSimulation.h"
#include "platform/Keyboard.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"
#include "platform/Window.h"
#include "platform/qt/WindowState.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace
{

// One recorded message. The point is decoded from lParam for every message, so it only means
// something for the mouse messages.
struct Received
{
    uint32_t message;
    WParam wParam;
    Point point;
};

class InputWindow : public Window
{
public:
    // The range test covers the client mouse messages, from the move through the middle button's
    // double click, in their Windows numbering. The recording happens before any handling, so the
    // default handling's own messages appear after the one that caused them.
    LResult windowProc(uint32_t message, WParam wParam, LParam lParam) override
    {
        if ((message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_SETCURSOR ||
            message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_CHAR ||
            message == WM_CAPTURECHANGED)
            received.push_back({message, wParam, pointFromLParam(lParam)});
        // Samples Shift while the key-down is being handled, so the test sees the state of that
        // key's moment rather than the state after the simulation returns.
        if (message == WM_KEYDOWN)
            shiftHeld = isKeyDown(VK_SHIFT);
        // Returning 1 answers the cursor question here, so Window::windowProc, which would ask the
        // parent first, is skipped. The cursor test relies on the frame then receiving nothing.
        if (message == WM_SETCURSOR && cursor != nullptr)
        {
            setCursor(cursor);
            return 1;
        }
        return Window::windowProc(message, wParam, lParam);
    }
    // Only the message codes, in arrival order, for comparing whole sequences.
    std::vector<uint32_t> messages() const
    {
        std::vector<uint32_t> result;
        for (const Received& entry : received)
            result.push_back(entry.message);
        return result;
    }
    std::vector<Received> received;
    Cursor* cursor = nullptr;
    bool shiftHeld = false;
};

class InputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platformApplication();
        // CS_DBLCLKS is what lets presses on the view turn into double clicks; plain uses the
        // "Window" class without it.
        registerWindowClass({"InputTestView", CS_DBLCLKS, nullptr, 0xFFFFFF});
        ASSERT_TRUE(frame.create("Window", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {40, 40, 440, 340}, nullptr));
        // The view's origin sits at (100, 100) in the frame's client area, which the capture
        // test's coordinates depend on.
        ASSERT_TRUE(view.create("InputTestView", "", WS_CHILD | WS_VISIBLE, {100, 100, 300, 250}, &frame, 1));
        ASSERT_TRUE(plain.create("Window", "", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, &frame, 2));
        // Lets creation and showing finish so that no setup messages are left to arrive during a
        // test.
        processMessages();
    }
    void TearDown() override { Window::releaseCapture(); }
    InputWindow frame;
    InputWindow view;
    InputWindow plain;
};

TEST_F(InputTest, ASecondPressCloseInTimeAndPlaceBecomesADoubleClick)
{
    // Time stamps are given explicitly, so only their differences and the distances between points
    // decide what counts as a double click.
    const WindowHandle target = view.handle();
    simulateMouse(target, WM_LBUTTONDOWN, {10, 10}, 0, 100000);
    simulateMouse(target, WM_LBUTTONUP, {10, 10}, 0, 100050);
    // 350 after the release and 2 and 2 away from the first press, so this press becomes
    // WM_LBUTTONDBLCLK.
    simulateMouse(target, WM_LBUTTONDOWN, {12, 8}, 0, 100400);
    simulateMouse(target, WM_LBUTTONUP, {12, 8}, 0, 100450);
    // A third press starts again; then too late, too far, and another button.
    simulateMouse(target, WM_LBUTTONDOWN, {12, 8}, 0, 100500);
    simulateMouse(target, WM_LBUTTONUP, {12, 8}, 0, 100510);
    // 600 after the previous press: too late.
    simulateMouse(target, WM_LBUTTONDOWN, {12, 8}, 0, 101100);
    simulateMouse(target, WM_LBUTTONUP, {12, 8}, 0, 101110);
    // 8 to the right of the previous press: too far.
    simulateMouse(target, WM_LBUTTONDOWN, {20, 8}, 0, 101200);
    simulateMouse(target, WM_LBUTTONUP, {20, 8}, 0, 101210);
    simulateMouse(target, WM_RBUTTONDOWN, {20, 8}, 0, 101300);
    simulateMouse(target, WM_RBUTTONUP, {20, 8}, 0, 101310);
    // The second right press, 100 after the first, pairs only with the right button's press, not
    // with the earlier left presses.
    simulateMouse(target, WM_RBUTTONDOWN, {20, 8}, 0, 101400);
    std::vector<uint32_t> buttons;
    // Cursor questions and moves are left out so that only the button messages are compared.
    for (uint32_t message : view.messages())
        if (message != WM_SETCURSOR && message != WM_MOUSEMOVE)
            buttons.push_back(message);
    EXPECT_EQ(buttons,
              (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                     WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                     WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK}));
    // Releases the right button so that no button stays held into the rest of the test.
    simulateMouse(target, WM_RBUTTONUP, {20, 8}, 0, 101410);

    // A window whose class does not ask for double clicks gets presses only.
    simulateMouse(plain.handle(), WM_LBUTTONDOWN, {5, 5}, 0, 200000);
    simulateMouse(plain.handle(), WM_LBUTTONUP, {5, 5}, 0, 200010);
    simulateMouse(plain.handle(), WM_LBUTTONDOWN, {5, 5}, 0, 200100);
    const std::vector<uint32_t> plainMessages = plain.messages();
    EXPECT_EQ(std::count(plainMessages.begin(), plainMessages.end(), WM_LBUTTONDBLCLK), 0);
    // Releases the left button for the same reason.
    simulateMouse(plain.handle(), WM_LBUTTONUP, {5, 5}, 0, 200110);
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndKeyFlags)
{
    // Sends a move with Shift and Control, then a middle press with Shift.
    simulateMouse(view.handle(), WM_MOUSEMOVE, {7, 9}, MK_SHIFT | MK_CONTROL);
    simulateMouse(view.handle(), WM_MBUTTONDOWN, {7, 9}, MK_SHIFT);
    // The move is entry 1 because a cursor question comes before it; the middle press adds at
    // least one more entry after it.
    ASSERT_GE(view.received.size(), 4u);
    const Received& move = view.received[1];
    EXPECT_EQ(move.message, WM_MOUSEMOVE);
    EXPECT_EQ(move.point, (Point{7, 9}));
    EXPECT_EQ(move.wParam, MK_SHIFT | MK_CONTROL);
    // The press message adds its own button to the key flags the simulation was given.
    EXPECT_EQ(view.received.back().wParam, MK_MBUTTON | MK_SHIFT);
    // Releases the middle button so that it does not stay held.
    simulateMouse(view.handle(), WM_MBUTTONUP, {7, 9});
}

TEST_F(InputTest, TheWindowIsAskedForACursorBeforeEveryMove)
{
    Cursor* sizing = loadStandardCursor(IDC_SIZENS);
    ASSERT_NE(sizing, nullptr);
    // Loading the same standard cursor again returns the same pointer.
    EXPECT_EQ(loadStandardCursor(IDC_SIZENS), sizing) << "the same cursor every time";
    // An identifier that is not a standard cursor gives null.
    EXPECT_EQ(loadStandardCursor(12345), nullptr);
    view.cursor = sizing;
    simulateMouse(view.handle(), WM_MOUSEMOVE, {3, 3});
    simulateMouse(view.handle(), WM_MOUSEMOVE, {4, 3});
    EXPECT_EQ(view.messages(), (std::vector<uint32_t>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_MOUSEMOVE}));
    // The cursor question's wParam names the window under the pointer.
    EXPECT_EQ(view.received[0].wParam, static_cast<WParam>(view.handle()));
    EXPECT_EQ(currentCursor(), sizing);
    // The view returned 1, so the default handling never asked the frame.
    EXPECT_TRUE(frame.received.empty()) << "the view answered itself";

    // Without an answer of its own, the window shows its cursor or the class's (null: the arrow).
    view.cursor = nullptr;
    Cursor* cross = loadStandardCursor(IDC_CROSS);
    // The window's own cursor, which the default handling shows when the parent does not answer.
    view.setWindowCursor(cross);
    simulateMouse(view.handle(), WM_MOUSEMOVE, {5, 3});
    EXPECT_EQ(currentCursor(), cross);
    // The default handling asks the parent first, naming the window under the pointer.
    ASSERT_FALSE(frame.received.empty());
    EXPECT_EQ(frame.received.front().message, WM_SETCURSOR);
    EXPECT_EQ(frame.received.front().wParam, static_cast<WParam>(view.handle()));
}

TEST_F(InputTest, CursorsComeFromTheirModulesResources)
{
    // The module containing this test program, found from the address of one of its functions.
    const ModuleHandle module = moduleContaining(reinterpret_cast<const void*>(&processMessages));
    CursorResource image;
    image.width = image.height = 2;
    image.hotspotX = 1;
    image.pixels = {0xFF00FF, 0x000000, 0x000000, 0xFF00FF};
    // Registers a 2 by 2 image under identifier 171 for that module.
    registerCursorResource(module, 171, image);
    Cursor* joint = loadCursor(module, 171);
    ASSERT_NE(joint, nullptr);
    // A second load returns the same cursor object.
    EXPECT_EQ(loadCursor(module, 171), joint);
    EXPECT_EQ(loadCursor(module, 172), nullptr) << "no such cursor: the arrow";
    // An unknown module is an error rather than a missing cursor.
    EXPECT_THROW(loadCursor(ModuleHandle::None, 171), ResourceError);
}

TEST_F(InputTest, ACapturedWindowGetsEveryMouseMessageWithCoordinatesOutsideIt)
{
    // setCapture returns the window that held the capture before, and none held it here.
    EXPECT_EQ(view.setCapture(), nullptr) << "capture without a button held";
    EXPECT_EQ(Window::capture(), &view);
    // The pointer over the frame, left of and above the view.
    simulateMouse(frame.handle(), WM_MOUSEMOVE, {30, 40});
    simulateMouse(frame.handle(), WM_LBUTTONDOWN, {30, 40});
    simulateMouse(frame.handle(), WM_LBUTTONUP, {-5, 500});
    // Under capture nothing is delivered to the window under the pointer, not even its cursor
    // question.
    EXPECT_EQ(frame.messages(), (std::vector<uint32_t>{})) << "nothing for the window under the pointer";
    EXPECT_EQ(view.messages(), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}))
        << "no cursor question under capture";
    // The point is turned into view-client coordinates: the frame's (30, 40) minus the view's
    // origin (100, 100) gives (-70, -60).
    EXPECT_EQ(view.received[0].point, (Point{-70, -60}));
    // Likewise the frame's (-5, 500) gives (-105, 400), so points outside the view keep their
    // sign.
    EXPECT_EQ(view.received[2].point, (Point{-105, 400}));
    // Releasing the button did not end the capture.
    EXPECT_EQ(Window::capture(), &view) << "the window releases the capture itself";
    EXPECT_TRUE(Window::releaseCapture());
    // Releasing the capture sends WM_CAPTURECHANGED to the window that held it.
    EXPECT_EQ(view.messages().back(), WM_CAPTURECHANGED);
    EXPECT_EQ(Window::capture(), nullptr);
}

TEST_F(InputTest, CaptureTakenAwayWhileAButtonIsHeldSendsTheReleaseThatWouldHaveCome)
{
    // The left button is held on the view before it takes the capture.
    simulateMouse(view.handle(), WM_LBUTTONDOWN, {10, 10});
    view.setCapture();
    // Clears the record so that only what follows the transfer is compared.
    view.received.clear();
    // Moving the capture to plain while the button is held sends the view the release it would
    // have had, then the capture change.
    plain.setCapture();
    EXPECT_EQ(view.messages(), (std::vector<uint32_t>{WM_LBUTTONUP, WM_CAPTURECHANGED}));
    EXPECT_EQ(Window::capture(), &plain);
    Window::releaseCapture();
    // Lets go of the button, whose held state would otherwise carry into the next steps.
    simulateMouse(view.handle(), WM_LBUTTONUP, {10, 10});

    view.setCapture();
    view.received.clear();
    view.showWindow(SW_HIDE);
    EXPECT_EQ(Window::capture(), nullptr) << "a hidden window loses the capture";
    // Only the capture change arrives, since no button is held this time.
    EXPECT_EQ(view.messages(), (std::vector<uint32_t>{WM_CAPTURECHANGED}));
}

TEST_F(InputTest, KeysArriveAsWindowsVirtualKeyCodes)
{
    struct Key
    {
        const char* name;
        bool keypad;
        uint32_t virtualKey;
    };
    // Each key name with the virtual key expected. The keypad flag chooses between keys that share
    // a name, for example "-" gives VK_SUBTRACT on the keypad and VK_OEM_MINUS on the main
    // keyboard.
    const Key keys[] = {
        {"A", false, 'A'},           {"Z", false, 'Z'},
        {"0", false, '0'},           {"9", false, '9'},
        {"F1", false, VK_F1},        {"F12", false, 0x7B},
        {"F24", false, VK_F24},      {"Left", false, VK_LEFT},
        {"Up", false, VK_UP},        {"Right", false, VK_RIGHT},
        {"Down", false, VK_DOWN},    {"Home", false, VK_HOME},
        {"End", false, VK_END},      {"PgUp", false, VK_PRIOR},
        {"PgDown", false, VK_NEXT},  {"Ins", false, VK_INSERT},
        {"Del", false, VK_DELETE},   {"Backspace", false, VK_BACK},
        {"Tab", false, VK_TAB},      {"Return", false, VK_RETURN},
        {"Esc", false, VK_ESCAPE},   {"Space", false, VK_SPACE},
        {"5", true, VK_NUMPAD0 + 5}, {"*", true, VK_MULTIPLY},
        {"+", true, VK_ADD},         {"-", true, VK_SUBTRACT},
        {".", true, VK_DECIMAL},     {"/", true, VK_DIVIDE},
        {";", false, VK_OEM_1},      {"=", false, VK_OEM_PLUS},
        {",", false, VK_OEM_COMMA},  {"-", false, VK_OEM_MINUS},
        {".", false, VK_OEM_PERIOD}, {"/", false, VK_OEM_2},
        {"`", false, VK_OEM_3},      {"[", false, VK_OEM_4},
        {"\\", false, VK_OEM_5},     {"]", false, VK_OEM_6},
        {"'", false, VK_OEM_7},
    };
    // Key messages go to the focused window, so the view takes the focus first.
    view.setFocus();
    for (const Key& key : keys)
    {
        // The name lookup alone must give the same code that the key-down carries.
        EXPECT_EQ(virtualKeyForKeyName(key.name, key.keypad), key.virtualKey) << key.name;
        view.received.clear();
        ASSERT_TRUE(simulateKey(view.handle(), key.name, true, 0, key.keypad)) << key.name;
        ASSERT_TRUE(simulateKey(view.handle(), key.name, false, 0, key.keypad)) << key.name;
        // Other messages, such as WM_CHAR, may arrive between the two, so only the first and last
        // entries are checked.
        ASSERT_GE(view.received.size(), 2u) << key.name;
        EXPECT_EQ(view.received.front().message, WM_KEYDOWN) << key.name;
        EXPECT_EQ(view.received.front().wParam, key.virtualKey) << key.name;
        EXPECT_EQ(view.received.back().message, WM_KEYUP) << key.name;
    }
    // F10 and Alt combinations are system keys.
    view.received.clear();
    // F10 arrives as a system key-down, not WM_KEYDOWN.
    simulateKey(view.handle(), "F10", true);
    EXPECT_EQ(view.received.front().message, WM_SYSKEYDOWN);
    // Releases F10 so that it does not stay held.
    simulateKey(view.handle(), "F10", false);

    // The Shift state is the one of the key's moment.
    simulateKey(view.handle(), "A", true, MK_SHIFT);
    EXPECT_TRUE(view.shiftHeld);
    simulateKey(view.handle(), "A", false, MK_SHIFT);
    // The same key without the flag must not see a Shift left over from the earlier press.
    simulateKey(view.handle(), "A", true);
    EXPECT_FALSE(view.shiftHeld);
    simulateKey(view.handle(), "A", false);
}

// A modifier key let go is no longer down, also when the keys of the combination come as one
// object with one time stamp, as the toolkit's test tools send them.
TEST_F(InputTest, AModifierKeyLetGoIsNoLongerDown)
{
    struct Modifier
    {
        // A Qt modifier paired with the virtual key that isKeyDown is asked about.
        Qt::KeyboardModifier modifier;
        uint32_t virtualKey;
    };
    const Modifier modifiers[] = {
        {Qt::ShiftModifier, VK_SHIFT}, {Qt::ControlModifier, VK_CONTROL}, {Qt::AltModifier, VK_MENU}};
    // The Qt widget behind the view, so that QTest events go through the platform's own event
    // handling.
    QWidget* widget = view.state()->widget;
    for (const Modifier& held : modifiers)
    {
        // QTest sends the letter with its modifier as one event, with no separate event for the
        // modifier key.
        QTest::keyPress(widget, Qt::Key_A, held.modifier);
        EXPECT_TRUE(isKeyDown(held.virtualKey)) << held.virtualKey;
        // The release event still carries the modifier, yet the modifier must count as let go
        // afterwards.
        QTest::keyRelease(widget, Qt::Key_A, held.modifier);
        EXPECT_FALSE(isKeyDown(held.virtualKey)) << held.virtualKey;
    }
}

// What input left held, keys with their modifiers and mouse buttons, counts as released once let go
// of, and the next mouse message carries no button.
TEST_F(InputTest, LettingGoOfHeldInputReleasesItsKeysAndButtons)
{
    view.setFocus();
    simulateMouse(view.handle(), WM_LBUTTONDOWN, {7, 9});
    simulateMouse(view.handle(), WM_RBUTTONDOWN, {7, 9});
    // Leaves both mouse buttons and both modifiers held, since none of them is released.
    simulateKey(view.handle(), "A", true, MK_SHIFT | MK_CONTROL);
    const uint32_t held[] = {VK_SHIFT, VK_CONTROL, VK_LBUTTON, VK_RBUTTON};
    for (uint32_t key : held)
        ASSERT_TRUE(isKeyDown(key)) << key;
    // Lets go of everything still held; the loop below checks each of the four.
    releaseHeldInput();
    for (uint32_t key : held)
        EXPECT_FALSE(isKeyDown(key)) << key;
    view.received.clear();
    simulateMouse(view.handle(), WM_MOUSEMOVE, {8, 9});
    ASSERT_FALSE(view.received.empty());
    // A move after the release carries no button or modifier flags in wParam.
    EXPECT_EQ(view.received.back().wParam, 0u) << "no button or modifier held";
}

TEST_F(InputTest, ATypedCharacterFollowsItsKeyDown)
{
    view.setFocus();
    // Typing one character gives a key-down, its character and then the key-up.
    simulateTyping(view.handle(), "a");
    ASSERT_EQ(view.messages(), (std::vector<uint32_t>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    // The key-down carries the letter's virtual key, which is the uppercase code.
    EXPECT_EQ(view.received[0].wParam, static_cast<WParam>('A'));
    // The character message carries the character as typed, lowercase here.
    EXPECT_EQ(view.received[1].wParam, static_cast<WParam>('a'));
}

} // namespace
