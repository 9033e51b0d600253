/*
 * Implements a tree-view control on a QTreeWidget. TreeControl's methods find the control's
 * TreeWidget and address items by numeric handles kept in its `items` map; each item's handle,
 * data word and image indices sit in custom roles on column 0. Mouse and key input is intercepted
 * so that selection moves, check toggles, label edits and right clicks reach the parent as
 * notifications. Selection moves the toolkit makes on its own are undone, then replayed through
 * changeSelection, where the parent can veto them. Any notified parent may delete items or the
 * tree, so items are looked up again by handle after each notification.
 */
#include "platform/TreeControl.h"

#include "platform/Controls.h"
#include "platform/ImageList.h"
#include "platform/SystemValues.h"
#include "platform/qt/ColourQt.h"
#include "platform/qt/ImageListQt.h"
#include "platform/qt/RichControlsQt.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace platform
{

// The in-place label editor: an edit window that wants every key, so that a dialog around the
// tree leaves Enter and Escape to it.
class TreeLabelEditWindow : public Edit
{
public:
    // Adds DLGC_WANTALLKEYS to whatever the base edit answers for WM_GETDLGCODE; every other
    // message passes through unchanged.
    LResult windowProc(std::uint32_t message, WParam wParam, LParam lParam) override
    {
        if (message == WM_GETDLGCODE)
            return Edit::windowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
        return Edit::windowProc(message, wParam, lParam);
    }
};

namespace
{

// Custom data roles on column 0: the item's handle, the caller's data word, and the image indices
// for the unselected and the current item.
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;
constexpr int kSelectedImageRole = Qt::UserRole + 4;

// State image indices, turned into TVIS_STATEIMAGEMASK bits by indexToStateImageMask; index 0
// means the item has no check box.
constexpr std::uint32_t kUncheckedImage = 1;
constexpr std::uint32_t kCheckedImage = 2;

// Lays out an item as the view paints it, so that hit tests find its check box, icon and label.
class TreeItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::initStyleOption;
    using QStyledItemDelegate::QStyledItemDelegate;
};

// The tree's widget and everything it keeps: items by handle, the label editor.
class TreeWidget : public QTreeWidget
{
public:
    // The two style flags are copied once here. NoEditTriggers keeps the toolkit's own in-place
    // editor from opening, since labels are edited through a separate edit window.
    TreeWidget(WindowHandle handle, std::uint32_t style, QWidget* parent)
        : QTreeWidget(parent),
          handle(handle),
          editLabels((style & TVS_EDITLABELS) != 0),
          checkBoxes((style & TVS_CHECKBOXES) != 0),
          delegate(new TreeItemDelegate(this))
    {
        setHeaderHidden(true);
        setColumnCount(1);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setItemDelegate(delegate);
    }

    WindowHandle handle;
    bool editLabels;
    bool checkBoxes;
    TreeItemDelegate* delegate;
    // Not owned: only the pointer is kept, and it is read again each time an icon is refreshed.
    const ImageList* images = nullptr;
    // CLR_DEFAULT here means the application palette's base colour is in use.
    ColorRef background = CLR_DEFAULT;
    // Handles come from this counter, which only grows and is not reset by deleteAllItems. A
    // handle is therefore not handed out twice by one tree, and a stale handle finds nothing.
    std::uint64_t nextId = 1;
    // Every live item at any depth, by handle. insertItem adds entries; forget and deleteAllItems
    // drop them before the toolkit items are deleted. count() is its size.
    std::unordered_map<std::uint64_t, QTreeWidgetItem*> items;
    // Owned while a label edit runs; closeEditor moves it out and destroys the window.
    std::unique_ptr<TreeLabelEditWindow> editWindow;
    // Handle of the item whose label is being edited, or TreeItem::None when no edit runs.
    TreeItem editedItem = TreeItem::None;
    // Set by a right press, so that a release sends NM_RCLICK only for a press that began in this
    // tree.
    bool rightPressed = false;

    // The label editor's line while a label is edited.
    QLineEdit* editor() const
    {
        // Null when there is no edit window or its window state is gone. Callers use this as the
        // test for "an edit is running".
        WindowState* state = editWindow ? editWindow->state() : nullptr;
        return state != nullptr ? static_cast<QLineEdit*>(state->widget) : nullptr;
    }

    QTreeWidgetItem* find(TreeItem item) const
    {
        // A deleted, never-issued or None handle is simply absent from the map, so the answer is
        // null.
        auto found = items.find(static_cast<std::uint64_t>(item));
        return found == items.end() ? nullptr : found->second;
    }
    static TreeItem idOf(const QTreeWidgetItem* item)
    {
        // A null item gives TreeItem::None. Callers can therefore pass the null that parent(),
        // child(i) or topLevelItem(i) answer out of range straight in.
        return item ? static_cast<TreeItem>(item->data(0, kIdRole).toULongLong()) : TreeItem::None;
    }
    static std::intptr_t dataOf(const QTreeWidgetItem* item)
    {
        // A null item gives 0, so itemData answers 0 for an unknown handle.
        return item ? static_cast<std::intptr_t>(item->data(0, kDataRole).toLongLong()) : 0;
    }
    // The text pointer is left null; only label-edit notifications fill it.
    static TreeItemRecord recordOf(const QTreeWidgetItem* item) { return {idOf(item), dataOf(item), nullptr}; }

    // Removes the item and all its descendants from the map, depth first. It closes the editor if
    // any of them is being edited. The toolkit items themselves are not deleted here.
    void forget(QTreeWidgetItem* item)
    {
        for (int i = 0; i < item->childCount(); ++i)
            forget(item->child(i));
        items.erase(static_cast<std::uint64_t>(idOf(item)));
        if (editedItem == idOf(item))
            closeEditor();
    }

    // The state image index: 0 none, 1 unchecked, 2 checked (kept as the toolkit's check state,
    // which draws the box).
    static std::uint32_t stateImageOf(const QTreeWidgetItem* item)
    {
        // No check-state data means no box. Any value other than Qt::Checked, including partially
        // checked, reads as unchecked.
        const QVariant check = item->data(0, Qt::CheckStateRole);
        if (!check.isValid())
            return 0;
        return check.toInt() == Qt::Checked ? kCheckedImage : kUncheckedImage;
    }
    static void setStateImage(QTreeWidgetItem* item, std::uint32_t image)
    {
        // Index 0 removes the check-state data, so the box disappears. Any other index but 2 gives
        // an unchecked box; for example, 1 and 3 both end unchecked.
        if (image == 0)
            item->setData(0, Qt::CheckStateRole, QVariant());
        else
            item->setCheckState(0, image == kCheckedImage ? Qt::Checked : Qt::Unchecked);
    }

    // The user toggles a check box; the parent hears of it afterwards.
    void toggleCheck(QTreeWidgetItem* item)
    {
        const std::uint32_t oldImage = stateImageOf(item);
        // An item without a box ignores the toggle, and no notification is sent.
        if (oldImage == 0)
            return;
        const std::uint32_t newImage = oldImage == kCheckedImage ? kUncheckedImage : kCheckedImage;
        setStateImage(item, newImage);
        NotifyTreeItemChange change;
        change.item = recordOf(item);
        change.oldState = indexToStateImageMask(oldImage);
        change.newState = indexToStateImageMask(newImage);
        // Sent after the new state is set, so the parent reads the new state if it queries the
        // item; the answer is ignored.
        sendNotify(handle, TVN_ITEMCHANGED, change.header);
    }

    // The item's check box, icon and label as the view paints them (viewport coordinates).
    QStyleOptionViewItem layoutOf(QTreeWidgetItem* item)
    {
        QStyleOptionViewItem option;
        // View-wide settings come first, then the item's cell in viewport coordinates. The
        // delegate then adds the item's own features (check indicator, icon, text) exactly as when
        // painting.
        initViewItemOption(&option);
        option.rect = visualItemRect(item);
        delegate->initStyleOption(&option, indexFromItem(item));
        return option;
    }

    // The item at a point of the tree window (its client coordinates) and where on it.
    QTreeWidgetItem* hitTest(QPoint client, std::uint32_t& flags)
    {
        // Outside flags combine on both axes. For example, (-5, 300) in a window 200 high gives
        // TVHT_TOLEFT | TVHT_BELOW, and no item.
        flags = 0;
        if (client.y() < 0)
            flags |= TVHT_ABOVE;
        else if (client.y() >= height())
            flags |= TVHT_BELOW;
        if (client.x() < 0)
            flags |= TVHT_TOLEFT;
        else if (client.x() >= width())
            flags |= TVHT_TORIGHT;
        if (flags != 0)
            return nullptr;
        // Hit tests take tree-window coordinates, while items live in viewport coordinates. A
        // point on the frame or a scroll bar falls outside the viewport and counts as nowhere.
        const QPoint point = viewport()->mapFrom(this, client);
        QTreeWidgetItem* item = viewport()->rect().contains(point) ? itemAt(point) : nullptr;
        if (item == nullptr)
        {
            flags = TVHT_NOWHERE;
            return nullptr;
        }
        const QRect cell = visualItemRect(item);
        // Left of the cell is indentation. The strip one indentation wide next to the cell is the
        // expand button, but only for an item with children. With cell.left() 40 and indentation
        // 20, x = 25 on a parent is TVHT_ONITEMBUTTON, while x = 10 is TVHT_ONITEMINDENT.
        if (point.x() < cell.left())
        {
            const bool onButton = item->childCount() > 0 && point.x() >= cell.left() - indentation();
            flags = onButton ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
            return item;
        }
        const QStyleOptionViewItem option = layoutOf(item);
        // The parts follow each other from the left; each takes the margin before it.
        auto endOf = [&](QStyle::SubElement element) {
            // Right edge plus one: an exclusive end, so a point exactly on the last pixel still
            // belongs to the part.
            return style()->subElementRect(element, &option, this).right() + 1;
        };
        // Each test covers everything from the cell's left up to that part's end. The check box is
        // tested before the icon, and the icon before the label.
        if (option.features & QStyleOptionViewItem::HasCheckIndicator &&
            point.x() < endOf(QStyle::SE_ItemViewItemCheckIndicator))
            flags = TVHT_ONITEMSTATEICON;
        else if (option.features & QStyleOptionViewItem::HasDecoration &&
                 point.x() < endOf(QStyle::SE_ItemViewItemDecoration))
            flags = TVHT_ONITEMICON;
        else
        {
            const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
            const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
            // The label ends where its drawn text ends, plus a focus margin on both sides; a click
            // beyond that lies to the right of the item. For example, text.left 60, text 50 px
            // wide and margin 3 give labelRight 60 + 50 + 6 = 116.
            const int labelRight = text.left() + option.fontMetrics.horizontalAdvance(option.text) + 2 * margin;
            flags = point.x() < labelRight ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
        }
        return item;
    }

    void refreshIcon(QTreeWidgetItem* item)
    {
        // Only the current item shows its selected image. A negative index, or no image list,
        // shows no icon.
        const bool selected = item == currentItem();
        const int image = item->data(0, selected ? kSelectedImageRole : kImageRole).toInt();
        item->setIcon(0, images && image >= 0 ? QIcon(pixmapOf(*images, image)) : QIcon());
    }

    // Moves the selection, answering false when vetoed. Qt's own current item follows silently.
    bool changeSelection(QTreeWidgetItem* target, std::uint32_t action)
    {
        QTreeWidgetItem* previous = currentItem();
        // No notifications when nothing would change; this also covers null to null.
        if (previous == target)
            return true;
        NotifyTree changing;
        changing.action = action;
        changing.oldItem = recordOf(previous);
        changing.newItem = recordOf(target);
        // The handle is copied because a TVN_SELCHANGING handler may destroy the tree, and `this`
        // with it. A nonzero answer vetoes the move.
        const WindowHandle self = handle;
        if (sendNotify(self, TVN_SELCHANGING, changing.header) != 0)
            return false;
        // Past this check the window still exists, so members may be touched again.
        if (WindowState::of(self) == nullptr)
            return false;
        // The owner may have deleted either item meanwhile.
        if (target != nullptr && find(changing.newItem.item) != target)
            return false;
        // The move itself sends no toolkit signals. TVN_SELCHANGED below carries the same old and
        // new records, and its answer is ignored.
        setCurrentSilently(target);
        NotifyTree changed = changing;
        sendNotify(self, TVN_SELCHANGED, changed.header);
        return true;
    }

    void setCurrentSilently(QTreeWidgetItem* target)
    {
        QTreeWidgetItem* previous = currentItem();
        // Signals are blocked so that no toolkit selection signal fires. With no target, both the
        // current item and the selection are cleared, so no item stays drawn as selected.
        const QSignalBlocker block(this);
        if (target)
        {
            setCurrentItem(target);
        }
        else
        {
            setCurrentItem(nullptr);
            clearSelection();
        }
        // The previous item is refreshed only if it is still in the map. deleteItem calls this
        // after forget, so an item about to be deleted is left alone.
        if (previous && find(idOf(previous)) == previous)
            refreshIcon(previous);
        if (target)
            refreshIcon(target);
        viewport()->update();
    }

    // Creates the edit window, asks the parent with TVN_BEGINLABELEDIT, then shows and focuses the
    // editor. It answers false if the item is unknown, creation fails, the parent refuses, or the
    // edit was ended or the item deleted during the notification.
    bool beginEdit(TreeItem item)
    {
        QTreeWidgetItem* found = find(item);
        if (!found)
            return false;
        // A running edit is first ended with its text accepted. Its TVN_ENDLABELEDIT may delete
        // this item, so the item is looked up again.
        if (editor())
            endEdit(false);
        if (!(found = find(item)))
            return false;
        const WindowHandle self = handle;
        Window* tree = Window::fromHandle(self);
        if (tree == nullptr)
            return false;
        // Scrolls first, so that the label's rectangle is measured where it will be on screen.
        scrollToItem(found);
        // A hidden child edit window over the label, in the tree's client coordinates; it exists
        // before the parent hears of the edit, so that the parent can take it (to send it keys).
        const QStyleOptionViewItem option = layoutOf(found);
        // The text rectangle comes in viewport coordinates. It is shifted by the viewport's
        // offset, giving the tree's client coordinates that the child window is placed in.
        const QRect label = style()
                                ->subElementRect(QStyle::SE_ItemViewItemText, &option, this)
                                .translated(viewport()->mapTo(this, QPoint(0, 0)));
        auto window = std::make_unique<TreeLabelEditWindow>();
        const std::string text = found->text(0).toStdString();
        // The rectangle is passed as left, top, right, bottom. Without WS_VISIBLE the window stays
        // hidden until the parent has agreed. If creation fails, nothing is stored.
        if (!window->create("Edit", text, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL,
                            {label.left(), label.top(), label.left() + label.width(), label.top() + label.height()},
                            tree))
            return false;
        // Stored before the notification, so that editControl() already answers this window to the
        // parent.
        editWindow = std::move(window);
        editedItem = item;
        NotifyTreeLabel begin;
        begin.item = {item, dataOf(found), text.c_str()};
        const bool refused = sendNotify(self, TVN_BEGINLABELEDIT, begin.header) != 0;
        if (WindowState::of(self) == nullptr)
            return false;
        // The editor is closed only if this edit is still the current one. A newer edit that the
        // parent started during the notification is left running.
        if (refused || editedItem != item || !editor() || !find(item))
        {
            if (editedItem == item)
                closeEditor();
            return false;
        }
        QLineEdit* line = editor();
        // Lets eventFilter see Enter, Escape and focus loss on the line.
        line->installEventFilter(this);
        line->selectAll();
        editWindow->showWindow(SW_SHOW);
        line->setFocus();
        return true;
    }

    // editedItem is cleared first, so re-entrant calls see no edit. Moving the window out of
    // editWindow makes editor() answer null while destroyWindow sends its messages.
    void closeEditor()
    {
        editedItem = TreeItem::None;
        if (std::unique_ptr<TreeLabelEditWindow> window = std::move(editWindow))
        {
            if (QLineEdit* line = window->state() ? static_cast<QLineEdit*>(window->state()->widget) : nullptr)
                line->removeEventFilter(this);
            // The window's widget goes later: its own key event may be running now.
            window->destroyWindow();
        }
    }

    // Answers false and just closes the editor when no edit runs or the edited item has gone.
    // Otherwise it closes the editor, then notifies the parent.
    bool endEdit(bool cancel)
    {
        QTreeWidgetItem* item = find(editedItem);
        if (!editor() || !item)
        {
            closeEditor();
            return false;
        }
        const std::string text = editor()->text().toStdString();
        const TreeItem edited = editedItem;
        closeEditor(); // before the owner hears of it: it may start another edit
        NotifyTreeLabel end;
        // A cancelled edit passes a null text. So Escape leaves the label unchanged, whatever the
        // parent answers.
        end.item = {edited, dataOf(item), cancel ? nullptr : text.c_str()};
        // The new text is applied only when the parent answers nonzero. It is applied to the item
        // found again by its handle, since the parent may have deleted it.
        const bool accepted = sendNotify(handle, TVN_ENDLABELEDIT, end.header) != 0;
        if (!cancel && accepted)
            if (QTreeWidgetItem* still = find(edited))
                still->setText(0, QString::fromStdString(text));
        return true;
    }

protected:
    // Runs the toolkit's own handling of an event but undoes any move of the current item it
    // makes, which would show a selection the parent was never told of. Answers the item the
    // toolkit moved to.
    template <typename Handling>
    QTreeWidgetItem* withoutToolkitSelecting(Handling toolkitHandling)
    {
        // Toolkit signals are blocked while its handling runs. If the current item moved, it is
        // put back silently. The item moved to is answered, so that keyPressEvent can replay the
        // move with notifications.
        QTreeWidgetItem* before = currentItem();
        {
            const QSignalBlocker block(this);
            toolkitHandling();
        }
        QTreeWidgetItem* after = currentItem();
        if (after != before)
            setCurrentSilently(before);
        return after;
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        std::uint32_t flags = 0;
        // The event's position is in viewport coordinates; it is mapped to the tree's own
        // coordinates, which hitTest expects.
        QTreeWidgetItem* item = hitTest(viewport()->mapTo(this, event->position().toPoint()), flags);
        // A left click on a check box toggles it without changing the selection, whichever item it
        // belongs to.
        if (event->button() == Qt::LeftButton && (flags & TVHT_ONITEMSTATEICON) != 0)
        {
            guardedCall([&] { toggleCheck(item); });
            return;
        }
        // A click on the item or to the right of its label selects it. A click on the current item
        // starts a label edit instead, when the tree was made with TVS_EDITLABELS.
        if (event->button() == Qt::LeftButton && (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT)) != 0)
        {
            guardedCall([&] {
                if (item == currentItem())
                {
                    if (editLabels)
                        beginEdit(idOf(item));
                }
                else
                {
                    changeSelection(item, TVC_BYMOUSE);
                }
            });
            return;
        }
        if (event->button() == Qt::RightButton)
        {
            // The parent hears of it on release; the selection stays.
            rightPressed = true;
            return;
        }
        // The expand arrows and empty space keep the toolkit's behaviour, without its selecting.
        withoutToolkitSelecting([&] { QTreeWidget::mousePressEvent(event); });
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Dragging with the button held can move the toolkit's current item; that move is undone.
        withoutToolkitSelecting([&] { QTreeWidget::mouseMoveEvent(event); });
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
        {
            // The flag is cleared on every right release. A release outside the viewport sends
            // nothing.
            const bool pressedHere = rightPressed;
            rightPressed = false;
            if (pressedHere && viewport()->rect().contains(event->position().toPoint()))
                guardedCall([&] {
                    NotifyHeader header;
                    // The answer is ignored, and a right click never moves the selection here.
                    sendNotify(handle, NM_RCLICK, header);
                });
            return;
        }
        withoutToolkitSelecting([&] { QTreeWidget::mouseReleaseEvent(event); });
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        std::uint32_t flags = 0;
        // The base handler is not called, so the toolkit's own double-click handling does not also
        // run. A left double click on any other part of an item toggles its expansion.
        QTreeWidgetItem* item = hitTest(viewport()->mapTo(this, event->position().toPoint()), flags);
        if (item == nullptr || event->button() != Qt::LeftButton)
            return;
        // The second click of a double click on a check box toggles it again.
        if ((flags & TVHT_ONITEMSTATEICON) != 0)
            guardedCall([&] { toggleCheck(item); });
        else
            item->setExpanded(!item->isExpanded());
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // The toolkit may make an item current when the tree gains focus; that is undone.
        withoutToolkitSelecting([&] { QTreeWidget::focusInEvent(event); });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // F2 edits the current item's label, when labels are editable and an item is current.
        if (event->key() == Qt::Key_F2 && editLabels && currentItem())
        {
            guardedCall([&] { beginEdit(idOf(currentItem())); });
            return;
        }
        // With check boxes, Space toggles the current item's box. Space is consumed even when no
        // item is current.
        if (event->key() == Qt::Key_Space && checkBoxes)
        {
            if (QTreeWidgetItem* item = currentItem())
                guardedCall([&] { toggleCheck(item); });
            return;
        }
        QTreeWidgetItem* before = currentItem();
        // Other keys get the toolkit's navigation; its move is undone, then asked for again
        // through changeSelection. If the parent vetoes it, the current item stays where it was.
        QTreeWidgetItem* after = withoutToolkitSelecting([&] { QTreeWidget::keyPressEvent(event); });
        // The toolkit moved first; move again through the notifying path.
        if (after != before)
            guardedCall([&] { changeSelection(after, TVC_BYKEYBOARD); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only events of the live editor line are handled; editor() is null when no edit runs, so
        // no object then matches.
        if (watched != nullptr && watched == editor())
        {
            if (event->type() == QEvent::KeyPress)
            {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Enter accepts and Escape cancels. Returning true keeps the line edit from
                // handling the key as well.
                if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                {
                    guardedCall([&] { endEdit(key == Qt::Key_Escape); });
                    return true;
                }
            }
            else if (event->type() == QEvent::FocusOut)
            {
                // Losing focus accepts the edit. The event still goes on to the base filter.
                guardedCall([&] { endEdit(false); });
            }
        }
        return QTreeWidget::eventFilter(watched, event);
    }
};

QWidget* makeTreeWidget(WindowState* state, QWidget* parent)
{
    // Widget factory for the registered class; the handle and style are read from the window state
    // being created.
    return new TreeWidget(state->handle, state->style, parent);
}

const bool treeClassRegistered = [] {
    // Registered during static initialisation, before any window of this class can be created,
    // with double clicks enabled for the class.
    registerRichControlClass(TreeControl::kClassName, CS_DBLCLKS, {&makeTreeWidget, nullptr, nullptr});
    return true;
}();

} // namespace

bool TreeControl::create(std::uint32_t style, const Rect& rect, Window* parent, std::int32_t id)
{
    // WS_CHILD is always added, so the tree is a child of `parent`.
    return Window::create(kClassName, "", style | WS_CHILD, rect, parent, id);
}

void TreeControl::setImageList(const ImageList* images)
{
    // A null list clears every icon. A non-null list sets the icon size from its image size. Every
    // item's icon is rebuilt either way.
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    if (tree == nullptr)
        return;
    tree->images = images;
    if (images)
        tree->setIconSize(QSize(images->imageSize().width, images->imageSize().height));
    for (auto& [id, item] : tree->items)
        tree->refreshIcon(item);
}

// Answers the new handle, or TreeItem::None for an unknown parent, or an insertAfter item that is
// not a child of that parent.
TreeItem TreeControl::insertItem(const std::string& text, int image, int selectedImage, TreeItem parent,
                                 TreeItem insertAfter, std::intptr_t data)
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    if (tree == nullptr)
        return TreeItem::None;
    QTreeWidgetItem* parentItem = nullptr;
    if (parent != TreeItem::None)
    {
        parentItem = tree->find(parent);
        if (!parentItem)
            return TreeItem::None;
    }
    auto childCount = [&] { return parentItem ? parentItem->childCount() : tree->topLevelItemCount(); };
    auto childAt = [&](int i) { return parentItem ? parentItem->child(i) : tree->topLevelItem(i); };
    const QString label = QString::fromStdString(text);
    int position = childCount();
    // First puts the item at position 0, and Last (the default) at the end. Otherwise it goes
    // right after the named sibling.
    if (insertAfter == TreeItem::First)
    {
        position = 0;
    }
    else if (insertAfter == TreeItem::Sort)
    {
        position = 0;
        // Sort skips every child whose text compares, ignoring case, at or before the new label,
        // so equal labels go after existing ones. Given "apple" and "Cherry", inserting "banana"
        // stops at "Cherry", giving position 1.
        while (position < childCount() && QString::compare(childAt(position)->text(0), label, Qt::CaseInsensitive) <= 0)
            ++position;
    }
    else if (insertAfter != TreeItem::Last)
    {
        QTreeWidgetItem* after = tree->find(insertAfter);
        if (!after || after->parent() != parentItem)
            return TreeItem::None;
        position = (parentItem ? parentItem->indexOfChild(after) : tree->indexOfTopLevelItem(after)) + 1;
    }
    auto* item = new QTreeWidgetItem(QStringList{label});
    // The handle is taken only after all checks pass, so a failed insert uses up no handle.
    const std::uint64_t id = tree->nextId++;
    item->setData(0, kIdRole, QVariant::fromValue<qulonglong>(id));
    item->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    // The tree toggles check boxes itself, so that the parent hears of the user's toggles.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    // Under TVS_CHECKBOXES each new item starts with an unchecked box.
    if (tree->checkBoxes)
        TreeWidget::setStateImage(item, kUncheckedImage);
    // Mapped before insertion; the insertion itself runs with signals blocked, so no toolkit
    // selection signal fires.
    tree->items[id] = item;
    {
        const QSignalBlocker block(tree);
        if (parentItem)
            parentItem->insertChild(position, item);
        else
            tree->insertTopLevelItem(position, item);
    }
    // Done after insertion, since refreshIcon picks the image by comparing the item with the
    // current item.
    tree->refreshIcon(item);
    return static_cast<TreeItem>(id);
}

