/*
 * Paints a property list. The list box draws each row for the traced object that its item data
 * names, with one cell per column of the current type entry. The header above it draws the column
 * names and lets the user resize, move, show and hide columns. Both read and change the same
 * ProplistColumn records of currentProplistEntry(), where a width of 0 or less hides a column.
 * When the list box widens a column for a long text, it posts columnsGrewMessage to the header,
 * and each header change repaints the header and invalidates the list box sibling.
 */
#include "uikit/PropertyList.h"

#include "VornData/PropertyDescriptor.h"
#include "VornData/VornBaseObject.h"
#include "VornData/generalException.h"
#include "platform/Cursor.h"
#include "platform/DeviceContext.h"
#include "platform/Menu.h"
#include "uikit/ControlRules.h"
#include "uikit/PropertyColumns.h"
#include "uikit/PropertyListTracer.h"

#include <new>

namespace
{

// Selects the stock variable-pitch font and the transparent text background for one paint and
// puts the previous state back afterwards.
class ListPaintState
{
public:
    // The saved depth lets the destructor put back the font and background mode from before,
    // whatever the paint did in between.
    explicit ListPaintState(platform::DeviceContext& dc) : dc(dc), savedDepth(dc.saveDC())
    {
        dc.selectObject(platform::Font::stock(platform::ANSI_VAR_FONT));
        dc.setBkMode(platform::TRANSPARENT);
    }
    ~ListPaintState() { dc.restoreDC(savedDepth); }
    ListPaintState(const ListPaintState&) = delete;
    ListPaintState& operator=(const ListPaintState&) = delete;

private:
    platform::DeviceContext& dc;
    int32_t savedDepth;
};

// Draws inside `clip` only, until the scope ends.
class ClipScope
{
public:
    // Nests inside ListPaintState: each scope restores its own saved depth, so the clip of one
    // cell is gone before the next cell narrows it again.
    ClipScope(platform::DeviceContext& dc, const platform::Rect& clip) : dc(dc), savedDepth(dc.saveDC())
    {
        dc.intersectClipRect(clip);
    }
    ~ClipScope() { dc.restoreDC(savedDepth); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    platform::DeviceContext& dc;
    int32_t savedDepth;
};

} // namespace

// ---- CPropertyListBox ----------------------------------------------------------------------------

CPropertyListBox::CPropertyListBox()
{
    try
    {
        // Creates the shared tracer that drawItem asks for the object behind each row; an
        // allocation failure becomes the program's own out-of-memory exception naming this
        // constructor.
        PropertyListTracer::instanciate();
    }
    catch (const std::bad_alloc&)
    {
        throw Exc_OutOfMemory("CPropertyListBox()");
    }
}

void CPropertyListBox::drawItem(platform::DrawItemRecord& record)
{
    // A pure selection change is skipped because a row's selection colour comes from the object's
    // own isSelected, not from the list's selection.
    if (record.dc == nullptr || record.itemAction == platform::ODA_SELECT)
        return;
    initProplistTypeArray();
    platform::DeviceContext& dc = *record.dc;
    ListPaintState paintState(dc);
    const ProplistTypeEntry* entry = currentProplistEntry();
    if (entry == nullptr)
        return;
    const platform::Rect item = record.itemRect;
    // Painting stays inside the part of the row that lies in the client area.
    const platform::Rect rowArea = item.intersected(clientRect());
    const PropertyListTracer* tracer = PropertyListTracer::instance();
    VornBaseObject* object =
        tracer != nullptr ? tracer->getTracedObject(static_cast<uint32_t>(record.itemData)) : nullptr;

    // A row with no tracer or no traced object shows the missing-object text in red (0x0000FF is
    // red in 0x00BBGGRR) and nothing else.
    if (object == nullptr)
    {
        ClipScope clip(dc, rowArea);
        const platform::ColorRef previous = dc.setTextColor(0x0000FF);
        dc.textOut(4, item.top, missingObjectText);
        dc.setTextColor(previous);
        return;
    }

    // A column grows to show its cells' texts whole (numbers keep all their digits); the rows and
    // the header painted before then are painted again.
    bool widened = false;
    for (ProplistColumn& column : currentProplistEntry()->columns)
        if (column.descriptor != nullptr)
            if (const std::optional<std::string> text = column.descriptor->getValueText(object, 0, 0))
                widened = PropertyColumns::widenForText(column, dc.getTextExtent(*text).width) || widened;
    // The message is posted rather than sent, so the header repaints itself and invalidates this
    // list with erasing after this paint. Rows painted with the old widths are then painted again.
    if (widened)
        if (platform::Window* dialog = parent())
            for (platform::Window* sibling : dialog->children())
                if (dynamic_cast<CPropertyListHeader*>(sibling) != nullptr)
                    sibling->postMessage(CPropertyListHeader::columnsGrewMessage);

    // Cells stop 3 pixels short of the item's right edge; a column reaching that limit is cut
    // there and ends the row.
    const int32_t limit = item.right - 3;
    const bool selected = object->isSelected();
    int32_t x = 0;
    for (const ProplistColumn& column : entry->columns)
    {
        // Hidden columns (width 0 or less) and columns without a descriptor take no space in the
        // row.
        if (column.width <= 0 || column.descriptor == nullptr)
            continue;
        const PropertyDescriptor& descriptor = *column.descriptor;
        // With x at 0 and a width of 50, right is 51, the cell spans 1 to 51 and x ends at 50.
        // Each visible column thus advances x by exactly its width, and neighbouring cells meet.
        int32_t right = x + column.width + 1;
        const bool last = right >= limit;
        if (last)
            right = limit;
        x += 1;
        const platform::Rect cell{x, item.top, right, item.bottom};
        {
            ClipScope clip(dc, cell.intersected(rowArea));
            const uint32_t background = descriptor.getBackgroundColor(object);
            // The mask keeps only the low 24 bits, the colour itself, of what the descriptor
            // returns.
            dc.fillSolidRect(cell, (selected ? selectedCellColour(background) : background) & 0xFFFFFF);
            dc.setTextColor(descriptor.getTextColor(object) & 0xFFFFFF);
            if (const std::optional<std::string> text = descriptor.getValueText(object, 0, 0))
                dc.textOut(x + 4, item.top, *text);
            const bool editable = (descriptor.flags & PropertyDescriptor::Editable) != 0;
            // The lower-right edge tells editable cells (face colour) from read-only ones (shadow
            // colour).
            dc.draw3dRect(cell, platform::getSysColor(platform::COLOR_BTNHIGHLIGHT),
                          platform::getSysColor(editable ? platform::COLOR_BTNFACE : platform::COLOR_BTNSHADOW));
        }
        x += column.width - 1;
        if (last)
            break;
    }
    // Right of the last cell, the rest of the row is filled pale green when the object is selected
    // and white otherwise.
    if (x < limit)
    {
        ClipScope clip(dc, rowArea);
        dc.fillSolidRect({x + 1, item.top, limit, item.bottom}, selected ? 0xC0FFC0 : 0xFFFFFF);
    }
}

// ---- CPropertyListHeader -------------------------------------------------------------------------

platform::LResult CPropertyListHeader::windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    // Computed for every message but used only by the mouse cases.
    const platform::Point point = platform::pointFromLParam(lParam);
    switch (message)
    {
    case columnsGrewMessage:
        repaintColumns(true);
        return 0;
    case platform::WM_LBUTTONDOWN:
        leftButtonDown(point.x);
        return 0;
    // Moves and releases outside a drag go to the button's own handling.
    case platform::WM_MOUSEMOVE:
        if (!resizing && !moving)
            break;
        mouseMove(point.x);
        return 0;
    case platform::WM_LBUTTONUP:
        if (!resizing && !moving)
            break;
        leftButtonUp(point.x);
        return 0;
    case platform::WM_RBUTTONDOWN:
        rightButtonDown(point);
        return 0;
    case platform::WM_COMMAND:
        if (command(platform::lowWord(wParam)))
            return 0;
        break;
    // Sets this header's cursor and still lets the button handle the message.
    case platform::WM_SETCURSOR:
        setCursorOverHeader();
        break;
    default:
        break;
    }
    return Button::windowProc(message, wParam, lParam);
}

