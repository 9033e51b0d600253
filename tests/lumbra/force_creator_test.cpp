// The force creator as a tool and its creation Settings window: force definitions made with
// unique names and applied to the selected joints under the document lock, and refreshes that
// never count as the user's typing.
#include "tests/lumbra/ForcePagesFixture.h"

#include "plugins/InputEvent.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginViewBase.h"
#include "tests/uikit/NumberFieldTyping.h"
#include "tests/support/HeldLock.h"

#include <chrono>

using namespace lumbra;
using namespace std::chrono_literals;

namespace
{

// A minimal snap object whose kind string serves as both its name and its snap kind, so a test can
// offer the creator snaps of chosen kinds. It never snaps a point. It stores the pointer it is
// given, not a copy, so the string must outlive the object; the string literals used here do.
class KindSnap : public VornPluginSnapObject
{
public:
    explicit KindSnap(const char* kind) : VornPluginSnapObject(2), kind(kind) {}
    const char* getTypeName() override { return "Test Snap Object"; }
    const char* getName() override { return kind; }
    void about(PluginWindowHandle*) override {}
    void updateCommandUI(platform::CommandState*, MAI_View*) override {}
    const char* getSnapKind() override { return kind; }
    bool snapPoint(SnapPoint*, MAI_View*, float, float, float) override { return false; }
    const char* kind;
};

using ForceCreatorTest = ForcePagesTest;

// Checks the creator's identity strings and its menu item, and that each pagette chain holds
// exactly one page because each page's next pointer is null. It also checks that packaged plugin 3
// is absent and that addBlockLists gives a document lacking force lists an empty definition list
// and an empty instance list.
TEST_F(ForceCreatorTest, PackagesItsToolAndOneSettingsPagetteInEachChainAndGivesEveryDocumentItsForceLists)
{
    EXPECT_STREQ(creator.getName(), "Force Creator");
    EXPECT_STREQ(creator.getDescription(), "Force Creator:\nInterface to creation and maintenance of forces.");
    EXPECT_STREQ(creator.getObjectTypeName(), "Force");
    EXPECT_EQ(creator.getObjectTypeID(), VornForceInstance::staticTypeID());
    auto* item = dynamic_cast<VornPluginMenuItem*>(menuItem.get());
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->getMenuPath(), "&Create\\&Force");
    EXPECT_STREQ(item->getButtonText(), "Create Force");
    EXPECT_EQ(item->getBitmapID(), 172);
    EXPECT_EQ(creator.createPagettes.first(), settings.get());
    EXPECT_EQ(settings->nextPagette, nullptr);
    EXPECT_EQ(creator.editPagettes.first(), editor.get());
    EXPECT_EQ(editor->nextPagette, nullptr);
    EXPECT_STREQ(settings->getTypeName(), "Creator Force Pagette");
    EXPECT_STREQ(editor->getTypeName(), "Edit Force Pagette");
    EXPECT_STREQ(settings->getName(), "Settings Pagette");
    EXPECT_STREQ(editor->getName(), "Settings Pagette");
    EXPECT_EQ(creator.GetPackagedPlugin(3), nullptr);

    // A document on its own MAI, so that it starts without the force lists the fixture's document
    // already holds.
    ScriptedMAI otherMai;
    FakeDoc fresh(&otherMai);
    creator.addBlockLists(&fresh);
    // Both block lists must exist after addBlockLists, and both must be empty.
    for (const char* name : {"VornForceDefinition", "VornForceInstance"})
    {
        BlockListBase* list = fresh.document.getBlockList(name);
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(list->getCount(), 0u) << name;
    }
    // A document that has them keeps its own.
    creator.addBlockLists(&doc);
    // The comparison is by pointer: the list is the very object the model was built on, not a
    // replacement created beside it.
    EXPECT_EQ(doc.document.getBlockList("VornForceDefinition"), model.definitions);
}

