// What the History pagette lists for a selection, as a function of the selection and the records
// of its objects; and the history commands on the shared model.
#include "Lumbra/Modifiers/HistoryCommands.h"
#include "Lumbra/Modifiers/HistoryEntries.h"
#include "Lumbra/Modifiers/HistoryPagette.h"
#include "Lumbra/Modifiers/TransformModifiers.h"
#include "Lumbra/ToolMenuItems.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/Menu.h"
#include "platform/SystemValues.h"
#include "plugins/TransformParameters.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/lumbra/TransformRecordEdits.h"
#include "tests/support/HeldLock.h"

#include <chrono>
#include <string>
#include <vector>

using namespace lumbra;
using namespace std::chrono_literals;

namespace
{

using Texts = std::vector<std::string>;

// Fixture that builds transform records by hand on the shared model instead of through commands,
// so each test controls exactly which objects carry which record and in what order.
class HistoryTest : public LumbraCommandTest
{
protected:
    HistoryTest()
    {
        for (PluginModifierTransform* plugin :
             {static_cast<PluginModifierTransform*>(&scale), static_cast<PluginModifierTransform*>(&rotate),
              static_cast<PluginModifierTransform*>(&move)})
        {
            // Each plugin answers to the fixture's mai and gives up waiting for the document lock
            // after 5 ms, so the held-lock test does not wait out a long timeout.
            plugin->mai = &mai;
            plugin->lockTimeout = 5ms;
        }
        // historyLockTimeout() returns a process-wide setting by reference; it is shortened here
        // and reset to documentLockTimeout by the destructor, so later tests see the usual wait.
        historyLockTimeout() = 5ms;
        // J1 to J3 start from their creation state, so every position a test reads comes from the
        // records it makes itself.
        for (const char* name : {"J1", "J2", "J3"})
            joint(name)->resetToCreation();
    }
    ~HistoryTest() override { historyLockTimeout() = documentLockTimeout; }

    VornJoint* joint(const char* name) { return model.named<VornJoint>(name); }

    // A record of the plugin on the named objects, linked as the youngest record of each.
    VornModifier* record(PluginModifierTransform& plugin, const std::vector<const char*>& names)
    {
        // The record gets neutral transform parameters sized to transformParameterWords, then is
        // linked into each named object's modifiers list; vertices go into selectedVertices and
        // all other modifiables into otherModifiables.
        VornModifier* added = model.modifiers->add();
        added->modifierPlugin = &plugin;
        added->parameters.reallocate(transformParameterWords);
        writeTransformParameters(*added, TransformParameters::neutral());
        for (const char* name : names)
        {
            auto* modifiable = dynamic_cast<VornModifiable*>(object(name));
            knotList* list =
                dynamic_cast<VornVertex*>(modifiable) != nullptr ? &added->selectedVertices : &added->otherModifiables;
            knotManager::instance()->link(list, &modifiable->modifiers);
        }
        return added;
    }

    // Sets the record's move and applies it.
    void moveBy(VornModifier* target, Point3f by)
    {
        // The base is rebuilt for the record just linked before its move is written and applied; a
        // record moved by {0, 0, 3} on J1 later reads back as z 3.
        move.rebuildBase(target);
        editRecordMove(move, *target, by);
    }

    // A selection whose objects run in the given order (the selection lists the object added
    // last first).
    VornSelection* selectInOrder(const std::vector<const char*>& names)
    {
        // selectInOrder({"J1", "J2"}) passes J2 then J1 to select(), so J1 ends up listed first.
        return select(std::vector<const char*>(names.rbegin(), names.rend()));
    }

    // The selection always comes from the names and overrides any selection already set in input;
    // the other input fields reach buildHistoryTree unchanged.
    HistoryTree tree(const std::vector<const char*>& names, HistoryInput input = {})
    {
        input.selection = selectInOrder(names);
        return buildHistoryTree(input);
    }

    // Grouped creation entries get two leading spaces, so an expected list shows them nested under
    // their "Creation" header.
    static Texts textsOf(const HistoryTree& built)
    {
        Texts texts;
        for (const HistoryEntry& entry : built.entries)
            texts.push_back((entry.kind == HistoryEntryKind::GroupedCreation ? "  " : "") + entry.text);
        return texts;
    }

    PluginModifierScale scale;
    PluginModifierRotate rotate;
    PluginModifierMove move;
};

} // namespace

