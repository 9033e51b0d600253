/*
 * Keeps a toolbar's buttons in a ToolbarState owned by the Toolbar object, and binds a Qt widget
 * to that state when a window of the registered class is made. The widget lays the buttons out
 * through the state and paints them onto a Surface. It turns mouse presses, releases, moves and
 * tooltip events into clicks, hover callbacks and tooltip text. A click toggles or group-checks
 * the button, then sends WM_COMMAND with BN_CLICKED to the parent window and an NM_CLICK
 * notification. Customising asks the parent through TBN_ notifications before each removal,
 * insertion or move, and endCustomize reports the changes once.
 */
#include "platform/Toolbar.h"

#include "platform/CommandRouting.h"
#include "platform/DeviceContext.h"
#include "platform/ImageList.h"
#include "platform/Surface.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "platform/qt/RichControlsQt.h"
#include "platform/qt/SurfaceImage.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace platform
{
namespace
{

// Colours used for the button face, the lit and shadowed sides of a bevel, and the separator
// groove.
constexpr std::uint32_t kButtonFace = 0xC0C0C0;
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kDarkShadow = 0x000000;

} // namespace

// Shared between the Toolbar that owns it and the widget that points at it. rects runs parallel to
// buttons and is refilled by each layout, so after any change to buttons call relayout before
// rects is read by index.
struct ToolbarState
{
    Toolbar* owner = nullptr;
    const ImageList* images = nullptr;
    std::vector<ToolbarButton> buttons;
    // One rect per button from the last layout; a hidden button keeps an empty rect, which paint
    // skips.
    std::vector<Rect> rects;
    // Row count from the last layout; layoutColumn counts one per visible button, so a vertical
    // bar with nothing shown reports 0.
    int rows = 1;
    Rect borders; // room around the buttons: left, top, right and bottom
    bool wrapable = false;
    bool vertical = false; // docked at a side: one button under the other
    // Set by the customise methods; endCustomize clears it and reports the change.
    bool changedWhileCustomizing = false;
    // Given a command id, returns tooltip text; an empty answer means no tooltip is shown.
    std::function<std::string(std::uint32_t)> tooltip;
    // Receives the command id of the button the mouse moved onto, or 0 when it leaves all buttons.
    std::function<void(std::uint32_t)> hover;
    // Index of the button the left mouse button went down on, or -1; hovered below is likewise -1
    // for none. deleteButton resets both because indices shift.
    int pressed = -1;
    int hovered = -1;
    QPointer<QWidget> widget; // the window's widget while there is one

    bool valid(int index) const { return index >= 0 && index < static_cast<int>(buttons.size()); }

    // Sends the notification through the owner's handle; any nonzero answer counts as yes. owner
    // is set by the Toolbar constructor.
    bool ask(NotifyToolbar& notification, std::int32_t code) const
    {
        return sendNotify(owner->handle(), code, notification.header) != 0;
    }

    // A width of 0 makes both layouts skip the button and leave its rect empty.
    static int widthOf(const ToolbarButton& button)
    {
        if (button.state & TBSTATE_HIDDEN)
            return 0;
        return (button.style & TBSTYLE_SEP) ? Toolbar::kSeparatorWidth : Toolbar::kButtonSize.width;
    }

    // Places the buttons left to right, starting a new row where one would pass `width`; a
    // vertical bar puts every button in a row of its own and turns separators into gaps.
    Size layout(int width)
    {
        // Example with borders 2 and 2, a width of 60 and buttons 24 wide: the first spans 2..26
        // and the second 26..50. The third would end at 74, past 58, so it starts row two at x 2,
        // the second button gets TBSTATE_WRAP, and the size is 52 wide.
        if (vertical)
            return layoutColumn();
        rects.assign(buttons.size(), Rect{});
        const int startX = borders.left;
        const int rowEnd = width - borders.right;
        int x = startX;
        int y = borders.top;
        int widest = startX;
        rows = 1;
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            ToolbarButton& button = buttons[i];
            // Wrap flags from an earlier layout at another width are cleared, then set again only
            // on the button before each break.
            button.state &= static_cast<std::uint8_t>(~TBSTATE_WRAP);
            const int w = widthOf(button);
            if (w == 0)
                continue;
            // A row that is still empty never breaks, so a button wider than the row takes a row
            // of its own instead of leaving an empty one above it.
            if (wrapable && x > startX && x + w > rowEnd)
            {
                if (i > 0)
                    buttons[i - 1].state |= TBSTATE_WRAP;
                x = startX;
                y += Toolbar::kButtonSize.height;
                ++rows;
            }
            rects[i] = {x, y, x + w, y + Toolbar::kButtonSize.height};
            x += w;
            widest = std::max(widest, x);
        }
        // Even with no visible button the bar stays one button high plus the top and bottom
        // borders.
        return {widest + borders.right, y + Toolbar::kButtonSize.height + borders.bottom};
    }

    // Every visible button gets a row of its own at button width, a separator becomes a gap
    // kSeparatorWidth high, and each visible button is flagged TBSTATE_WRAP.
    Size layoutColumn()
    {
        rects.assign(buttons.size(), Rect{});
        const int x = borders.left;
        int y = borders.top;
        rows = 0;
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            ToolbarButton& button = buttons[i];
            button.state &= static_cast<std::uint8_t>(~TBSTATE_WRAP);
            if (widthOf(button) == 0)
                continue;
            const int h = (button.style & TBSTYLE_SEP) ? Toolbar::kSeparatorWidth : Toolbar::kButtonSize.height;
            rects[i] = {x, y, x + Toolbar::kButtonSize.width, y + h};
            y += h;
            button.state |= TBSTATE_WRAP;
            ++rows;
        }
        return {x + Toolbar::kButtonSize.width + borders.right, y + borders.bottom};
    }

    // Returns the first non-separator rect holding the point, so separators and empty space never
    // press, click or hover.
    int buttonAt(Point point) const
    {
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].contains(point) && !(buttons[i].style & TBSTYLE_SEP))
                return static_cast<int>(i);
        return -1;
    }

    // Only repaints; a change in size or visibility needs relayout. Without a widget it does
    // nothing.
    void changed()
    {
        if (widget != nullptr)
            widget->update();
    }

    void relayout()
    {
        // A wrapping bar whose widget is missing or zero wide is laid out at 1 << 20, so no row
        // ends early; a non-wrapping bar never breaks at any width.
        const int width = widget != nullptr ? widget->width() : 0;
        keepButtonsInView(layout(wrapable && width > 0 ? width : 1 << 20));
        changed();
    }

    // A bar that wraps its buttons (floating) is never narrower than a button and never lower than
    // the rows its buttons take at its width: sized smaller, its buttons wrap into more rows
    // instead of going out of sight under its edge. `laidOut` is what the last layout at the bar's
    // width took; a bar narrower than a button is laid out again at a button's width.
    void keepButtonsInView(Size laidOut)
    {
        if (widget == nullptr || !wrapable || vertical)
            return;
        int widest = 0;
        for (const ToolbarButton& button : buttons)
            if (!(button.style & TBSTYLE_SEP))
                widest = std::max(widest, widthOf(button));
        // Example: borders 2 and 2 with buttons 24 wide give 28. The max with 1 keeps it positive
        // when the bar holds only separators or nothing.
        const int narrowest = borders.left + std::max(widest, 1) + borders.right;
        if (widget->width() < narrowest)
            laidOut = layout(narrowest);
        widget->setMinimumSize(narrowest, laidOut.height);
    }

    // `barEnabled` false: every button draws disabled (the bar or a window around it is).
    void paint(Surface& surface, bool barEnabled) const;
    bool flat() const { return owner != nullptr && (owner->style() & TBSTYLE_FLAT) != 0; }
    void click(int index);
};

