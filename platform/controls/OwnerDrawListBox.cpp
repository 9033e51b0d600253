// The owner-drawn list box (LBS_OWNERDRAWFIXED): its rows live in its state, the parent paints each
// visible row through WM_DRAWITEM, and selection and scrolling are ours.

#include "platform/qt/ControlKinds.h"
#include "platform/qt/ListBoxRows.h"
#include "platform/qt/ScrollBars.h"

#include <algorithm>

namespace platform
{

namespace
{

// Whole rows that fit, at least 1; a height of 100 with 16-pixel rows gives 6, since the partly
// shown seventh row is not counted. The row height is taken as at least 1 for the division.
int32_t visibleRows(const WindowState* state)
{
    return std::max(1, clientSize(state).height() / std::max(1, state->listBox.itemHeight));
}

// The list box's own vertical bar shows the rows: one step per row.
void syncListScrollBar(WindowState* state)
{
    WindowState::ListBoxState& list = state->listBox;
    const int32_t count = static_cast<int32_t>(list.items.size());
    // Keeps the top row so the last page is full: 10 rows with 6 visible allow tops 0 to 4. The
    // bar gets maximum 9 and page 6, so its thumb also stops at 9 - 6 + 1 = 4.
    list.topIndex = std::clamp(list.topIndex, 0, std::max(0, count - visibleRows(state)));
    if ((state->style & WS_VSCROLL) != 0)
        state->object->setScrollInfo(SB_VERT, {0, std::max(0, count - 1), visibleRows(state), list.topIndex});
}

// Gives the shared list box handling (listBoxMessage) access to the rows held in this window's
// state; list_ refers into that state.
class StateRows final : public ListBoxRows
{
public:
    explicit StateRows(WindowState* state) : state_(state), list_(state->listBox) {}

