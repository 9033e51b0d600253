/*
 * Implements the joint creator tool: it makes sure a document has a "VornJoint" list, hands out
 * its menu item and pagettes by index, and builds new joints. makeObject adds each new joint to
 * the document's joint list and to the world group. The creation pagettes copy their models'
 * coordinates, orientation, support, name and colour into a new joint through applyToNewObject,
 * ignoring objects that are not joints. The three edit pagettes are declared in JointEditPages and
 * handed out after the creation ones. registerJointCreatorResources registers the button bitmap
 * and the pagettes' dialog templates.
 */
#include "Lumbra/Creators/JointCreator.h"

#include "Lumbra/DocumentLists.h"
#include "Lumbra/MenuItemImages.h"
#include "Lumbra/ToolMenuItems.h"
#include "VornData/VornJoint.h"
#include "VornData/generalException.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginViewBase.h"
#include "uikit/KitCursors.h"

namespace lumbra
{

namespace
{

// Key of the document's joint list; makeObject looks the list up by this name, so it must match
// the name used in addBlockLists.
constexpr const char* jointListName = "VornJoint";
// Passed as the first argument of every newPackagedPlugin call below.
constexpr const char* jointPackagingThrower = "PluginMainConsoleDialog::GetPackagedPlugin";

// Yields nullptr for a null pointer or any object that is not a VornJoint, so callers can skip
// such objects.
VornJoint* jointOf(VornBaseObject* object)
{
    return dynamic_cast<VornJoint*>(object);
}

} // namespace

// ---- creator ----

PluginCreatorJoint::PluginCreatorJoint()
    : ObjectCreatorTool({"Joint Creator", "Joint Creator:\nInterface to creation and maintenance of single joints.",
                         "Joint Creator"},
                        "Joint", createJointBitmapId)
{
}

// Identifies the object type this creator makes by the joint class's own static type id.
int32_t PluginCreatorJoint::getObjectTypeID()
{
    return VornJoint::staticTypeID();
}

void PluginCreatorJoint::addBlockLists(MAI_Doc* document)
{
    // A null document is ignored, and a document that already holds the list keeps it, so calling
    // this repeatedly never adds a second list.
    if (document == nullptr || document->document.getBlockList(jointListName) != nullptr)
        return;
    document->document.addBlockList(
        createDocumentList<VornJoint>(jointListName, "PluginCreatorJoint::addBlockLists(..)"));
}

platform::CursorHandle PluginCreatorJoint::getCursor(MAI_View*, int32_t, int32_t, uint32_t)
{
    // If the joint cursor is unavailable, the tool beeps and asks for it once more, returning
    // whatever that second call gives.
    if (platform::Cursor* cursor = getCursorCreateJoint())
        return cursorHandleOf(cursor);
    if (mai != nullptr)
        mai->beep();
    return cursorHandleOf(getCursorCreateJoint());
}

VornPluginBase* PluginCreatorJoint::GetPackagedPlugin(uint32_t index)
{
    // Index 0 is the menu item, 1 to 5 the creation pagettes (addCreate) and 6 to 8 the edit
    // pagettes (addEdit); any index above 8 returns nullptr.
    switch (index)
    {
    case 0:
    {
        auto* item = newPackagedPlugin<PluginMenuItemCreator>(jointPackagingThrower, this, "&Create\\&Joint",
                                                              "Create Joint", createJointBitmapId);
        // The menu item is kept in toolMenuItem as well as returned.
        toolMenuItem = item;
        return package(item);
    }
    case 1:
        return package(addCreate(newPackagedPlugin<PluginCreatorJointPageCreateButton>(jointPackagingThrower)));
    case 2:
        return package(addCreate(newPackagedPlugin<PluginCreatorJointPageOrientation>(jointPackagingThrower)));
    case 3:
        return package(addCreate(newPackagedPlugin<PluginCreatorJointPageSupport>(jointPackagingThrower)));
    case 4:
        return package(addCreate(newPackagedPlugin<PluginCreatorJointPageCoordinates>(jointPackagingThrower)));
    case 5:
        // The name pagette gets the object type name so it can build its first default name.
        return package(
            addCreate(newPackagedPlugin<PluginCreatorJointPageName>(jointPackagingThrower, getObjectTypeName())));
    case 6:
        return package(addEdit(newPackagedPlugin<PluginCreatorJointEditPageDisplacement>(jointPackagingThrower)));
    case 7:
        return package(addEdit(newPackagedPlugin<PluginCreatorJointEditPageSupport>(jointPackagingThrower)));
    case 8:
        return package(addEdit(newPackagedPlugin<PluginCreatorJointEditPageCoordinates>(jointPackagingThrower)));
    default:
        return nullptr;
    }
}

void PluginCreatorJoint::acceptSnapObject(VornPluginSnapObject* snapObject)
{
    // A snap object is marked usable only when it offers the "Point" snap kind; every other kind
    // is marked unusable.
    if (snapObject != nullptr)
        snapObject->setUsable(hasSnapKind(snapObject, "Point"));
}

VornBaseObject* PluginCreatorJoint::makeObject(MAI_Doc* document)
{
    BlockList<VornJoint>* joints = listOf<VornJoint>(document, jointListName);
    // Without a joint list, for example when addBlockLists has not run on this document, no joint
    // is made and nullptr is returned.
    if (joints == nullptr)
        return nullptr;
    VornJoint* joint = joints->add();
    // A document without a world group still gets the joint in its list; it is just not parented.
    if (VornGroup* world = document->document.getWorldGroup())
        world->addChild(joint);
    return joint;
}

// ---- pagettes ----

const char* PluginCreatorJointPage::getTypeName()
{
    // The same string the creator returns from createPagetteTypeName.
    return "Creator Joint Pagette";
}

PluginCreatorJointPageCoordinates::PluginCreatorJointPageCoordinates()
    : JointCreationPagette({"Coordinates Pagette",
                            "Coordinates Pagette [Joint Creator]:\nEnter/display the coordinates used for creating "
                            "joints.",
                            "Coordinates", "Coordinates Pagette"})
{
}

void PluginCreatorJointPageCoordinates::onSnapPoint(SnapPoint* point, uint32_t flags)
{
    // A null snap point is ignored; otherwise the model takes the point together with the snap
    // flags.
    if (point != nullptr)
        model.onSnapPoint(*point, flags);
}

void PluginCreatorJointPageCoordinates::onMousePoint(int32_t x, int32_t y, int32_t z, uint32_t flags)
{
    model.onMousePoint(x, y, z, flags);
}

void PluginCreatorJointPageCoordinates::applyToNewObject(VornDocument*, VornBaseObject* object)
{
    // Only the coordinates held in the model are written into the joint.
    if (VornJoint* joint = jointOf(object))
        model.applyTo(*joint);
}

PluginCreatorJointPageOrientation::PluginCreatorJointPageOrientation()
    : JointCreationPagette({"Orientation Pagette",
                            "Orientation Pagette [Joint Creator]:\nEnter/display the orientation used for creating "
                            "joints.",
                            "Orientation", "Orientation Pagette"})
{
}

void PluginCreatorJointPageOrientation::applyToNewObject(VornDocument*, VornBaseObject* object)
{
    if (VornJoint* joint = jointOf(object))
        model.applyTo(*joint);
}

PluginCreatorJointPageSupport::PluginCreatorJointPageSupport()
    : JointCreationPagette({"Support Pagette",
                            "Support Pagette [Joint Creator]:\nEnter/display the support conditions used for "
                            "creating joints.",
                            "Support", "Support Pagette"})
{
}

void PluginCreatorJointPageSupport::applyToNewObject(VornDocument*, VornBaseObject* object)
{
    if (VornJoint* joint = jointOf(object))
        model.applyTo(*joint);
}

PluginCreatorJointPageName::PluginCreatorJointPageName(const char* objectTypeName)
    : JointCreationPagette({"Name Pagette",
                            "Name Pagette [Joint Creator]:\nEnter/display the name and color used for creating "
                            "joints.",
                            "Name Page", "Name Pagette"})
{
    // Starts the model from the type name at construction, so the name is ready before the first
    // joint is created.
    model.start(objectTypeName);
}

void PluginCreatorJointPageName::applyToNewObject(VornDocument* document, VornBaseObject* object)
{
    // Unlike the other pagettes, this one needs the document as well as the object, and does
    // nothing if either is null.
    if (document != nullptr && object != nullptr)
        model.applyTo(*document, *object);
}

PluginCreatorJointPageCreateButton::PluginCreatorJointPageCreateButton()
    : WindowedPagette({"CreateButton Pagette",
                       "CreateButton Pagette [Joint Creator]:\nThe CREATE button at the bottom of the Create Tab.",
                       "CreateButton Page", "CreateButton Pagette"})
{
}

// ---- resources ----

// The pictures drawn as text rows keep their layout.
// clang-format off
void registerJointCreatorResources()
{
    // Sixteen rows of sixteen characters each, one character per pixel.
    static constexpr std::string_view jointImage[] = {
        "................",
        "................",
        "................",
        "......kkkk......",
        "....kkwwwwkk....",
        "....kwwwwwwk....",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "...kwwwwwwwwk...",
        "....kwwwwwwk....",
        "....kkwwwwkk....",
        "......kkkk......",
        "................",
        "................",
        "................",
    };
    // The bitmap is registered under the same id the creator's button and menu item use.
    registerPixelArtBitmap(createJointBitmapId, jointImage);
    registerCreationPageTemplates();
    // The edit pagettes' dialog templates are registered here too, because the creator hands out
    // those pagettes.
    registerJointEditPageTemplates();
}
// clang-format on

} // namespace lumbra