namespace
{

// Draws a one-pixel frame, top and left first. The bottom and right lines come after, so the
// top-right and bottom-left corners take bottomRight.
void drawEdge(Surface& surface, const Rect& r, std::uint32_t topLeft, std::uint32_t bottomRight)
{
    surface.fillRect({r.left, r.top, r.right, r.top + 1}, topLeft);
    surface.fillRect({r.left, r.top, r.left + 1, r.bottom}, topLeft);
    surface.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    surface.fillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// The window's widget draws and clicks through the buttons its Toolbar object keeps.
class ToolbarWidget : public QWidget
{
public:
    // Mouse tracking delivers moves with no button down, which hover needs. The opaque flag is
    // valid because paintEvent covers every pixel.
    ToolbarWidget(ToolbarState& state, QWidget* parent) : QWidget(parent), state_(&state)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The object is going: its widget, deleted later, shows an empty bar until then.
    void forget() { state_ = nullptr; }

    // layout rewrites rects and the wrap flags as a side effect, so asking for a hint also changes
    // the stored arrangement.
    QSize sizeHint() const override
    {
        if (state_ == nullptr)
            return {1, Toolbar::kButtonSize.height};
        const Size size = state_->layout(state_->wrapable && width() > 0 ? width() : 1 << 20);
        return {std::max(size.width, 1), size.height};
    }
    bool hasHeightForWidth() const override { return state_ != nullptr && state_->wrapable; }
    // Lets a Qt layout ask for the height at a candidate width; as with sizeHint, the stored rects
    // follow the last width asked.
    int heightForWidth(int width) const override { return state_ != nullptr ? state_->layout(width).height : 0; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The surface starts filled with the face colour, so areas without buttons show it.
        Surface surface(width(), height(), kButtonFace);
        if (state_ != nullptr && state_->owner != nullptr)
        {
            // The frame around the buttons first; the buttons lie inside it.
            DeviceContext context(surface);
            Toolbar* owner = state_->owner;
            // The frame goes onto the surface before the buttons, so buttons cover it. The base
            // paintNonClient draws nothing.
            guardedCall([&] { owner->paintNonClient(context, {width(), height()}); });
        }
        // isEnabled is false when this widget or any parent widget is disabled.
        if (state_ != nullptr)
            state_->paint(surface, isEnabled());
        QPainter painter(this);
        painter.drawImage(0, 0, surfaceImage(surface));
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (state_ != nullptr)
            state_->relayout();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (state_ == nullptr || event->button() != Qt::LeftButton)
            return;
        // Only records the button; nothing is clicked until the release. A press on a separator or
        // empty space records -1.
        state_->pressed = state_->buttonAt(pointOf(event));
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (state_ == nullptr || event->button() != Qt::LeftButton)
            return;
        // Clearing pressed first makes the button repaint raised. A click needs the release over
        // the same button as the press, so dragging off cancels it.
        const int pressed = std::exchange(state_->pressed, -1);
        const int released = state_->buttonAt(pointOf(event));
        update();
        if (pressed >= 0 && pressed == released)
            guardedCall([&] { state_->click(released); });
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (state_ == nullptr)
            return;
        // Returns early while the mouse stays on the same button, so hover runs once per change
        // rather than on every move.
        const int over = state_->buttonAt(pointOf(event));
        if (over == state_->hovered)
            return;
        state_->hovered = over;
        update();
        if (state_->hover)
            guardedCall(
                [&] { state_->hover(over >= 0 ? static_cast<std::uint32_t>(state_->buttons[over].commandId) : 0u); });
    }
    void leaveEvent(QEvent*) override
    {
        if (state_ == nullptr)
            return;
        // The listener hears 0 only if a button was hovered, so leaving from empty space sends
        // nothing.
        if (state_->hovered >= 0 && state_->hover)
            guardedCall([&] { state_->hover(0); });
        state_->hovered = -1;
        update();
    }
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || state_ == nullptr)
            return QWidget::event(event);
        // Returning true marks the event handled, so the base class does not show the widget's own
        // tooltip. Empty or missing text hides any tip already shown.
        auto* help = static_cast<QHelpEvent*>(event);
        const int over = state_->buttonAt({help->pos().x(), help->pos().y()});
        std::string text;
        if (over >= 0 && state_->tooltip)
            guardedCall([&] { text = state_->tooltip(static_cast<std::uint32_t>(state_->buttons[over].commandId)); });
        if (text.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
        return true;
    }

private:
    static Point pointOf(QMouseEvent* event)
    {
        // Qt gives a floating-point position; toPoint rounds it to whole pixels for buttonAt.
        const QPoint at = event->position().toPoint();
        return {at.x(), at.y()};
    }

    ToolbarState* state_;
};

// Toolbars are made only by their objects (Toolbar::create): the widget binds to the object's buttons.
QWidget* makeToolbarWidget(WindowState* window, QWidget* parent)
{
    // A window of this class whose object is not a Toolbar gets a plain, empty widget.
    auto* toolbar = dynamic_cast<Toolbar*>(window->object);
    if (toolbar == nullptr)
        return new QWidget(parent);
    ToolbarState& state = toolbarStateOf(*toolbar);
    // The window style can turn wrapping on but never off, so an earlier setWrapable(true)
    // survives creation.
    if ((window->style & TBSTYLE_WRAPABLE) != 0)
        state.wrapable = true;
    auto* widget = new ToolbarWidget(state, parent);
    // A QPointer, so state.widget becomes null once Qt deletes the widget.
    state.widget = widget;
    return widget;
}

// Registers the class during static initialisation. CS_DBLCLKS lets double clicks reach windowProc
// as WM_LBUTTONDBLCLK.
const bool toolbarClassRegistered = [] {
    registerRichControlClass(Toolbar::kClassName, CS_DBLCLKS, {&makeToolbarWidget, nullptr, nullptr});
    return true;
}();

} // namespace