// scale is recorded after move, so it is the youngest and listed first; capitals mark each
// record's own transform, and the creation entry closes the list at index 2. With no active
// record, nothing is selected (-1) and showNothing is set.
TEST_F(HistoryTest, OneObjectListsItsRecordsYoungestFirstAndThenItsCreation)
{
    record(move, {"J1"});
    record(scale, {"J1"});
    const HistoryTree built = tree({"J1"});
    EXPECT_EQ(textsOf(built), (Texts{"move/rotate/SCALE", "MOVE/rotate/scale", "Joint creation"}));
    EXPECT_EQ(built.entries[2].kind, HistoryEntryKind::SingleCreation);
    EXPECT_EQ(built.entries[2].typeId, VornJoint::staticTypeID());
    EXPECT_EQ(built.selected, -1);
    EXPECT_TRUE(built.showNothing);
}

TEST_F(HistoryTest, SeveralObjectsListTheRecordsTheyShareAndMarkWhereTheirHistoriesDiffer)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> selection;
        Texts expected;
    };
    // shared is J1's only record and J2's older one; the rotate below is J2's youngest.
    VornModifier* shared = record(move, {"J1", "J2"});
    record(rotate, {"J2"}); // younger, J2 only
    // The marker appears when a later object has records the first lacks; records only the first
    // object has are dropped without it, as the second row shows with J2's rotate.
    const Case cases[] = {
        {"the second has its own younger record",
         {"J1", "J2"},
         {"not shared modifiers", "MOVE/rotate/scale", "Joint creation"}},
        {"records of the first alone are left out", {"J2", "J1"}, {"MOVE/rotate/scale", "Joint creation"}},
        {"the first without records", {"J3", "J2"}, {"not shared modifiers", "Joint creation"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textsOf(tree(c.selection)), c.expected) << c.name;
    // Now J1 has only the move and J3 only a scale, so nothing is shared and the list holds just
    // the marker and the creation entry.
    record(scale, {"J3"});
    EXPECT_EQ(textsOf(tree({"J1", "J3"})), (Texts{"not shared modifiers", "Joint creation"})) << "none shared";

    // Nothing but the creation entry: it is selected and the active record's modifier lets go.
    HistoryInput input;
    // shared lies on J1 and J2, not on M2.
    input.activeRecord = shared;
    const HistoryTree fresh = tree({"M2"}, input);
    EXPECT_EQ(textsOf(fresh), (Texts{"Member creation"}));
    EXPECT_EQ(fresh.selected, 0);
    EXPECT_TRUE(fresh.deactivateActive);
}

TEST_F(HistoryTest, ObjectsOfSeveralTypesGetTheCreationGroupSortedByText)
{
    // Four objects of three types in mixed order: the two joints share one grouped entry, and the
    // grouped entries are sorted Force, Joint, Member under the "Creation" header whatever the
    // selection order.
    const HistoryTree built = tree({"M1", "J1", "F1", "J2"});
    EXPECT_EQ(textsOf(built), (Texts{"Creation", "  Force creation", "  Joint creation", "  Member creation"}));
    EXPECT_EQ(built.entries[0].kind, HistoryEntryKind::CreationGroup);
    EXPECT_EQ(built.entries[2].typeId, VornJoint::staticTypeID());
    EXPECT_EQ(textsOf(tree({})), (Texts{"no objects selected"}));
}

TEST_F(HistoryTest, TheActiveRecordIsSelectedOnlyWhileItsToolIsActive)
{
    VornModifier* older = record(move, {"J1"});
    VornModifier* active = record(rotate, {"J1"});
    struct Case
    {
        bool toolActive, autoSelect;
        VornModifier* active;
        int32_t selected;
        bool showNothing, deactivate;
    };
    // Entries run rotate record at 0, move record at 1, creation at 2. With the tool active, the
    // active record's index is selected. With it off, autoSelectModifier plus an active record
    // gives -1 and showNothing, autoSelect without one selects 0, and neither gives -1 with
    // showNothing. No row expects deactivateActive.
    const Case cases[] = {
        {true, false, active, 0, false, false},   {true, false, older, 1, false, false},
        {false, true, active, -1, true, false},   {false, true, nullptr, 0, false, false},
        {false, false, nullptr, -1, true, false},
    };
    for (const Case& c : cases)
    {
        HistoryInput input;
        input.activeRecord = c.active;
        input.activeRecordToolActive = c.toolActive;
        input.autoSelectModifier = c.autoSelect;
        const HistoryTree built = tree({"J1"}, input);
        EXPECT_EQ(built.selected, c.selected);
        EXPECT_EQ(built.showNothing, c.showNothing);
        EXPECT_EQ(built.deactivateActive, c.deactivate);
    }
}

TEST_F(HistoryTest, DeleteHistoryKeepsWhereTheObjectsAreAndDropsTheirRecords)
{
    VornModifier* moved = record(move, {"J1", "J2"});
    moveBy(moved, {0, 0, 3});
    selectInOrder({"J1"});
    // The first call is refused with No and keeps J1's records; the second is confirmed, so
    // mai.boxes holds one prompt from each call.
    mai.answers = {platform::IDNO};
    EXPECT_FALSE(deleteHistory(doc));
    EXPECT_EQ(joint("J1")->modifiers.isEmpty(), false);

    ChannelLog log(mai, {Channel::ModifierHistoryChanged});
    mai.answers = {platform::IDYES};
    EXPECT_TRUE(deleteHistory(doc));
    ASSERT_EQ(mai.boxes.size(), 2u);
    EXPECT_EQ(mai.boxes[1].caption, "Delete History");
    EXPECT_TRUE(joint("J1")->modifiers.isEmpty());
    // Even after the modifiers are reapplied, J1 stays at z 3: deleting the history keeps the
    // positions the record produced.
    joint("J1")->applyModifiers();
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().z, 3.0);
    // J2 was not selected: it keeps the record.
    EXPECT_FALSE(joint("J2")->modifiers.isEmpty());
    // The log listens only to ModifierHistoryChanged and hears it once.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"HSTCH"}));
}

