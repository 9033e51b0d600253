/*
 * Keeps a menu as a list of entries (command items, separators and submenus) and mirrors it into
 * Qt: a popup builds its QMenu on first need, while a bar draws into a QMenuBar that its frame
 * hands over through attachMenuBar. Changes of structure clear and rebuild every Qt action, and
 * changes of state refresh one action in place. Choosing an item clears the hover prompt and then
 * calls the nearest sink up the parent chain. Opening a popup first lets the nearest router update
 * its entries. trackPopup runs a popup modally, maps the chosen action back to its id and sends
 * that id to the owner as WM_COMMAND.
 */
#include "platform/Menu.h"

#include "platform/Application.h"
#include "platform/CommandRouting.h"
#include "platform/SystemValues.h"
#include "platform/Window.h"
#include "platform/qt/MenuQt.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <vector>

namespace platform
{

// Only a command item, which has no separator flag and no popup, uses id, check and radio; a
// submenu uses text and enabled.
struct MenuEntry
{
    std::string text;
    std::uint32_t id = 0;
    bool separator = false;
    std::unique_ptr<Menu> popup;
    bool enabled = true;
    // setCheck keeps this within 0 to 2; any non-zero value shows the item checked.
    int check = 0;
    bool radio = false;
};

struct Menu::State
{
    // Set by Menu's constructor, so the aboutToShow handler can call updateCommandStates on the
    // owning Menu.
    Menu* self = nullptr;
    Kind kind = Kind::Popup;
    // Set by insertPopup. Sink, router and hover listener are looked up through it, so a submenu
    // uses its parent's unless it has its own.
    Menu* parent = nullptr;
    std::vector<MenuEntry> entries;
    std::function<void(std::uint32_t)> sink;
    std::function<void(std::uint32_t)> hover;
    const CommandRouter* router = nullptr;
    std::unique_ptr<QMenu> popupMenu; // for popups
    QPointer<QMenuBar> menuBar; // for bars, owned by their frame
    // One per entry, in order. Guarded: a bar's actions die with the frame's menu bar and a
    // submenu's action with its menu, possibly before this menu goes.
    std::vector<QPointer<QAction>> actions;

    // Every accessor and setter checks this, and out of range they answer an empty string, 0,
    // false or null, or do nothing.
    bool valid(int position) const { return position >= 0 && position < static_cast<int>(entries.size()); }

    // The nearest menu up the chain (this one included) that has a sink, router or listener.
    const State* withSink() const
    {
        for (const State* s = this; s != nullptr; s = s->parent ? s->parent->state_.get() : nullptr)
            if (s->sink)
                return s;
        return nullptr;
    }
    // Null when no menu up the chain has a router; aboutToShow then leaves every entry as it is.
    const CommandRouter* effectiveRouter() const
    {
        for (const State* s = this; s != nullptr; s = s->parent ? s->parent->state_.get() : nullptr)
            if (s->router)
                return s->router;
        return nullptr;
    }
    const std::function<void(std::uint32_t)>* effectiveHover() const
    {
        for (const State* s = this; s != nullptr; s = s->parent ? s->parent->state_.get() : nullptr)
            if (s->hover)
                return &s->hover;
        return nullptr;
    }

    // A bar answers null until attachMenuBar runs. The handlers capture this State, which outlives
    // popupMenu because it owns it.
    QWidget* qtWidget()
    {
        if (kind == Kind::Bar)
            return menuBar.data();
        if (!popupMenu)
        {
            popupMenu = std::make_unique<QMenu>();
            QObject::connect(popupMenu.get(), &QMenu::aboutToShow, [this] {
                if (const CommandRouter* r = effectiveRouter())
                    self->updateCommandStates(*r);
            });
            // Closed without a choice: no entry is under the mouse any more.
            QObject::connect(popupMenu.get(), &QMenu::aboutToHide, [this] {
                if (auto* listener = effectiveHover())
                    (*listener)(0);
            });
            rebuild();
        }
        return popupMenu.get();
    }

