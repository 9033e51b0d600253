// The member creator's Joints window and the member editor's windows bound to their models: what
// the program shows and what the user types, spins, chooses and clicks.
#include "Lumbra/Creators/MemberCreator.h"
#include "Lumbra/KitResources.h"
#include "Lumbra/LumbraLibrary.h"
#include "VornData/VornCrossSection.h"
#include "VornData/VornJoint.h"
#include "VornData/VornMember.h"
#include "plugins/InputEvent.h"
#include "platform/InputSimulation.h"
#include "platform/SystemValues.h"
#include "tests/uikit/NumberFieldTyping.h"
#include "tests/lumbra/CreatorTestSupport.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/platform/PlatformTestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace lumbra;

namespace
{

// Fixture that makes one visible top-level window and wires the creator to the fixture's mai, this
// module and the document's block lists. It keeps the creator's seven packaged plugins, so each
// test opens only the windows it needs, and the windows can talk to each other and to the model
// through the one creator.
class MemberWindows : public LumbraCommandTest
{
protected:
    void SetUp() override
    {
        // The platform application and every resource set are registered before the top window is
        // created, and the pages' templates are in place before any page is made from them.
        platformApplication();
        registerKitResources();
        registerMemberCreatorResources();
        registerCreationPageTemplates();
        ASSERT_TRUE(top.create("Window", "pagettes", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE,
                               {40, 40, 400, 700}, nullptr));
        // The creator is given the mai, the module and the document's block lists before any
        // packaged plugin is asked of it.
        creator.mai = &mai;
        creator.module = thisModule();
        creator.addBlockLists(&doc);
        // Packaging indices start at 1, so pagettes[0] holds index 1. The fixture owns each plugin
        // through its unique_ptr, and each plugin's listeners are registered as soon as it exists.
        for (uint32_t index = 1; index <= 7; ++index)
        {
            pagettes.emplace_back(static_cast<VornPluginWindowed*>(creator.GetPackagedPlugin(index)));
            pagettes.back()->registerListeners();
        }
    }
    // Destroying the top window takes the pages created with it as parent. The queue is drained
    // here, while the plugins in pagettes still exist, because members are destroyed only after
    // TearDown returns.
    void TearDown() override
    {
        top.destroyWindow();
        processMessages();
    }

    // The pagette's window (packaging index 1 to 7), made as the host makes it.
    template <class Page>
    Page& open(size_t index)
    {
        // Page must be the dialog class that this index's plugin builds, because the static_cast
        // below is not checked. getWindowRequest fills dialogObject, and create places it under
        // the top window. The queued creation messages run before the page is handed back, so its
        // controls exist by then.
        VornPluginWindowed* plugin = pagettes[index - 1].get();
        plugin->getWindowRequest();
        EXPECT_TRUE(plugin->dialogObject->create(&top, thisModule()));
        processMessages();
        return *static_cast<Page*>(plugin->dialogObject);
    }
    template <class Plugin>
    Plugin& plugin(size_t index)
    {
        // Uses the same 1-based index as open. Plugin must be the real class of that entry.
        return static_cast<Plugin&>(*pagettes[index - 1]);
    }

    std::string text(platform::Dialog& page, int32_t id) { return page.dlgItem(id)->windowText(); }
    // Typing into a number field goes key by key; a name's edit hears its text at once.
    void type(platform::Dialog& page, int32_t id, const char* typed)
    {
        // A NumberField reacts only to keys, so setting its text would bypass its parsing. Any
        // other edit gets its text set and an EN_CHANGE sent by hand, so the page reacts as it
        // does to a user's edit.
        if (dynamic_cast<NumberField*>(page.dlgItem(id)) != nullptr)
        {
            typeKeyByKey(*page.dlgItem(id), typed);
            return;
        }
        page.setDlgItemText(id, typed);
        page.onCommand(static_cast<uint32_t>(id), platform::EN_CHANGE, platform::WindowHandle::None);
    }
    bool readOnly(platform::Dialog& page, int32_t id)
    {
        // Checks only the ES_READONLY style bit. A read-only field can still be enabled, which is
        // why the tests below check isEnabled separately.
        return (page.dlgItem(id)->style() & platform::ES_READONLY) != 0;
    }