// Answers false for an unknown handle. The subtree is removed from the map first, so the editor
// and lookups drop it.
bool TreeControl::deleteItem(TreeItem item)
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    QTreeWidgetItem* found = tree != nullptr ? tree->find(item) : nullptr;
    if (!found)
        return false;
    bool currentGoes = false;
    // The current item goes if it is the deleted item or any descendant of it. It is then cleared
    // silently: no TVN_SELCHANGING or TVN_SELCHANGED is sent.
    for (QTreeWidgetItem* walk = tree->currentItem(); walk; walk = walk->parent())
        currentGoes = currentGoes || walk == found;
    tree->forget(found);
    if (currentGoes)
        tree->setCurrentSilently(nullptr);
    const QSignalBlocker block(tree);
    // Deleting the toolkit item also deletes its child items.
    delete found;
    return true;
}

bool TreeControl::deleteAllItems()
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    if (tree == nullptr)
        return false;
    // A running edit is closed without TVN_ENDLABELEDIT. The selection goes with the items, and no
    // notifications are sent.
    tree->closeEditor();
    tree->items.clear();
    const QSignalBlocker block(tree);
    tree->clear();
    return true;
}

int TreeControl::count() const
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    // Counts items at every depth, not just top-level ones.
    return tree != nullptr ? static_cast<int>(tree->items.size()) : 0;
}

