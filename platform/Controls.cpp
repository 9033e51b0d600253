// What every control kind shares: choosing the kind, and passing creation, text and messages on to
// the kind's own behaviour (controls/). Classes registered by other parts of the platform make
// their widgets through their hooks.

#include "platform/Controls.h"

#include "platform/qt/ControlKinds.h"

#include <map>

namespace platform
{

namespace
{

std::map<std::string, ControlWidgetHooks>& registeredControls()
{
    // A function-local static, so the map exists at first use whatever the order of static
    // initialisation. It is keyed by class name.
    static std::map<std::string, ControlWidgetHooks> controls;
    return controls;
}

QWidget* createRegisteredControl(WindowState* state, QWidget* parentWidget)
{
    // Dereferenced without a check: controlKindFor picks RegisteredControl only when hooks exist
    // for the class name.
    return controlWidgetHooks(state->windowClass.name)->create(state, parentWidget);
}

void setRegisteredControlText(WindowState* state, const std::string& text)
{
    // The setText hook is optional. Without it, only state->text, which setControlText stores,
    // holds the text.
    if (const ControlWidgetHooks* hooks = controlWidgetHooks(state->windowClass.name); hooks && hooks->setText)
        hooks->setText(state, text);
}

std::string registeredControlText(const WindowState* state)
{
    // Falls back to the stored text when the class has no getText hook.
    if (const ControlWidgetHooks* hooks = controlWidgetHooks(state->windowClass.name); hooks && hooks->getText)
        return hooks->getText(state);
    return state->text;
}

const ControlKindBehaviour registeredControlBehaviour{
    .create = createRegisteredControl, .setText = setRegisteredControlText, .getText = registeredControlText};

// A painted top-level window shows its text as the title.
void setPaintedWindowText(WindowState* state, const std::string& text)
{
    // Only top-level painted windows show their text; a child painted window just keeps it in
    // state->text.
    if (state->parent == nullptr && state->widget != nullptr)
        state->widget->setWindowTitle(QString::fromStdString(text));
}

const ControlKindBehaviour paintedBehaviour{.setText = setPaintedWindowText};

} // namespace

// Painted, Frame and any kind the switch does not name all get paintedBehaviour, which only sets
// titles.
const ControlKindBehaviour& behaviourOf(WindowKind kind)
{
    switch (kind)
    {
    case WindowKind::OwnerDrawButton:
        return ownerDrawButtonBehaviour;
    case WindowKind::PushButton:
        return pushButtonBehaviour;
    case WindowKind::CheckBox:
        return checkBoxBehaviour;
    case WindowKind::RadioButton:
        return radioButtonBehaviour;
    case WindowKind::GroupBox:
        return groupBoxBehaviour;
    case WindowKind::Edit:
        return editBehaviour;
    case WindowKind::StaticText:
        return staticTextBehaviour;
    case WindowKind::StaticBitmap:
        return staticBitmapBehaviour;
    case WindowKind::ListBox:
        return listBoxBehaviour;
    case WindowKind::OwnerDrawListBox:
        return ownerDrawListBoxBehaviour;
    case WindowKind::ScrollBar:
        return scrollBarBehaviour;
    case WindowKind::RegisteredControl:
        return registeredControlBehaviour;
    case WindowKind::Painted:
    case WindowKind::Frame:
        break;
    }
    return paintedBehaviour;
}

void registerControlWidgetHooks(const std::string& className, const ControlWidgetHooks& hooks)
{
    // A second registration under the same name replaces the first.
    registeredControls()[className] = hooks;
}

const ControlWidgetHooks* controlWidgetHooks(const std::string& className)
{
    auto found = registeredControls().find(className);
    // Returns a pointer to the stored hooks. std::map nodes do not move when other names are
    // added, but a later registration of the same name overwrites what the pointer shows.
    return found == registeredControls().end() ? nullptr : &found->second;
}

WindowKind controlKindFor(const std::string& className, uint32_t style)
{
    // Registered classes take priority over the built-in names, so registering "Button" would take
    // over every button created after that.
    if (controlWidgetHooks(className) != nullptr)
        return WindowKind::RegisteredControl;
    if (className == "Button")
    {
        // The masked value is a type number, not a set of flags, so the cases compare exactly. Any
        // type not listed, such as BS_PUSHBUTTON or BS_DEFPUSHBUTTON, becomes a push button.
        switch (style & BS_TYPEMASK)
        {
        case BS_OWNERDRAW:
            return WindowKind::OwnerDrawButton;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return WindowKind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return WindowKind::RadioButton;
        case BS_GROUPBOX:
            return WindowKind::GroupBox;
        default:
            return WindowKind::PushButton;
        }
    }
    if (className == "Edit")
        return WindowKind::Edit;
    // A Static control with type SS_BITMAP or SS_ICON shows an image; every other static type
    // shows text.
    if (className == "Static")
        return (style & SS_TYPEMASK) == SS_BITMAP || (style & SS_TYPEMASK) == SS_ICON ? WindowKind::StaticBitmap
                                                                                      : WindowKind::StaticText;
    // Either owner-draw flag makes the list box owner-drawn.
    if (className == "ListBox")
        return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0 ? WindowKind::OwnerDrawListBox
                                                                           : WindowKind::ListBox;
    if (className == "ScrollBar")
        return WindowKind::ScrollBar;
    // Unknown class names get a painted window.
    return WindowKind::Painted;
}

QWidget* createControlWidget(WindowState* state, QWidget* parentWidget)
{
    const ControlKindBehaviour& behaviour = behaviourOf(state->kind);
    // Kinds with no create function, such as Painted and Frame, get a plain QWidget without the
    // label style.
    if (behaviour.create == nullptr)
        return new QWidget(parentWidget);
    QWidget* widget = behaviour.create(state, parentWidget);
    // Controls registered by libraries draw themselves their own way.
    if (state->kind != WindowKind::RegisteredControl)
        useLabelStyle(widget);
    return widget;
}

void setControlText(WindowState* state, const std::string& text)
{
    state->text = text;
    // Setting text drops the stored number, so nothing reads a number that dates from before this
    // text.
    state->number.reset();
    if (const ControlKindBehaviour& behaviour = behaviourOf(state->kind); behaviour.setText != nullptr)
        behaviour.setText(state, text);
}

std::string controlText(const WindowState* state)
{
    const ControlKindBehaviour& behaviour = behaviourOf(state->kind);
    return behaviour.getText != nullptr ? behaviour.getText(state) : state->text;
}

void paintOwnerDrawnControl(WindowState* state)
{
    if (const ControlKindBehaviour& behaviour = behaviourOf(state->kind); behaviour.paint != nullptr)
        behaviour.paint(state);
}

LResult controlDefault(WindowState* state, uint32_t message, WParam wParam, LParam lParam, bool& handled)
{
    // handled starts false. A kind without a message function leaves it false and answers 0, so
    // the caller can do its own default handling.
    handled = false;
    const ControlKindBehaviour& behaviour = behaviourOf(state->kind);
    return behaviour.message != nullptr ? behaviour.message(state, message, wParam, lParam, handled) : 0;
}

void sendDrawItem(WindowHandle control, DrawItemRecord& record)
{
    WindowState* current = WindowState::of(control);
    // An unknown or top-level control has no parent to receive WM_DRAWITEM. wParam carries the
    // control's id, and lParam points to the caller's record for the duration of the call.
    if (current == nullptr || current->parent == nullptr)
        return;
    dispatchToWindow(current->parent, WM_DRAWITEM, static_cast<WParam>(current->id), reinterpret_cast<LParam>(&record));
}

// ---- Control classes ------------------------------------------------------------------------------

int32_t ListBox::addString(const std::string& text)
{
    return static_cast<int32_t>(sendMessage(LB_ADDSTRING, 0, reinterpret_cast<LParam>(text.c_str())));
}

int32_t ListBox::insertString(int32_t index, const std::string& text)
{
    return static_cast<int32_t>(sendMessage(LB_INSERTSTRING, toWParam(index), reinterpret_cast<LParam>(text.c_str())));
}

std::string ListBox::getText(int32_t index)
{
    const LResult length = sendMessage(LB_GETTEXTLEN, toWParam(index));
    // A negative length, as for an index with no item, answers an empty string.
    if (length < 0)
        return {};
    // One extra byte leaves room for the terminating zero that LB_GETTEXT writes; the resize then
    // trims it away.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    sendMessage(LB_GETTEXT, toWParam(index), reinterpret_cast<LParam>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

int32_t ListBox::findStringExact(int32_t startAfter, const std::string& text)
{
    return static_cast<int32_t>(
        sendMessage(LB_FINDSTRINGEXACT, toWParam(startAfter), reinterpret_cast<LParam>(text.c_str())));
}

Rect ListBox::getItemRect(int32_t index)
{
    // The rect is returned as constructed when the message does not fill it.
    Rect rect;
    sendMessage(LB_GETITEMRECT, toWParam(index), reinterpret_cast<LParam>(&rect));
    return rect;
}

} // namespace platform