    PluginCreatorMember creator;
    platform::Window top;
    // Indices 1 to 7: CreateButton, Joints, Name, Length, CrossSection, Material, Joints (edit).
    std::vector<std::unique_ptr<VornPluginWindowed>> pagettes;
};

TEST_F(MemberWindows, TheJointsWindowFollowsTheSnapsAndCreateMakesJointsFromWhatWasTyped)
{
    // Looks up the Joints plugin by index without opening it; the call below opens its window.
    auto& joints = plugin<PluginCreatorMemberPageJoints>(2);
    auto& page = open<CPageMemberJoints>(2);
    // The name-and-colour window is opened as well, so all three creation windows exist when
    // Create is clicked.
    open<CPageNameAndColor>(3);
    auto& create = open<CPageCreateButton>(1);
    using Page = CPageMemberJoints;

    // Before any snap every field is open: typed names and coordinates make both joints.
    type(page, Page::startIds.nameId, " Left ");
    // The start name was typed with spaces around it. After Create it comes back as "Left" in both
    // the joint and the field, so names are stored trimmed.
    type(page, Page::endIds.nameId, "Right");
    // The end X gets 6. Every coordinate not typed keeps the field's own value.
    type(page, Page::endIds.editIds[0], "6");
    // A click on the upper half of the end block's Y spin button takes the text and adds 1.
    type(page, Page::endIds.editIds[1], "2");
    // The point {4, 3} lies in the spinner's upper half, so the press counts up. The field's typed
    // "2" is read first, giving 2 + 1 = 3.
    platform::Window* spinner = page.dlgItem(Page::endIds.spinnerIds[1]);
    platform::simulateMouse(spinner->handle(), platform::WM_LBUTTONDOWN, {4, 3}, 0, 0);
    platform::simulateMouse(spinner->handle(), platform::WM_LBUTTONUP, {4, 3}, 0, 0);
    processMessages();
    EXPECT_EQ(text(page, Page::endIds.editIds[1]), "3");

    // Create reads the Joints fields as they stand. The first member made in this model gets the
    // automatic name Member000.
    create.onCommand(CPageCreateButton::buttonId, platform::BN_CLICKED, platform::WindowHandle::None);
    VornMember* made = findNamed(model.members, "Member000");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getStartJoint()->name.getString(), "Left");
    EXPECT_STREQ(made->getEndJoint()->name.getString(), "Right");
    EXPECT_EQ(made->getEndJoint()->getPosition().y, 3.0);
    EXPECT_EQ(text(page, Page::startIds.nameId), "Left");

    // A snapped point in the end phase: the start block shows the start joint, closed.
    ScriptedSnap grid("Grid", "Point", 9, 0.0, Vector3(7, 8, 9));
    // The snap exposes the grid's point through a pointer to its x, and the z of 9 turns up in the
    // end block's Z field.
    SnapPoint snap(0);
    snap.point = &grid.point.x;
    snap.source = &grid;
    // Deactivating resets the creator's phase. Setting the start joint afterwards puts it in the
    // end phase, with the member's end joint "Right" as the new start.
    creator.deactivate();
    creator.startJoint.set(made->getEndJoint());
    // A Move event is enough to refresh the page; no click is needed. The start block shows the
    // joint already chosen and is disabled. The end block shows the snapped point: its name is
    // "---" but stays editable, and its coordinates are read-only.
    joints.onSnapPoint(&snap, InputEvent::Move);
    EXPECT_EQ(text(page, Page::startIds.nameId), "Right");
    EXPECT_FALSE(page.dlgItem(Page::startIds.editIds[0])->isEnabled());
    EXPECT_EQ(text(page, Page::endIds.nameId), "---");
    EXPECT_EQ(text(page, Page::endIds.editIds[2]), "9");
    EXPECT_TRUE(readOnly(page, Page::endIds.editIds[2]));
    EXPECT_FALSE(readOnly(page, Page::endIds.nameId));