// Paints each button in order: face fill, then either the separator groove or the check pattern,
// then the bevel, then the image on top.
void ToolbarState::paint(Surface& surface, bool barEnabled) const
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const ToolbarButton& button = buttons[i];
        const Rect& r = rects[i];
        if (r.isEmpty())
            continue;
        surface.fillRect(r, kButtonFace); // over whatever frame lies beneath
        if (button.style & TBSTYLE_SEP)
        {
            // Draws a two-pixel groove at the centre, shadow then highlight, stopping two pixels
            // short of the top and bottom.
            const int x = r.left + r.width() / 2 - 1;
            surface.fillRect({x, r.top + 2, x + 1, r.bottom - 2}, kShadow);
            surface.fillRect({x + 1, r.top + 2, x + 2, r.bottom - 2}, kHighlight);
            continue;
        }
        const bool enabled = barEnabled && (button.state & TBSTATE_ENABLED) != 0;
        // A button draws sunken when it is checked, carries the pressed state, or is the one the
        // mouse is held down on.
        const bool down = (button.state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0 || static_cast<int>(i) == pressed;
        // Sets every other pixel, shifted by one on each row (even rows start at left + 1, odd
        // rows at left + 2), giving a checkerboard inside a one-pixel margin.
        if (button.state & TBSTATE_INDETERMINATE)
            for (int y = r.top + 1; y < r.bottom - 1; ++y)
                for (int x = r.left + 1 + (y & 1); x < r.right - 1; x += 2)
                    surface.setPixel(x, y, kHighlight);
        else if (button.state & TBSTATE_CHECKED)
            surface.fillRect(r.inflated(-1, -1), 0xE0E0E0);
        // A flat bar raises a button only under the mouse.
        if (down)
            drawEdge(surface, r, kDarkShadow, kHighlight);
        else if (!flat() || (static_cast<int>(i) == hovered && enabled))
            drawEdge(surface, r, kHighlight, kShadow);
        if (images != nullptr)
        {
            const Size image = images->imageSize();
            // Centres the image and shifts it one pixel right and down while sunken. Example: a
            // rect 24 wide with a 16-pixel image puts it at left + 4, or left + 5 when down.
            const Point at{r.left + (r.width() - image.width) / 2 + (down ? 1 : 0),
                           r.top + (r.height() - image.height) / 2 + (down ? 1 : 0)};
            images->draw(button.imageIndex, surface, at, !enabled);
        }
    }
}