    int32_t count() const override { return static_cast<int32_t>(list_.items.size()); }
    std::string text(int32_t row) const override { return list_.items[row].text; }
    intptr_t data(int32_t row) const override { return list_.items[row].data; }
    void setData(int32_t row, intptr_t data) override { list_.items[row].data = data; }
    void insert(int32_t row, const std::string& text) override
    {
        list_.items.insert(list_.items.begin() + row, ListBoxItem{text, 0});
    }
    // The selection follows its row: removing the selected row leaves none, and removing an
    // earlier row moves it up by one.
    void erase(int32_t row) override
    {
        list_.items.erase(list_.items.begin() + row);
        if (list_.selection == row)
            list_.selection = -1;
        else if (list_.selection > row)
            --list_.selection;
    }
    void clear() override
    {
        list_.items.clear();
        list_.selection = -1;
        list_.topIndex = 0;
    }
    int32_t selection() const override { return list_.selection; }
    void select(int32_t row) override { list_.selection = row; }
    int32_t topIndex() const override { return list_.topIndex; }
    void setTopIndex(int32_t row) override { list_.topIndex = row; }
    int32_t itemHeight() const override { return list_.itemHeight; }
    // Relative to the top row; rows above it get negative tops.
    Rect itemRect(int32_t row) const override
    {
        const int32_t top = (row - list_.topIndex) * list_.itemHeight;
        return {0, top, clientSize(state_).width(), top + list_.itemHeight};
    }
    // After a change by the shared handling, clamps the top, updates the bar and repaints with
    // erase; nothing happens once the window has no object.
    void changed() override
    {
        if (state_->object == nullptr)
            return;
        syncListScrollBar(state_);
        state_->object->invalidate(true);
    }

private:
    WindowState* state_;
    WindowState::ListBoxState& list_;
};

// Callers may pass any top, even negative or past the end: syncListScrollBar clamps it before the
// bar and the repaint use it.
void scrollTo(WindowState* state, int32_t top)
{
    state->listBox.topIndex = top;
    syncListScrollBar(state);
    state->object->invalidate(true);
}

LResult scroll(WindowState* state, WParam wParam)
{
    const int32_t count = static_cast<int32_t>(state->listBox.items.size());
    int32_t top = state->listBox.topIndex;
    // The scroll code is in the low word; the thumb codes bring the position in the high word.
    switch (lowWord(wParam))
    {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP:
        top -= visibleRows(state);
        break;
    case SB_PAGEDOWN:
        top += visibleRows(state);
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        // Clamped to the last full page by scrollTo.
        top = count;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = static_cast<int32_t>(highWord(wParam));
        break;
    default:
        // Other codes, such as SB_ENDSCROLL, change nothing.
        return 0;
    }
    scrollTo(state, top);
    return 0;
}

// The rows a wheel notch (a delta of 120) scrolls, as the system's lists do.
constexpr int32_t wheelRows = 3;
constexpr int32_t wheelNotch = 120;

LResult wheel(WindowState* state, WParam wParam)
{
    WindowState::ListBoxState& list = state->listBox;
    // Notch fractions add up: three deltas of 40 make 120, scrolling 1 row, while one notch of 120
    // gives 360 and 3 rows. Positive deltas scroll towards the start; truncating division keeps
    // the remainder's sign, so -40 three times scrolls 1 row down.
    list.wheelRemainder += static_cast<int16_t>(highWord(wParam)) * wheelRows;
    const int32_t rows = list.wheelRemainder / wheelNotch;
    list.wheelRemainder -= rows * wheelNotch;
    if (rows != 0)
        scrollTo(state, list.topIndex - rows);
    return 0;
}

// The navigation keys: a list without selection scrolls; a list with one moves it and shows it.
bool navigationKey(WindowState* state, WParam wParam)
{
    WindowState::ListBoxState& list = state->listBox;
    const int32_t count = static_cast<int32_t>(list.items.size());
    const bool selecting = (state->style & LBS_NOSEL) == 0;
    // Starts from the selection, or from the top row when nothing is selected or the selection is
    // above the view; when selecting, a page moves one row less than fits.
    const int32_t from = selecting ? std::max(list.selection, list.topIndex) : list.topIndex;
    const int32_t page = selecting ? visibleRows(state) - 1 : visibleRows(state);
    int32_t to = from;
    switch (static_cast<uint32_t>(wParam))
    {
    case VK_UP:
        to = from - 1;
        break;
    case VK_DOWN:
        // With nothing selected, down selects the first row in view instead of skipping it.
        to = selecting && list.selection < 0 ? from : from + 1;
        break;
    case VK_PRIOR:
        to = from - page;
        break;
    case VK_NEXT:
        to = from + page;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = count;
        break;
    default:
        return false;
    }
    // A list with LBS_NOSEL only scrolls.
    if (!selecting)
    {
        scrollTo(state, to);
        return true;
    }
    // An empty list takes the key, with nothing to select.
    if (count == 0)
        return true;
    to = std::clamp(to, 0, count - 1);
    // Moves the view just far enough to show the new selection, at the top or as the last full
    // row.
    if (to < list.topIndex)
        list.topIndex = to;
    else if (to >= list.topIndex + visibleRows(state))
        list.topIndex = to - visibleRows(state) + 1;
    const bool changed = to != list.selection;
    list.selection = to;
    scrollTo(state, list.topIndex);
    // LBN_SELCHANGE only for an actual change and only with LBS_NOTIFY.
    if (changed && (state->style & LBS_NOTIFY) != 0)
        state->object->notifyParent(LBN_SELCHANGE);
    return true;
}

// Selection by the mouse, scrolling by bar, wheel and keys, and resizing.
LResult pointerAndScrolling(WindowState* state, uint32_t message, WParam wParam, LParam lParam, bool& handled)
{
    handled = true;
    if (message == WM_LBUTTONDOWN)
    {
        // A click gives the list the keyboard, also a list whose rows cannot be selected.
        const WindowHandle handle = state->handle;
        state->object->setFocus();
        // setFocus may run code that destroys the window, so the state is looked up again from the
        // handle.
        state = WindowState::of(handle);
        if (state == nullptr || (state->style & LBS_NOSEL) != 0)
            return 0;
    }
    WindowState::ListBoxState& list = state->listBox;
    if (message == WM_LBUTTONDOWN)
    {
        // With top row 5, a click at y 40 in 16-pixel rows hits row 5 + 2 = 7; clicks below the
        // last row or on the selected row change nothing.
        const int32_t row = list.topIndex + pointFromLParam(lParam).y / list.itemHeight;
        if (row >= 0 && row < static_cast<int32_t>(list.items.size()) && row != list.selection)
        {
            list.selection = row;
            state->object->invalidate(true);
            if ((state->style & LBS_NOTIFY) != 0)
                state->object->notifyParent(LBN_SELCHANGE);
        }
        return 0;
    }
    // Without LBS_NOTIFY a double click is left unhandled.
    if (message == WM_LBUTTONDBLCLK && (state->style & LBS_NOTIFY) != 0)
    {
        state->object->notifyParent(LBN_DBLCLK);
        return 0;
    }
    if (message == WM_VSCROLL)
        return scroll(state, wParam);
    if (message == WM_MOUSEWHEEL)
        return wheel(state, wParam);
    if (message == WM_KEYDOWN && navigationKey(state, wParam))
        return 0;
    if (message == WM_SIZE)
    {
        // A resize changes how many rows fit, so the top is clamped again and the bar updated.
        syncListScrollBar(state);
        return 0;
    }
    handled = false;
    return 0;
}

LResult ownerDrawListBoxMessage(WindowState* state, uint32_t message, WParam wParam, LParam lParam, bool& handled)
{
    StateRows rows(state);
    // The shared list box messages go first; only what they leave reaches the pointer and
    // scrolling handling here.
    const LResult result = listBoxMessage(state, rows, message, wParam, lParam, handled);
    if (handled)
        return result;
    return pointerAndScrolling(state, message, wParam, lParam, handled);
}

// One WM_DRAWITEM record per visible row; none while the list is shown empty.
void paintRows(WindowState* state)
{
    if (isInsideShownEmpty(state))
        return;
    const WindowHandle handle = state->handle;
    std::shared_ptr<DeviceContext> dc = makeWindowDC(state);
    const bool disabled = !state->widget->isEnabled();
    const int32_t height = clientSize(state).height();
    const int32_t width = clientSize(state).width();
    // Stops after the last row or at the first row starting below the client area; a partly
    // visible last row is still drawn.
    for (int32_t row = state->listBox.topIndex; row < static_cast<int32_t>(state->listBox.items.size()); ++row)
    {
        const WindowState::ListBoxState& list = state->listBox;
        const int32_t top = (row - list.topIndex) * list.itemHeight;
        if (top >= height)
            break;
        DrawItemRecord record;
        record.controlType = ODT_LISTBOX;
        record.controlId = static_cast<uint32_t>(state->id);
        record.itemId = static_cast<uint32_t>(row);
        record.itemAction = ODA_DRAWENTIRE;
        record.itemState = (row == list.selection ? ODS_SELECTED : 0) | (disabled ? ODS_DISABLED : 0);
        record.window = handle;
        record.dc = dc.get();
        record.itemRect = {0, top, width, top + list.itemHeight};
        record.itemData = static_cast<uintptr_t>(list.items[row].data);
        sendDrawItem(handle, record);
        // The parent's drawing code may destroy the list; the state is fetched again each row and
        // painting stops once it is gone.
        state = WindowState::of(handle);
        if (state == nullptr)
            return;
    }
}

} // namespace

const ControlKindBehaviour ownerDrawListBoxBehaviour{.message = ownerDrawListBoxMessage, .paint = paintRows};

} // namespace platform