TEST_F(ForceCreatorTest, OnlyJointSnapsAreUsedAndAClickCreatesNothingButRedrawsUnderTheLock)
{
    // Three snaps of different kinds. Only the one of kind "Joint" is expected to come out of
    // acceptSnapObject usable.
    KindSnap joint("Joint"), point("Point"), any("AnyPoint");
    for (KindSnap* snap : {&joint, &point, &any})
        creator.acceptSnapObject(snap);
    EXPECT_TRUE(joint.isUsable());
    EXPECT_FALSE(point.isUsable());
    EXPECT_FALSE(any.isUsable());

    // The counts are taken first, so the click can be shown to add nothing.
    const uint32_t definitions = model.definitions->getCount();
    const uint32_t forces = model.forces->getCount();
    // createObject takes the document lock and redraws the views once (one invalidation), but it
    // adds no definition and no force.
    creator.createObject();
    EXPECT_EQ(doc.invalidations, 1);
    EXPECT_EQ(model.definitions->getCount(), definitions);
    EXPECT_EQ(model.forces->getCount(), forces);

    // Aborting the wait for the document leaves the views as they are.
    creator.lockTimeout = 5ms;
    HeldLock held(doc.lock);
    // The scripted MAI answers the timeout box with Abort.
    mai.answers = {platform::IDABORT};
    creator.createObject();
    // The count is still 1: the aborted wait is not followed by a redraw.
    EXPECT_EQ(doc.invalidations, 1);
    ASSERT_EQ(mai.boxes.size(), 1u);
    EXPECT_EQ(mai.boxes[0].caption, "Lumbra.dll: Access TimeOut");
    // Only the operation's name and the line break after it are checked: "Create Force" is 12
    // characters, and the newline makes 13.
    EXPECT_EQ(mai.boxes[0].text.substr(0, 13), "Create Force\n");
}

// ---- the creation Settings window ----

class ForceSettingsTest : public ForcePagesTest
{
protected:
    // Helpers reading the name combo's text and the action button's text.
    std::string comboText(CPageForceSettings& page) { return page.nameCombo.windowText(); }
    std::string buttonText(CPageForceSettings& page) { return page.dlgItemText(CPageForceSettings::buttonId); }
};

TEST_F(ForceSettingsTest, ANewWindowProposesForce001WithItsDefaultsAndAvoidsNamesTakenInAnyCase)
{
    auto& page = openSettings();
    // A new window proposes the first free numbered name, with a three-digit suffix.
    EXPECT_EQ(comboText(page), "Force#001");
    // Controls 1013, 1014 and 1015 are the X, Y and Z edits, the same controls as editIds[0], [1]
    // and [2].
    EXPECT_EQ(page.dlgItemText(1013), "10000");
    EXPECT_EQ(page.dlgItemText(1014), "0");
    EXPECT_EQ(page.dlgItemText(1015), "0");
    EXPECT_EQ(page.isDlgButtonChecked(CPageForceSettings::globalId), platform::BST_CHECKED);
    EXPECT_EQ(page.isDlgButtonChecked(CPageForceSettings::applyToSelectionId), platform::BST_CHECKED);
    EXPECT_EQ(page.colour, 0xFFFF00u);
    EXPECT_TRUE(page.newDefinitionMode);

    // With FORCE#001 and force#002 taken, the refresh skips both numbers because names are
    // compared regardless of case. This gives Force#003 rather than Force#001.
    addDefinition("FORCE#001", {1, 0, 0});
    addDefinition("force#002", {1, 0, 0});
    page.refresh();
    EXPECT_EQ(comboText(page), "Force#003");
    // In new-definition mode, with apply-to-selection checked, the button reads "CREATE AND APPLY"
    // in capitals.
    EXPECT_EQ(buttonText(page), "CREATE AND APPLY");
}