TEST_F(HistoryTest, DetachingFromSomeObjectsKeepsTheRecordForTheOthersWithItsDisabledMark)
{
    VornModifier* moved = record(move, {"J1", "J2", "J3"});
    moveBy(moved, {1, 0, 0});
    selectInOrder({"J1"});
    // Detaching from J1 alone sends J1 back to x 0 while J2 keeps its moved x of 4; the record
    // stays in the document and stays enabled.
    mai.answers = {platform::IDYES};
    ASSERT_TRUE(detachModifier(doc, moved));
    EXPECT_EQ(mai.boxes.back().caption, "Detach Modifier");
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().x, 0.0);
    EXPECT_DOUBLE_EQ(joint("J2")->getPosition().x, 4.0);
    EXPECT_TRUE(joint("J1")->modifiers.isEmpty());
    ASSERT_EQ(model.modifiers->getCount(), 1u);
    EXPECT_FALSE((*model.modifiers)[0].isDisabled());

    // Detaching from all its objects ends the record.
    selectInOrder({"J2", "J3"});
    mai.answers = {platform::IDYES};
    // With J2 and J3 selected, the record's remaining objects, the record is removed from the
    // document entirely.
    ASSERT_TRUE(detachModifier(doc, &(*model.modifiers)[0]));
    EXPECT_EQ(model.modifiers->getCount(), 0u);
    EXPECT_DOUBLE_EQ(joint("J3")->getPosition().x, 3.0);
}

TEST_F(HistoryTest, DisablingARecordMovesItsObjectsBackEvenWhileAnotherRecordIsActive)
{
    // first moves J1 and J3 by y + 1; second moves only J1 by z + 1 and is then made active.
    VornModifier* first = record(move, {"J1", "J3"});
    moveBy(first, {0, 1, 0});
    VornModifier* second = record(move, {"J1"});
    moveBy(second, {0, 0, 1});
    doc.setActiveModifier(second);
    // Disabling first sends J3's y from 5 back to 4 and J1's y to 0, while J1's z keeps second's
    // +1.
    ASSERT_TRUE(disableModifier(doc, first));
    EXPECT_TRUE(first->isDisabled());
    // J3 is not under the active record and still goes back.
    EXPECT_DOUBLE_EQ(joint("J3")->getPosition().y, 4.0);
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().y, 0.0);
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().z, 1.0);
    // A second call undoes the disabling: J3 returns to y 5 and J1's base y to 1.
    ASSERT_TRUE(disableModifier(doc, first));
    EXPECT_DOUBLE_EQ(joint("J3")->getPosition().y, 5.0);
    EXPECT_DOUBLE_EQ(joint("J1")->getBasePosition().y, 1.0);
    EXPECT_GT(doc.invalidations, 0);
}

