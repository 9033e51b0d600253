/*
 * Implements windows on Qt widgets. A process-wide registry maps generation-tagged handles and
 * widgets to WindowState records; Window::create builds the state and widget, and messages go
 * through dispatchToWindow. Painted windows draw into an off-screen Surface on WM_PAINT, keeping
 * one invalid rectangle plus erase and refresh flags; paintEvent then copies the surface to the
 * screen. Destruction, focus, capture and timers are kept here too. A dispatched message may
 * destroy any window, so code re-checks by handle after dispatching. defaultWindowProc supplies
 * default painting, text, cursor and owner-draw forwarding.
 */
#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Time.h"
#include "platform/qt/ScrollBars.h"
#include "platform/qt/StaticEdge.h"
#include "platform/qt/SurfaceImage.h"
#include "platform/qt/WindowState.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace platform
{

// ---- Window classes ------------------------------------------------------------------------

namespace
{

// Background value meaning the class paints none; a surface still needs a fill, so it takes
// classicWindowColour instead.
constexpr uint32_t noBackground = 0xFFFFFFFF;
constexpr uint32_t classicWindowColour = 0xFFFFFF;
constexpr uint32_t classicButtonFace = 0xC0C0C0;

std::map<std::string, WindowClass>& windowClasses()
{
    // Built on first use, so registerWindowClass calls from static initialisers in other files
    // work whatever their order.
    static std::map<std::string, WindowClass> classes = [] {
        std::map<std::string, WindowClass> builtIn;
        auto add = [&](const char* name, uint32_t classStyle, uint32_t background) {
            WindowClass windowClass;
            windowClass.name = name;
            windowClass.classStyle = classStyle;
            windowClass.background = background;
            builtIn[name] = windowClass;
        };
        add("Window", 0, classicWindowColour);
        add("#32770", 0, classicButtonFace);
        add("Button", CS_DBLCLKS, classicButtonFace);
        add("Edit", CS_DBLCLKS, classicWindowColour);
        add("Static", 0, classicButtonFace);
        add("ListBox", CS_DBLCLKS, classicWindowColour);
        add("ScrollBar", CS_DBLCLKS, classicButtonFace);
        return builtIn;
    }();
    return classes;
}

// One registry entry per handle index. The generation grows on each removal, so an old handle to a
// reused slot no longer matches.
struct Slot
{
    WindowState* state = nullptr;
    uint32_t generation = 1;
};

std::vector<Slot>& handleSlots()
{
    static std::vector<Slot> table;
    return table;
}

std::vector<uint32_t>& freeSlots()
{
    static std::vector<uint32_t> list;
    return list;
}

QHash<const QWidget*, WindowState*>& widgetMap()
{
    static QHash<const QWidget*, WindowState*> map;
    return map;
}

// The window this layer takes to hold the keyboard focus; cleared when that window is destroyed.
WindowState* focusedState = nullptr;

QRect toQRect(const Rect& rect)
{
    // Negative sizes become 0. For example, Rect{10, 10, 5, 20} gives QRect(10, 10, 0, 10).
    return QRect(rect.left, rect.top, std::max(0, rect.width()), std::max(0, rect.height()));
}

// The geometry a window's widget takes for the rectangle the program asked for.
QRect widgetGeometryFor(WindowState* state, const QRect& requested)
{
    // A registered control whose class supplies a placeWidget hook lets the hook choose its
    // geometry; other windows take the rectangle as asked.
    if (state->kind == WindowKind::RegisteredControl)
        if (const ControlWidgetHooks* hooks = controlWidgetHooks(state->windowClass.name); hooks && hooks->placeWidget)
            return hooks->placeWidget(state, requested);
    return requested;
}

void sendGeometryMessages(WindowState* state, const QRect& before)
{
    // Compares the widget's geometry now with `before`. A size change resizes the surface, marks
    // it all invalid with an erase, lays out scroll bars and sends WM_SIZE with the client size. A
    // move then sends WM_MOVE with the new position.
    const QRect after = state->widget->geometry();
    if (after.size() != before.size())
    {
        if (state->surface)
        {
            state->surface->resize(after.width(), after.height(),
                                   state->windowClass.background == noBackground ? classicWindowColour
                                                                                 : state->windowClass.background);
            state->invalid = {0, 0, after.width(), after.height()};
            state->onlyRefreshAsked = false;
            state->eraseNeeded = true;
        }
        layoutScrollBars(state);
        const QSize client = clientSize(state);
        dispatchToWindow(state, WM_SIZE, 0, makeLParam(client.width(), client.height()));
    }
    if (state->handle != WindowHandle::None && after.topLeft() != before.topLeft())
        dispatchToWindow(state, WM_MOVE, 0, makeLParam(after.x(), after.y()));
}

} // namespace

void registerWindowClass(const WindowClass& windowClass)
{
    // A class registered under an existing name replaces it, built-in ones included.
    windowClasses()[windowClass.name] = windowClass;
}

// ---- Registry --------------------------------------------------------------------------------

WindowHandle WindowRegistry::add(WindowState* state)
{
    uint32_t index;
    // The most recently freed index is reused first.
    if (!freeSlots().empty())
    {
        index = freeSlots().back();
        freeSlots().pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(handleSlots().size());
        handleSlots().push_back({});
    }
    handleSlots()[index].state = state;
    // The generation sits in the upper 32 bits and index + 1 in the lower, so a live handle never
    // has lower bits 0. Slot 4 in generation 3 gives (3 << 32) | 5.
    return static_cast<WindowHandle>((static_cast<uint64_t>(handleSlots()[index].generation) << 32) | (index + 1));
}

void WindowRegistry::remove(WindowHandle handle)
{
    const uint64_t value = static_cast<uint64_t>(handle);
    // Lower bits 0 wrap to the largest index, which the range check below rejects.
    const uint32_t index = static_cast<uint32_t>(value & 0xFFFFFFFFu) - 1;
    if (index >= handleSlots().size())
        return;
    handleSlots()[index].state = nullptr;
    // Bumping the generation makes every handle issued for this slot stop matching in find.
    ++handleSlots()[index].generation;
    freeSlots().push_back(index);
}

WindowState* WindowRegistry::find(WindowHandle handle)
{
    const uint64_t value = static_cast<uint64_t>(handle);
    const uint32_t low = static_cast<uint32_t>(value & 0xFFFFFFFFu);
    // Lower bits of 0 or beyond the table find nothing, and so does a handle from an older
    // generation.
    if (low == 0 || low > handleSlots().size())
        return nullptr;
    const Slot& slot = handleSlots()[low - 1];
    return slot.generation == static_cast<uint32_t>(value >> 32) ? slot.state : nullptr;
}

void WindowRegistry::mapWidget(const QWidget* widget, WindowState* state)
{
    widgetMap().insert(widget, state);
}

void WindowRegistry::unmapWidget(const QWidget* widget)
{
    widgetMap().remove(widget);
}

WindowState* WindowRegistry::findWidget(const QWidget* widget)
{
    // Walks up to the nearest mapped widget, so inner widgets of a control resolve to the control.
    // It stops at a top-level widget, so an owned top-level window is not taken for its owner.
    for (const QWidget* current = widget; current != nullptr; current = current->parentWidget())
    {
        auto found = widgetMap().constFind(current);
        if (found != widgetMap().constEnd())
            return found.value();
        if (current->isWindow())
            break;
    }
    return nullptr;
}

WindowState* WindowState::of(WindowHandle handle)
{
    return WindowRegistry::find(handle);
}

WindowState* WindowState::of(const QWidget* widget)
{
    return WindowRegistry::findWidget(widget);
}

// ---- The painted widget ------------------------------------------------------------------------

PaintedWidget::PaintedWidget(WindowState* state, QWidget* parent) : QWidget(parent), state_(state)
{
    // The surface covers every pixel, so the toolkit need not paint a background first. Mouse
    // tracking delivers moves even when no button is held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
}

void PaintedWidget::paintEvent(QPaintEvent* event)
{
    // First any waiting invalid area is painted into the surface through WM_PAINT. Then the
    // event's rectangle is copied to the screen. The second check covers a handler that destroyed
    // the window.
    guardedCall([&] {
        if (state_ == nullptr || !state_->surface)
            return;
        paintNow(state_);
        if (state_ == nullptr || !state_->surface)
            return;
        QPainter painter(this);
        painter.drawImage(event->rect(), surfaceImage(*state_->surface), event->rect());
    });
}

void PaintedWidget::resizeEvent(QResizeEvent* event)
{
    // Only size changes not made by setWindowPos count: movingByProgram marks those, and they send
    // their own messages. `before` keeps the current position, so only WM_SIZE follows.
    QWidget::resizeEvent(event);
    guardedCall([&] {
        // Size changes made by the window system (a top-level window resized by the user).
        if (state_ != nullptr && !state_->movingByProgram && state_->surface &&
            state_->surface->size() != Size{width(), height()})
        {
            const QRect before(pos(), QSize(state_->surface->width(), state_->surface->height()));
            sendGeometryMessages(state_, before);
        }
    });
}

// ---- Painting helpers ------------------------------------------------------------------------------

void paintNow(WindowState* state)
{
    // Does nothing while already painting, with nothing invalid, or without a surface; this keeps
    // a nested call from re-entering WM_PAINT.
    if (state == nullptr || state->inPaint || state->invalid.isEmpty() || !state->surface)
        return;
    // However the handler ends (also by throwing), the paint is over: a handler that did not
    // validate would otherwise be asked again and again.
    class PaintScope
    {
    public:
        // Looks the window up again by handle, so a window destroyed by its own WM_PAINT handler
        // is not touched.
        explicit PaintScope(WindowHandle handle) : handle_(handle) {}
        ~PaintScope()
        {
            if (WindowState* state = WindowState::of(handle_))
            {
                state->inPaint = false;
                state->invalid = {};
                state->onlyRefreshAsked = false;
                state->eraseNeeded = false;
            }
        }

    private:
        WindowHandle handle_;
    } scope(state->handle);
    state->inPaint = true;
    noteMessageActivity();
    dispatchToWindow(state, WM_PAINT, 0, 0);
}

void presentSurface(WindowState* state)
{
    // Schedules a repaint of the whole widget; paintEvent copies the surface then.
    if (state != nullptr && state->widget != nullptr)
        state->widget->update();
}

bool isWindowVisible(const WindowState* state)
{
    // Visible only if the window and every ancestor carry WS_VISIBLE; a null state answers false.
    for (const WindowState* current = state; current != nullptr; current = current->parent)
        if ((current->style & WS_VISIBLE) == 0)
            return false;
    return state != nullptr;
}

void setVisibleBit(WindowState* state, bool visible)
{
    if (visible)
        state->style |= WS_VISIBLE;
    else
        state->style &= ~WS_VISIBLE;
    // The style bit is updated in every case; the widget is touched only when its shown and hidden
    // states do not both already match.
    if (state->widget->isVisible() == visible && !state->widget->isHidden() == visible)
        return;
    // A window being hidden gives up the mouse capture first.
    if (!visible && captureState() == state)
        captureLost(state);
    state->widget->setVisible(visible);
}

namespace
{

// The top-level windows a top-level window owns (its widget is their toolkit parent) go before it,
// so that a modal loop waiting for one of them ends. A box or common dialog of the toolkit is
// cancelled and let go instead: its caller owns the object and reads its answer.
void destroyOwnedWindows(QWidget* owner)
{
    // Only direct children are looked at; non-window children go with the widget itself.
    for (QWidget* owned : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    {
        if (!owned->isWindow())
            continue;
        if (WindowState* ownedState = WindowState::of(owned); ownedState != nullptr && ownedState->widget == owned)
            destroyWindowState(ownedState);
        else if (auto* dialog = qobject_cast<QDialog*>(owned))
        {
            // Detached before the reject, so the owner's deletion does not delete the dialog with
            // its child widgets.
            dialog->setParent(nullptr, dialog->windowFlags());
            dialog->done(QDialog::Rejected);
        }
    }
}

} // namespace

void destroyWindowState(WindowState* state)
{
    // The flag makes any nested call for the same window return at once.
    if (state == nullptr || state->destroying)
        return;
    state->destroying = true;
    const WindowHandle handle = state->handle;
    // Only top-level windows own other top-level windows, as create gives those the owner's
    // top-level widget as toolkit parent.
    if (state->parent == nullptr)
        destroyOwnedWindows(state->widget);
    dispatchToWindow(state, WM_DESTROY, 0, 0);
    // Children go first, the last made first.
    while (!state->children.empty())
    {
        WindowState* child = state->children.back();
        // A child already being destroyed is only unlinked here. Calling it again would return at
        // once and leave it at the back of the list, and this loop would not end.
        if (child->destroying)
        {
            state->children.pop_back();
            continue;
        }
        destroyWindowState(child);
    }
    if (captureState() == state)
        captureLost(state);
    if (focusedState == state)
        focusedState = nullptr;
    // Timers are deleted before WM_NCDESTROY, so no WM_TIMER reaches a dying window.
    state->timers.clear();
    dispatchToWindow(state, WM_NCDESTROY, 0, 0);

    if (state->parent != nullptr)
    {
        auto& siblings = state->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), state), siblings.end());
    }
    // The handle dies before the state is deleted, so code that checks WindowState::of after a
    // message sees the window as gone.
    WindowRegistry::remove(handle);
    QWidget* widget = state->widget;
    WindowRegistry::unmapWidget(widget);
    // Inner widgets are unmapped too, so findWidget cannot return the deleted state through them.
    for (QWidget* inner : widget->findChildren<QWidget*>())
        WindowRegistry::unmapWidget(inner);
    if (auto* painted = dynamic_cast<PaintedWidget*>(widget))
        painted->forget();
    widget->hide();
    // The widget may be the one whose event is being handled right now.
    widget->deleteLater();

    // Read before `delete state`, which ends the record they live in.
    Window* object = state->object;
    const bool platformOwned = state->platformOwned;
    if (object != nullptr)
        WindowRegistry::detach(object);
    delete state;
    if (object != nullptr)
    {
        object->postNcDestroy();
        if (platformOwned)
            delete object;
    }
    if (Application* application = Application::instance())
        application->windowDestroyed(handle);
}