namespace
{

QTreeWidgetItem* findItem(const TreeControl& control, TreeItem item)
{
    // Null when the control has no tree widget or the handle is unknown.
    TreeWidget* tree = controlWidget<TreeWidget>(control);
    return tree != nullptr ? tree->find(item) : nullptr;
}

} // namespace

std::string TreeControl::itemText(TreeItem item) const
{
    QTreeWidgetItem* found = findItem(*this, item);
    // An unknown handle gives an empty string, the same as an empty label.
    return found ? found->text(0).toStdString() : std::string();
}

bool TreeControl::setItemText(TreeItem item, const std::string& text)
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (found)
        found->setText(0, QString::fromStdString(text));
    return found != nullptr;
}

std::intptr_t TreeControl::itemData(TreeItem item) const
{
    return TreeWidget::dataOf(findItem(*this, item));
}

bool TreeControl::setItemData(TreeItem item, std::intptr_t data)
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (found)
        found->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
    return found != nullptr;
}

int TreeControl::itemImage(TreeItem item) const
{
    QTreeWidgetItem* found = findItem(*this, item);
    // -1 for an unknown handle.
    return found ? found->data(0, kImageRole).toInt() : -1;
}

bool TreeControl::setItemImage(TreeItem item, int image, int selectedImage)
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (!found)
        return false;
    found->setData(0, kImageRole, image);
    found->setData(0, kSelectedImageRole, selectedImage);
    // Refreshed so the shown icon follows at once; the current item shows the selected index.
    controlWidget<TreeWidget>(*this)->refreshIcon(found);
    return true;
}