TEST_F(ForceSettingsTest, CreateAndApplyMakesOneDefinitionAndAForceOnEverySelectedJointInGlobalOrLocalAxes)
{
    auto& page = openSettings();
    // The same page is used for both passes. The global pass makes Force#001 and the local pass
    // makes Force#002.
    for (const bool local : {false, true})
    {
        SCOPED_TRACE(local ? "local" : "global");
        // No current definition: the window proposes a new one.
        doc.currentForceDefinition.set(nullptr);
        page.refresh();
        // Three joints and M1 are selected. Only three forces are expected, so M1 receives none.
        select({"J1", "J2", "J3", "M1"});
        selectionChanged();
        // Only Z is pasted. X keeps its default of 10000 and Y stays 0, which gives the vector
        // {10000, 0, -250} checked below.
        pasteInto(*page.dlgItem(CPageForceSettings::editIds[2]), "-250");
        if (local)
        {
            // Setting the radio states does not tell the page about them; the click that follows
            // delivers the command the page reacts to.
            page.checkDlgButton(CPageForceSettings::globalId, platform::BST_UNCHECKED);
            page.checkDlgButton(CPageForceSettings::localId, platform::BST_CHECKED);
            click(page, CPageForceSettings::localId);
        }
        const uint32_t definitionsBefore = model.definitions->getCount();
        const uint32_t forcesBefore = model.forces->getCount();
        const int invalidationsBefore = doc.invalidations;
        // A single click both makes the definition and applies it to the selected joints.
        click(page, CPageForceSettings::buttonId);

        ASSERT_EQ(model.definitions->getCount(), definitionsBefore + 1);
        // The new definition is appended, so it sits at the old count's index.
        VornForceDefinition& made = (*model.definitions)[definitionsBefore];
        EXPECT_EQ(doc.currentForceDefinition.get(), &made);
        EXPECT_EQ(xyz(made.getVector()), (std::vector<double>{10000, 0, -250}));
        EXPECT_EQ(made.isLocal(), local);
        EXPECT_EQ(made.getColor(), 0xFFFF00u);
        // One force is added for each selected joint: three.
        EXPECT_EQ(model.forces->getCount(), forcesBefore + 3);
        for (VornForceInstance* force : forcesOf(&made))
        {
            EXPECT_EQ(force->isLocal(), local);
            EXPECT_EQ(xyz(force->getVector()), xyz(made.getVector()));
        }
        EXPECT_EQ(forcesOf(&made).size(), 3u);
        // The whole create-and-apply causes exactly one redraw.
        EXPECT_EQ(doc.invalidations, invalidationsBefore + 1);
        // After creating, the window shows the new definition as the current one. The button
        // therefore only applies it.
        EXPECT_FALSE(page.newDefinitionMode);
        EXPECT_EQ(buttonText(page), "APPLY");
        EXPECT_EQ(page.dlgItemText(CPageForceSettings::groupId), "Force Definition Settings");

        // Every joint has it already: only a beep.
        const int beeps = mai.beeps;
        // A second click finds every selected joint already carrying the definition. It adds
        // nothing and only beeps.
        click(page, CPageForceSettings::buttonId);
        EXPECT_EQ(mai.beeps, beeps + 1);
        EXPECT_EQ(model.forces->getCount(), forcesBefore + 3);
        EXPECT_EQ(model.definitions->getCount(), definitionsBefore + 1);
    }
    // Index 0 is the fixture's own definition. Indices 1 and 2 are the ones made by the global and
    // local passes, in that order.
    EXPECT_STREQ((*model.definitions)[1].name.getString(), "Force#001");
    EXPECT_STREQ((*model.definitions)[2].name.getString(), "Force#002");
}

TEST_F(ForceSettingsTest, CreateWithoutSelectedJointsOrWithTheBoxClearedMakesTheDefinitionOnly)
{
    auto& page = openSettings();
    // Clearing apply-to-selection and delivering the click turns the button's text into "CREATE".
    page.checkDlgButton(CPageForceSettings::applyToSelectionId, platform::BST_UNCHECKED);
    click(page, CPageForceSettings::applyToSelectionId);
    EXPECT_EQ(buttonText(page), "CREATE");
    select({"J1", "J2"});
    selectionChanged();
    const uint32_t forces = model.forces->getCount();
    // J1 and J2 are selected, but with the box cleared the click makes the definition alone.
    click(page, CPageForceSettings::buttonId);
    // Two definitions: the fixture's one and the new one.
    EXPECT_EQ(model.definitions->getCount(), 2u);
    EXPECT_EQ(model.forces->getCount(), forces);
    // Once the definition exists, the button reads "APPLY" but is disabled.
    EXPECT_EQ(buttonText(page), "APPLY");
    EXPECT_FALSE(page.dlgItem(CPageForceSettings::buttonId)->isEnabled());
}