// Writes an update handler's answers into a button's state.
class ToolbarButtonCommandState final : public CommandState
{
public:
    // The router calls these on a state made for one command id. Each change reads the button's
    // state by id, flips one bit and writes it back through setButtonState, which repaints or
    // relayouts. For an id with no button, setButtonState returns false and nothing changes.
    ToolbarButtonCommandState(Toolbar& toolbar, std::uint32_t id) : CommandState(id), toolbar_(toolbar) {}
    void Enable(bool enabled) override { change(TBSTATE_ENABLED, enabled); }
    // A check of 1 checks the button, 2 makes it indeterminate, and any other value clears both.
    void SetCheck(int check) override
    {
        change(TBSTATE_CHECKED, check == 1);
        change(TBSTATE_INDETERMINATE, check == 2);
    }
    void SetRadio(bool on) override { change(TBSTATE_CHECKED, on); }
    void SetText(const std::string&) override {}

private:
    void change(std::uint8_t bit, bool on)
    {
        std::uint8_t state = toolbar_.buttonState(id());
        state = on ? static_cast<std::uint8_t>(state | bit) : static_cast<std::uint8_t>(state & ~bit);
        toolbar_.setButtonState(id(), state);
    }
    Toolbar& toolbar_;
};

// Invalid indices, separators, and disabled or hidden buttons are ignored.
void ToolbarState::click(int index)
{
    if (!valid(index))
        return;
    ToolbarButton& pressedButton = buttons[index];
    if ((pressedButton.style & TBSTYLE_SEP) || !(pressedButton.state & TBSTATE_ENABLED) ||
        (pressedButton.state & TBSTATE_HIDDEN))
        return;
    if (pressedButton.style & TBSTYLE_CHECK)
    {
        if (pressedButton.style & TBSTYLE_GROUP)
        {
            // The clicked button of a group is checked and its neighbours of the group are not.
            auto isGroupMember = [&](int i) {
                // Both check and group bits are required, so the walk stops at the first neighbour
                // lacking either. Clicking a group button that is already checked leaves it
                // checked.
                return valid(i) && (buttons[i].style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
            };
            for (int i = index - 1; isGroupMember(i); --i)
                buttons[i].state &= static_cast<std::uint8_t>(~TBSTATE_CHECKED);
            for (int i = index + 1; isGroupMember(i); ++i)
                buttons[i].state &= static_cast<std::uint8_t>(~TBSTATE_CHECKED);
            pressedButton.state |= TBSTATE_CHECKED;
        }
        else
        {
            // A plain check button toggles on each click.
            pressedButton.state ^= TBSTATE_CHECKED;
        }
        changed();
    }
    // Copied so the NM_CLICK data still describes the clicked button if a WM_COMMAND handler
    // changes the button list, which would leave the reference dangling.
    const ToolbarButton clicked = pressedButton;
    const WindowHandle self = owner->handle();
    WindowState* window = WindowState::of(self);
    // Without a parent no message is sent, but the check change above stays.
    if (window == nullptr || window->parent == nullptr)
        return;
    platform::sendMessage(window->parent->handle, WM_COMMAND,
                          makeWParam(static_cast<std::uint32_t>(clicked.commandId), BN_CLICKED), handleToLParam(self));
    NotifyToolbar notification;
    notification.item = clicked.commandId;
    notification.button = clicked;
    // Sent after WM_COMMAND; its answer is ignored.
    sendNotify(self, NM_CLICK, notification.header);
}

ToolbarState& toolbarStateOf(Toolbar& toolbar)
{
    return *toolbar.buttons_;
}

// The state is created with the object and points back at it, so ask, flat and click can reach the
// window.
Toolbar::Toolbar() : buttons_(std::make_unique<ToolbarState>())
{
    buttons_->owner = this;
}

Toolbar::~Toolbar()
{
    // The widget can outlive this object, so it is detached before the state is freed with
    // buttons_.
    if (auto* widget = dynamic_cast<ToolbarWidget*>(buttons_->widget.data()))
        widget->forget();
    destroyWindow();
}

bool Toolbar::create(std::uint32_t style, const Rect& rect, Window* parent, std::int32_t id)
{
    // WS_CHILD is always added to the given style.
    return Window::create(kClassName, "", style | WS_CHILD, rect, parent, id);
}

void Toolbar::setImageList(const ImageList* images)
{
    if (ToolbarState* s = buttons_.get())
    {
        s->images = images;
        s->changed();
    }
}

const ImageList* Toolbar::imageList() const
{
    ToolbarState* s = buttons_.get();
    return s != nullptr ? s->images : nullptr;
}

bool Toolbar::addButtons(const ToolbarButton* buttons, int count)
{
    ToolbarState* s = buttons_.get();
    // A null array or negative count is rejected. A count of 0 adds nothing but still relayouts.
    if (s == nullptr || buttons == nullptr || count < 0)
        return false;
    s->buttons.insert(s->buttons.end(), buttons, buttons + count);
    s->relayout();
    return true;
}

bool Toolbar::insertButton(int index, const ToolbarButton& button)
{
    ToolbarState* s = buttons_.get();
    if (s == nullptr)
        return false;
    // An index past the end, or a negative one, appends the button.
    if (index < 0 || index > static_cast<int>(s->buttons.size()))
        index = static_cast<int>(s->buttons.size());
    s->buttons.insert(s->buttons.begin() + index, button);
    s->relayout();
    return true;
}

bool Toolbar::deleteButton(int index)
{
    ToolbarState* s = buttons_.get();
    if (s == nullptr || !s->valid(index))
        return false;
    s->buttons.erase(s->buttons.begin() + index);
    s->pressed = -1;
    s->hovered = -1;
    s->relayout();
    return true;
}

int Toolbar::buttonCount() const
{
    ToolbarState* s = buttons_.get();
    return s != nullptr ? static_cast<int>(s->buttons.size()) : 0;
}

ToolbarButton Toolbar::button(int index) const
{
    ToolbarState* s = buttons_.get();
    return s != nullptr && s->valid(index) ? s->buttons[index] : ToolbarButton{};
}

int Toolbar::commandToIndex(std::uint32_t id) const
{
    ToolbarState* s = buttons_.get();
    if (s == nullptr)
        return -1;
    // Separators never match, so the first non-separator with the id is found.
    for (int i = 0; i < static_cast<int>(s->buttons.size()); ++i)
        if (!(s->buttons[i].style & TBSTYLE_SEP) && static_cast<std::uint32_t>(s->buttons[i].commandId) == id)
            return i;
    return -1;
}

bool Toolbar::setButtonState(std::uint32_t id, std::uint8_t newState)
{
    const int index = commandToIndex(id);
    if (index < 0)
        return false;
    ToolbarState* s = buttons_.get();
    ToolbarButton& button = s->buttons[index];
    // An unchanged state returns true without repainting.
    if (button.state == newState)
        return true;
    // Only hiding or showing alters widths, so only that change needs a new layout.
    const bool hiddenChanged = ((button.state ^ newState) & TBSTATE_HIDDEN) != 0;
    button.state = newState;
    if (hiddenChanged)
        s->relayout();
    else
        s->changed();
    return true;
}

std::uint8_t Toolbar::buttonState(std::uint32_t id) const
{
    const int index = commandToIndex(id);
    // An unknown id reads as 0, so every state bit is clear.
    return index < 0 ? 0 : buttons_->buttons[index].state;
}

void Toolbar::setBorders(int left, int top, int right, int bottom)
{
    if (ToolbarState* s = buttons_.get())
    {
        s->borders = {left, top, right, bottom};
        s->relayout();
    }
}

// Draws nothing; the surface already holds the face colour.
void Toolbar::paintNonClient(DeviceContext&, Size)
{
}

void Toolbar::setWrapable(bool wrapable)
{
    if (ToolbarState* s = buttons_.get())
    {
        s->wrapable = wrapable;
        s->relayout();
    }
}

void Toolbar::setVertical(bool vertical)
{
    ToolbarState* s = buttons_.get();
    // Setting the current value does nothing. Otherwise autoSize lays the bar out again and refits
    // the widget to the new direction.
    if (s == nullptr || s->vertical == vertical)
        return;
    s->vertical = vertical;
    autoSize();
    s->changed();
}

bool Toolbar::isVertical() const
{
    return buttons_ != nullptr && buttons_->vertical;
}

Size Toolbar::layoutForWidth(int width)
{
    ToolbarState* s = buttons_.get();
    if (s == nullptr)
        return {};
    // Lays out and repaints but leaves the widget's size alone; the caller uses the returned size.
    const Size size = s->layout(s->wrapable ? width : 1 << 20);
    s->changed();
    return size;
}

Size Toolbar::autoSize()
{
    ToolbarState* s = buttons_.get();
    if (s == nullptr)
        return {};
    // A wrapping bar is laid out at the widget's current width. A non-wrapping bar, or one with no
    // width yet, is laid out at 1 << 20.
    const int width = s->widget->width();
    const Size size = s->layout(s->wrapable && width > 0 ? width : 1 << 20);
    s->widget->resize(std::max(size.width, 1), size.height);
    // A bar in one line is as long as its buttons: the frame neither squeezes buttons away nor
    // spreads a few of them over an empty stretch; the bars beside it get the room it does not need.
    s->widget->setMinimumSize(0, 0);
    s->widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!s->wrapable && s->vertical)
        s->widget->setFixedHeight(std::max(size.height, 1));
    else if (!s->wrapable)
        s->widget->setFixedWidth(std::max(size.width, 1));
    else
        s->keepButtonsInView(size);
    // Tells the parent's layout to read the new size hints and limits.
    s->widget->updateGeometry();
    return size;
}