TEST_F(HistoryTest, DeletingARecordTakesItOffItsObjectsAndOutOfTheDocument)
{
    VornModifier* first = record(move, {"J1", "M1"});
    moveBy(first, {2, 0, 0});
    doc.setActiveModifier(first);
    mai.answers = {platform::IDYES};
    ChannelLog log(mai, {Channel::ModifierHistoryChanged});
    // Deleting the active record clears the active modifier, returns J1 to x 0, unlinks the record
    // from J1 and M1, and signals the history change once.
    ASSERT_TRUE(deleteModifier(doc, first));
    EXPECT_EQ(model.modifiers->getCount(), 0u);
    EXPECT_EQ(doc.getActiveModifier(), nullptr);
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().x, 0.0);
    EXPECT_FALSE(joint("J1")->isUnderModifier());
    EXPECT_TRUE(model.named<VornMember>("M1")->modifiers.isEmpty());
    EXPECT_EQ(log.heard, (std::vector<std::string>{"HSTCH"}));
}

// Modify > Move right after its active record was deleted makes the selection's record again,
// although the Move tool stayed on meanwhile.
TEST_F(HistoryTest, AModifierCommandAfterItsRecordWasDeletedMakesItsRecordAgain)
{
    // The Modify > Move menu item tied to the move plugin; its mai is set by hand here.
    PluginMenuItemModifier item(&move, "&Modify\\&Move", "Move", 0);
    item.mai = &mai;
    select({"J1", "J2"});
    // With J1 and J2 selected, the first execute makes a record, makes it active and makes this
    // item the active menu item.
    item.execute(&view);
    VornModifier* first = doc.getActiveModifier();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(doc.getActiveMenuItem(), &item);

    mai.answers = {platform::IDYES};
    ASSERT_TRUE(deleteModifier(doc, first));
    ASSERT_EQ(doc.getActiveModifier(), nullptr);
    // The item is still the active menu item but has no record, so this execute must build a new
    // one on the same selection.
    item.execute(&view);

    VornModifier* made = doc.getActiveModifier();
    ASSERT_NE(made, nullptr) << "the command made a record";
    EXPECT_EQ(made->modifierPlugin, &move);
    EXPECT_EQ(model.modifiers->getCount(), 1u);
    EXPECT_TRUE(joint("J1")->isUnderModifier());
    EXPECT_TRUE(joint("J2")->isUnderModifier());
    EXPECT_EQ(doc.getActiveMenuItem(), &item);
    item.execute(&view);
    EXPECT_EQ(doc.getActiveModifier(), made) << "with its record there the command changes nothing";
    EXPECT_EQ(model.modifiers->getCount(), 1u);
    // Otherwise the document would keep pointing at this stack-held item after the test.
    doc.setActiveMenuItem(nullptr);
}

TEST_F(HistoryTest, ADeletedOlderRecordStaysGoneWhenTheActiveRecordIsEditedAfterwards)
{
    // Move, then Rotate on the same joint; the Rotate stays active while the Move is deleted.
    VornModifier* moved = record(move, {"J1"});
    moveBy(moved, {1, 0, 0});
    VornModifier* turned = record(rotate, {"J1"});
    // Rebuilding and applying the rotate with neutral parameters leaves J1 at the move's x of 1.
    rotate.rebuildBase(turned);
    rotate.updateModifier(turned);
    doc.setActiveModifier(turned);
    ASSERT_DOUBLE_EQ(joint("J1")->getPosition().x, 1.0);

    mai.answers = {platform::IDYES};
    // Deleting the older move returns J1 to x 0, though the rotate above it stays.
    ASSERT_TRUE(deleteModifier(doc, moved));
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().x, 0.0);
    // The record list closes up behind the deleted record: the active one is looked up again.
    VornModifier* active = doc.getActiveModifier();
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(active->modifierPlugin, &rotate);

    // An edit of the active record builds on its base: the deleted move must not come back.
    editRecordMove(rotate, *active, {0, 2, 0});
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().x, 0.0);
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().y, 2.0);
}