TEST_F(ForceSettingsTest, AnEmptyNameOrAnUnreadableNumberCreatesNothingAndSaysWhy)
{
    auto& page = openSettings();
    // A name made only of blanks counts as no name.
    page.nameCombo.setWindowText("   ");
    click(page, CPageForceSettings::buttonId);
    // Validation errors go to the interaction's boxes. The lock timeout box goes to the MAI's
    // boxes.
    ASSERT_EQ(interaction.boxes.size(), 1u);
    EXPECT_EQ(interaction.boxes[0].text, "For a Force Definition to be created,\na unique name must be specified.");
    EXPECT_EQ(interaction.boxes[0].caption, "Error: Can't create Force Definition.");
    EXPECT_EQ(model.definitions->getCount(), 1u);

    page.nameCombo.setWindowText("Wind");
    interaction.boxes.clear();
    // "1e999" is typed key by key and exceeds the range of a double. The click reports the Y row's
    // error and makes nothing.
    typeKeyByKey(*page.dlgItem(CPageForceSettings::editIds[1]), "1e999");
    click(page, CPageForceSettings::buttonId);
    ASSERT_EQ(interaction.boxes.size(), 1u);
    EXPECT_EQ(interaction.boxes[0].text, "Y: Value too large.");
    EXPECT_EQ(model.definitions->getCount(), 1u);
    EXPECT_EQ(page.dlgItemText(CPageForceSettings::editIds[1]), "0") << "the row shows its value again";

    // Pressed with the mouse, the button takes the focus from the field before it reads it.
    interaction.boxes.clear();
    // "abc" is typed but not committed. Pressing the button moves the focus, which makes the field
    // read its text and refuse it; X then shows its 10000 again.
    typeKeyByKey(*page.dlgItem(CPageForceSettings::editIds[0]), "abc");
    pressButton(*page.dlgItem(CPageForceSettings::buttonId));
    ASSERT_EQ(interaction.boxes.size(), 1u);
    EXPECT_EQ(interaction.boxes[0].text, "X: Please enter a number.");
    EXPECT_EQ(model.definitions->getCount(), 1u);
    EXPECT_EQ(page.dlgItemText(CPageForceSettings::editIds[0]), "10000");
}

TEST_F(ForceSettingsTest, TheDocumentLockIsTakenAndAnAbortedWaitCreatesNothing)
{
    auto& page = openSettings();
    select({"J2"});
    selectionChanged();
    // The settings page has its own timeout, separate from the creator's.
    settings->lockTimeout = 5ms;
    {
        HeldLock held(doc.lock);
        mai.answers = {platform::IDABORT};
        click(page, CPageForceSettings::buttonId);
    }
    ASSERT_EQ(mai.boxes.size(), 1u);
    EXPECT_EQ(mai.boxes[0].caption, "Lumbra.dll: Access TimeOut");
    // The fixture's single definition and single force remain, and the window still proposes a new
    // definition.
    EXPECT_EQ(model.definitions->getCount(), 1u);
    EXPECT_EQ(model.forces->getCount(), 1u);
    EXPECT_TRUE(page.newDefinitionMode);
}

