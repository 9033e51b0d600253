/*
 * Translates the toolkit's mouse, wheel and key events into Message records routed to the
 * program's windows. Alongside, it keeps the pointer and keyboard state that other code reads:
 * held buttons, modifiers, last global position and pointer widget. translateInputEvent is the
 * entry point; it swallows input to windows shown empty and dispatches by event type. One event
 * offered again to parent widgets is recognised by the last-translated record and not translated
 * twice. Capture redirects mouse messages to the capturing window and grabs the pointer on real
 * displays. captureLost synthesises the button releases the window would otherwise miss.
 */
#include "platform/qt/InputState.h"
#include "platform/qt/WindowState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

namespace platform
{

// ---- State of the pointer and keyboard ------------------------------------------------------

Qt::MouseButtons heldButtons = Qt::NoButton;
// Updated by every translated mouse, wheel and key event; deliverSentKeyToToolkit uses it as the
// modifiers of the key event it builds.
Qt::KeyboardModifiers heldModifiers = Qt::NoModifier;
// The global position of the last translated mouse event (wheel events do not set it). Key
// messages carry it as their point, and captureLost maps it to client coordinates.
QPoint lastGlobalPosition;
bool anyPointerEvent = false;
// Set to the destination of each uncaptured mouse event; QPointer turns null when the widget is
// destroyed.
QPointer<QWidget> pointerWidget;

namespace
{

// Kept as a handle and resolved through WindowState::of on each use, so a destroyed capturing
// window reads as no capture.
WindowHandle captureHandle = WindowHandle::None;
// The widget holding the toolkit's mouse grab, so setCaptureState can release it before capturing
// anew.
QPointer<QWidget> grabbingWidget;

// The press that may become the first half of a double click.
struct LastPress
{
    WindowHandle window = WindowHandle::None;
    uint32_t message = 0;
    uint64_t time = 0;
    QPoint position;
};
// Cleared after a double click, so a third quick press starts a new pair instead of making another
// double click.
LastPress lastPress;

constexpr uint64_t doubleClickMilliseconds = 500;
// A second press at (102, 48) after one at (100, 50) is close enough; a press at (103, 50) is not.
constexpr int doubleClickHalfWidth = 2; // the 4 x 4 pixel box around the first press

// The toolkit may offer one event again to the parent widgets; it is translated once.
struct EventKey
{
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    QPoint position;
    const QEvent* event = nullptr;
};
EventKey lastTranslated;
// The time and button of the last press, so a toolkit double click built from that press is
// recognised and not judged again.
quint64 lastToolkitPressTime = 0;
Qt::MouseButton lastToolkitPressButton = Qt::NoButton;

// An event is the last one translated again when it has its type and time stamp and is at the same
// place (a key: the same key with the same modifiers) or, with `sameObjectSuffices`, the same object.
bool alreadyTranslated(QEvent* event, quint64 timestamp, const QPoint& position, bool sameObjectSuffices = true)
{
    // Both the type and the time stamp must match, plus either the same event object or the same
    // position. The record is overwritten on every call, matched or not.
    const bool same = lastTranslated.type == event->type() && lastTranslated.timestamp == timestamp &&
        ((sameObjectSuffices && lastTranslated.event == event) || lastTranslated.position == position);
    lastTranslated = {event->type(), timestamp, position, event};
    return same;
}

uint32_t mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// Index 0 left, 1 right, 2 middle; -1 for other buttons.
int buttonIndex(Qt::MouseButton button)
{
    switch (button)
    {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return -1;
    }
}

// Indexed like buttonIndex: 0 left, 1 right, 2 middle.
constexpr uint32_t doubleClickMessages[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};

bool translateMouse(WindowState* target, QWidget* receiver, QMouseEvent* event, bool& passToToolkit)
{
    const QPoint global = event->globalPosition().toPoint();
    const quint64 timestamp = event->timestamp();
    if (alreadyTranslated(event, timestamp, global))
        return false;
    lastGlobalPosition = global;
    anyPointerEvent = true;
    heldButtons = event->buttons();
    heldModifiers = event->modifiers();
    QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick)
    {
        // The toolkit's own double click follows the press it was made of: that press was
        // already judged by the rules below.
        if (lastToolkitPressTime == timestamp && lastToolkitPressButton == event->button())
        {
            passToToolkit = false;
            return true;
        }
        // Any other double click counts as a plain press, so the program's own timing and distance
        // rules below decide whether it becomes a double click.
        type = QEvent::MouseButtonPress;
    }