std::uint32_t TreeControl::itemState(TreeItem item, std::uint32_t mask) const
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (!found)
        return 0;
    // Only TVIS_BOLD and the state-image bits are reported; all other bits read as 0.
    const std::uint32_t state =
        (found->font(0).bold() ? TVIS_BOLD : 0) | indexToStateImageMask(TreeWidget::stateImageOf(found));
    return state & mask;
}

bool TreeControl::setItemState(TreeItem item, std::uint32_t state, std::uint32_t mask)
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (!found)
        return false;
    // Only the bits named in mask change.
    if (mask & TVIS_BOLD)
    {
        QFont font = found->font(0);
        font.setBold((state & TVIS_BOLD) != 0);
        found->setFont(0, font);
    }
    if (mask & TVIS_STATEIMAGEMASK)
    {
        const QSignalBlocker block(found->treeWidget());
        // The index is read from bits 12 and up, and capped at 2. So index 3 becomes checked, and
        // index 0 removes the box. Unlike a user toggle, this sends no TVN_ITEMCHANGED.
        TreeWidget::setStateImage(found, std::min<std::uint32_t>((state & TVIS_STATEIMAGEMASK) >> 12, kCheckedImage));
    }
    return true;
}

bool TreeControl::getCheck(TreeItem item) const
{
    // True only for state image index 2; an item without a box answers false.
    return itemState(item, TVIS_STATEIMAGEMASK) == indexToStateImageMask(kCheckedImage);
}