    // The start phase closes the end block and its colour button.
    creator.deactivate();
    joints.onSnapPoint(&snap, InputEvent::Move);
    EXPECT_EQ(text(page, Page::startIds.nameId), "---");
    EXPECT_FALSE(page.dlgItem(Page::endIds.nameId)->isEnabled());
    EXPECT_FALSE(page.dlgItem(Page::endIds.colourId)->isEnabled());
    EXPECT_EQ(text(page, Page::endIds.editIds[0]), "0");
}

TEST_F(MemberWindows, TheEditWindowsShowMeansMixedStatesAndTakeClicksAndTyping)
{
    auto& length = open<CPageEditMemberLength>(4);
    auto& crossSection = open<CPageEditMemberCrossSection>(5);
    auto& lengthPage = plugin<PluginCreatorMemberEditPageLength>(4);
    auto& sectionPage = plugin<PluginCreatorMemberEditPageCrossSection>(5);
    // M1 keeps its automatic length (5, as the Automatic click shows below). M2 is fixed at 7, so
    // the field shows the mean (5 + 7) / 2 = 6 and stays disabled. Automatic shows as
    // indeterminate because the two members differ.
    VornMember& m1 = *model.named<VornMember>("M1");
    VornMember& m2 = *model.named<VornMember>("M2");
    m1.setAngle(10.0);
    m2.setAngle(30.0);
    m2.setFlagBits(VornFlag::LengthFixed);
    m2.setLength(7.0);
    VornSelection* both = select({"M1", "M2"});

    // updateFromSelection answers false here for a two-member selection. The same holds for the
    // cross-section page below.
    EXPECT_FALSE(lengthPage.updateFromSelection(0, both));
    EXPECT_EQ(text(length, CPageEditMemberLength::lengthId), "6");
    EXPECT_EQ(length.isDlgButtonChecked(CPageEditMemberLength::automaticId), platform::BST_INDETERMINATE);
    EXPECT_TRUE(length.dlgItem(CPageEditMemberLength::editButtonId)->isVisible());
    EXPECT_FALSE(length.dlgItem(CPageEditMemberLength::lengthId)->isEnabled());
    // Clicking the indeterminate box makes every selected member automatic. M2 drops to its
    // joint-derived length of 5, and the field shows 5.
    length.onCommand(CPageEditMemberLength::automaticId, platform::BN_CLICKED, platform::WindowHandle::None);
    EXPECT_EQ(length.isDlgButtonChecked(CPageEditMemberLength::automaticId), platform::BST_CHECKED);
    EXPECT_EQ(m2.getLength(), 5.0);
    EXPECT_EQ(text(length, CPageEditMemberLength::lengthId), "5");
    // Both lengths now agree: "Edit:" shows, disabled.
    EXPECT_TRUE(length.dlgItem(CPageEditMemberLength::editButtonId)->isVisible());
    EXPECT_FALSE(length.dlgItem(CPageEditMemberLength::editButtonId)->isEnabled());

    EXPECT_FALSE(sectionPage.updateFromSelection(0, both));
    // The angles 10 and 30 have the mean 20.
    EXPECT_EQ(text(crossSection, CPageEditMemberCrossSection::angleId), "20");
    EXPECT_FALSE(crossSection.dlgItem(CPageEditMemberCrossSection::angleId)->isEnabled()) << "closed: a mean";
    // Before the list is dropped down, the combo holds only the section both members share.
    EXPECT_EQ(crossSection.combo.count(), 1);
    EXPECT_EQ(crossSection.combo.itemText(crossSection.combo.curSel()), "Box");
    // Clicking absolute hides that button and opens the angle field. The 45 typed next is applied
    // to every selected member, replacing the 10 and 30.
    crossSection.onCommand(CPageEditMemberCrossSection::absoluteId, platform::BN_CLICKED,
                           platform::WindowHandle::None);
    EXPECT_FALSE(crossSection.dlgItem(CPageEditMemberCrossSection::absoluteId)->isVisible());
    EXPECT_TRUE(crossSection.dlgItem(CPageEditMemberCrossSection::angleId)->isEnabled());
    type(crossSection, CPageEditMemberCrossSection::angleId, "45");
    EXPECT_EQ(m1.getAngle(), 45.0);
    EXPECT_EQ(m2.getAngle(), 45.0);

    // Opening the combo lists every cross-section; choosing one applies it, and the notice about
    // it leaves it as the only entry.
    VornCrossSection* tube = model.crossSections->add();
    tube->name.set(model.strings(), "Tube");
    crossSection.onCommand(CPageEditMemberCrossSection::comboId, platform::CBN_DROPDOWN,
                           platform::WindowHandle::None);
    ASSERT_EQ(crossSection.combo.count(), 2);
    EXPECT_EQ(crossSection.combo.curSel(), -1);
    const int tubeItem = crossSection.combo.findStringExact(-1, "Tube");
    crossSection.combo.setCurSel(tubeItem);
    // The page acts only on CBN_SELCHANGE, so setCurSel alone applies nothing. The change goes to
    // both members, and the page's own notice then cuts the list back to the chosen section.
    crossSection.onCommand(CPageEditMemberCrossSection::comboId, platform::CBN_SELCHANGE,
                           platform::WindowHandle::None);
    EXPECT_EQ(m1.getCrossSection(), tube);
    EXPECT_EQ(m2.getCrossSection(), tube);
    EXPECT_EQ(crossSection.combo.count(), 1);
    EXPECT_EQ(crossSection.combo.itemText(crossSection.combo.curSel()), "Tube");
}