void CPropertyListHeader::leftButtonDown(int32_t x)
{
    // A second press during a drag is ignored.
    if (resizing || moving)
        return;
    const ProplistTypeEntry* entry = currentProplistEntry();
    // hitTest returns the column index, with the resizeZone bit added when x lies on that column's
    // resize edge; noColumn means no column was hit.
    const int32_t hit = entry != nullptr ? PropertyColumns::hitTest(entry->columns, x) : PropertyColumns::noColumn;
    if (hit == PropertyColumns::noColumn)
        return;
    resizing = (hit & PropertyColumns::resizeZone) != 0;
    moving = !resizing;
    column = hit & ~PropertyColumns::resizeZone;
    lastX = x;
    // A resize takes the capture at once. A move gets its capture and four-way cursor from
    // setCursorOverHeader, and the repaint greys the moved column.
    if (resizing)
        setCapture();
    else
    {
        // The move cursor and the capture come with the cursor handling.
        setCursorOverHeader();
        invalidate(true);
    }
}

// The current entry can differ between mouse messages; a column index no longer inside it ends the
// drag and frees the capture.
bool CPropertyListHeader::dragStillValid()
{
    const ProplistTypeEntry* entry = currentProplistEntry();
    if (entry != nullptr && column >= 0 && column < static_cast<int32_t>(entry->columns.size()))
        return true;
    releaseCapture();
    resizing = false;
    moving = false;
    return false;
}