bool TreeControl::setCheck(TreeItem item, bool checked)
{
    // Also gives a box to an item that had none.
    return setItemState(item, indexToStateImageMask(checked ? kCheckedImage : kUncheckedImage), TVIS_STATEIMAGEMASK);
}

// Answers the previous colour. CLR_DEFAULT restores the application palette's base colour for this
// widget.
ColorRef TreeControl::setBkColor(ColorRef colour)
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    if (tree == nullptr)
        return CLR_DEFAULT;
    const ColorRef previous = tree->background;
    tree->background = colour;
    // The viewport paints the items' ground with the palette's base colour.
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base,
                     colour == CLR_DEFAULT ? QApplication::palette(tree).color(QPalette::Base) : qtColour(colour));
    tree->setPalette(palette);
    return previous;
}

ColorRef TreeControl::getBkColor() const
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    return tree != nullptr ? tree->background : CLR_DEFAULT;
}

TreeItem TreeControl::rootItem() const
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    // The first top-level item, or TreeItem::None when the tree is empty.
    return tree != nullptr ? TreeWidget::idOf(tree->topLevelItem(0)) : TreeItem::None;
}

TreeItem TreeControl::parentItem(TreeItem item) const
{
    QTreeWidgetItem* found = findItem(*this, item);
    return found ? TreeWidget::idOf(found->parent()) : TreeItem::None;
}