    // While a window holds capture, every mouse message goes to it instead of the window under the
    // pointer.
    WindowState* captured = WindowState::of(captureHandle);
    WindowState* destination = captured != nullptr ? captured : target;
    const WindowHandle handle = destination->handle;
    uint32_t message = WM_MOUSEMOVE;
    if (type != QEvent::MouseMove)
    {
        const int index = buttonIndex(event->button());
        // Buttons other than left, right and middle are not translated; answering false leaves
        // them to the toolkit.
        if (index < 0)
            return false;
        if (type == QEvent::MouseButtonPress)
        {
            lastToolkitPressTime = timestamp;
            lastToolkitPressButton = event->button();
            message = downMessages[index];
            // Left down at t = 1000 and again at t = 1400 within the box on the same window gives
            // WM_LBUTTONDBLCLK. At t = 1500 the difference of 500 is not below the limit, so the
            // press becomes a new first press.
            const bool isDouble = destination->wantsDoubleClicks() && lastPress.window == handle &&
                lastPress.message == message && timestamp - lastPress.time < doubleClickMilliseconds &&
                std::abs(global.x() - lastPress.position.x()) <= doubleClickHalfWidth &&
                std::abs(global.y() - lastPress.position.y()) <= doubleClickHalfWidth;
            if (isDouble)
            {
                message = doubleClickMessages[index];
                lastPress = {};
            }
            else
                lastPress = {handle, message, timestamp, global};
        }
        else
            message = upMessages[index];
    }

