/*
 * Hosts a dockable bar in which the user names a new group and picks its colour, then groups the
 * current selection under that name. PluginCreateGroupDialog is the windowed plugin; it creates
 * the CDialogCreateGroup window on first request and reports docking sizes. The dialog keeps its
 * OK buttons disabled until the trimmed name is non-empty. It lays itself out as a one-line strip
 * or as a full bar, depending on its client height. createGroupOfSelection does the document work
 * under a change lock, and the template functions build the window's controls in code.
 */
#include "Lumbra/CreateGroupDialog.h"

#include "Lumbra/GroupMenuItems.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/LumbraMenuItem.h"
#include "VornData/VornDocument.h"
#include "plugins/MAI.h"
#include "platform/DialogTemplate.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "uikit/TextEntry.h"

namespace lumbra
{

namespace
{

// Below this client height the bar is docked as a strip.
constexpr int32_t stripHeight = 36;

} // namespace

PluginCreateGroupDialog::PluginCreateGroupDialog(PluginMenuItemGroupCreate* owner) : owner(owner)
{
}

PluginCreateGroupDialog::~PluginCreateGroupDialog() = default;

const char* PluginCreateGroupDialog::getName()
{
    return "Create Group Dialog";
}

const char* PluginCreateGroupDialog::getDescription()
{
    return "Create Group Dialog:\nEnables the user to supply a name\nand color to a new group.";
}

void PluginCreateGroupDialog::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, getName(), "Create Group Dialog");
}

PluginWindowRequest* PluginCreateGroupDialog::getWindowRequest()
{
    // The dialog is created only on the first request. Later requests reuse the same object, and
    // dialogObject holds an unowned pointer to it.
    if (dialog == nullptr)
    {
        dialog = std::make_unique<CDialogCreateGroup>(nullptr, this);
        dialogObject = dialog.get();
    }
    return requestWindow(dialogId);
}

const char* PluginCreateGroupDialog::getWindowTitle()
{
    return "Create Group";
}

int32_t PluginCreateGroupDialog::getDockInfo(uint32_t key)
{
    switch (key)
    {
    case DockInfo::AllowedSides:
        return 0xF000; // any side
    case DockInfo::StartHidden:
        return 1;
    case DockInfo::HorizontalSize:
        return 0x001D00C0; // 192 x 29
    case DockInfo::VerticalSize:
        return 0x004D00B8; // 184 x 77
    case DockInfo::BarParameter:
        return 15;
    default:
        return 0;
    }
}

// The cast yields null when the plugin is not a PluginCreateGroupDialog; createGroup and close
// check for that before using it.
CDialogCreateGroup::CDialogCreateGroup(platform::Window* parent, VornPluginWindowed* plugin)
    : Dialog(PluginCreateGroupDialog::dialogId), plugin(dynamic_cast<PluginCreateGroupDialog*>(plugin))
{
}

bool CDialogCreateGroup::onInitDialog()
{
    Dialog::onInitDialog();
    colourButton.subclassDlgItem(colourId, this);
    return true;
}

void CDialogCreateGroup::doDataExchange(platform::DataExchange& exchange)
{
    platform::exchangeText(exchange, nameEditId, name);
}

bool CDialogCreateGroup::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    switch (id)
    {
    // Each handled id returns true for every notification code, so other codes from these controls
    // never reach the base handler.
    case nameEditId:
        if (code == platform::EN_CHANGE)
            nameChanged();
        return true;
    case colourId:
        if (code == platform::BN_CLICKED)
            colourButton.chooseColour();
        return true;
    // The strip's OK creates the group but leaves the bar open; the full OK below also closes it.
    case stripOkId:
        if (code == platform::BN_CLICKED)
            createGroup();
        return true;
    case okId:
        if (code == platform::BN_CLICKED)
        {
            createGroup();
            close();
        }
        return true;
    case cancelId:
        if (code == platform::BN_CLICKED)
            close();
        return true;
    default:
        return Dialog::onCommand(id, code, control);
    }
}

platform::LResult CDialogCreateGroup::windowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    // The base procedure handles the message first. On WM_SIZE the high word of lParam is the new
    // client height; for example, a high word of 29 gives a strip layout.
    const platform::LResult result = Dialog::windowProc(message, wParam, lParam);
    if (message == platform::WM_SIZE)
        layoutFor(static_cast<int32_t>((static_cast<uint64_t>(lParam) >> 16) & 0xFFFF));
    return result;
}

void CDialogCreateGroup::layoutFor(int32_t height)
{
    platform::Window* edit = dlgItem(nameEditId);
    platform::Window* stripOk = dlgItem(stripOkId);
    // WM_SIZE can arrive before the controls exist; in that case nothing is moved.
    if (edit == nullptr || stripOk == nullptr)
        return;
    // With the heights from getDockInfo, 29 is below 36 and gives a strip, while 77 gives the full
    // bar with the edit and colour button lowered to y 8.
    const bool strip = height < stripHeight;
    const platform::Point editAt = strip ? platform::Point{0, 3} : platform::Point{3, 8};
    const platform::Point colourAt = strip ? platform::Point{134, 3} : platform::Point{137, 8};
    // The controls are only moved; their size, z-order and activation stay as they are.
    constexpr uint32_t moveOnly = platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE;
    edit->setWindowPos(nullptr, editAt.x, editAt.y, 0, 0, moveOnly);
    if (colourButton.exists())
        colourButton.setWindowPos(nullptr, colourAt.x, colourAt.y, 0, 0, moveOnly);
    stripOk->showWindow(strip ? platform::SW_SHOW : platform::SW_HIDE);
    // When the bar leaves strip mode, okId becomes the default button again, because the strip OK
    // is hidden.
    if (!strip)
        sendMessage(platform::DM_SETDEFID, okId);
}

