/*
 * Gives plugins the host services they call through MAI: plugin windows, a doubly linked list of
 * menu items mirrored into the frame's menu, message boxes, colour choice, beeps and posted
 * commands. Plugin windows are made either by a dialog object the plugin brings or by a window
 * function its module registered through setWindowEntry. Menu changes need a frame with a current
 * menu; without one, adding and removing fail.
 */
#include "VornInterface/MAI_VornInterface.h"

#include "VornInterface/HostFrame.h"
#include "VornInterface/MenuItemPlacement.h"
#include "platform/Dialog.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Window.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginMenuItem.h"

// The whole folder: the settings are written back into it, and a cut one names another folder.
MAI_VornInterface::MAI_VornInterface() : workingFolder_(platform::currentFolder())
{
}

PluginWindowHandle* MAI_VornInterface::createWindowHandle(platform::Window* window)
{
    return new PluginWindowHandleImpl(window);
}

PluginWindowHandle* MAI_VornInterface::createPluginWindow(PluginWindowRequest* request, PluginWindowHandle* parent)
{
    // A request without a plugin makes no window.
    if (request == nullptr || request->plugin == nullptr)
        return nullptr;
    // The plugin may reuse its request record while its window is being made.
    const PluginWindowRequest copy = *request;
    VornPluginWindowed* plugin = copy.plugin;
    if (plugin->dialogObject == nullptr)
    {
        // Without a dialog object, the module's registered window function builds the window from
        // the caller's own request.
        GetPluginWindowFunction makeWindow = windowEntryOf(plugin->module);
        return makeWindow != nullptr ? makeWindow(parent, request) : nullptr;
    }
    auto* handle = new PluginWindowHandleImpl;
    // From here the handle is returned whether or not a dialog gets attached, and the caller's
    // handle field already points at it.
    handle->parent = parent;
    // Stored before the window exists, so the dialog finds its handle while it initialises.
    if (copy.handleField != nullptr)
        *copy.handleField = handle;
    const platform::DialogTemplate* dialogTemplate = nullptr;
    try
    {
        // Only the low 16 bits name the template: a dialogId of 0x00010065 looks up 0x65. A
        // missing resource leaves the template null instead of throwing.
        dialogTemplate = platform::findDialogTemplate(plugin->module, copy.dialogId & 0xFFFF);
    }
    catch (const platform::ResourceError&)
    {
    }
    platform::Window* parentWindow = parent != nullptr ? parent->getWnd() : nullptr;
    // Without a template, or when creation fails, the handle comes back with no dialog attached.
    if (dialogTemplate != nullptr &&
        plugin->dialogObject->createIndirect(*dialogTemplate, parentWindow, plugin->module))
        handle->attach(plugin->dialogObject);
    return handle;
}

PluginWindowHandle* MAI_VornInterface::requestPluginWindow(VornPluginWindowed* plugin, int32_t dialogId,
                                                           PluginWindowHandle* parent)
{
    if (plugin == nullptr)
        return nullptr;
    GetPluginWindowFunction makeWindow = windowEntryOf(plugin->module);
    if (makeWindow == nullptr)
        return nullptr;
    // The request lives on the stack, so it is valid only during the call, and its null handle
    // field gives the plugin no slot to fill.
    PluginWindowRequest request{dialogId, plugin, nullptr};
    return makeWindow(parent, &request);
}

bool MAI_VornInterface::isInMenus(const VornPluginMenuItem* item) const
{
    // A listed item has a neighbour or is the head; this holds only because removeMenuItem clears
    // both links on the items it unlinks.
    return item->prevItem != nullptr || item->nextItem != nullptr || menuItems_ == item;
}

VornPluginMenuItem* MAI_VornInterface::findMenuItem(uint32_t commandId) const
{
    for (VornPluginMenuItem* item = menuItems_; item != nullptr; item = item->nextItem)
        if (item->commandId == commandId)
            return item;
    return nullptr;
}