TEST_F(MemberWindows, TheLengthAndAngleTypedKeyByKeyApplyOnlyNumbersAndLeftOnARefusedTextShowTheValueTheyHeld)
{
    auto& length = open<CPageEditMemberLength>(4);
    auto& crossSection = open<CPageEditMemberCrossSection>(5);
    VornMember& m2 = *model.named<VornMember>("M2");
    // M2's length is fixed, so its length field is editable, unlike the automatic case above. Both
    // pages are filled from a one-member selection before the rules run.
    m2.setFlagBits(VornFlag::LengthFixed);
    VornSelection* one = select({"M2"});
    plugin<PluginCreatorMemberEditPageLength>(4).updateFromSelection(0, one);
    plugin<PluginCreatorMemberEditPageCrossSection>(5).updateFromSelection(0, one);
    platform::Window& combo = *crossSection.dlgItem(CPageEditMemberCrossSection::comboId);
    // A fixed length is above 0.
    const TypedField fields[] = {
        {"length", length.dlgItem(CPageEditMemberLength::lengthId), &combo, [&] { return m2.getLength(); }, false,
         NumberRange::Positive},
        {"angle", crossSection.dlgItem(CPageEditMemberCrossSection::angleId), &combo, [&] { return m2.getAngle(); }},
    };
    // expectTheTypingRule runs the same checks on each field, with the length restricted to
    // positive numbers.
    for (const TypedField& field : fields)
        expectTheTypingRule(field);
}