int Toolbar::rowCount() const
{
    ToolbarState* s = buttons_.get();
    return s != nullptr ? s->rows : 0;
}

Rect Toolbar::buttonRect(int index) const
{
    ToolbarState* s = buttons_.get();
    // Out-of-range indices get an empty Rect.
    return s != nullptr && s->valid(index) && index < static_cast<int>(s->rects.size()) ? s->rects[index] : Rect{};
}

void Toolbar::setTooltipProvider(std::function<std::string(std::uint32_t)> provider)
{
    if (ToolbarState* s = buttons_.get())
        s->tooltip = std::move(provider);
}

void Toolbar::setHoverListener(std::function<void(std::uint32_t)> listener)
{
    if (ToolbarState* s = buttons_.get())
        s->hover = std::move(listener);
}

void Toolbar::updateCommandStates(const CommandRouter& router)
{
    ToolbarState* s = buttons_.get();
    if (s == nullptr)
        return;
    // Ids are collected first: an update handler may change the buttons.
    std::vector<std::uint32_t> ids;
    for (const ToolbarButton& button : s->buttons)
        if (!(button.style & TBSTYLE_SEP))
            ids.push_back(static_cast<std::uint32_t>(button.commandId));
    for (std::uint32_t id : ids)
    {
        // A fresh state for each id; the router's handler decides which of its methods to call.
        ToolbarButtonCommandState commandState(*this, id);
        router.update(commandState);
    }
}

