// The owner-drawn button (BS_OWNERDRAW): the parent paints it through WM_DRAWITEM; pressing,
// tracking and releasing are ours.

#include "platform/qt/ControlKinds.h"

namespace platform
{

namespace
{

// Repaints at once, without erasing, so that the pressed or raised face is on screen before the
// caller goes on (in WM_LBUTTONUP before BN_CLICKED reaches the parent); does nothing for a state
// without an object.
void redrawNow(WindowState* state)
{
    if (state->object == nullptr)
        return;
    state->object->invalidate(false);
    state->object->updateWindow();
}

void paintOwnerDrawButton(WindowState* state)
{
    std::shared_ptr<DeviceContext> dc = makeWindowDC(state);
    const WindowState::ButtonState& button = state->button;
    DrawItemRecord record;
    record.controlType = ODT_BUTTON;
    record.controlId = static_cast<uint32_t>(state->id);
    record.itemAction = ODA_DRAWENTIRE;
    // The button draws pressed only while it is held and the pointer is still over it, so dragging
    // out of a held button shows it raised again; focus and disabled come from the live window
    // each paint.
    record.itemState = (button.pushed && button.pressInside ? ODS_SELECTED : 0) |
        (Window::focus() == state->object ? ODS_FOCUS : 0) | (!state->widget->isEnabled() ? ODS_DISABLED : 0);
    record.window = state->handle;
    record.dc = dc.get();
    record.itemRect = {0, 0, state->widget->width(), state->widget->height()};
    sendDrawItem(state->handle, record);
}

// Press, track, release and the keyboard.
LResult ownerDrawButtonMessage(WindowState* state, uint32_t message, WParam wParam, LParam lParam, bool& handled)
{
    handled = true;
    Window* object = state->object;
    WindowState::ButtonState& button = state->button;
    switch (message)
    {
    case WM_LBUTTONDOWN:
        // Takes focus and capture first, so that later moves and the release reach this button
        // even outside it.
        object->setFocus();
        object->setCapture();
        button.pushed = true;
        button.pressInside = true;
        redrawNow(state);
        return 0;
    case WM_LBUTTONDBLCLK:
        object->notifyParent(BN_DOUBLECLICKED);
        return 0;
    case WM_MOUSEMOVE:
        // Tracks only while this button still holds the capture; a press that lost it is no longer
        // followed.
        if (button.pushed && Window::capture() == object)
        {
            const bool inside = object->clientRect().contains(pointFromLParam(lParam));
            // Repaints only when the pointer crosses the button's edge, not on every move.
            if (inside != button.pressInside)
            {
                button.pressInside = inside;
                redrawNow(state);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!button.pushed)
            return 0;
        const bool inside = object->clientRect().contains(pointFromLParam(lParam));
        // The handle is kept so that the window can be looked up again after releaseCapture, in
        // case it was destroyed meanwhile.
        const WindowHandle handle = state->handle;
        // Cleared before the capture goes, so a WM_CAPTURECHANGED arriving during releaseCapture
        // finds no press and redraws nothing.
        button.pushed = false;
        Window::releaseCapture();
        if (WindowState::of(handle) == nullptr)
            return 0;
        redrawNow(state);
        // A release outside the button cancels the press without a click.
        if (inside)
            object->notifyParent(BN_CLICKED);
        return 0;
    }
    // Losing the capture any other way ends the press with no BN_CLICKED.
    case WM_CAPTURECHANGED:
        if (button.pushed)
        {
            button.pushed = false;
            redrawNow(state);
        }
        return 0;
    case WM_KEYDOWN:
        // Key repeats while space is held are ignored, because the button is already pushed.
        if (wParam == VK_SPACE && !button.pushed)
        {
            button.pushed = true;
            button.pressInside = true;
            redrawNow(state);
        }
        return 0;
    case WM_KEYUP:
        // Releasing space clicks without any position check.
        if (wParam == VK_SPACE && button.pushed)
        {
            button.pushed = false;
            redrawNow(state);
            object->notifyParent(BN_CLICKED);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        object->invalidate(false);
        return 0;
    case BM_GETSTATE:
        return (button.pushed ? BST_PUSHED : 0) | (Window::focus() == object ? BST_FOCUS : 0);
    case BM_SETSTATE:
        // Shows the pressed or raised face from code; no BN_CLICKED is sent.
        button.pushed = wParam != 0;
        button.pressInside = button.pushed;
        redrawNow(state);
        return 0;
    case BM_GETCHECK:
        return BST_UNCHECKED;
    case BM_CLICK:
        object->notifyParent(BN_CLICKED);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case WM_ERASEBKGND:
        return 1; // the owner paints every pixel
    default:
        handled = false;
        return 0;
    }
}

} // namespace

const ControlKindBehaviour ownerDrawButtonBehaviour{.message = ownerDrawButtonMessage, .paint = paintOwnerDrawButton};

} // namespace platform