TEST_F(HistoryTest, CommandsThatChangeTheModelWaitForTheLockAndChangeNothingWhenAbandoned)
{
    VornModifier* moved = record(move, {"J1"});
    moveBy(moved, {1, 0, 0});
    selectInOrder({"J1"});
    {
        // The lock is held until this block ends; with the fixture's 5 ms timeouts, each command
        // stops waiting and asks how to go on.
        HeldLock held(doc.lock);
        // deleteHistory takes Yes and then Abort, disableModifier asks no question and takes
        // Abort, and detachModifier and deleteModifier each take Yes and then Abort: 2 + 1 + 2 + 2
        // = 7 boxes.
        mai.answers = {platform::IDYES,   platform::IDABORT, platform::IDABORT, platform::IDYES,
                       platform::IDABORT, platform::IDYES,   platform::IDABORT};
        EXPECT_FALSE(deleteHistory(doc));
        EXPECT_FALSE(disableModifier(doc, moved));
        EXPECT_FALSE(detachModifier(doc, moved));
        EXPECT_FALSE(deleteModifier(doc, moved));
    }
    EXPECT_EQ(mai.boxes.size(), 7u);
    // The abandoned commands leave the record enabled and in the document, and J1 at its moved x
    // of 1.
    EXPECT_FALSE(moved->isDisabled());
    EXPECT_EQ(model.modifiers->getCount(), 1u);
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().x, 1.0);
}

TEST_F(HistoryTest, DisablingTheHistoryAsksAndNoKeepsItEnabled)
{
    // No keeps history on without a beep and Yes turns it off with one beep; the third call turns
    // it back on without asking, as only two boxes are shown in all.
    mai.answers = {platform::IDNO};
    toggleHistory(doc);
    EXPECT_TRUE(doc.historyEnabled);
    EXPECT_EQ(mai.beeps, 0);
    mai.answers = {platform::IDYES};
    toggleHistory(doc);
    EXPECT_FALSE(doc.historyEnabled);
    EXPECT_EQ(mai.beeps, 1);
    toggleHistory(doc);
    EXPECT_TRUE(doc.historyEnabled);
    EXPECT_EQ(mai.boxes.size(), 2u);
}

TEST_F(HistoryTest, SelectingARecordsObjectsOrOneTypeMakesANewSelection)
{
    VornModifier* onMember = record(move, {"M2"});
    // J3 goes into the record's linkedVertices, a list record() never fills, so it is selected
    // only when the call's last argument is true.
    knotManager::instance()->link(&onMember->linkedVertices, &joint("J3")->modifiers);
    selectInOrder({"J1"});
    // The record's objects replace the selection, so J1 is no longer selected.
    ASSERT_TRUE(selectRecordObjects(doc, onMember, false));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"M2"}));
    EXPECT_FALSE(joint("J1")->isSelected());
    ASSERT_TRUE(selectRecordObjects(doc, onMember, true));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"J3", "M2"}));
    EXPECT_TRUE(joint("J3")->isSelected());

    selectInOrder({"J1", "M1", "J2"});
    // Of J1, M1 and J2, only the joints stay selected; the member drops out.
    ASSERT_TRUE(selectObjectsOfType(doc, VornJoint::staticTypeID()));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"J1", "J2"}));
    EXPECT_FALSE(model.named<VornMember>("M1")->isSelected());
}

TEST_F(HistoryTest, TheContextMenuOffersWhatTheEntryAndTheHistorySwitchAllow)
{
    // Renders each menu entry's text, with separators as "-", so a whole menu compares as one
    // list.
    auto entries = [](const HistoryMenuContext& context) {
        platform::Menu menu;
        buildHistoryMenu(menu, context);
        Texts texts;
        for (int position = 0; position < menu.entryCount(); ++position)
            texts.push_back(menu.isSeparator(position) ? "-" : menu.entryText(position));
        return texts;
    };
    HistoryMenuContext onRecord;
    onRecord.target = HistoryMenuContext::Target::Record;
    EXPECT_EQ(entries(onRecord),
              (Texts{"&Select All Modified Objects", "Select &Original Selection", "-", "Dis&able Modifier",
                     "De&tach Modifier", "&Delete Modifier", "-", "Cu&t Modifier", "&Copy Modifier", "&Paste Modifier",
                     "Paste Modifier &Instance", "-", "&Delete History", "History &Options"}));
    onRecord.recordDisabled = true;
    EXPECT_EQ(entries(onRecord)[3], "Modifier Dis&abled");
    // With history turned off, a grouped creation entry offers to enable it, plus object selection
    // and the options.
    HistoryMenuContext disabledHistory;
    disabledHistory.historyEnabled = false;
    disabledHistory.target = HistoryMenuContext::Target::GroupedCreation;
    EXPECT_EQ(entries(disabledHistory), (Texts{"&Enable History", "-", "&Select Objects", "-", "History &Options"}));
}