TreeItem TreeControl::childItem(TreeItem item) const
{
    // TreeItem::None names the invisible root, whose first child is the first top-level item.
    if (item == TreeItem::None)
        return rootItem();
    QTreeWidgetItem* found = findItem(*this, item);
    return found ? TreeWidget::idOf(found->child(0)) : TreeItem::None;
}

TreeItem TreeControl::nextSibling(TreeItem item) const
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (!found)
        return TreeItem::None;
    // The index past the last sibling finds no item, so the last child answers TreeItem::None. Of
    // three children, the one at index 2 asks for child(3), which is null.
    if (QTreeWidgetItem* parent = found->parent())
        return TreeWidget::idOf(parent->child(parent->indexOfChild(found) + 1));
    QTreeWidget* tree = found->treeWidget();
    return TreeWidget::idOf(tree->topLevelItem(tree->indexOfTopLevelItem(found) + 1));
}

TreeItem TreeControl::previousSibling(TreeItem item) const
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (!found)
        return TreeItem::None;
    // For the first sibling the index becomes -1, which finds no item, so the answer is
    // TreeItem::None.
    if (QTreeWidgetItem* parent = found->parent())
        return TreeWidget::idOf(parent->child(parent->indexOfChild(found) - 1));
    QTreeWidget* tree = found->treeWidget();
    return TreeWidget::idOf(tree->topLevelItem(tree->indexOfTopLevelItem(found) - 1));
}