void CPropertyListHeader::mouseMove(int32_t x)
{
    if (!dragStillValid())
        return;
    ProplistTypeEntry& entry = *currentProplistEntry();
    if (resizing)
    {
        if (x == lastX)
            return;
        // Each move applies only the change since the last position and then lastX follows, so the
        // total equals the whole drag: going from 100 to 104 to 101 gives +4 and then -3.
        PropertyColumns::resizeColumn(entry.columns[static_cast<size_t>(column)], x - lastX);
        // During the drag the list is invalidated without erasing; the release erases it.
        repaintColumns(false);
        lastX = x;
        return;
    }
    // moveColumn decides from the start and current x whether the column changes place, and only
    // such a change repaints.
    if (PropertyColumns::moveColumn(entry.columns, column, lastX, x))
        repaintColumns(false);
}

void CPropertyListHeader::leftButtonUp(int32_t x)
{
    releaseCapture();
    // The stretch between the last move and the release is applied here, and this repaint erases
    // the list.
    if (resizing)
    {
        resizing = false;
        ProplistTypeEntry* entry = currentProplistEntry();
        if (entry != nullptr && column >= 0 && column < static_cast<int32_t>(entry->columns.size()) && x != lastX)
        {
            PropertyColumns::resizeColumn(entry->columns[static_cast<size_t>(column)], x - lastX);
            repaintColumns(true);
            lastX = x;
        }
        return;
    }
    // A move ends with one repaint, which draws the column no longer greyed.
    moving = false;
    repaintColumns(false);
}

void CPropertyListHeader::rightButtonDown(platform::Point point)
{
    const ProplistTypeEntry* entry = currentProplistEntry();
    if (entry == nullptr)
        return;
    platform::Menu menu(platform::Menu::Kind::Popup);
    for (size_t i = 0; i < entry->columns.size(); ++i)
    {
        const PropertyDescriptor* descriptor = entry->columns[i].descriptor;
        // Command ids are firstColumnCommand plus the column index, which command() maps back; a
        // column without a descriptor gets an empty item.
        menu.appendItem(firstColumnCommand + static_cast<uint32_t>(i),
                        descriptor != nullptr ? descriptor->getName() : "");
        // Checked while the column shows, that is while its width is positive.
        menu.setCheck(static_cast<int>(i), entry->columns[i].width > 0 ? 1 : 0);
    }
    const uint32_t chosen = trackColumnMenu(menu, clientToScreen(point));
    // A result of 0 means the menu closed without a choice; a choice comes back through WM_COMMAND
    // to command().
    if (chosen != 0)
        sendMessage(platform::WM_COMMAND, chosen);
}

uint32_t CPropertyListHeader::trackColumnMenu(platform::Menu& menu, platform::Point screenPoint)
{
    return menu.trackPopup(screenPoint);
}