void Toolbar::click(int index)
{
    if (ToolbarState* s = buttons_.get())
        s->click(index);
}

std::vector<AvailableButton> Toolbar::availableButtons()
{
    std::vector<AvailableButton> available;
    ToolbarState* s = buttons_.get();
    if (s == nullptr)
        return available;
    // A parent that never says no would list forever; a customise list this long is its fault.
    constexpr int kMostButtons = 4096;
    // Asks TBN_GETBUTTONINFO for indices 0, 1, 2 and so on, until the parent answers 0 or the
    // limit is reached.
    for (int index = 0; index < kMostButtons; ++index)
    {
        char text[kButtonTextLimit] = {};
        NotifyToolbar info;
        info.item = index;
        info.textLimit = kButtonTextLimit;
        info.text = text;
        if (!s->ask(info, TBN_GETBUTTONINFO))
            break;
        // Terminates the text in case the parent filled the whole buffer.
        text[kButtonTextLimit - 1] = '\0';
        available.push_back({info.button, text});
    }
    return available;
}

bool Toolbar::customizeRemove(int index)
{
    ToolbarState* s = buttons_.get();
    if (s == nullptr || !s->valid(index))
        return false;
    NotifyToolbar query;
    query.item = index;
    query.button = s->buttons[index];
    // Removal only happens if the parent agrees. deleteButton then relayouts and resets the
    // pressed and hovered indices.
    if (!s->ask(query, TBN_QUERYDELETE))
        return false;
    deleteButton(index);
    s->changedWhileCustomizing = true;
    return true;
}

