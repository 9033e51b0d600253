/*
 * A menu command that shows or hides a plugin dialog's bar. Its name, description and menu path
 * are all the path given at construction. execute flips the bar's visibility through
 * showBarInFrame, and updateCommandUI enables the command whenever a dialog is attached and checks
 * it while the bar shows.
 */
#include "uikit/DockedDialog.h"

#include "platform/CommandRouting.h"
#include "uikit/ControlBars.h"
#include "uikit/PluginWindowHandleImpl.h"

PluginDialogMenuItem::PluginDialogMenuItem(VornPluginDialog* dialog, const char* menuPath)
    : dialog(dialog), menuPath(menuPath)
{
}

const char* PluginDialogMenuItem::getName()
{
    return menuPath;
}

const char* PluginDialogMenuItem::getDescription()
{
    return menuPath;
}

const char* PluginDialogMenuItem::getMenuPath()
{
    return menuPath;
}

void PluginDialogMenuItem::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, menuPath, "Dialog Menu Item\n1999");
}

void PluginDialogMenuItem::execute(MAI_View* activeView)
{
    // With no dialog or no bar handle, the command does nothing.
    if (dialog != nullptr && dialog->barHandle != nullptr)
        showBarInFrame(dialog->barHandle, !dialog->barHandle->isVisible());
}

void PluginDialogMenuItem::updateCommandUI(platform::CommandState* commandUI, MAI_View* activeView)
{
    if (dialog == nullptr)
    {
        commandUI->Enable(false);
        return;
    }
    commandUI->Enable(true);
    commandUI->SetCheck(dialog->barHandle != nullptr && dialog->barHandle->isVisible() ? 1 : 0);
}
