// Windows shown empty: a panel whose subject is not there shows nothing of what its controls hold
// and takes no input, until it is shown as it is again. The toolkit's disabled state keeps the
// input away and draws the controls disabled; the edits hide their text; owner-drawn controls
// draw the disabled face they draw for a disabled control.

#include "platform/qt/WindowState.h"

#include <QLineEdit>
#include <QVariant>

namespace platform
{

namespace
{

// The echo mode an edit had before it hid its text.
constexpr const char* echoBeforeEmpty = "vornEchoBeforeEmpty";

void hideText(QLineEdit& edit, bool hidden)
{
    const QVariant kept = edit.property(echoBeforeEmpty);
    if (hidden && !kept.isValid())
    {
        edit.setProperty(echoBeforeEmpty, static_cast<int>(edit.echoMode()));
        edit.setEchoMode(QLineEdit::NoEcho);
    }
    else if (!hidden && kept.isValid())
    {
        edit.setEchoMode(static_cast<QLineEdit::EchoMode>(kept.toInt()));
        edit.setProperty(echoBeforeEmpty, QVariant());
    }
}

// The edits of the window and of everything inside it (the edit parts of combo boxes too) hide
// or show their texts, and owner-drawn controls redraw their face, as the window's place asks.
void followEmptiness(WindowState* state)
{
    if (auto* edit = qobject_cast<QLineEdit*>(state->widget))
        hideText(*edit, isInsideShownEmpty(state));
    for (QLineEdit* edit : state->widget->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        hideText(*edit, isInsideShownEmpty(state));
    if ((state->kind == WindowKind::OwnerDrawButton || state->kind == WindowKind::OwnerDrawListBox) &&
        state->object != nullptr)
        state->object->invalidate(true);
    for (WindowState* child : state->children)
        followEmptiness(child);
}

} // namespace

bool isInsideShownEmpty(const WindowState* state)
{
    for (const WindowState* current = state; current != nullptr; current = current->parent)
        if (current->shownEmpty)
            return true;
    return false;
}

void applyEnabledState(WindowState* state)
{
    state->widget->setEnabled((state->style & WS_DISABLED) == 0 && !state->shownEmpty);
}

void followShownEmpty(WindowState* state)
{
    if (isInsideShownEmpty(state))
        followEmptiness(state);
}

void Window::showEmpty(bool empty)
{
    if (state_ == nullptr || state_->shownEmpty == empty)
        return;
    state_->shownEmpty = empty;
    applyEnabledState(state_);
    followEmptiness(state_);
}

bool Window::isShownEmpty() const
{
    return state_ != nullptr && state_->shownEmpty;
}

} // namespace platform