bool TreeControl::itemHasChildren(TreeItem item) const
{
    QTreeWidgetItem* found = findItem(*this, item);
    return found && found->childCount() > 0;
}

bool TreeControl::sortChildren(TreeItem item)
{
    // TreeItem::None sorts through the widget; any other handle sorts that item's children,
    // ascending by text.
    if (item == TreeItem::None)
    {
        TreeWidget* tree = controlWidget<TreeWidget>(*this);
        if (tree != nullptr)
            tree->sortItems(0, Qt::AscendingOrder);
        return tree != nullptr;
    }
    QTreeWidgetItem* found = findItem(*this, item);
    if (found)
        found->sortChildren(0, Qt::AscendingOrder);
    return found != nullptr;
}

bool TreeControl::expand(TreeItem item, TreeExpand how)
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (!found)
        return false;
    const QSignalBlocker block(found->treeWidget());
    // Expand expands, Toggle flips the state, and any other TreeExpand value collapses. Signals
    // are blocked, so the toolkit's expand signals do not fire.
    found->setExpanded(how == TreeExpand::Expand || (how == TreeExpand::Toggle && !found->isExpanded()));
    return true;
}

bool TreeControl::isExpanded(TreeItem item) const
{
    QTreeWidgetItem* found = findItem(*this, item);
    return found && found->isExpanded();
}

