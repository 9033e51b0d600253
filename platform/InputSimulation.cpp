/*
 * Delivers simulated mouse and key input to a window by building Qt mouse and key events and
 * sending them synchronously with QApplication::sendEvent, so they pass through the same handlers
 * as real input. Mouse events go to the innermost child widget under the point; key events go to
 * the focused widget when it lies inside the window. Two values are shared across calls: a running
 * time stamp, and the buttons held by simulated presses. releaseHeldInput resets both of these,
 * together with heldButtons and heldModifiers.
 */
#include "platform/InputSimulation.h"
#include "platform/qt/InputState.h"
#include "platform/qt/WindowState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

#include <cctype>

namespace platform
{

namespace
{

// Time stamp of the last simulated event, in milliseconds.
quint64 simulatedTime = 0;
// Buttons pressed through simulateMouse and not yet released; each mouse event reports them as its
// held buttons.
Qt::MouseButtons simulatedButtons = Qt::NoButton;

Qt::KeyboardModifiers modifiersFromFlags(uint32_t keyFlags)
{
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (keyFlags & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keyFlags & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

quint64 nextSimulatedTime(uint32_t time)
{
    // A caller's nonzero time is kept; 0 moves one second on, e.g. 5000 then 6000, so that two
    // calls never fall within a double-click interval.
    simulatedTime = time != 0 ? time : simulatedTime + 1000;
    return simulatedTime;
}

// Returns 0 when the name names no key; "a" gives 'A', which equals Qt::Key_A.
int toolkitKeyForName(const std::string& keyName)
{
    if (keyName.empty())
        return 0;
    // One printable character is its own key code (letters upper case); "+" and "," would be
    // read as separators of a key sequence.
    if (keyName.size() == 1 && keyName[0] > ' ' && keyName[0] < 0x7F)
        return std::toupper(static_cast<unsigned char>(keyName[0]));
    // PortableText reads the English key names whatever the locale is.
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(keyName), QKeySequence::PortableText);
    if (sequence.isEmpty())
        return 0;
    // Only the first key of a multi-key sequence counts.
    return sequence[0].key();
}

} // namespace

void simulateMouse(WindowHandle window, uint32_t action, Point client, uint32_t keyFlags, uint32_t time)
{
    WindowState* state = WindowState::of(window);
    if (state == nullptr)
        return;
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    // An action that matches no button's down or up message stays a move with no button. A press
    // adds its button before the event is built and a release removes it, so a release reports the
    // button as no longer held.
    for (int index = 0; index < 3; ++index)
    {
        if (action == downMessages[index])
        {
            type = QEvent::MouseButtonPress;
            button = buttonsByIndex[index];
            simulatedButtons |= button;
        }
        else if (action == upMessages[index])
        {
            type = QEvent::MouseButtonRelease;
            button = buttonsByIndex[index];
            simulatedButtons &= ~button;
        }
    }
    // The event goes to the innermost widget under the point, as the window system's would.
    const QPoint global = state->widget->mapToGlobal(QPoint(client.x, client.y));
    QWidget* receiver = state->widget;
    if (QWidget* inner = state->widget->childAt(QPoint(client.x, client.y)))
        receiver = inner;
    // The position is mapped through global coordinates so it is relative to the receiving child,
    // not to the window.
    QMouseEvent event(type, receiver->mapFromGlobal(global), global, button, simulatedButtons,
                      modifiersFromFlags(keyFlags));
    event.setTimestamp(nextSimulatedTime(time));
    QApplication::sendEvent(receiver, &event);
}

bool simulateKey(WindowHandle window, const std::string& keyName, bool press, uint32_t keyFlags, bool keypad)
{
    WindowState* state = WindowState::of(window);
    const int key = toolkitKeyForName(keyName);
    // The name is converted first; either failure sends nothing and returns false.
    if (state == nullptr || key == 0)
        return false;
    // Keys go to the focused window when it lies inside `window`.
    QWidget* receiver = state->widget;
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && state->widget->isAncestorOf(focus))
        receiver = focus;
    Qt::KeyboardModifiers modifiers = modifiersFromFlags(keyFlags);
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    QString text;
    // Only a one-character printable name carries text; for a letter, Shift picks its case, e.g.
    // "a" with MK_SHIFT gives "A".
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && keyName.size() == 1)
        text = QString::fromStdString(keyName);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        text = (keyFlags & MK_SHIFT) != 0 ? text.toUpper() : text.toLower();
    if (key == Qt::Key_Space)
        text = " ";
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = "\r";
    else if (key == Qt::Key_Tab)
        text = "\t";
    else if (key == Qt::Key_Backspace)
        text = "\b";
    else if (key == Qt::Key_Escape)
        text = QString(QChar(27));
    // Control with a letter replaces the text with its control character: Ctrl+C gives 0x43 - 0x41
    // + 1 = 3.
    if ((keyFlags & MK_CONTROL) != 0 && key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QString(QChar(key - Qt::Key_A + 1));
    // Release events carry no text.
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, press ? text : QString());
    event.setTimestamp(nextSimulatedTime(0));
    QApplication::sendEvent(receiver, &event);
    return true;
}

void simulateTyping(WindowHandle window, const std::string& text)
{
    for (char character : text)
    {
        const std::string name(1, static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
        const bool upper = std::isupper(static_cast<unsigned char>(character)) != 0;
        // Looked up again for each character, so typing stops if the window goes while an earlier
        // character is handled.
        WindowState* state = WindowState::of(window);
        if (state == nullptr)
            return;
        QWidget* receiver = state->widget;
        if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && state->widget->isAncestorOf(focus))
            receiver = focus;
        // A non-letter's character code is its key code, e.g. '5' is Qt::Key_5.
        const int key =
            std::isalpha(static_cast<unsigned char>(character)) ? toolkitKeyForName(name) : static_cast<int>(character);
        // Only upper-case letters get Shift; symbols such as '!' are sent without it.
        const Qt::KeyboardModifiers modifiers = upper ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(QChar(character)));
        down.setTimestamp(nextSimulatedTime(0));
        QApplication::sendEvent(receiver, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString());
        up.setTimestamp(nextSimulatedTime(0));
        QApplication::sendEvent(receiver, &up);
    }
}

uint32_t virtualKeyForKeyName(const std::string& keyName, bool keypad)
{
    return virtualKeyFor(toolkitKeyForName(keyName), keypad);
}

void releaseHeldInput()
{
    simulatedButtons = Qt::NoButton;
    heldButtons = Qt::NoButton;
    heldModifiers = Qt::NoModifier;
}

} // namespace platform