bool Toolbar::customizeInsert(int index, int availableIndex)
{
    // index may equal buttonCount, which appends. The offered list is fetched again from the
    // parent on each insert.
    if (index < 0 || index > buttonCount())
        return false;
    const std::vector<AvailableButton> available = availableButtons();
    if (availableIndex < 0 || availableIndex >= static_cast<int>(available.size()))
        return false;
    ToolbarState* s = buttons_.get();
    NotifyToolbar query;
    query.item = index;
    if (s == nullptr || !s->ask(query, TBN_QUERYINSERT))
        return false;
    insertButton(index, available[availableIndex].button);
    s->changedWhileCustomizing = true;
    return true;
}

bool Toolbar::customizeMove(int from, int to)
{
    ToolbarState* s = buttons_.get();
    // Both indices refer to the current list. The button is erased and then inserted at to, so to
    // is its final place: moving 0 to 2 in A, B, C gives B, C, A.
    if (s == nullptr || !s->valid(from) || !s->valid(to) || from == to)
        return false;
    NotifyToolbar queryDelete;
    queryDelete.item = from;
    queryDelete.button = s->buttons[from];
    if (!s->ask(queryDelete, TBN_QUERYDELETE))
        return false;
    NotifyToolbar queryInsert;
    queryInsert.item = to;
    // The indices are checked again after asking, because the parent's handlers may have changed
    // the buttons.
    if (!s->ask(queryInsert, TBN_QUERYINSERT) || !s->valid(from) || !s->valid(to))
        return false;
    const ToolbarButton moved = s->buttons[from];
    s->buttons.erase(s->buttons.begin() + from);
    s->buttons.insert(s->buttons.begin() + to, moved);
    s->relayout();
    s->changedWhileCustomizing = true;
    return true;
}