    if (captured == nullptr)
    {
        // Moves and button downs first get WM_SETCURSOR with HTCLIENT and the mouse message, but
        // only without capture.
        pointerWidget = destination->widget;
        if (message == WM_MOUSEMOVE || message == downMessages[0] || message == downMessages[1] ||
            message == downMessages[2])
            dispatchToWindow(destination, WM_SETCURSOR, static_cast<WParam>(handle), makeLParam(HTCLIENT, message));
    }
    // The handle is resolved again because the WM_SETCURSOR handler may have destroyed the window.
    destination = WindowState::of(handle);
    if (destination == nullptr)
    {
        passToToolkit = false;
        return true;
    }
    const QPoint client = destination->widget->mapFromGlobal(global);
    Message record;
    record.window = handle;
    record.message = message;
    record.wParam = mouseKeyFlags(event->buttons(), event->modifiers());
    record.lParam = pointToLParam({client.x(), client.y()});
    record.time = static_cast<uint32_t>(timestamp);
    record.point = {global.x(), global.y()};
    const bool toolkit = routeNativeEvent(destination, record);
    // The toolkit gets the event only if routing allows it and the message went to the targeted
    // window, not a capturing one. That window must still exist, and the receiving widget must map
    // to it.
    passToToolkit = toolkit && destination == target && WindowState::of(handle) != nullptr &&
        WindowState::of(receiver) == destination;
    return true;
}

bool translateWheel(WindowState* target, QWheelEvent* event, bool& passToToolkit)
{
    const QPoint global = event->globalPosition().toPoint();
    if (alreadyTranslated(event, event->timestamp(), global))
        return false;
    heldModifiers = event->modifiers();
    Message record;
    record.window = target->handle;
    record.message = WM_MOUSEWHEEL;
    // The high word holds the vertical angle delta as a signed 16-bit value. Unlike mouse
    // messages, lParam holds screen coordinates, and capture does not redirect the wheel.
    record.wParam = makeWParam(mouseKeyFlags(event->buttons(), event->modifiers()),
                               static_cast<uint32_t>(static_cast<int16_t>(event->angleDelta().y())));
    record.lParam = makeLParam(static_cast<uint32_t>(global.x()), static_cast<uint32_t>(global.y()));
    record.time = static_cast<uint32_t>(event->timestamp());
    record.point = {global.x(), global.y()};
    passToToolkit = routeNativeEvent(target, record);
    return true;
}

// Keys the system marks as extended (the navigation block, not the numeric pad).
bool isExtendedKey(uint32_t virtualKey, bool keypad)
{
    // On the keypad only Enter and Divide count as extended.
    if (keypad)
        return virtualKey == VK_RETURN || virtualKey == VK_DIVIDE;
    return (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_INSERT || virtualKey == VK_DELETE ||
        virtualKey == VK_LWIN || virtualKey == VK_RWIN || virtualKey == VK_APPS;
}

bool translateKey(WindowState* target, QKeyEvent* event, bool& passToToolkit)
{
    // The keys of one combination (Shift, then A) may come as one object with one time stamp, as
    // the toolkit's test tools send them: only the same key is the same event.
    if (alreadyTranslated(event, event->timestamp(), QPoint(event->key(), static_cast<int>(event->modifiers())),
                          false))
        return false;
    heldModifiers = event->modifiers();
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    const uint32_t virtualKey = virtualKeyFor(event->key(), keypad);
    // Keys without a virtual-key code are not translated and are left to the toolkit.
    if (virtualKey == 0)
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    // Alt held, F10 or the Menu key gives the system-key messages.
    const bool system = alt || virtualKey == VK_F10 || virtualKey == VK_MENU;
    const uint32_t message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Native scan codes above 8 are reduced by 8 and kept to 8 bits, so 38 becomes 30; smaller
    // codes give 0.
    const uint32_t scanCode = event->nativeScanCode() > 8 ? (event->nativeScanCode() - 8) & 0xFF : 0;
    // The repeat count 1 sits in the low bits and the scan code in bits 16 to 23.
    uint32_t keyData = 1 | (scanCode << 16);
    if (isExtendedKey(virtualKey, keypad))
        keyData |= KF_EXTENDED_BIT;
    if (alt)
        keyData |= KF_ALTDOWN_BIT;
    // A release sets previous-down and key-up; an auto-repeated press sets previous-down only.
    if (!press)
        keyData |= KF_PREVIOUS_DOWN_BIT | KF_KEY_UP_BIT;
    else if (event->isAutoRepeat())
        keyData |= KF_PREVIOUS_DOWN_BIT;

    const WindowHandle handle = target->handle;
    Message record;
    record.window = handle;
    record.message = message;
    record.wParam = virtualKey;
    record.lParam = static_cast<LParam>(keyData);
    record.time = static_cast<uint32_t>(event->timestamp());
    record.point = {lastGlobalPosition.x(), lastGlobalPosition.y()};
    bool consumed = false;
    bool toolkit = routeNativeEvent(target, record, &consumed);
    const QString text = event->text();
    // A key-down taken by a hook is not translated into characters.
    if (press && !consumed && !text.isEmpty())
        for (QChar character : text)
        {
            // Each character re-resolves the window, since a handler of the key or an earlier
            // character may have destroyed it.
            WindowState* current = WindowState::of(handle);
            if (current == nullptr)
                break;
            Message characterRecord = record;
            characterRecord.message = system ? WM_SYSCHAR : WM_CHAR;
            characterRecord.wParam = character.unicode();
            // The event passes to the toolkit only when the key routing and every character
            // routing allowed it.
            toolkit = routeNativeEvent(current, characterRecord) && toolkit;
        }
    passToToolkit = toolkit && WindowState::of(handle) != nullptr;
    return true;
}

// A key the program sent to a control (WM_KEYDOWN, WM_CHAR) on its way to the toolkit: it is
// not translated into messages again.
bool deliveringSentKey = false;

} // namespace

// ---- Used by the event bridge ------------------------------------------------------------------

bool translateInputEvent(WindowState* target, QWidget* receiver, QEvent* event, bool& passToToolkit)
{
    switch (event->type())
    {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Nothing in a window shown empty takes input.
        if (isInsideShownEmpty(target))
        {
            passToToolkit = false;
            return true;
        }
        break;
    default:
        break;
    }
    switch (event->type())
    {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return translateMouse(target, receiver, static_cast<QMouseEvent*>(event), passToToolkit);
    case QEvent::Wheel:
        return translateWheel(target, static_cast<QWheelEvent*>(event), passToToolkit);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key this module is itself sending to the toolkit is not turned into messages again.
        if (deliveringSentKey)
            return false;
        return translateKey(target, static_cast<QKeyEvent*>(event), passToToolkit);
    case QEvent::Leave:
        // WM_MOUSELEAVE is sent only for the window's own widget and only while no window holds
        // capture.
        if (receiver == target->widget && WindowState::of(captureHandle) == nullptr)
            dispatchToWindow(target, WM_MOUSELEAVE, 0, 0);
        return false;
    default:
        return false;
    }
}

void deliverSentKeyToToolkit(WindowState* state, uint32_t message, WParam wParam)
{
    // Sent keys go to the focus proxy when one is set, otherwise to the window's widget.
    QWidget* receiver = state->widget->focusProxy() != nullptr ? state->widget->focusProxy() : state->widget;
    int key = 0;
    QString text;
    if (message == WM_CHAR)
        text = QString(QChar(static_cast<char16_t>(wParam)));
    else
        key = toolkitKeyForVirtualKey(static_cast<uint32_t>(wParam));
    // Nothing is sent when the virtual key has no toolkit key and there is no character.
    if (key == 0 && text.isEmpty())
        return;
    // WM_KEYUP becomes a release and everything else a press; WM_CHAR carries key 0 with the
    // character as text.
    QKeyEvent event(message == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress, key, heldModifiers, text);
    // The flag spans the synchronous sendEvent, so translateInputEvent sees this key while it is
    // delivered and skips it.
    deliveringSentKey = true;
    QApplication::sendEvent(receiver, &event);
    deliveringSentKey = false;
}

WindowState* captureState()
{
    return WindowState::of(captureHandle);
}

void setCaptureState(WindowState* state)
{
    // Any earlier grab is released first, so at most one widget holds the pointer grab.
    if (grabbingWidget != nullptr)
        grabbingWidget->releaseMouse();
    grabbingWidget = nullptr;
    captureHandle = state != nullptr ? state->handle : WindowHandle::None;
    // On a real display the pointer must also be grabbed to report moves outside our windows.
    if (state != nullptr && state->widget->isVisible() && QGuiApplication::platformName() != "offscreen")
    {
        // The grab happens only for a visible widget and not on the offscreen platform.
        state->widget->grabMouse();
        grabbingWidget = state->widget;
    }
}

void captureLost(WindowState* state)
{
    // Only the window that holds capture reacts; a stale or other window is ignored.
    if (state == nullptr || WindowState::of(captureHandle) != state)
        return;
    const WindowHandle handle = state->handle;
    // The release that would have come: the window must not stay in a pressed state.
    const Qt::MouseButtons held = heldButtons;
    // heldButtons is cleared first, so the key flags of each synthesised up message show no
    // buttons held.
    heldButtons = Qt::NoButton;
    const QPoint client = state->widget->mapFromGlobal(lastGlobalPosition);
    for (int index = 0; index < 3; ++index)
    {
        WindowState* current = WindowState::of(handle);
        if (current == nullptr || !(held & buttonsByIndex[index]))
            continue;
        // One up message is sent for each of the three buttons that was held, at the last pointer
        // position in client coordinates.
        dispatchToWindow(current, upMessages[index], mouseKeyFlags(heldButtons, heldModifiers),
                         pointToLParam({client.x(), client.y()}));
    }
    WindowState* current = WindowState::of(handle);
    // Capture is cleared only if it still belongs to this window, since the up-message handlers
    // may have changed or released it.
    if (current != nullptr && captureHandle == handle)
    {
        setCaptureState(nullptr);
        dispatchToWindow(current, WM_CAPTURECHANGED, 0, 0);
    }
}

} // namespace platform
