/*
 * Implements the force creator tool: it names itself and its bitmap, makes sure a document has its
 * force-definition and force-instance lists, and hands out three packaged plugins by index. These
 * are the Create Force menu item, the creation Settings pagette and the edit Settings pagette.
 * Snaps are usable only when they are joint snaps. `registerForceCreatorResources` registers the
 * tool's picture and both pagettes' dialog templates.
 */
#include "Lumbra/Creators/ForceCreator.h"

#include "Lumbra/MenuItemImages.h"
#include "Lumbra/ToolMenuItems.h"
#include "VornData/VornForceDefinition.h"
#include "VornData/VornDocument.h"
#include "VornData/VornForceInstance.h"
#include "VornData/generalException.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginViewBase.h"
#include "uikit/KitCursors.h"

#include <new>
#include <string_view>

namespace lumbra
{

namespace
{

// Names passed to the creation helpers to identify where an error came from.
constexpr const char* forcePackagingThrower = "PluginCreatorForce::GetPackagedPlugin";
constexpr const char* listsThrower = "PluginCreatorForce::addBlockLists(..)";

// Text shown while the document lock is being waited for.
const LockBoxWords forceLockBox{
    "Create Force\nis waiting to gain access to the database.\nBut thus far this is not granted.\n\n"
    "Abort Delete?\nRetry to gain access?\nOr ignore? (could cause program crash)"};

platform::CursorHandle asHandle(platform::Cursor* cursor)
{
    // The cursor pointer is passed as an integer handle via `uintptr_t`.
    return static_cast<platform::CursorHandle>(reinterpret_cast<uintptr_t>(cursor));
}

} // namespace

PluginCreatorForce::PluginCreatorForce()
    : ObjectCreatorTool(
          {"Force Creator", "Force Creator:\nInterface to creation and maintenance of forces.", "Force Creator"},
          "Force", createForceBitmapId)
{
}

int32_t PluginCreatorForce::getObjectTypeID()
{
    // Reports the type of the force instances, not of the definitions.
    return VornForceInstance::staticTypeID();
}

void PluginCreatorForce::addBlockLists(MAI_Doc* document)
{
    if (document == nullptr)
        return;
    VornDocument& model = document->document;
    // Each list is added only when missing, so repeated calls never make a second list of the same
    // name.
    if (model.getBlockList("VornForceDefinition") == nullptr)
        model.addBlockList(createDocumentList<VornForceDefinition>("VornForceDefinition", listsThrower));
    if (model.getBlockList("VornForceInstance") == nullptr)
        model.addBlockList(createDocumentList<VornForceInstance>("VornForceInstance", listsThrower));
}

platform::CursorHandle PluginCreatorForce::getCursor(MAI_View*, int32_t, int32_t, uint32_t)
{
    // When no cursor is available, the tool beeps and asks once more.
    if (platform::Cursor* cursor = getCursorCreateForce())
        return asHandle(cursor);
    if (mai != nullptr)
        mai->beep();
    return asHandle(getCursorCreateForce());
}

VornPluginBase* PluginCreatorForce::GetPackagedPlugin(uint32_t index)
{
    // Index 0 is the menu item, which is also kept as `toolMenuItem`; 1 and 2 are the creation and
    // edit pagettes. Any other index gives null.
    switch (index)
    {
    case 0:
    {
        auto* item = newPackagedPlugin<PluginMenuItemCreator>(forcePackagingThrower, this, "&Create\\&Force",
                                                              "Create Force", createForceBitmapId);
        toolMenuItem = item;
        return package(item);
    }
    case 1:
        return package(addCreate(newPackagedPlugin<PluginCreatorForcePageSettings>(forcePackagingThrower)));
    case 2:
        return package(addEdit(newPackagedPlugin<PluginCreatorForceEditPageSettings>(forcePackagingThrower)));
    default:
        return nullptr;
    }
}

void PluginCreatorForce::acceptSnapObject(VornPluginSnapObject* snapObject)
{
    // Only joint snaps are usable, because forces are applied to joints.
    if (snapObject != nullptr)
        snapObject->setUsable(hasSnapKind(snapObject, "Joint"));
}

bool PluginCreatorForce::createObject()
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    if (document == nullptr)
        return false;
    {
        // The lock lives only in the inner block, so it is released before the views are redrawn.
        DocumentChangeLock lock(document, forceLockBox, lockTimeout);
        if (!lock)
            return false;
    }
    document->invalidateViews();
    // Reports false on every path.
    return false;
}

// The pictures drawn as text rows keep their layout.
// clang-format off
void registerForceCreatorResources()
{
    // Sixteen rows of sixteen characters, one character per pixel, registered under the tool's
    // bitmap id.
    static constexpr std::string_view forceImage[] = {
        "................",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        ".......kk.......",
        "....kkkkkkkk....",
        ".....kkkkkk.....",
        "......kkkk......",
        ".......kk.......",
        "......kwwk......",
        ".....kwwwwk.....",
        "......kwwk......",
        ".......kk.......",
    };
    registerPixelArtBitmap(createForceBitmapId, forceImage);
    // Also registers both Settings pagettes' dialog templates, which are built in ForcePages.
    registerForcePageTemplates();
}
// clang-format on

} // namespace lumbra