void Toolbar::endCustomize()
{
    ToolbarState* s = buttons_.get();
    // exchange clears the flag, so a second call sends nothing. The answer to TBN_TOOLBARCHANGE is
    // ignored.
    if (s == nullptr || !std::exchange(s->changedWhileCustomizing, false))
        return;
    NotifyToolbar change;
    s->ask(change, TBN_TOOLBARCHANGE);
}

std::string Toolbar::buttonName(int index)
{
    return buttonName(index, availableButtons());
}

std::string Toolbar::buttonName(int index, const std::vector<AvailableButton>& offered)
{
    // Looks in order at tooltip text, then the offered entry with the same command id and
    // non-empty text, then falls back to "Command" and the id.
    const ToolbarButton record = button(index);
    if ((record.style & TBSTYLE_SEP) != 0)
        return "Separator";
    const auto id = static_cast<std::uint32_t>(record.commandId);
    std::string name;
    if (buttons_->tooltip)
        guardedCall([&] { name = buttons_->tooltip(id); });
    if (!name.empty())
        return name;
    for (const AvailableButton& candidate : offered)
        if (candidate.button.commandId == record.commandId && !candidate.text.empty())
            return candidate.text;
    return "Command " + std::to_string(id);
}

LResult Toolbar::windowProc(std::uint32_t message, WParam wParam, LParam lParam)
{
    // A double click on an adjustable bar opens its customise dialog.
    if (message == WM_LBUTTONDBLCLK && (style() & CCS_ADJUSTABLE) != 0)
    {
        // The double click is consumed here and not passed to Window::windowProc.
        customize();
        return 0;
    }
    return Window::windowProc(message, wParam, lParam);
}

void Toolbar::customize()
{
    if (!exists())
        return;
    interactionService().customizeToolbar(*this);
    // Runs once the service call returns, so a whole session of changes is reported with a single
    // TBN_TOOLBARCHANGE.
    endCustomize();
}

} // namespace platform