bool MAI_VornInterface::addMenuItem(VornPluginMenuItem* item)
{
    platform::Menu* menu = frame_ != nullptr ? frame_->currentMenu() : nullptr;
    if (item == nullptr || menu == nullptr)
        return false;
    // An item that is already listed is neither moved nor redrawn, and the call still succeeds.
    if (isInMenus(item))
        return true;
    // New items go in at the head of the list.
    item->prevItem = nullptr;
    item->nextItem = menuItems_;
    if (menuItems_ != nullptr)
        menuItems_->prevItem = item;
    menuItems_ = item;
    // 0 means no command id yet, so one is allocated from the pool.
    if (item->commandId == 0)
        item->commandId = commandIds_.allocate();
    // If the pool also gives 0, the item stays listed but never appears in the menu.
    if (item->commandId != 0)
        addToMenu(*item, *menu, *this, *frame_);
    frame_->redrawMenuBar();
    return true;
}

bool MAI_VornInterface::removeMenuItem(VornPluginMenuItem* item)
{
    platform::Menu* menu = frame_ != nullptr ? frame_->currentMenu() : nullptr;
    if (item == nullptr || menu == nullptr)
        return false;
    // Only the list part depends on membership; removal from the menu is tried either way, and the
    // call succeeds even for an item that was never added.
    if (isInMenus(item))
    {
        if (item->prevItem != nullptr)
            item->prevItem->nextItem = item->nextItem;
        else
            menuItems_ = item->nextItem;
        if (item->nextItem != nullptr)
            item->nextItem->prevItem = item->prevItem;
        item->prevItem = nullptr;
        item->nextItem = nullptr;
    }
    // The menu bar is redrawn only when something was actually removed from the menu.
    if (removeFromMenu(*item, *menu, *this, *frame_))
        frame_->redrawMenuBar();
    return true;
}

void MAI_VornInterface::redrawToolbars()
{
    if (frame_ != nullptr)
        frame_->redrawToolbars();
}

int32_t MAI_VornInterface::messageBox(const char* text, const char* caption, uint32_t type)
{
    // The box has no owner window; null text becomes empty and a null caption becomes "Quorl2".
    return platform::messageBox(platform::WindowHandle::None, text != nullptr ? text : "",
                                caption != nullptr ? caption : "Quorl2", type);
}

void MAI_VornInterface::chooseColor(uint32_t* colour, ColorChoiceListener* listener)
{
    if (colour == nullptr)
        return;
    // The current colour seeds the dialog; cancelling leaves *colour unchanged and the listener is
    // not called.
    uint32_t chosen = *colour;
    if (!platform::chooseColour(platform::WindowHandle::None, chosen))
        return;
    *colour = chosen & 0x00FFFFFFu;
    // Only the low 24 bits are kept, so 0xFF123456 is stored as 0x00123456, and the listener
    // receives that stored value.
    if (listener != nullptr)
        listener->colorChosen(colour);
}

void MAI_VornInterface::beep()
{
    platform::messageBeep(platform::MB_OK);
}

void MAI_VornInterface::postCommand(uint32_t commandId)
{
    // The command is posted, not sent, so it runs from the frame's message loop after the caller
    // returns.
    if (frame_ != nullptr && frame_->window() != nullptr)
        frame_->window()->postMessage(platform::WM_COMMAND, platform::makeWParam(commandId, 0), 0);
}

void MAI_VornInterface::setWindowEntry(platform::ModuleHandle module, GetPluginWindowFunction entry)
{
    // A later entry for the same module replaces the earlier one.
    windowEntries_[module] = entry;
}

GetPluginWindowFunction MAI_VornInterface::windowEntryOf(platform::ModuleHandle module) const
{
    auto found = windowEntries_.find(module);
    // Unknown modules give null, which both window-making paths treat as failure.
    return found != windowEntries_.end() ? found->second : nullptr;
}