TEST_F(ForceSettingsTest, RefreshesWriteTheShownDefinitionWithoutCountingAsTypingButTypingProposesANewOne)
{
    auto& page = openSettings();
    VornForceDefinition* load = model.named<VornForceDefinition>("Load");
    // The log records every notice on the channel, which is how refreshes are shown to send none.
    ChannelLog log(mai, {Channel::ForceDefinitionsChanged});
    // Choosing the definition by typing its name in another case shows it as it is named.
    page.nameCombo.setWindowText("lOAD");
    // The edit-change command is delivered directly, as the combo would deliver it. "lOAD" matches
    // Load regardless of case.
    page.onCommand(CPageForceSettings::nameComboId, platform::CBN_EDITCHANGE, platform::WindowHandle::None);
    EXPECT_FALSE(page.newDefinitionMode);
    EXPECT_EQ(doc.currentForceDefinition.get(), load);
    // Load's Z value is -1000.
    EXPECT_EQ(page.dlgItemText(1015), "-1000");

    // The definition changes elsewhere; the notice, a selection change and a refresh rewrite the
    // edits, which must not switch the window to a new definition.
    load->setVector(5, 6, 7);
    // The notice names the changed object and the member that changed.
    ObjectChangeNotice notice{load, &load->vector};
    mai.notifierRegistry.notify(Channel::ForceDefinitionsChanged, &notice);
    // The page heard the notice and rewrote X from the new vector.
    EXPECT_EQ(page.dlgItemText(1013), "5");
    selectionChanged();
    page.refresh();
    // Any messages posted by the rewrites are processed here, so a late edit notification would
    // still be seen as typing.
    processMessages();
    EXPECT_FALSE(page.newDefinitionMode);
    EXPECT_EQ(doc.currentForceDefinition.get(), load);
    EXPECT_EQ(comboText(page), "Load");
    EXPECT_EQ(log.heard.size(), 1u); // only the notice sent above

    // The user's typing in X proposes a new definition named after the shown one.
    typeInto(page, CPageForceSettings::editIds[0], "8");
    EXPECT_TRUE(page.newDefinitionMode);
    EXPECT_EQ(comboText(page), "Load#002");
    EXPECT_EQ(page.dlgItemText(1013), "8");
    EXPECT_EQ(xyz(load->getVector()), (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(log.heard.size(), 1u);
}

TEST_F(ForceSettingsTest, ANameTypedIntoTheComboKeepsItsBlanksAndAnExistingNameChoosesItsDefinition)
{
    auto& page = openSettings();
    page.nameCombo.setWindowText("");
    page.nameCombo.setFocus();
    // Real keystrokes are sent, so the combo's own edit notifications drive the page.
    platform::simulateTyping(page.nameCombo.handle(), "Wind load");
    processMessages();
    // The blank inside the name is kept.
    EXPECT_EQ(comboText(page), "Wind load");
    EXPECT_TRUE(page.newDefinitionMode);

    page.nameCombo.setWindowText("");
    // "load" matches the existing Load regardless of case. The combo text is replaced with the
    // definition's own spelling, and that definition becomes current.
    platform::simulateTyping(page.nameCombo.handle(), "load");
    processMessages();
    EXPECT_EQ(comboText(page), "Load");
    EXPECT_FALSE(page.newDefinitionMode);
    EXPECT_EQ(doc.currentForceDefinition.get(), model.named<VornForceDefinition>("Load"));
}

TEST_F(ForceSettingsTest, TheListOffersTheDefinitionsAndTheNewEntryKeepsTheShownName)
{
    auto& page = openSettings();
    // Wind uses local axes and has the vector 1, 2, 3.
    VornForceDefinition* wind = addDefinition("Wind", {1, 2, 3}, true);
    // The list is filled when it drops down: the new-definition entry first, then Load and Wind,
    // making 3 entries.
    page.onCommand(CPageForceSettings::nameComboId, platform::CBN_DROPDOWN, platform::WindowHandle::None);
    ASSERT_EQ(page.nameCombo.count(), 3);
    EXPECT_EQ(page.nameCombo.itemText(0), CPageForceSettings::newEntryText);
    // Opening the list leaves the shown text as it was.
    EXPECT_EQ(comboText(page), "Force#001");
    const int windEntry = page.nameCombo.findStringExact(-1, "Wind");
    page.nameCombo.setCurSel(windEntry);
    // Choosing Wind makes it current and shows its axes and its Y value of 2.
    page.onCommand(CPageForceSettings::nameComboId, platform::CBN_SELCHANGE, platform::WindowHandle::None);
    EXPECT_EQ(doc.currentForceDefinition.get(), wind);
    EXPECT_EQ(page.isDlgButtonChecked(CPageForceSettings::localId), platform::BST_CHECKED);
    EXPECT_EQ(page.dlgItemText(1014), "2");

    // The text is set as the combo itself would set it on choosing entry 0.
    page.onCommand(CPageForceSettings::nameComboId, platform::CBN_DROPDOWN, platform::WindowHandle::None);
    page.nameCombo.setCurSel(0);
    page.nameCombo.setWindowText(CPageForceSettings::newEntryText);
    page.onCommand(CPageForceSettings::nameComboId, platform::CBN_SELCHANGE, platform::WindowHandle::None);
    // The new entry proposes a name derived from the shown Wind, while Wind stays current until a
    // new definition is made.
    EXPECT_TRUE(page.newDefinitionMode);
    EXPECT_EQ(comboText(page), "Wind#002");
    EXPECT_EQ(doc.currentForceDefinition.get(), wind);
}

// The name in the combo is dark green while it names a definition still to be made, in the
// combo's own colour while it names an existing one; no other control is coloured.
TEST_F(ForceSettingsTest, TheComboShowsANameStillToBeMadeInDarkGreen)
{
    auto& page = openSettings();
    // Asks the page which text colour it gives the named control.
    auto nameColour = [&] { return textColourOf(page, CPageForceSettings::nameComboId); };
    constexpr platform::ColorRef darkGreen = 0x008000;
    EXPECT_EQ(nameColour(), darkGreen) << "a new window proposes a new definition";
    // The X edit keeps the default colour.
    EXPECT_EQ(textColourOf(page, CPageForceSettings::editIds[0]), platform::CLR_DEFAULT);

    page.nameCombo.setWindowText("");
    page.nameCombo.setFocus();
    platform::simulateTyping(page.nameCombo.handle(), "load");
    processMessages();
    ASSERT_FALSE(page.newDefinitionMode);
    EXPECT_EQ(nameColour(), platform::CLR_DEFAULT) << "an existing definition's name";

    // " 2" is appended to "Load", giving "Load 2", a name no definition has.
    platform::simulateTyping(page.nameCombo.handle(), " 2");
    processMessages();
    EXPECT_EQ(nameColour(), darkGreen) << "a typed name no definition has";

    page.checkDlgButton(CPageForceSettings::applyToSelectionId, platform::BST_UNCHECKED);
    // With the box cleared, the click makes "Load 2" without applying it, and the window then
    // shows that definition.
    click(page, CPageForceSettings::buttonId);
    ASSERT_FALSE(page.newDefinitionMode);
    EXPECT_EQ(nameColour(), platform::CLR_DEFAULT) << "the definition just made";

    // Changing Y proposes a new definition again.
    typeInto(page, CPageForceSettings::editIds[1], "3");
    EXPECT_EQ(nameColour(), darkGreen) << "a changed value proposes a new definition";
}

TEST_F(ForceSettingsTest, TheJointCaptionNamesTheJointUnderTheCursorAndWhetherItHasTheDefinition)
{
    auto& page = openSettings();
    KindSnap jointSnap("Joint");
    VornJoint* j1 = model.named<VornJoint>("J1");
    VornJoint* j2 = model.named<VornJoint>("J2");
    // Builds a snap point on the given joint from the joint snap, passes it to the settings page
    // with the given flags, and returns the caption text.
    auto snapTo = [&](VornJoint* joint, uint32_t flags = InputEvent::Move) {
        SnapPoint point(0);
        point.joint = joint;
        point.source = &jointSnap;
        settings->onSnapPoint(&point, flags);
        return page.dlgItemText(CPageForceSettings::captionId);
    };
    // Values being typed stay while the caption follows the cursor.
    typeInto(page, CPageForceSettings::editIds[2], "-");
    EXPECT_EQ(snapTo(j1), "Create And Apply to Joint: \"J1\"");
    EXPECT_EQ(page.dlgItemText(1015), "-");
    typeInto(page, CPageForceSettings::editIds[0], "3");
    // A mouse move without a snap point leaves every joint.
    settings->onMousePoint(5, 5, 0, InputEvent::Move);
    // Snapping to J2 in between does not rewrite the X that was typed.
    snapTo(j2);
    EXPECT_EQ(page.dlgItemText(1013), "3");
    // The window is still proposing a new definition, so the caption offers to create and apply.
    EXPECT_EQ(snapTo(j1), "Create And Apply to Joint: \"J1\"");
    // While the cursor is over a joint, the caption replaces the button; leaving the joint swaps
    // them back.
    EXPECT_TRUE(page.dlgItem(CPageForceSettings::captionId)->isVisible());
    EXPECT_FALSE(page.dlgItem(CPageForceSettings::buttonId)->isVisible());
    settings->onMousePoint(5, 5, 0, InputEvent::Move);
    EXPECT_FALSE(page.dlgItem(CPageForceSettings::captionId)->isVisible());
    EXPECT_TRUE(page.dlgItem(CPageForceSettings::buttonId)->isVisible());

    VornForceDefinition* load = model.named<VornForceDefinition>("Load");
    // Both names are 25 characters long. In the caption each is cut to its first 20 characters
    // followed by "...". "Load of twenty-five " ends in a blank, so the caption shows "Load of
    // twenty-five ...", while the joint shows "Joint of twenty-five...".
    load->name.set(model.strings(), "Load of twenty-five chars");
    j1->name.set(model.strings(), "Joint of twenty-five char");
    page.nameCombo.setWindowText("Load of twenty-five chars");
    page.onCommand(CPageForceSettings::nameComboId, platform::CBN_EDITCHANGE, platform::WindowHandle::None);
    ASSERT_EQ(doc.currentForceDefinition.get(), load);
    // J1 already carries a force of Load, so the caption says so instead of offering to apply.
    EXPECT_EQ(snapTo(j1), "\"Load of twenty-five ...\" is already applied to Joint \"Joint of twenty-five...\"");
    // J2 has no force of Load, and an existing definition is only applied, not created.
    EXPECT_EQ(snapTo(j2), "Apply to Joint: \"J2\"");
    // The Leave flag hides the caption.
    snapTo(j2, InputEvent::Leave);
    EXPECT_FALSE(page.dlgItem(CPageForceSettings::captionId)->isVisible());
}

} // namespace
