/*
 * Builds members in the active document from mouse clicks or the CREATE button, and hands out the
 * creator's menu item and its creation and edit pagettes. onMouse turns snaps into start and end
 * joints and, on a left-button release, runs createObject. createObject takes the document lock,
 * lets the Joints pagette make any missing end joints, checks the two ends and calls makeMember,
 * which applies the pagettes and the document's creation cross-section and material. Between
 * calls, the state lives in the creator's startJoint, endJoint and creatingFromMouse, and in the
 * Joints pagette's createdEndJoint. Message boxes come up only after the lock is released, and
 * createObject does nothing until GetPackagedPlugin has packaged index 2, the Joints pagette.
 */
#include "Lumbra/Creators/MemberCreator.h"

#include "Lumbra/DocumentLists.h"
#include "Lumbra/MenuItemImages.h"
#include "Lumbra/ToolMenuItems.h"
#include "VornData/VornCrossSection.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMaterial.h"
#include "VornData/VornMember.h"
#include "plugins/InputEvent.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginViewBase.h"
#include "platform/SystemValues.h"
#include "platform/Time.h"
#include "uikit/KitCursors.h"

namespace lumbra
{

namespace
{

// addBlockLists registers each document's member list under this name and makeObject looks it up
// by the same name; if the two disagree, makeObject finds no list and makes nothing.
constexpr const char* memberListName = "VornMember";
// The caller name passed to every newPackagedPlugin call in GetPackagedPlugin.
constexpr const char* memberPackagingThrower = "PluginCreatorMember::GetPackagedPlugin";

// reportIdenticalJoints shows this only on the first refused attempt; identicalJointsReported then
// turns later attempts into the beep the text promises.
constexpr const char* identicalJointsText =
    "The start joint is identical to the end joint.\nThis is NOT allowed.\nDisable 'Snap to Joint' to circumvent "
    "this error.\n\nThis error will only be displayed once,\nnext time you'll only hear a computer beep.";
constexpr const char* identicalJointsCaption = "Illegal Member Creation";
// confirmZeroLength asks this as a Yes/No question: Yes still makes the member, No takes back an
// end joint that this creation made.
constexpr const char* zeroLengthText = "You are creating a member of length zero.\nMost calculation methods can't "
                                       "handle this.\n\nAre you sure you want to create such a member?";
constexpr const char* zeroLengthCaption = "Potential Calculation Problems";

// Every event that carries the bit of a right-button release cancels the half-made member: the
// release itself, and the middle-button, double-click and Ctrl events whose codes contain it.
constexpr uint32_t cancelBit = InputEvent::RightUp;

// Null for an empty reference, and also for a reference to an object of another type, because the
// cast is a dynamic_cast.
VornJoint* jointOf(const knotReference& reference)
{
    return dynamic_cast<VornJoint*>(reference.get());
}

// Compares coordinates exactly, with no tolerance: joints at (0,0,0) and (0,0,0.000001) count as
// apart, so only joints at exactly the same place lead to the zero-length question.
bool samePosition(const VornJoint& first, const VornJoint& second)
{
    const Vector3& a = first.getPosition();
    const Vector3& b = second.getPosition();
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Sets the creator's flag for the time of one creation from the mouse.
class MouseCreation
{
public:
    // The destructor sets the flag back to 0 on every way out of the scope, including an early
    // return or an exception thrown by createObject.
    explicit MouseCreation(int32_t& flag) : flag(flag) { flag = 1; }
    ~MouseCreation() { flag = 0; }
    // Copying is refused, so exactly one scope resets the flag, exactly once.
    MouseCreation(const MouseCreation&) = delete;
    MouseCreation& operator=(const MouseCreation&) = delete;

private:
    int32_t& flag;
};

} // namespace

// ---- creator ----

PluginCreatorMember::PluginCreatorMember()
    : ObjectCreatorTool({"Member Creator", "Member Creator:\nInterface to creation and maintenance of single Members.",
                         "Member Creator"},
                        "Member", createMemberBitmapId)
{
}

int32_t PluginCreatorMember::getObjectTypeID()
{
    return VornMember::staticTypeID();
}

// Adds the list at most once per document; a null document or an existing list leaves everything
// unchanged.
void PluginCreatorMember::addBlockLists(MAI_Doc* document)
{
    if (document == nullptr || document->document.getBlockList(memberListName) != nullptr)
        return;
    document->document.addBlockList(
        createDocumentList<VornMember>(memberListName, "PluginCreatorMember::addBlockLists(..)"));
}

// The view, position and flags are ignored: the cursor depends only on whether a start joint is
// set.
platform::CursorHandle PluginCreatorMember::getCursor(MAI_View*, int32_t, int32_t, uint32_t)
{
    return cursorHandleOf(getStartJoint() == nullptr ? getCursorCreateMemberStart() : getCursorCreateMemberEnd());
}

// Index 0 is the menu item, 1 to 3 are the creation pagettes (CREATE button, Joints, Name) and 4
// to 7 are the edit pagettes; any other index gives null.
VornPluginBase* PluginCreatorMember::GetPackagedPlugin(uint32_t index)
{
    switch (index)
    {
    case 0:
    {
        auto* item = newPackagedPlugin<PluginMenuItemCreator>(memberPackagingThrower, this, "&Create\\&Member",
                                                              "Create Member", createMemberBitmapId);
        // The menu item is also kept in toolMenuItem.
        toolMenuItem = item;
        return package(item);
    }
    case 1:
        return package(addCreate(newPackagedPlugin<PluginCreatorMemberPageCreateButton>(memberPackagingThrower)));
    case 2:
        // The only place jointsPagette is set; createObject and the zero-length path both depend
        // on it.
        jointsPagette = addCreate(newPackagedPlugin<PluginCreatorMemberPageJoints>(memberPackagingThrower));
        return package(jointsPagette);
    case 3:
        return package(
            addCreate(newPackagedPlugin<PluginCreatorMemberPageName>(memberPackagingThrower, getObjectTypeName())));
    case 4:
        return package(addEdit(newPackagedPlugin<PluginCreatorMemberEditPageLength>(memberPackagingThrower)));
    case 5:
        return package(addEdit(newPackagedPlugin<PluginCreatorMemberEditPageCrossSection>(memberPackagingThrower)));
    case 6:
        return package(addEdit(newPackagedPlugin<PluginCreatorMemberEditPageMaterial>(memberPackagingThrower)));
    case 7:
        return package(addEdit(newPackagedPlugin<PluginCreatorMemberEditPageJoints>(memberPackagingThrower)));
    default:
        return nullptr;
    }
}

// Any other snap kind, even one another tool left usable, is switched off for this tool.
void PluginCreatorMember::acceptSnapObject(VornPluginSnapObject* snapObject)
{
    if (snapObject != nullptr)
        snapObject->setUsable(hasSnapKind(snapObject, "Point") || hasSnapKind(snapObject, "Joint"));
}

VornJoint* PluginCreatorMember::getStartJoint() const
{
    return jointOf(startJoint);
}

VornJoint* PluginCreatorMember::getEndJoint() const
{
    return jointOf(endJoint);
}

void PluginCreatorMember::refreshCursor()
{
    if (mai != nullptr && mai->hoveredView != nullptr)
        mai->hoveredView->refreshCursor();
}

// With a null document the joint list is null, so every set end whose joint belongs to some list
// is forgotten.
void PluginCreatorMember::forgetEndsOutside(MAI_Doc* document)
{
    BlockListBase* joints = document != nullptr ? document->document.getBlockList("VornJoint") : nullptr;
    for (knotReference* end : {&startJoint, &endJoint})
        if (VornJoint* joint = jointOf(*end); joint != nullptr && joint->getOwnerList() != joints)
            end->set(nullptr);
}

void PluginCreatorMember::onMouse(int32_t x, int32_t y, int32_t z, uint32_t flags)
{
    MAI_View* view = hoveredViewWithViewType();
    if (view == nullptr)
        return;
    // Ends from another document are dropped first, so neither the start test below nor the cursor
    // relies on them.
    forgetEndsOutside(view->document);
    // Other tools may have left snaps of other kinds usable on a shared master.
    const SnapPoint best = findBestSnapPoint(snapObjectsOf(view), view, static_cast<float>(x),
                                             static_cast<float>(y), platform::tickCount(), {"Point", "Joint"});
    // Cancelling does not end the event: with both ends forgotten, it still goes to the pagettes
    // below and can still lead to a creation.
    if ((flags & cancelBit) != 0)
        deactivate();
    // Only the kind bits and the right-button-held bit are compared, so a left release made while
    // the right button is held does not count as a left release.
    const bool leftRelease = (flags & (InputEvent::KindMask | InputEvent::RightHeld)) == InputEvent::LeftUp;
    // A snap to a point sets neither end; at creation time the Joints pagette makes a joint for it
    // from its own blocks.
    if (best.source != nullptr && leftRelease && hasSnapKind(best.source, "Joint"))
    {
        // The first joint clicked becomes the start and the method returns at once: the pagettes
        // are not fed and nothing is created.
        if (getStartJoint() == nullptr)
        {
            // A click on a joint chooses the start: nothing is made yet.
            startJoint.set(best.joint);
            refreshCursor();
            return;
        }
        // Once a start is set, the joint clicked becomes the end and the release goes on to create
        // the member.
        endJoint.set(best.joint);
    }
    // Every event reaches the pagettes, mouse moves as well as releases.
    feedPagettes(best, x, y, z, flags);
    // A release at a point while no start is set also gets here; createObject then makes only the
    // start joint.
    if (leftRelease)
    {
        // Marks this creation as coming from the mouse for as long as createObject runs.
        MouseCreation fromMouse(creatingFromMouse);
        createObject();
    }
}

// If the document has no world group, the member exists only in the list.
VornBaseObject* PluginCreatorMember::makeObject(MAI_Doc* document)
{
    BlockList<VornMember>* members = listOf<VornMember>(document, memberListName);
    if (members == nullptr)
        return nullptr;
    VornMember* member = members->add();
    if (VornGroup* world = document->document.getWorldGroup())
        world->addChild(member);
    return member;
}

bool PluginCreatorMember::makeMember(MAI_Doc* document)
{
    // makeObject returns an element of the member list, so the static_cast holds.
    auto* member = static_cast<VornMember*>(makeObject(document));
    if (member == nullptr)
        return false;
    // applyPagettes runs first; the document's creation cross-section and material are set after
    // it, and the casts skip creation settings of any other type.
    applyPagettes(document, member);
    if (auto* crossSection = dynamic_cast<VornCrossSection*>(document->creationCrossSection.get()))
        member->setCrossSection(crossSection);
    if (auto* material = dynamic_cast<VornMaterial*>(document->creationMaterial.get()))
        member->setMaterial(material);
    document->invalidateViews();
    // The next member starts where this one ended.
    startJoint.set(getEndJoint());
    // The end is emptied, so the next click or CREATE press has to supply a new end.
    endJoint.set(nullptr);
    return true;
}

void PluginCreatorMember::reportIdenticalJoints()
{
    // Without mai no box is shown and the flag stays false, so the box first appears on the first
    // call that has mai.
    if (mai == nullptr)
        return;
    if (identicalJointsReported)
    {
        mai->beep();
        return;
    }
    mai->messageBox(identicalJointsText, identicalJointsCaption, platform::MB_OK | platform::MB_ICONWARNING);
    identicalJointsReported = true;
}

bool PluginCreatorMember::confirmZeroLength(MAI_Doc* document)
{
    // The question is asked before the lock is taken; without mai the answer counts as No.
    const bool wanted = mai != nullptr && mai->messageBox(zeroLengthText, zeroLengthCaption,
                                                          platform::MB_YESNO | platform::MB_ICONWARNING) ==
                                              platform::IDYES;
    // If the lock is refused, false is returned for either answer and no end joint is removed.
    DocumentChangeLock lock(document, creatorLockBox, lockTimeout);
    if (!lock)
        return false;
    if (!wanted)
    {
        // The end joint made for this member goes again; the creator forgets it with it.
        if (VornJoint* made = jointsPagette != nullptr ? jointOf(jointsPagette->createdEndJoint) : nullptr)
        {
            // Only the end joint made by this creation is removed; the start stays set for the
            // next try.
            made->removeFromList();
            document->invalidateViews();
        }
        return false;
    }
    // The ends are checked again: the document was open to others while the box was up.
    VornJoint* start = getStartJoint();
    // A start equal to the end is refused here as well; positions are not compared again.
    VornJoint* end = getEndJoint();
    return start != nullptr && end != nullptr && start != end && makeMember(document);
}

bool PluginCreatorMember::createObject()
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    if (document == nullptr || jointsPagette == nullptr)
        return false;
    // Ends outside the active document are dropped before use. If readPagetteInput below refuses,
    // the method returns before createdEndJoint is emptied or the lock is taken.
    forgetEndsOutside(document);
    // Every value is read and checked before the document is touched.
    if (!readPagetteInput())
        return false;
    enum class Outcome
    {
        NoMember,
        Made,
        IdenticalJoints,
        ZeroLength,
    };
    Outcome outcome = Outcome::NoMember;
    // Emptied here so that confirmZeroLength can only take back a joint made further down.
    jointsPagette->createdEndJoint.set(nullptr);
    {
        // The lock's scope ends at the closing brace, before any message box is shown.
        DocumentChangeLock lock(document, creatorLockBox, lockTimeout);
        if (!lock)
            return false;
        VornDocument* model = &document->document;
        // A click at a point with no start makes only the start joint, so the outcome stays
        // NoMember and false is returned. From the CREATE button fromMouse is false, so one press
        // can make both missing ends.
        if (creatingFromMouse == 1 && getStartJoint() == nullptr)
            jointsPagette->resolveJoints(model, true); // a click at a point: only the start joint
        else if (jointsPagette->resolveJoints(model, creatingFromMouse == 1))
        {
            VornJoint* start = getStartJoint();
            VornJoint* end = getEndJoint();
            // Two clicks on the same joint give start == end and are refused; two distinct joints
            // that both sit at (1,2,3) give ZeroLength.
            if (start == end)
                outcome = Outcome::IdenticalJoints;
            else if (samePosition(*start, *end))
                outcome = Outcome::ZeroLength;
            else if (makeMember(document))
                outcome = Outcome::Made;
        }
    }
    // The boxes are shown without the lock, so that a calculation goes on meanwhile.
    switch (outcome)
    {
    case Outcome::IdenticalJoints:
        reportIdenticalJoints();
        return false;
    case Outcome::ZeroLength:
        if (!confirmZeroLength(document))
            return false;
        // A confirmed member counts as made, so the cursor is refreshed below.
        outcome = Outcome::Made;
        break;
    default:
        break;
    }
    // Also reached for NoMember, so a start joint just made at a point switches the cursor to the
    // end phase.
    refreshCursor();
    return outcome == Outcome::Made;
}

void PluginCreatorMember::deactivate()
{
    // Joints that have already been made stay in the document.
    startJoint.set(nullptr);
    endJoint.set(nullptr);
    refreshCursor();
}

// ---- pagettes ----

const char* PluginCreatorMemberPage::getTypeName()
{
    return "Creator Member Pagette";
}

PluginCreatorMemberPageJoints::PluginCreatorMemberPageJoints()
    : WindowedPagette({"Joints Pagette",
                       "Joints Pagette [Member Creator]:\nEnter/display the joints used for creating members.",
                       "Joints", "Joints Pagette"})
{
}

PluginCreatorMemberPageJoints::~PluginCreatorMemberPageJoints()
{
    // The window sets model.changed; clearing it here stops model changes from calling into the
    // window once this pagette is gone.
    model.changed = nullptr;
}

PluginCreatorMember* PluginCreatorMemberPageJoints::memberCreator() const
{
    // Null when the owner is not a member creator; every caller then does nothing.
    return dynamic_cast<PluginCreatorMember*>(owner);
}

void PluginCreatorMemberPageJoints::onSnapPoint(SnapPoint* point, uint32_t flags)
{
    // The current start joint is passed along, which is null until a start has been chosen.
    if (point != nullptr)
        if (PluginCreatorMember* creator = memberCreator())
            model.onSnapPoint(*point, flags, creator->getStartJoint());
}

bool PluginCreatorMemberPageJoints::resolveJoints(VornDocument* document, bool fromMouse)
{
    // The active document is used only to redraw its views; joints are made in the document passed
    // in.
    MAI_Doc* active = mai != nullptr ? mai->activeDocument : nullptr;
    PluginCreatorMember* creator = memberCreator();
    if (active == nullptr || creator == nullptr || document == nullptr)
        return false;
    // Read before the start joint is made, so the end test below still knows the start was
    // missing. Example: a click at a point with no start has fromMouse and startMissing both true,
    // so only the start is made; from the CREATE button, both ends are.
    const bool startMissing = creator->getStartJoint() == nullptr;
    bool made = false;
    if (startMissing)
        if (VornJoint* joint = model.makeJoint(*document, model.start))
        {
            // A start joint made here is not recorded in createdEndJoint, so answering No to a
            // zero-length member never removes it.
            creator->startJoint.set(joint);
            made = true;
        }
    // The end block is closed while the window shows the start phase.
    if (!(fromMouse && startMissing) && creator->getEndJoint() == nullptr && model.end.coordinates.enabled)
        if (VornJoint* joint = model.makeJoint(*document, model.end))
        {
            // Recorded so that confirmZeroLength can take this joint back.
            createdEndJoint.set(joint);
            creator->endJoint.set(joint);
            made = true;
        }
    if (made)
        active->invalidateViews();
    // Also true when both ends were already set and nothing was made.
    return creator->getStartJoint() != nullptr && creator->getEndJoint() != nullptr;
}

void PluginCreatorMemberPageJoints::applyToNewObject(VornDocument*, VornBaseObject* object)
{
    PluginCreatorMember* creator = memberCreator();
    auto* member = dynamic_cast<VornMember*>(object);
    if (creator == nullptr || member == nullptr)
        return;
    VornJoint* start = creator->getStartJoint();
    VornJoint* end = creator->getEndJoint();
    // Without both ends, the member is left unlinked.
    if (start == nullptr || end == nullptr)
        return;
    member->setStartJoint(start);
    member->setEndJoint(end);
    // The length is recomputed only after both ends are linked.
    member->updateLength();
}

PluginCreatorMemberPageName::PluginCreatorMemberPageName(const char* objectTypeName)
    : WindowedPagette({"Name Pagette",
                       "Name Pagette [Member Creator]:\nEnter/display the name and color used for creating members.",
                       "Name Page", "Name Pagette"})
{
    // Starts the naming of new members from the object type name.
    model.start(objectTypeName);
}

void PluginCreatorMemberPageName::applyToNewObject(VornDocument* document, VornBaseObject* object)
{
    if (document != nullptr && object != nullptr)
        model.applyTo(*document, *object);
}

PluginCreatorMemberPageCreateButton::PluginCreatorMemberPageCreateButton()
    : WindowedPagette({"CreateButton Pagette",
                       "CreateButton Pagette [Member Creator]:\nThe CREATE button at the bottom of the Create Tab.",
                       "CreateButton Page", "CreateButton Pagette"})
{
}

// ---- resources ----

// The pictures drawn as text rows keep their layout.
// clang-format off
void registerMemberCreatorResources()
{
    // Sixteen rows of sixteen characters each.
    static constexpr std::string_view memberImage[] = {
        "................",
        "................",
        ".kkk............",
        ".kwwk...........",
        ".kwwwk..........",
        "..kwwwk.........",
        "...kwwwk........",
        "....kwwwk.......",
        ".....kwwwk......",
        "......kwwwk.....",
        ".......kwwwk....",
        "........kwwwk...",
        ".........kwwwk..",
        "..........kwwk..",
        "...........kkk..",
        "................",
    };
    // Registered under the same id that the creator and its menu item use for their bitmap.
    registerPixelArtBitmap(createMemberBitmapId, memberImage);
    // The Joints pagette's dialog and the edit pages' dialogs are registered together with the
    // picture.
    registerMemberJointsTemplate();
    registerMemberEditPageResources();
}
// clang-format on

} // namespace lumbra