// ---- Window ----------------------------------------------------------------------------------------

Window::Window() = default;

Window::~Window()
{
    if (state_ != nullptr)
    {
        // The object goes: its window goes with it, and postNcDestroy must not delete it again.
        state_->platformOwned = false;
        WindowState* state = state_;
        destroyWindowState(state);
    }
}

// Fails if this object already has a window, the class is unknown, or `parent` has no window.
// WS_CHILD without a parent makes a top-level window.
bool Window::create(const std::string& className, const std::string& text, uint32_t style, const Rect& rect,
                    Window* parent, int32_t id, uint32_t exStyle)
{
    if (state_ != nullptr)
        return false;
    auto found = windowClasses().find(className);
    if (found == windowClasses().end())
        return false;
    WindowState* parentState = parent != nullptr ? parent->state_ : nullptr;
    if (parent != nullptr && parentState == nullptr)
        return false;
    const bool child = (style & WS_CHILD) != 0 && parentState != nullptr;

    auto* state = new WindowState;
    state->windowClass = found->second;
    // WS_VISIBLE is held back until WM_CREATE has succeeded, so a window refused by its handler is
    // never shown.
    state->style = style & ~WS_VISIBLE;
    state->exStyle = exStyle;
    state->id = id;
    state->object = this;
    state->parent = child ? parentState : nullptr;
    state->module = parentState != nullptr ? parentState->module : ModuleHandle::None;
    state->kind = controlKindFor(className, style);
    // The handle and object are bound before any message, so WM_CREATE handlers can use them.
    state->handle = WindowRegistry::add(state);
    WindowRegistry::attach(this, state);

    QWidget* parentWidget = parentState != nullptr ? parentState->widget : nullptr;
    // A non-child window with a parent is owned: its toolkit parent is the owner's top-level
    // widget. That is where destroyOwnedWindows finds it.
    if (!child && parentWidget != nullptr)
        parentWidget = parentWidget->window();
    if (state->isNativeControl())
        state->widget = createControlWidget(state, child ? parentWidget : nullptr);
    else
        state->widget = new PaintedWidget(state, child ? parentWidget : nullptr);
    if (!child)
    {
        state->widget->setParent(parentWidget, Qt::Window);
        // A top-level window without the full WS_CAPTION bits gets no frame.
        if ((style & WS_CAPTION) != WS_CAPTION)
            state->widget->setWindowFlag(Qt::FramelessWindowHint, true);
    }
    state->widget->setAttribute(Qt::WA_NoMousePropagation);
    // Every window hears the pointer move over it (WM_SETCURSOR, WM_MOUSEMOVE), not only while
    // a button is held.
    state->widget->setMouseTracking(true);
    WindowRegistry::mapWidget(state->widget, state);
    state->widget->setGeometry(widgetGeometryFor(state, toQRect(rect)));
    applyEnabledState(state);
    followStaticEdge(state);
    layoutScrollBars(state);
    // Only painted and owner-drawn windows get a surface, sized from the requested rectangle. The
    // whole client starts invalid with an erase, so the first paint fills it all.
    if (state->kind == WindowKind::Painted || state->kind == WindowKind::OwnerDrawButton ||
        state->kind == WindowKind::OwnerDrawListBox)
    {
        const uint32_t background =
            state->windowClass.background == noBackground ? classicWindowColour : state->windowClass.background;
        state->surface = std::make_shared<Surface>(rect.width(), rect.height(), background);
        const WindowHandle handle = state->handle;
        // Captures the handle, not the state, so a change reported after destruction finds
        // nothing. Changes made outside WM_PAINT repaint just the changed area; inside WM_PAINT,
        // paintEvent copies the result afterwards.
        state->surface->setChangeCallback([handle](const Rect& changed) {
            WindowState* target = WindowState::of(handle);
            if (target != nullptr && !target->inPaint)
                target->widget->update(toQRect(changed));
        });
        state->invalid = clientRect();
        state->eraseNeeded = true;
    }
    if (!child && (style & WS_CAPTION) == WS_CAPTION)
        state->widget->setWindowTitle(QString::fromStdString(text));
    setControlText(state, text);
    if (child)
    {
        parentState->children.push_back(state);
        followShownEmpty(state);
    }

    const WindowHandle handle = state->handle;
    // A WM_CREATE answer of -1 destroys the window, unless its handler already did. Either way
    // create answers false.
    if (dispatchToWindow(state, WM_CREATE, 0, 0) == -1)
    {
        if (WindowState::of(handle) != nullptr)
            destroyWindowState(state);
        return false;
    }
    if (WindowState::of(handle) == nullptr)
        return false;
    // The owner is asked once, starting from the current row height; an answer of 0 keeps that
    // height.
    if (state->kind == WindowKind::OwnerDrawListBox && child)
    {
        // The owner tells the height of the rows once, as the list box is made.
        MeasureItemRecord record;
        record.controlType = ODT_LISTBOX;
        record.controlId = static_cast<uint32_t>(id);
        record.itemWidth = static_cast<uint32_t>(std::max(0, rect.width()));
        record.itemHeight = static_cast<uint32_t>(state->listBox.itemHeight);
        dispatchToWindow(parentState, WM_MEASUREITEM, static_cast<WParam>(id), reinterpret_cast<LParam>(&record));
        if (WindowState::of(handle) == nullptr)
            return false;
        if (record.itemHeight > 0)
            state->listBox.itemHeight = static_cast<int32_t>(record.itemHeight);
    }
    if ((style & WS_VISIBLE) != 0)
        setVisibleBit(state, true);
    return true;
}