void CDialogCreateGroup::nameChanged()
{
    // A name made only of spaces still counts as empty, so both OK buttons stay disabled.
    const bool named = !trimmedText(dlgItemText(nameEditId)).empty();
    for (int32_t id : {okId, stripOkId})
        if (platform::Window* button = dlgItem(id))
            button->enableWindow(named);
}

void CDialogCreateGroup::createGroup()
{
    // updateData(true) copies the edit's text into name through doDataExchange.
    updateData(true);
    MAI* mai = plugin != nullptr ? plugin->mai : nullptr;
    // Without a plugin, mai or active document, nothing is created, but the name and buttons are
    // still reset below. The owner's lock timeout is used when there is an owner; otherwise
    // documentLockTimeout is used.
    if (mai != nullptr && mai->activeDocument != nullptr)
        createGroupOfSelection(*mai->activeDocument, mai, trimmedText(name), colourButton.colour(),
                               plugin->owner != nullptr ? plugin->owner->lockTimeout : documentLockTimeout);
    name.clear();
    for (int32_t id : {okId, stripOkId})
        if (platform::Window* button = dlgItem(id))
            button->enableWindow(false);
    // Writes the now empty name back into the edit, which leaves the field blank for the next
    // group.
    updateData(false);
}

void CDialogCreateGroup::close()
{
    // The window is not destroyed here; closing posts the owner's command id through mai.
    if (plugin != nullptr && plugin->owner != nullptr && plugin->mai != nullptr)
        plugin->mai->postCommand(plugin->owner->commandId);
}

bool createGroupOfSelection(MAI_Doc& documentInterface, MAI* mai, const std::string& name, uint32_t colour,
                            std::chrono::milliseconds lockTimeout)
{
    VornDocument& document = documentInterface.document;
    VornSelection* selection = document.getSelection();
    // An empty name or an empty selection returns false before any lock is taken or any
    // notification is sent.
    if (name.empty() || selection->isEmpty())
        return false;
    const DocumentChangeLock lock(&documentInterface, "Create Group", lockTimeout);
    // If the lock cannot be had within the timeout, the document is left untouched and false is
    // returned.
    if (!lock)
        return false;
    notify(mai, Channel::SelectionChanging);
    BlockList<VornGroup>* groups = document.getGroupList();
    VornGroup* group = groups->add();
    document.getWorldGroup()->addChild(group);
    group->select();

    // Groups that lose their last member end themselves; the lock keeps them (and the new group)
    // in place until the new group is complete.
    groups->lock();
    // The members are read from the selection before that selection is cleared further down.
    for (knot* link = selection->objects.getFirst(); link != nullptr; link = link->getNext())
        group->addChild(VornSelection::objectOf(link));
    group->name.set(&document.getStringStorage(), name.c_str());
    group->setColor(colour);
    group->setFlagBits(VornFlag::Selected | VornFlag::PreSelected | VornFlag::GroupClosed);
    VornSelection* current = document.getModifiableSelection();
    // The selected and preselected flags are cleared from the old selection before it is emptied.
    // The modifiable selection is then fetched again, so the group becomes the only selected
    // object.
    if (!current->isEmpty())
    {
        current->clearFlags(VornFlag::Selected | VornFlag::PreSelected);
        current->clear();
        current = document.getModifiableSelection();
    }
    current->add(group);
    groups->unlock();

    notify(mai, Channel::SelectionChanged);
    documentInterface.invalidateViews();
    return true;
}

platform::DialogTemplate createGroupDialogTemplate()
{
    using namespace platform;
    // The small OK is shown only while the bar is docked as a strip.
    DialogItemTemplate stripOk = pushButtonItem(CDialogCreateGroup::stripOkId, {104, 2, 13, 12}, "OK", WS_DISABLED);
    // The strip OK starts hidden as well as disabled, because WS_VISIBLE is cleared from its item
    // style.
    stripOk.style &= ~WS_VISIBLE;
    return dialogTemplateOf(
        {0, 0, 117, 45}, WS_CHILD | DS_CONTROL | DS_SETFONT, "",
        {
            controlItem("Edit", CDialogCreateGroup::nameEditId, {2, 5, 87, 12},
                        WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
            controlItem("Button", CDialogCreateGroup::colourId, {91, 5, 13, 12}, WS_TABSTOP | BS_OWNERDRAW, "C"),
            pushButtonItem(CDialogCreateGroup::okId, {42, 25, 30, 15}, "&OK", BS_DEFPUSHBUTTON | WS_DISABLED),
            pushButtonItem(CDialogCreateGroup::cancelId, {75, 25, 30, 15}, "&Cancel"),
            checkBoxItem(CDialogCreateGroup::unusedCheckId, {5, 31, 8, 8}, ""),
            stripOk,
        });
}

void registerCreateGroupDialogTemplate()
{
    platform::registerDialogTemplate(thisModule(), PluginCreateGroupDialog::dialogId, createGroupDialogTemplate());
}

} // namespace lumbra