bool CPropertyListHeader::command(uint32_t id)
{
    ProplistTypeEntry* entry = currentProplistEntry();
    // The subtraction runs only once id >= firstColumnCommand holds, so it cannot wrap; ids
    // outside the columns fall through to the button.
    if (entry == nullptr || id < firstColumnCommand || id - firstColumnCommand >= entry->columns.size())
        return false;
    ProplistColumn& toggled = entry->columns[id - firstColumnCommand];
    // Negating hides or shows the column and keeps its width: 80 becomes -80 and then 80 again.
    toggled.width = -toggled.width;
    repaintColumns(false);
    return true;
}

void CPropertyListHeader::setCursorOverHeader()
{
    platform::Cursor* cursor = platform::loadStandardCursor(platform::IDC_ARROW);
    if (resizing)
        cursor = platform::loadStandardCursor(platform::IDC_SIZEWE);
    else if (moving)
    {
        // The capture for a move is taken here, which is why leftButtonDown calls this only for a
        // move.
        setCapture();
        cursor = platform::loadStandardCursor(platform::IDC_SIZEALL);
    }
    else
    {
        const ProplistTypeEntry* entry = currentProplistEntry();
        const int32_t x = screenToClient(platform::cursorPosition()).x;
        // Outside a drag, the cursor shows the resize arrows wherever a press would start a
        // resize.
        if (entry != nullptr && (PropertyColumns::hitTest(entry->columns, x) & PropertyColumns::resizeZone) != 0)
            cursor = platform::loadStandardCursor(platform::IDC_SIZEWE);
    }
    // This header's cursor only: the other buttons keep theirs.
    setWindowCursor(cursor);
}

void CPropertyListHeader::repaintColumns(bool eraseList)
{
    // The header is always erased; eraseList decides only whether the list's rows are erased.
    invalidate(true);
    if (platform::Window* dialog = parent())
        for (platform::Window* sibling : dialog->children())
            if (dynamic_cast<CPropertyListBox*>(sibling) != nullptr)
                sibling->invalidate(eraseList);
}

void CPropertyListHeader::drawItem(platform::DrawItemRecord& record)
{
    if (record.dc == nullptr)
        return;
    initProplistTypeArray();
    platform::DeviceContext& dc = *record.dc;
    ListPaintState paintState(dc);
    const platform::Rect rect = record.itemRect;
    platform::Rect edge = rect;
    // The etched left, top and right edges with the filled middle form the background; with no
    // entry, that is all that shows.
    dc.drawEdge(edge, platform::EDGE_ETCHED,
                platform::BF_LEFT | platform::BF_TOP | platform::BF_RIGHT | platform::BF_MIDDLE);
    const ProplistTypeEntry* entry = currentProplistEntry();
    if (entry == nullptr)
        return;
    int32_t x = 2;
    const int32_t top = rect.top + 1;
    const int32_t limit = rect.right - 3;
    for (size_t i = 0; i < entry->columns.size(); ++i)
    {
        const ProplistColumn& column = entry->columns[i];
        if (column.width <= 0)
            continue;
        const char* name = column.descriptor != nullptr ? column.descriptor->getName() : "";
        // With x at 2 and a width of 50, right is 54 and the clip spans 4 to 54. The name starts
        // at 6, and the separator lands at 52, inside this column's clip.
        int32_t right = x + column.width + 2;
        const bool last = right >= limit;
        if (last)
            right = limit;
        {
            ClipScope clip(dc, {x + 2, top, right, rect.bottom});
            // The column being moved is drawn grey with white text.
            if (moving && static_cast<int32_t>(i) == this->column)
            {
                dc.fillRect({x + 2, top + 1, right, rect.bottom}, platform::Brush::stock(platform::GRAY_BRUSH));
                const platform::ColorRef previous = dc.setTextColor(0xFFFFFF);
                // Names are drawn at a fixed y of 3, not relative to rect.top.
                dc.textOut(x + 4, 3, name != nullptr ? name : "");
                dc.setTextColor(previous);
            }
            else
                dc.textOut(x + 4, 3, name != nullptr ? name : "");
            x += column.width;
            platform::Rect separator{x, top, right, rect.bottom};
            dc.drawEdge(separator, platform::EDGE_ETCHED, platform::BF_LEFT);
        }
        if (last)
            break;
    }
}