bool Window::destroyWindow()
{
    if (state_ == nullptr)
        return false;
    destroyWindowState(state_);
    return true;
}

WindowHandle Window::handle() const
{
    return state_ != nullptr ? state_->handle : WindowHandle::None;
}

Window* Window::fromHandle(WindowHandle handle)
{
    WindowState* state = WindowState::of(handle);
    return state != nullptr ? state->object : nullptr;
}

bool Window::subclassWindow(WindowHandle window)
{
    WindowState* state = WindowState::of(window);
    // Only a window whose object the platform owns can be taken over. That object is deleted, and
    // this one becomes the window's object without being platform owned.
    if (state_ != nullptr || state == nullptr || !state->platformOwned)
        return false;
    Window* previous = state->object;
    WindowRegistry::detach(previous);
    state->object = this;
    state->platformOwned = false;
    WindowRegistry::attach(this, state);
    delete previous;
    return true;
}

bool Window::subclassDlgItem(int32_t id, Window* parent)
{
    // Takes the first child with that id, as dlgItem finds it.
    Window* item = parent != nullptr ? parent->dlgItem(id) : nullptr;
    return item != nullptr && subclassWindow(item->handle());
}

std::string Window::className() const
{
    return state_ != nullptr ? state_->windowClass.name : std::string();
}