    // A radio entry is shown checked whenever radio is set, whatever its check value; a submenu's
    // action gets only text and enabled.
    void applyState(QAction* action, const MenuEntry& entry)
    {
        if (action == nullptr || entry.separator)
            return;
        action->setText(QString::fromStdString(entry.text));
        action->setEnabled(entry.enabled);
        if (!entry.popup)
        {
            action->setCheckable(entry.check != 0 || entry.radio);
            action->setChecked(entry.check != 0 || entry.radio);
        }
    }

    // Unlike qtWidget, this never creates a QMenu, so it is null for a popup never shown or a bar
    // not yet attached.
    QWidget* existingWidget() const
    {
        return kind == Kind::Bar ? static_cast<QWidget*>(menuBar.data()) : popupMenu.get();
    }

    // Takes the entries out of the Qt menu; submenus keep their own Qt menus.
    void clearQt()
    {
        QWidget* widget = existingWidget();
        for (const QPointer<QAction>& action : actions)
        {
            if (action.isNull())
                continue;
            if (widget != nullptr)
                widget->removeAction(action);
            // An action with a menu is a submenu's menuAction, owned by that submenu's QMenu: it
            // is only taken out here, not deleted.
            if (action->menu() == nullptr)
                delete action.data();
        }
        actions.clear();
    }

    // Puts the entries into the Qt menu again after a change of structure.
    void rebuild()
    {
        // Clearing happens even without a widget, so that actions is empty and refresh cannot
        // reach an action of an older layout.
        clearQt();
        QWidget* widget = existingWidget();
        if (widget == nullptr)
            return;
        for (MenuEntry& entry : entries)
        {
            QAction* action = nullptr;
            if (entry.separator)
            {
                action = new QAction(widget);
                action->setSeparator(true);
            }
            else if (entry.popup)
            {
                // The submenu's QMenu is created and filled here if needed, so nested popups are
                // built from the innermost out.
                auto* sub = static_cast<QMenu*>(entry.popup->state_->qtWidget());
                action = sub->menuAction();
            }
            else
            {
                action = new QAction(widget);
                const std::uint32_t id = entry.id;
                // Actions are pushed one per entry in order, so this index matches the entry's
                // index until the next rebuild reconnects everything.
                const int position = static_cast<int>(actions.size());
                QObject::connect(action, &QAction::triggered, [this, id, position] {
                    // The toolkit turns a checked entry's mark over when it is chosen: the mark is
                    // the program's to set.
                    refresh(position);
                    // The menu has closed: its prompt goes before the command runs (it may open a
                    // dialog for a while).
                    if (auto* listener = effectiveHover())
                        (*listener)(0);
                    if (const State* s = withSink())
                        s->sink(id);
                });
                QObject::connect(action, &QAction::hovered, [this, id] {
                    if (auto* listener = effectiveHover())
                        (*listener)(id);
                });
            }
            applyState(action, entry);
            widget->addAction(action);
            actions.push_back(action);
        }
    }

