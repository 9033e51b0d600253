/*
 * Gives a plugin menu item its cached description, about box, fixed mouse answer and named
 * document lock, along with free helpers that commands share. The helpers go from a view to its
 * document interface, to its model document, to its non-empty selection; each step answers null
 * when the one before did. Command-state helpers enable items or check the active tool from those
 * answers. Notifications and beeps reach the MAI only when one is given.
 */
#include "Lumbra/LumbraMenuItem.h"

#include "Lumbra/LumbraLibrary.h"
#include "plugins/MAI.h"
#include "platform/CommandRouting.h"

namespace lumbra
{

const char* LumbraMenuItem::getDescription()
{
    // Built on the first call and then kept. The text always holds at least ":\n", so it is never
    // empty again and later calls return the cached string. Example: name "Move", no description
    // and menu path "Edit/Move" give "Move:\nEdit/Move"; with neither text the result is
    // "Move:\n".
    if (description.empty())
    {
        const char* what = texts.description != nullptr ? texts.description : texts.menuPath;
        description = std::string(getName()) + ":\n" + (what != nullptr ? what : "");
    }
    return description.c_str();
}

void LumbraMenuItem::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, getName(), texts.aboutTitle);
}

bool LumbraMenuItem::onMouse(MAI_View* view, int32_t x, int32_t y, int32_t z, uint32_t flags)
{
    // View, coordinates and flags are ignored; the answer is the item's takesMouse setting.
    return takesMouse;
}

DocumentChangeLock LumbraMenuItem::lockDocument(MAI_Doc* document, ChangeScope scope)
{
    // The lock box names this item as the waiting operation, and the item's own lockTimeout
    // applies.
    return DocumentChangeLock(document, getName(), lockTimeout, scope);
}

MAI_Doc* documentInterfaceOf(MAI_View* view)
{
    return view != nullptr ? view->document : nullptr;
}

VornDocument* documentOf(MAI_View* view)
{
    MAI_Doc* document = documentInterfaceOf(view);
    return document != nullptr ? &document->document : nullptr;
}

VornSelection* nonEmptySelectionOf(MAI_View* view)
{
    VornDocument* document = documentOf(view);
    if (document == nullptr)
        return nullptr;
    VornSelection* selection = document->getSelection();
    // The document's selection is dereferenced without a check, so a document here must always
    // have one.
    return selection->isEmpty() ? nullptr : selection;
}

void enableBySelection(platform::CommandState* commandUI, MAI_View* view)
{
    commandUI->Enable(nonEmptySelectionOf(view) != nullptr);
}

void makeActiveTool(MAI_View* view, VornPluginMenuItem* item)
{
    MAI_Doc* document = documentInterfaceOf(view);
    // An item that is already active is left alone, so its dialogs are not activated a second
    // time.
    if (document == nullptr || document->getActiveMenuItem() == item)
        return;
    // Dialogs are told about the item before the document makes it active.
    if (item->mai != nullptr)
        item->mai->pluginLists.activateInDialogs(item);
    document->setActiveMenuItem(item);
}

void updateToolState(platform::CommandState* commandUI, MAI_View* view, VornPluginMenuItem* item)
{
    MAI_Doc* document = documentInterfaceOf(view);
    commandUI->Enable(document != nullptr);
    // The item is enabled whenever there is a document, and shown as the chosen radio entry only
    // while it is that document's active menu item.
    commandUI->SetRadio(document != nullptr && document->getActiveMenuItem() == item);
}

void notify(MAI* mai, const char* channel, void* payload)
{
    // Without an MAI the notification is dropped quietly.
    if (mai != nullptr)
        mai->notifierRegistry.notify(channel, payload);
}

void beep(MAI* mai)
{
    if (mai != nullptr)
        mai->beep();
}

} // namespace lumbra