int32_t Window::dlgCtrlId() const
{
    return state_ != nullptr ? state_->id : 0;
}

Window* Window::parent() const
{
    return state_ != nullptr && state_->parent != nullptr ? state_->parent->object : nullptr;
}

std::vector<Window*> Window::children() const
{
    std::vector<Window*> result;
    // In the order of the children list, which setWindowPos keeps bottom-first.
    if (state_ != nullptr)
        for (WindowState* child : state_->children)
            result.push_back(child->object);
    return result;
}

Window* Window::dlgItem(int32_t id) const
{
    if (state_ != nullptr)
        for (WindowState* child : state_->children)
            if (child->id == id)
                return child->object;
    return nullptr;
}

Window* Window::topLevelParent() const
{
    WindowState* current = state_;
    while (current != nullptr && current->parent != nullptr)
        current = current->parent;
    return current != nullptr ? current->object : nullptr;
}

ModuleHandle Window::module() const
{
    return state_ != nullptr ? state_->module : ModuleHandle::None;
}

void Window::setModule(ModuleHandle module)
{
    if (state_ != nullptr)
        state_->module = module;
}

uint32_t Window::style() const
{
    return state_ != nullptr ? state_->style : 0;
}

uint32_t Window::exStyle() const
{
    return state_ != nullptr ? state_->exStyle : 0;
}