bool TreeControl::ensureVisible(TreeItem item)
{
    QTreeWidgetItem* found = findItem(*this, item);
    if (!found)
        return false;
    QTreeWidget* tree = found->treeWidget();
    const QSignalBlocker block(tree);
    // Every ancestor is expanded before scrolling, since a row inside a collapsed parent cannot be
    // scrolled to.
    for (QTreeWidgetItem* ancestor = found->parent(); ancestor; ancestor = ancestor->parent())
        ancestor->setExpanded(true);
    tree->scrollToItem(found);
    return true;
}

TreeItem TreeControl::hitTest(Point client, std::uint32_t* flags) const
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    // With no tree widget the flags stay TVHT_NOWHERE; a null flags pointer skips reporting them.
    std::uint32_t where = TVHT_NOWHERE;
    TreeItem item =
        tree != nullptr ? TreeWidget::idOf(tree->hitTest(QPoint(client.x, client.y), where)) : TreeItem::None;
    if (flags != nullptr)
        *flags = where;
    return item;
}

TreeItem TreeControl::selectedItem() const
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    // The selection is the toolkit's current item.
    return tree != nullptr ? TreeWidget::idOf(tree->currentItem()) : TreeItem::None;
}

bool TreeControl::selectItem(TreeItem item)
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    if (tree == nullptr)
        return false;
    QTreeWidgetItem* target = nullptr;
    if (item != TreeItem::None)
    {
        target = tree->find(item);
        if (!target)
            return false;
    }
    // TreeItem::None clears the selection through the notifying path. The answer is false for an
    // unknown handle or when the parent vetoes the move.
    return tree->changeSelection(target, TVC_UNKNOWN);
}

bool TreeControl::editLabel(TreeItem item)
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    return tree != nullptr && tree->beginEdit(item);
}

bool TreeControl::isEditingLabel() const
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    return tree != nullptr && tree->editor() != nullptr;
}

Window* TreeControl::editControl() const
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    // The edit window stays owned by the tree, and is null once the edit ends.
    return tree != nullptr && tree->editor() != nullptr ? tree->editWindow.get() : nullptr;
}

void TreeControl::setEditText(const std::string& text)
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    // Does nothing when no edit runs.
    if (QLineEdit* line = tree != nullptr ? tree->editor() : nullptr)
        line->setText(QString::fromStdString(text));
}

bool TreeControl::endEditLabelNow(bool cancel)
{
    TreeWidget* tree = controlWidget<TreeWidget>(*this);
    // False when no edit ran. Otherwise the edit ends as by Enter or Escape.
    return tree != nullptr && tree->endEdit(cancel);
}

} // namespace platform