    // Both bounds are needed: entries can outnumber actions while the Qt side does not exist yet.
    void refresh(int position)
    {
        if (valid(position) && position < static_cast<int>(actions.size()))
            applyState(actions[position], entries[position]);
    }
};

// Writes an update handler's answers into the menu entry.
class MenuEntryCommandState final : public CommandState
{
public:
    // Carries the entry's command id so the router can answer for it; each answer goes through
    // Menu's setters, which refresh the Qt action.
    MenuEntryCommandState(Menu& menu, int position)
        : CommandState(menu.commandId(position)), menu_(menu), position_(position)
    {
    }
    void Enable(bool enabled) override { menu_.setEnabled(position_, enabled); }
    void SetCheck(int check) override { menu_.setCheck(position_, check); }
    void SetRadio(bool on) override { menu_.setRadio(position_, on); }
    void SetText(const std::string& text) override { menu_.setText(position_, text); }

private:
    Menu& menu_;
    int position_;
};

Menu::Menu(Kind kind) : state_(std::make_unique<State>())
{
    state_->self = this;
    state_->kind = kind;
}

// Clears this menu's actions before State goes; the submenus in entries then go afterwards, each
// clearing its own.
Menu::~Menu()
{
    state_->clearQt();
}

Menu::Kind Menu::kind() const
{
    return state_->kind;
}

int Menu::entryCount() const
{
    return static_cast<int>(state_->entries.size());
}

std::string Menu::entryText(int position) const
{
    return state_->valid(position) ? state_->entries[position].text : std::string();
}

std::uint32_t Menu::commandId(int position) const
{
    return state_->valid(position) ? state_->entries[position].id : 0;
}

bool Menu::isSeparator(int position) const
{
    return state_->valid(position) && state_->entries[position].separator;
}

Menu* Menu::submenu(int position) const
{
    return state_->valid(position) ? state_->entries[position].popup.get() : nullptr;
}

// Separators and submenus are never matched; the first matching item wins, and -1 means none.
int Menu::findCommand(std::uint32_t id) const
{
    for (int position = 0; position < entryCount(); ++position)
    {
        const MenuEntry& entry = state_->entries[position];
        if (!entry.separator && !entry.popup && entry.id == id)
            return position;
    }
    return -1;
}

bool Menu::removeEntry(int position)
{
    if (!state_->valid(position))
        return false;
    // The Qt side lets go of the entry before a removed popup takes its Qt menu with it.
    state_->clearQt();
    state_->entries.erase(state_->entries.begin() + position);
    state_->rebuild();
    return true;
}

// A position out of range, -1 included, appends: with 3 entries, position 7 becomes 3. The
// returned menu is owned by its entry.
Menu* Menu::insertPopup(int position, const std::string& label)
{
    if (position < 0 || position > entryCount())
        position = entryCount();
    MenuEntry entry;
    entry.text = label;
    entry.popup = std::make_unique<Menu>(Kind::Popup);
    entry.popup->state_->parent = this;
    Menu* popup = entry.popup.get();
    state_->entries.insert(state_->entries.begin() + position, std::move(entry));
    state_->rebuild();
    return popup;
}

Menu* Menu::appendPopup(const std::string& label)
{
    return insertPopup(entryCount(), label);
}

void Menu::appendItem(std::uint32_t id, const std::string& text)
{
    insertItem(entryCount(), id, text);
}

void Menu::insertItem(int position, std::uint32_t id, const std::string& text)
{
    // A real id already present is not added twice: inserting id 42 again only replaces that
    // entry's text and ignores the position. Id 0 and kPlaceholderCommandId may repeat.
    if (const int existing = findCommand(id); existing >= 0 && id != 0 && id != kPlaceholderCommandId)
    {
        setText(existing, text);
        return;
    }
    MenuEntry entry;
    entry.text = text;
    entry.id = id;
    if (position < 0 || position > entryCount())
        position = entryCount();
    state_->entries.insert(state_->entries.begin() + position, std::move(entry));
    state_->rebuild();
}

// Always appends, even after another separator.
void Menu::appendSeparator()
{
    MenuEntry entry;
    entry.separator = true;
    state_->entries.push_back(std::move(entry));
    state_->rebuild();
}

bool Menu::isEnabled(int position) const
{
    return state_->valid(position) && state_->entries[position].enabled;
}

int Menu::checkState(int position) const
{
    return state_->valid(position) ? state_->entries[position].check : 0;
}

bool Menu::isRadio(int position) const
{
    return state_->valid(position) && state_->entries[position].radio;
}

void Menu::setEnabled(int position, bool enabled)
{
    if (!state_->valid(position))
        return;
    state_->entries[position].enabled = enabled;
    state_->refresh(position);
}

void Menu::setCheck(int position, int check)
{
    if (!state_->valid(position))
        return;
    // Clamped into 0..2: -1 becomes 0 and 5 becomes 2.
    state_->entries[position].check = check < 0 ? 0 : (check > 2 ? 2 : check);
    state_->refresh(position);
}

void Menu::setRadio(int position, bool on)
{
    if (!state_->valid(position))
        return;
    state_->entries[position].radio = on;
    state_->refresh(position);
}

void Menu::setText(int position, const std::string& text)
{
    if (!state_->valid(position))
        return;
    state_->entries[position].text = text;
    state_->refresh(position);
}

// Submenus are skipped here and update themselves when their own popup is about to show.
void Menu::updateCommandStates(const CommandRouter& router)
{
    for (int position = 0; position < entryCount(); ++position)
    {
        const MenuEntry& entry = state_->entries[position];
        // Separators and submenus have no command for the router to answer for.
        if (entry.separator || entry.popup)
            continue;
        MenuEntryCommandState commandState(*this, position);
        router.update(commandState);
    }
}

// An empty function clears this menu's sink, so the lookup falls through to the parent's.
void Menu::setCommandSink(std::function<void(std::uint32_t)> sink)
{
    state_->sink = std::move(sink);
}

// A null router lets the parent's router serve this menu.
void Menu::setRouter(const CommandRouter* router)
{
    state_->router = router;
}

void Menu::setHoverListener(std::function<void(std::uint32_t)> listener)
{
    state_->hover = std::move(listener);
}

// Answers 0 for a bar, when nothing is chosen, or when the modal scope does not run.
std::uint32_t Menu::trackPopup(Point screenPoint, bool rightAligned, WindowHandle owner)
{
    if (state_->kind != Kind::Popup)
        return 0;
    auto* menu = static_cast<QMenu*>(state_->qtWidget());
    QPoint at(screenPoint.x, screenPoint.y);
    if (rightAligned)
        at.rx() -= menu->sizeHint().width();
    // The sink hears the choice through the action; the answer is read from the chosen action.
    QAction* chosen = nullptr;
    {
        // A close that waits for the modal loops closes the menu with nothing chosen.
        ModalScope scope([menu] { menu->close(); });
        if (scope.runs())
            chosen = menu->exec(at);
    }
    if (chosen == nullptr)
        return 0;
    // Compares action pointers depth first through the submenus. A menu with no Qt widget has no
    // actions and cannot match.
    std::function<std::uint32_t(const Menu&)> search = [&](const Menu& m) -> std::uint32_t {
        for (size_t position = 0; position < m.state_->actions.size(); ++position)
        {
            if (m.state_->actions[position] == chosen)
                return m.state_->entries[position].id;
            if (m.state_->entries[position].popup)
                if (std::uint32_t id = search(*m.state_->entries[position].popup))
                    return id;
        }
        return 0;
    };
    const std::uint32_t id = search(*this);
    // The sink has already heard the choice through triggered; the owner additionally gets it as
    // WM_COMMAND.
    if (id != 0)
        platform::sendMessage(owner, WM_COMMAND, makeWParam(id, 0), 0);
    return id;
}

// Null for a bar; for a popup, builds the QMenu on first call.
QMenu* qtMenuOf(Menu& popup)
{
    if (popup.kind() != Menu::Kind::Popup)
        return nullptr;
    return static_cast<QMenu*>(popup.state().qtWidget());
}

void attachMenuBar(Menu& bar, QMenuBar* menuBar)
{
    Menu::State& state = bar.state();
    if (state.kind != Menu::Kind::Bar)
        return;
    // Takes the entries off any previously attached bar before switching, so the old bar keeps
    // none of them; a null bar only clears.
    state.clearQt();
    state.menuBar = menuBar;
    state.rebuild();
}

} // namespace platform