bool Window::modifyStyle(uint32_t remove, uint32_t add, uint32_t swpFlags)
{
    if (state_ == nullptr)
        return false;
    const uint32_t before = state_->style;
    const uint32_t after = (before & ~remove) | add;
    // False when the style does not change. Changes to the visible and disabled bits are acted on
    // at once.
    if (after == before)
        return false;
    state_->style = after;
    if ((after & WS_VISIBLE) != (before & WS_VISIBLE))
        setVisibleBit(state_, (after & WS_VISIBLE) != 0);
    if ((after & WS_DISABLED) != (before & WS_DISABLED))
        applyEnabledState(state_);
    // Extra flags are applied through setWindowPos with position, size and z-order kept.
    if (swpFlags != 0)
        setWindowPos(nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool Window::modifyStyleEx(uint32_t remove, uint32_t add, uint32_t swpFlags)
{
    if (state_ == nullptr)
        return false;
    const uint32_t before = state_->exStyle;
    state_->exStyle = (before & ~remove) | add;
    // setWindowPos runs even when nothing changed; the answer tells whether anything did.
    if (((before ^ state_->exStyle) & WS_EX_STATICEDGE) != 0)
        followStaticEdge(state_);
    if (swpFlags != 0)
        setWindowPos(nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return state_->exStyle != before;
}

bool Window::isVisible() const
{
    return isWindowVisible(state_);
}

bool Window::showWindow(int32_t command)
{
    if (state_ == nullptr)
        return false;
    // The answer is the previous WS_VISIBLE bit, not whether the window was really on screen.
    const bool wasVisible = (state_->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    if (show != wasVisible)
        dispatchToWindow(state_, WM_SHOWWINDOW, show ? 1 : 0, 0);
    // A WM_SHOWWINDOW handler may destroy the window; this check covers that.
    if (state_ == nullptr)
        return wasVisible;
    if (show && (command == SW_SHOWNA || command == SW_SHOWNOACTIVATE))
        state_->widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (show && command == SW_SHOWMAXIMIZED && state_->parent == nullptr)
    {
        // Without a window manager (Xvfb) maximising does nothing: cover the work area first.
        const QRect before = state_->widget->geometry();
        if (QScreen* screen = QApplication::primaryScreen())
            state_->widget->setGeometry(screen->availableGeometry());
        state_->style |= WS_VISIBLE | WS_MAXIMIZE;
        state_->widget->showMaximized();
        sendGeometryMessages(state_, before);
        return wasVisible;
    }
    setVisibleBit(state_, show);
    // Only top-level windows are activated, and not for the two no-activate commands.
    if (state_ != nullptr && show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && state_->parent == nullptr)
        state_->widget->activateWindow();
    return wasVisible;
}

bool Window::enableWindow(bool enable)
{
    if (state_ == nullptr)
        return false;
    const bool wasDisabled = (state_->style & WS_DISABLED) != 0;
    // Acts only on a change: `enable` equal to the old disabled bit means the state flips.
    // Enabling a disabled window clears the bit, sends WM_ENABLE with 1, and repaints it if it has
    // a surface. The answer is the old disabled state.
    if (enable == wasDisabled)
    {
        if (enable)
            state_->style &= ~WS_DISABLED;
        else
            state_->style |= WS_DISABLED;
        applyEnabledState(state_);
        dispatchToWindow(state_, WM_ENABLE, enable ? 1 : 0, 0);
        if (state_ != nullptr && state_->surface)
            invalidate(true);
    }
    return wasDisabled;
}

bool Window::isEnabled() const
{
    return state_ != nullptr && (state_->style & WS_DISABLED) == 0;
}

Rect Window::windowRect() const
{
    if (state_ == nullptr)
        return {};
    // In screen coordinates: the widget's top-left mapped to the screen, plus its size.
    const QPoint origin = state_->widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + state_->widget->width(), origin.y() + state_->widget->height()};
}

Rect Window::clientRect() const
{
    if (state_ == nullptr)
        return {};
    // The origin is 0, 0; the size comes from clientSize for this state.
    const QSize size = clientSize(state_);
    return {0, 0, size.width(), size.height()};
}

Point Window::clientToScreen(Point point) const
{
    if (state_ == nullptr)
        return point;
    const QPoint global = state_->widget->mapToGlobal(QPoint(point.x, point.y));
    return {global.x(), global.y()};
}

Point Window::screenToClient(Point point) const
{
    if (state_ == nullptr)
        return point;
    const QPoint local = state_->widget->mapFromGlobal(QPoint(point.x, point.y));
    return {local.x(), local.y()};
}

Rect Window::clientToScreen(const Rect& rect) const
{
    const Point topLeft = clientToScreen(rect.topLeft());
    // The rectangle keeps its size and moves by the offset its top-left gets.
    return rect.translated(topLeft.x - rect.left, topLeft.y - rect.top);
}

Rect Window::screenToClient(const Rect& rect) const
{
    const Point topLeft = screenToClient(rect.topLeft());
    return rect.translated(topLeft.x - rect.left, topLeft.y - rect.top);
}

bool Window::moveWindow(const Rect& rect, bool repaint)
{
    return setWindowPos(nullptr, rect.left, rect.top, rect.width(), rect.height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

bool Window::setWindowPos(const Window* insertAfter, int32_t x, int32_t y, int32_t width, int32_t height,
                          uint32_t flags)
{
    if (state_ == nullptr)
        return false;
    WindowState* state = state_;
    const QRect before = state->widget->geometry();
    // Starts from the current geometry; only the parts the flags allow change. The size goes
    // through widgetGeometryFor, as in create.
    QRect target = before;
    if ((flags & SWP_NOMOVE) == 0)
        target.moveTopLeft(QPoint(x, y));
    if ((flags & SWP_NOSIZE) == 0)
    {
        target.setSize(QSize(std::max(0, width), std::max(0, height)));
        target = widgetGeometryFor(state, target);
    }
    if (target != before)
    {
        // Marks this resize as the program's, so PaintedWidget::resizeEvent does not send the
        // geometry messages a second time.
        state->movingByProgram = true;
        state->widget->setGeometry(target);
        state->movingByProgram = false;
    }
    if ((flags & SWP_NOZORDER) == 0 && state->parent != nullptr)
    {
        // Sibling lists are bottom-first. A null or unknown insertAfter puts the window on top;
        // otherwise it goes just below that sibling.
        auto& siblings = state->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), state), siblings.end());
        WindowState* after = insertAfter != nullptr ? insertAfter->state_ : nullptr;
        auto position = std::find(siblings.begin(), siblings.end(), after);
        if (after == nullptr || position == siblings.end())
        {
            siblings.push_back(state); // the top of the z-order
            state->widget->raise();
        }
        else
        {
            // Below `insertAfter`: just before it in bottom-first order.
            siblings.insert(position, state);
            state->widget->stackUnder(after->widget);
        }
    }
    sendGeometryMessages(state, before);
    // A WM_SIZE or WM_MOVE handler may destroy the window; the call still counts as done.
    if (WindowState::of(state->handle) == nullptr)
        return true;
    if ((flags & SWP_SHOWWINDOW) != 0)
        setVisibleBit(state, true);
    if ((flags & SWP_HIDEWINDOW) != 0)
        setVisibleBit(state, false);
    // Repaints after a size change unless SWP_NOREDRAW is given; a move alone does not invalidate.
    if ((flags & SWP_NOREDRAW) == 0 && target.size() != before.size())
        invalidate(true);
    return true;
}

bool Window::bringWindowToTop()
{
    if (state_ == nullptr)
        return false;
    // A top-level window is just raised; a child moves to the top of its siblings.
    if (state_->parent == nullptr)
    {
        state_->widget->raise();
        return true;
    }
    return setWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Window::setWindowText(const std::string& text)
{
    // Goes through WM_SETTEXT, so an overriding windowProc sees text changes.
    if (state_ != nullptr)
        sendMessage(WM_SETTEXT, 0, reinterpret_cast<LParam>(text.c_str()));
}

std::string Window::windowText() const
{
    if (state_ == nullptr)
        return {};
    return controlText(state_);
}

Surface* Window::surface() const
{
    return state_ != nullptr ? state_->surface.get() : nullptr;
}

void Window::invalidateRect(const Rect* rect, bool erase)
{
    if (state_ == nullptr)
        return;
    // The area is clipped to the client rectangle. A window without a surface just asks the
    // toolkit to repaint it.
    const Rect area = rect != nullptr ? rect->intersected(clientRect()) : clientRect();
    if (!state_->surface)
    {
        state_->widget->update(toQRect(area));
        return;
    }
    if (area.isEmpty())
        return;
    // All waiting areas are kept as one bounding rectangle. {0,0,10,10} and {90,90,100,100} wait
    // as {0,0,100,100}. An erase request stays set until the paint.
    state_->invalid = state_->invalid.united(area);
    state_->onlyRefreshAsked = false;
    state_->eraseNeeded = state_->eraseNeeded || erase;
    state_->widget->update(toQRect(area));
}

void Window::validateRect(const Rect* rect)
{
    if (state_ == nullptr)
        return;
    // The waiting area is kept as one rectangle: it goes when the validated part covers it.
    if (rect == nullptr || rect->intersected(state_->invalid) == state_->invalid)
    {
        state_->invalid = {};
        state_->onlyRefreshAsked = false;
        state_->eraseNeeded = false;
    }
}

void Window::refresh()
{
    if (state_ == nullptr)
        return;
    // Records whether everything now waiting came from refresh calls; an earlier invalidateRect
    // makes this false. beginPaint reports it as refreshOnly.
    const bool onlyRefreshes = state_->invalid.isEmpty() || state_->onlyRefreshAsked;
    invalidateRect(nullptr, false);
    if (state_ != nullptr && !state_->invalid.isEmpty())
        state_->onlyRefreshAsked = onlyRefreshes;
}

Rect Window::updateRect() const
{
    return state_ != nullptr ? state_->invalid : Rect{};
}

bool Window::lockWindowUpdate()
{
    if (state_ == nullptr)
        return false;
    // Only the toolkit's screen updates stop; invalid areas are still recorded.
    state_->widget->setUpdatesEnabled(false);
    return true;
}

void Window::unlockWindowUpdate()
{
    if (state_ != nullptr)
        state_->widget->setUpdatesEnabled(true);
}

void Window::updateWindow()
{
    if (state_ == nullptr)
        return;
    if (!state_->surface)
    {
        // A control the toolkit paints: at once too (the splash's status line while start-up
        // blocks the loop).
        if (state_->widget->isVisible())
            state_->widget->repaint();
        return;
    }
    // Paints any waiting area into the surface now. The synchronous repaint then copies it to the
    // screen, but only if something was waiting.
    const bool waiting = !state_->invalid.isEmpty();
    paintNow(state_);
    if (waiting && state_ != nullptr && state_->widget->isVisible())
        state_->widget->repaint();
}

bool Window::waitUntilOnScreen(uint32_t milliseconds)
{
    if (state_ == nullptr || !state_->widget->isVisible())
        return false;
    const WindowHandle self = handle();
    // Tick differences are unsigned, so the timeout still holds across a wrap: start 0xFFFFFFF0
    // and now 0x10 give 0x20, that is 32 ms.
    const uint32_t start = tickCount();
    auto onScreen = [&] {
        const QWindow* top = state_->widget->window()->windowHandle();
        return top != nullptr && top->isExposed();
    };
    while (!onScreen())
    {
        if (tickCount() - start >= milliseconds)
            return false;
        // User input and timers are kept out while waiting; the window may still be destroyed by
        // other events, which answers false.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        if (!isWindow(self))
            return false;
        if (!onScreen())
            QThread::msleep(2);
    }
    return true;
}

bool Window::redrawWindow(const Rect* update, uint32_t flags)
{
    if (state_ == nullptr)
        return false;
    // RDW_NOCHILDREN wins over RDW_ALLCHILDREN.
    const bool children = (flags & RDW_ALLCHILDREN) != 0 && (flags & RDW_NOCHILDREN) == 0;
    if ((flags & RDW_INVALIDATE) != 0)
        invalidateRect(update, (flags & RDW_ERASE) != 0);
    if ((flags & RDW_VALIDATE) != 0)
        validateRect(update);
    if (children)
        for (Window* child : this->children())
            if (child != nullptr)
                child->redrawWindow(nullptr, flags & ~RDW_UPDATENOW & ~RDW_ERASENOW);
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0)
    {
        // Then painted breadth first by handle, this window first. A window destroyed by a paint
        // handler is skipped, and its children are never queued.
        std::vector<WindowHandle> pending{handle()};
        for (size_t index = 0; index < pending.size(); ++index)
        {
            Window* window = fromHandle(pending[index]);
            if (window == nullptr)
                continue;
            window->updateWindow();
            if ((flags & RDW_NOCHILDREN) == 0)
                for (Window* child : window->children())
                    if (child != nullptr)
                        pending.push_back(child->handle());
        }
    }
    return true;
}

bool Window::scrollWindow(int32_t dx, int32_t dy, const Rect* scrollArea, const Rect* clip)
{
    if (state_ == nullptr)
        return false;
    if (scrollArea == nullptr)
    {
        // By handle: a child's WM_MOVE handler may destroy a sibling.
        std::vector<WindowHandle> handles;
        // Without a scroll area every child moves by dx, dy; with dy = -20, each child moves 20
        // pixels up.
        for (WindowState* child : state_->children)
            handles.push_back(child->handle);
        for (WindowHandle handle : handles)
        {
            Window* child = fromHandle(handle);
            if (child == nullptr)
                continue;
            const QRect geometry = child->state_->widget->geometry();
            child->setWindowPos(nullptr, geometry.x() + dx, geometry.y() + dy, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (state_ == nullptr)
            return true;
    }
    // The scrolled area is painted again as a whole: simpler than moving pixels, same picture.
    Rect area = scrollArea != nullptr ? *scrollArea : clientRect();
    if (clip != nullptr)
        area = area.intersected(*clip);
    invalidateRect(&area, true);
    return true;
}

namespace
{

// Moves the focus to `state`: the window losing it hears of it first, then the one gaining it;
// then the push buttons around both show which one Enter clicks now. Answers the window that had
// the focus, while it exists.
WindowState* moveFocus(WindowState* state)
{
    // Handles are taken first because each message may destroy windows. focusedState changes
    // before any message, so handlers already see the new focus. WM_KILLFOCUS names the window
    // gaining focus; WM_SETFOCUS names the one losing it.
    WindowState* previous = focusedState;
    if (previous == state)
        return previous;
    const WindowHandle previousHandle = previous != nullptr ? previous->handle : WindowHandle::None;
    const WindowHandle handle = state->handle;
    const WindowHandle previousParent =
        previous != nullptr && previous->parent != nullptr ? previous->parent->handle : WindowHandle::None;
    const WindowHandle parent = state->parent != nullptr ? state->parent->handle : WindowHandle::None;
    focusedState = state;
    if (previous != nullptr)
        dispatchToWindow(previous, WM_KILLFOCUS, static_cast<WParam>(handle), 0);
    if (WindowState* current = WindowState::of(handle))
        dispatchToWindow(current, WM_SETFOCUS, static_cast<WParam>(previousHandle), 0);
    // The default-button display is updated for the old parent, and for the new one if it differs.
    showDefaultPushButton(WindowState::of(previousParent));
    if (parent != previousParent)
        showDefaultPushButton(WindowState::of(parent));
    return WindowState::of(previousHandle);
}

} // namespace

Window* Window::setFocus()
{
    if (state_ == nullptr)
        return nullptr;
    // The answer is the previous focus holder if it still exists. A handler destroying this window
    // ends the call before the toolkit focus moves.
    WindowState* previous = moveFocus(state_);
    if (state_ == nullptr)
        return previous != nullptr ? previous->object : nullptr;
    // The keyboard goes to the window's own top-level window (a floating bar), as it would on a
    // click into it.
    if (QWidget* topLevel = state_->widget->window(); topLevel->isVisible() && !topLevel->isActiveWindow())
        topLevel->activateWindow();
    state_->widget->setFocus(Qt::OtherFocusReason);
    return previous != nullptr ? previous->object : nullptr;
}

Window* Window::focus()
{
    return focusedState != nullptr ? focusedState->object : nullptr;
}

// Focus moved by the toolkit (a click, the window system): the same messages as setFocus.
void noteToolkitFocus(WindowState* state)
{
    if (state != nullptr)
        moveFocus(state);
}

Window* Window::setCapture()
{
    if (state_ == nullptr)
        return nullptr;
    // The old holder gets captureLost before this window takes the capture; the answer is the old
    // holder's object.
    WindowState* previous = captureState();
    Window* previousObject = previous != nullptr ? previous->object : nullptr;
    if (previous != state_)
    {
        if (previous != nullptr)
            captureLost(previous);
        setCaptureState(state_);
    }
    return previousObject;
}

bool Window::releaseCapture()
{
    WindowState* state = captureState();
    if (state == nullptr)
        return false;
    // Cleared before WM_CAPTURECHANGED reaches the window losing it, so its handler sees no
    // capture. The answer is false when no window held it.
    setCaptureState(nullptr);
    dispatchToWindow(state, WM_CAPTURECHANGED, 0, 0);
    return true;
}

Window* Window::capture()
{
    WindowState* state = captureState();
    return state != nullptr ? state->object : nullptr;
}

bool Window::setTimer(uint32_t id, uint32_t milliseconds)
{
    if (state_ == nullptr)
        return false;
    // One timer per id per window. Setting an existing id again restarts it with the new period,
    // without making a second timer.
    auto& timer = state_->timers[id];
    if (!timer)
    {
        timer = std::make_unique<QTimer>();
        const WindowHandle handle = state_->handle;
        // Captures the handle, and delivers WM_TIMER as a queued message routed like any posted
        // one.
        QObject::connect(timer.get(), &QTimer::timeout, [handle, id] {
            guardedCall([&] {
                Message message;
                message.window = handle;
                message.message = WM_TIMER;
                message.wParam = id;
                routeQueuedMessage(message);
            });
        });
    }
    // The system's shortest period is 10 ms; 0 would spin.
    timer->start(static_cast<int>(std::max<uint32_t>(milliseconds, 10)));
    return true;
}

bool Window::killTimer(uint32_t id)
{
    if (state_ == nullptr)
        return false;
    // Erasing deletes the timer, which stops it; an unknown id answers false.
    return state_->timers.erase(id) != 0;
}

void Window::setWindowCursor(Cursor* cursor)
{
    if (state_ != nullptr)
        state_->cursor = cursor;
}

LResult Window::sendMessage(uint32_t message, WParam wParam, LParam lParam)
{
    return dispatchToWindow(state_, message, wParam, lParam);
}

bool Window::postMessage(uint32_t message, WParam wParam, LParam lParam)
{
    return platform::postMessage(handle(), message, wParam, lParam);
}

void Window::notifyParent(uint32_t code)
{
    if (state_ == nullptr || state_->parent == nullptr)
        return;
    // The control's id and notification code go into wParam through makeWParam, and its handle
    // into lParam.
    dispatchToWindow(state_->parent, WM_COMMAND, makeWParam(static_cast<uint32_t>(state_->id), code),
                     handleToLParam(state_->handle));
}

LResult Window::windowProc(uint32_t message, WParam wParam, LParam lParam)
{
    return defaultWindowProc(message, wParam, lParam);
}

bool Window::preTranslateMessage(Message&)
{
    return false;
}

bool Window::onReflectedCommand(uint32_t)
{
    return false;
}

void Window::drawItem(DrawItemRecord&)
{
}

void Window::measureItem(MeasureItemRecord&)
{
}

ColorRef Window::controlTextColour(Window&)
{
    return CLR_DEFAULT;
}

void Window::postNcDestroy()
{
}

LResult sendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam)
{
    return dispatchToWindow(WindowState::of(window), message, wParam, lParam);
}

bool isWindow(WindowHandle window)
{
    return WindowState::of(window) != nullptr;
}

// ---- Default handling ----------------------------------------------------------------------------

Window::PaintInfo Window::beginPaint()
{
    // Empty invalid state means the whole client is painted. All waiting state is cleared, so
    // painting done after this call is not asked for again.
    PaintInfo info;
    if (state_ == nullptr)
        return info;
    info.paintRect = state_->invalid.isEmpty() ? clientRect() : state_->invalid;
    info.erase = state_->eraseNeeded;
    info.refreshOnly = state_->onlyRefreshAsked;
    state_->invalid = {};
    state_->onlyRefreshAsked = false;
    state_->eraseNeeded = false;
    if (info.erase)
    {
        // An answer of 0 to WM_ERASEBKGND leaves info.erase true, so the painter still has to
        // erase.
        state_->invalid = info.paintRect; // WM_ERASEBKGND erases the area being painted
        info.erase = sendMessage(WM_ERASEBKGND) == 0;
        if (state_ != nullptr)
            state_->invalid = {};
    }
    return info;
}

void Window::endPaint()
{
}

LResult Window::defaultWindowProc(uint32_t message, WParam wParam, LParam lParam)
{
    WindowState* state = state_;
    if (state == nullptr)
        return 0;
    // For native controls the toolkit handles the event. The only default work left is LBN_DBLCLK,
    // for a list box with LBS_NOTIFY.
    if (state->isNativeControl() && requestToolkitDefault(state, message))
    {
        // The toolkit handles the event itself; only the notifications that go with it are ours.
        if (message == WM_LBUTTONDBLCLK && state->kind == WindowKind::ListBox && (state->style & LBS_NOTIFY) != 0)
            notifyParent(LBN_DBLCLK);
        return 0;
    }
    if (state->isNativeControl() && (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR))
    {
        // Key messages sent to a native control are delivered to its widget as key events.
        deliverSentKeyToToolkit(state, message, wParam);
        return 0;
    }
    bool handled = false;
    const LResult result = controlDefault(state, message, wParam, lParam, handled);
    // A control's own default handling comes before the generic cases below; it may also destroy
    // the window.
    if (handled || state_ == nullptr)
        return result;

    switch (message)
    {
    case WM_PAINT:
        if (state->surface)
        {
            const WindowHandle self = state->handle;
            // The WM_ERASEBKGND sent from beginPaint may destroy the window, hence the check.
            beginPaint();
            if (WindowState::of(self) == nullptr)
                return 0;
            paintOwnerDrawnControl(state);
            endPaint();
        }
        return 0;
    case WM_ERASEBKGND:
        // Fills the area being painted with the class background, unless the class paints none; 1
        // tells that the erase was done.
        if (state->surface && state->windowClass.background != 0xFFFFFFFF)
        {
            const Rect area = state->invalid.isEmpty() ? clientRect() : state->invalid;
            state->surface->fillRect(area, state->windowClass.background);
            return 1;
        }
        return 0;
    case WM_SETTEXT:
        // A null text pointer sets an empty text.
        setControlText(state, lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        if (state->surface)
            invalidate(true);
        return 1;
    case WM_GETTEXT: {
        // wParam is the buffer size including the terminator. "Hello" into a buffer of 4 gives
        // "Hel", and the answer is 3.
        if (wParam == 0 || lParam == 0)
            return 0;
        const std::string text = controlText(state);
        const size_t length = std::min<size_t>(text.size(), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), text.data(), length);
        reinterpret_cast<char*>(lParam)[length] = '\0';
        return static_cast<LResult>(length);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LResult>(controlText(state).size());
    case WM_SETCURSOR: {
        const WindowHandle self = state->handle;
        // The parent chain is asked first, and a nonzero answer there ends the handling.
        if (state->parent != nullptr && dispatchToWindow(state->parent, WM_SETCURSOR, wParam, lParam) != 0)
            return 1;
        state = WindowState::of(self);
        // Only the window named in wParam sets the cursor, and native controls leave it to the
        // toolkit. The window's own cursor wins over the class cursor.
        if (state == nullptr || handleFromParam(wParam) != self || state->isNativeControl())
            return 0;
        setCursor(state->cursor != nullptr ? state->cursor : state->windowClass.cursor);
        return 1;
    }
    case WM_DRAWITEM: {
        auto* record = reinterpret_cast<DrawItemRecord*>(lParam);
        Window* item = record != nullptr ? fromHandle(record->window) : nullptr;
        // The record's window gets to draw itself; a record naming this window is not forwarded
        // back to it.
        if (item == nullptr || item == this)
            return 0;
        item->drawItem(*record);
        return 1;
    }
    case WM_CTLCOLOREDIT: {
        Window* control = fromHandle(handleFromParam(static_cast<uint64_t>(lParam)));
        // Only direct children get their colour; other windows get CLR_DEFAULT.
        if (control == nullptr || control->parent() != this)
            return static_cast<LResult>(CLR_DEFAULT);
        return static_cast<LResult>(controlTextColour(*control));
    }
    case WM_MEASUREITEM: {
        auto* record = reinterpret_cast<MeasureItemRecord*>(lParam);
        // The item is found among the children by control id, the same id create sends with
        // WM_MEASUREITEM.
        Window* item = record != nullptr ? dlgItem(static_cast<int32_t>(record->controlId)) : nullptr;
        if (item == nullptr)
            return 0;
        item->measureItem(*record);
        return 1;
    }
    case WM_CLOSE:
        destroyWindow();
        return 0;
    case WM_SETREDRAW:
        // Turning redraw back on repaints the whole window.
        state->widget->setUpdatesEnabled(wParam != 0);
        if (wParam != 0)
            invalidate(true);
        return 0;
    case WM_MOUSEWHEEL:
        // Unhandled wheel messages climb to the parent, and so on up the chain.
        if (state->parent != nullptr)
            return dispatchToWindow(state->parent, message, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

} // namespace platform