// A fixed length is above 0: typed below, it is refused with the box naming the field, and every
// selected member keeps its length.
TEST_F(MemberWindows, AFixedLengthUpToZeroIsRefused)
{
    auto& length = open<CPageEditMemberLength>(4);
    VornMember& m1 = *model.named<VornMember>("M1");
    VornMember& m2 = *model.named<VornMember>("M2");
    // Both members get a fixed length of 4, so the field shows 4 and is editable.
    for (VornMember* member : {&m1, &m2})
    {
        member->setFlagBits(VornFlag::LengthFixed);
        member->setLength(4.0);
    }
    plugin<PluginCreatorMemberEditPageLength>(4).updateFromSelection(0, select({"M1", "M2"}));
    platform::Window& field = *length.dlgItem(CPageEditMemberLength::lengthId);
    for (const char* typed : {"-0.2", "0"})
    {
        SCOPED_TRACE(typed);
        // A fresh ScriptedInteraction for each typed text records that text's boxes alone. This is
        // what allows exactly one box per pass.
        platform::ScriptedInteraction person;
        typeKeyByKey(field, typed);
        EXPECT_EQ(m1.getLength(), 4.0) << "never while typed";
        // Only Return sends the text for checking. Both -0.2 and 0 are refused, so 0 itself is not
        // above 0. The refused text is replaced by the 4 that every member still holds.
        pressKey(field, "Return");
        ASSERT_EQ(person.boxes.size(), 1u);
        EXPECT_EQ(person.boxes[0].text, "Length: Please enter a number above 0.");
        EXPECT_EQ(m1.getLength(), 4.0);
        EXPECT_EQ(m2.getLength(), 4.0);
        EXPECT_EQ(text(length, CPageEditMemberLength::lengthId), "4");
    }
}

// The six coordinates of the Joints window are told apart by their names; each refuses a text as
// its own, and a refused one left by Tab shows the value in effect again.
TEST_F(MemberWindows, TheJointsWindowNamesTheStartAndEndCoordinatesAndRestoresARefusedOneOnTab)
{
    auto& page = open<CPageMemberJoints>(2);
    open<CPageNameAndColor>(3);
    auto& create = open<CPageCreateButton>(1);
    using Page = CPageMemberJoints;
    struct Case
    {
        int32_t editId;
        const char* box;
    };
    // One case per block, with X, Y and Z all covered. The four boxes show that the message is
    // built from the block and the axis of the field.
    const Case cases[] = {
        {Page::startIds.editIds[0], "Start X: Please enter a number."},
        {Page::endIds.editIds[0], "End X: Please enter a number."},
        {Page::endIds.editIds[1], "End Y: Please enter a number."},
        {Page::startIds.editIds[2], "Start Z: Please enter a number."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.box);
        platform::ScriptedInteraction person;
        type(page, c.editId, "abc");
        // Create checks every field before it makes anything. The fixture model's 3 joints stay 3,
        // and the field is reset to 0.
        create.onCommand(CPageCreateButton::buttonId, platform::BN_CLICKED, platform::WindowHandle::None);
        ASSERT_EQ(person.boxes.size(), 1u);
        EXPECT_EQ(person.boxes[0].text, c.box);
        EXPECT_EQ(model.joints->getCount(), 3u) << "nothing made";
        EXPECT_EQ(text(page, c.editId), "0");

        // "2,5" uses a comma, which is not accepted here. Leaving the field by Tab drops the text
        // quietly: the field shows 0 again and no second box appears.
        type(page, c.editId, "2,5");
        pressKey(*page.dlgItem(c.editId), "Tab");
        EXPECT_EQ(text(page, c.editId), "0") << "Tab gives the refused text up";
        EXPECT_EQ(person.boxes.size(), 1u);
    }
}

TEST_F(MemberWindows, TheJointsAndLengthWindowsStartFoldedAndTheJointsEditWindowStaysEmpty)
{
    auto& joints = open<CPageEditMemberJoints>(7);
    auto& length = open<CPageEditMemberLength>(4);
    // Both windows open at their folded height before any selection reaches them.
    EXPECT_EQ(joints.clientRect().height(), joints.frame.foldedHeight);
    EXPECT_EQ(length.clientRect().height(), length.frame.foldedHeight);
    // For a single member the edit Joints window answers false and leaves both fields empty.
    EXPECT_FALSE(plugin<PluginCreatorMemberEditPageJoints>(7).updateFromSelection(0, select({"M1"})));
    EXPECT_EQ(text(joints, 1067), "");
    EXPECT_EQ(text(joints, 1069), "");
}

} // namespace
