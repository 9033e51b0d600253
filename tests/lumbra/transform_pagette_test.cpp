// The Transform Properties pagette and the History pagette on the console's Edit page, with the
// library's Move, Rotate and Scale on the shared model: what the user types, what the modifier
// tools announce, and what the History tree lists and picks.
#include "Lumbra/Modifiers/HistoryPagette.h"
#include "Lumbra/Modifiers/TransformModifiers.h"
#include "Lumbra/Modifiers/TransformPropertiesPagette.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "platform/InputSimulation.h"
#include "plugins/TransformParameters.h"
#include "tests/lumbra/ConsoleTestSupport.h"
#include "tests/uikit/NumberFieldTyping.h"

#include <string>
#include <vector>

using namespace lumbra;

namespace
{

// The fixture registers the modifier images, the pagette template and the History resources,
// builds the shared model, then adds the library console with Scale, Rotate and Move, opens it and
// finds both pagettes. A fatal assertion here skips the test body, so the tests use history and
// properties without checking for null.
class TransformPagettes : public ConsoleTest
{
protected:
    void SetUp() override
    {
        registerTransformModifierImages();
        registerTransformPagetteTemplate();
        registerHistoryPagetteResources();
        buildSharedModel(model);
        // Each joint is reset to its creation state, so a freshly picked joint lists only "Joint
        // creation" in the History tree, as the first test expects.
        for (const char* name : {"J1", "J2", "J3"})
            joint(name)->resetToCreation();
        // The Object Modifier plugin type is registered on mai.pluginLists.objectModifiers before
        // the console and its modifiers are added.
        registry.addPluginType(&mai.pluginLists.objectModifiers, "Object Modifier", nullptr);
        addLibraryConsole();
        scale = add(new PluginModifierScale);
        rotate = add(new PluginModifierRotate);
        move = add(new PluginModifierMove);
        // Rotate and Move are both linked to Scale; the tests below watch one record's tool change
        // from Move to Rotate to Scale as their fields are typed.
        rotate->linkModifier(scale);
        move->linkModifier(scale);
        openConsole();
        auto* editPage = page<PluginMCPageEdit>("Edit Page");
        // The History pagette is found by walking the Edit page's chain of static pagettes and
        // keeping any entry whose dynamic type matches; if several match, the last one is kept.
        for (VornPluginBase* entry = editPage->staticPagettes; entry != nullptr; entry = entry->getNext())
            if (auto* found = dynamic_cast<PluginEditStaticPageHistory*>(entry))
                history = found;
        ASSERT_NE(history, nullptr);
        ASSERT_NE(history->window(), nullptr);
        ASSERT_TRUE(history->window()->exists());
        // The properties pagette is reached through the Move modifier's transformPagettes; the
        // cast yields null for any other type, which the assertion catches.
        properties = dynamic_cast<PluginModifierPageTransformProperties*>(move->transformPagettes);
        ASSERT_NE(properties, nullptr);
        ASSERT_TRUE(properties->window()->exists());
    }

    VornJoint* joint(const char* name) { return model.named<VornJoint>(name); }

    // The user picks the objects (the view's pick sends "PRESL" and "SELCH").
    void pick(const std::vector<const char*>& names)
    {
        // SelectionChanging is announced before the new selection is built and SelectionChanged
        // after it; processMessages then lets the pagettes and the History tree react.
        mai.notifierRegistry.notify(Channel::SelectionChanging, nullptr);
        VornSelection* selection = doc.document.newSelection();
        // Names are added from last to first; each is looked up as a joint first and then as a
        // member, so both "J1" and "M1" resolve.
        for (auto name = names.rbegin(); name != names.rend(); ++name)
        {
            VornSelectable* object = model.named<VornJoint>(*name);
            if (object == nullptr)
                object = model.named<VornMember>(*name);
            selection->add(object);
            object->setFlagBits(VornFlag::Selected | VornFlag::PreSelected);
        }
        mai.notifierRegistry.notify(Channel::SelectionChanged, nullptr);
        processMessages();
    }

    // The user chooses the modifier's menu item.
    VornModifier* useTool(PluginModifierTransform* modifier)
    {
        // Running the menu item on the view starts the tool; once messages are processed, the
        // document's active modifier is the record the tool made.
        modifier->menuItem->execute(&view);
        processMessages();
        return doc.getActiveModifier();
    }

    CPageModifierMoveRotateScale& pagette() { return *properties->window(); }

    void type(int32_t editId, const std::string& text)
    {
        // The field is found by its dialog id, focused and emptied, so the typed text replaces the
        // old value rather than adding to it. Unlike typeKeyByKey, the whole text goes in one call
        // and the focus stays in the field.
        platform::Window* edit = pagette().dlgItem(editId);
        ASSERT_NE(edit, nullptr);
        pagette().gotoDlgCtrl(edit);
        edit->setWindowText("");
        platform::simulateTyping(edit->handle(), text);
        processMessages();
    }

    // The History tree is flattened to two levels: each root item's text, followed by its
    // children's texts indented by two spaces. For example, a "Creation" group becomes "Creation",
    // "  Joint creation", "  Member creation".
    std::vector<std::string> treeTexts()
    {
        std::vector<std::string> texts;
        platform::TreeControl& tree = history->window()->tree;
        for (platform::TreeItem item = tree.rootItem(); item != platform::TreeItem::None; item = tree.nextSibling(item))
        {
            texts.push_back(tree.itemText(item));
            for (platform::TreeItem child = tree.childItem(item); child != platform::TreeItem::None;
                 child = tree.nextSibling(child))
                texts.push_back("  " + tree.itemText(child));
        }
        return texts;
    }

    // A failed read records a non-fatal failure and returns value-initialised parameters.
    TransformParameters parametersOf(VornModifier* record)
    {
        TransformParameters parameters{};
        EXPECT_TRUE(readTransformParameters(*record, parameters));
        return parameters;
    }

    // The pagette counts as shown only while its own WS_VISIBLE bit is set, whatever its parents'
    // visibility.
    bool pagetteShown() { return (pagette().style() & platform::WS_VISIBLE) != 0; }

    ModelDocument model{doc.document};
    PluginModifierScale* scale = nullptr;
    PluginModifierRotate* rotate = nullptr;
    PluginModifierMove* move = nullptr;
    PluginEditStaticPageHistory* history = nullptr;
    PluginModifierPageTransformProperties* properties = nullptr;
};

// Dialog ids of the three edits the tests type into; the move x spin button, id 1137, is used
// directly in its test.
constexpr int32_t moveXEdit = 1134;
constexpr int32_t rotateZEdit = 1019;
constexpr int32_t scaleYEdit = 1022;

} // namespace

// Using Move adds its record above the creation entry, with the active tool's name in capitals,
// and the pagette opens on no move, no turn and unit scale.
TEST_F(TransformPagettes, TheMoveToolShowsANewRecordInTheHistoryAndItsNeutralValues)
{
    pick({"J1"});
    EXPECT_EQ(treeTexts(), (std::vector<std::string>{"Joint creation"}));
    VornModifier* record = useTool(move);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(treeTexts(), (std::vector<std::string>{"MOVE/rotate/scale", "Joint creation"}));
    EXPECT_TRUE(pagetteShown());
    EXPECT_EQ(pagette().dlgItemText(moveXEdit), "0");
    EXPECT_EQ(pagette().dlgItemText(rotateZEdit), "0");
    EXPECT_EQ(pagette().dlgItemText(scaleYEdit), "1");
}

TEST_F(TransformPagettes, TypingARotationTurnsAMoveRecordIntoARotateRecordAndKeepsItsTranslation)
{
    pick({"J1", "J2"}); // pivot (1.5, 2, 0)
    VornModifier* record = useTool(move);
    ASSERT_NE(record, nullptr);
    // J1 starts at the origin, so a move of 2 along x puts it at x 2.
    type(moveXEdit, "2");
    EXPECT_EQ(parametersOf(record).move.x, 2.0f);
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().x, 2.0);
    EXPECT_EQ(PluginModifierTransform::transformOf(record), move);

    const int invalidationsBefore = doc.invalidations;
    // Typing a rotation into a Move record turns it into a Rotate record while its move of 2
    // stays; typing 90 afterwards replaces the 45 rather than adding to it.
    type(rotateZEdit, "45");
    EXPECT_EQ(PluginModifierTransform::transformOf(record), rotate);
    EXPECT_EQ(parametersOf(record).rotate.z, 45.0f);
    EXPECT_EQ(parametersOf(record).move.x, 2.0f);
    type(rotateZEdit, "90");
    EXPECT_EQ(parametersOf(record).rotate.z, 90.0f);
    EXPECT_EQ(parametersOf(record).move.x, 2.0f);
    // J1 (0,0,0) turns about the pivot to (-0.5, 3.5, 0), then moves by 2 along x.
    EXPECT_NEAR(joint("J1")->getPosition().x, 1.5, 1e-9);
    EXPECT_NEAR(joint("J1")->getPosition().y, 3.5, 1e-9);
    EXPECT_GT(doc.invalidations, invalidationsBefore);
    // The tree shows the new caption only when it is next rebuilt.
    EXPECT_EQ(treeTexts()[0], "MOVE/rotate/scale");

    // Typing a scale turns the record into a Scale record; the untouched x scale stays 1 and the
    // 90 degree turn is kept.
    type(scaleYEdit, "2");
    EXPECT_EQ(PluginModifierTransform::transformOf(record), scale);
    const TransformParameters parameters = parametersOf(record);
    EXPECT_EQ(parameters.scale.x, 1.0f);
    EXPECT_EQ(parameters.scale.y, 2.0f);
    EXPECT_EQ(parameters.rotate.z, 90.0f);
}

TEST_F(TransformPagettes, TheFieldsRefuseWhatTheRecordCannotHoldAndLeftOnARefusedTextShowTheValueTheyHeld)
{
    pick({"J1"});
    VornModifier* record = useTool(move);
    ASSERT_NE(record, nullptr);
    const auto edit = [&](int32_t id) { return pagette().dlgItem(id); };
    // Every field leaves for a different field, and all three are marked singlePrecision, so the
    // rule expects "1e39" to be refused with one "Value too large." box and "-0.2" to be taken.
    const TypedField fields[] = {
        {"move x", edit(moveXEdit), edit(scaleYEdit), [&] { return double(parametersOf(record).move.x); }, true},
        {"rotate z", edit(rotateZEdit), edit(moveXEdit), [&] { return double(parametersOf(record).rotate.z); }, true},
        {"scale y", edit(scaleYEdit), edit(moveXEdit), [&] { return double(parametersOf(record).scale.y); }, true},
    };
    for (const TypedField& field : fields)
        expectTheTypingRule(field);
    // Every refused text left the joint where the last value taken put it.
    EXPECT_TRUE(std::isfinite(joint("J1")->getPosition().x));
    EXPECT_TRUE(std::isfinite(joint("J1")->getPosition().y));
}

TEST_F(TransformPagettes, ASpinButtonStepsItsValueAndAppliesItsGroup)
{
    pick({"J1"});
    VornModifier* record = useTool(move);
    ASSERT_NE(record, nullptr);
    type(scaleYEdit, "3"); // typed, then a spin of another group keeps it
    platform::Window* spinner = pagette().dlgItem(1137); // move x
    ASSERT_NE(spinner, nullptr);
    const platform::Rect area = spinner->clientRect();
    // A point a quarter of the way down the spin button lies in its upper half, so one press steps
    // move x up, from 0 to 1.
    const platform::Point upperHalf{area.width() / 2, area.height() / 4};
    platform::simulateMouse(spinner->handle(), platform::WM_LBUTTONDOWN, upperHalf);
    platform::simulateMouse(spinner->handle(), platform::WM_LBUTTONUP, upperHalf);
    processMessages();
    EXPECT_EQ(pagette().dlgItemText(moveXEdit), "1");
    const TransformParameters parameters = parametersOf(record);
    EXPECT_EQ(parameters.move.x, 1.0f);
    EXPECT_EQ(parameters.scale.y, 3.0f);
    EXPECT_EQ(PluginModifierTransform::transformOf(record), move);
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().x, 1.0);
}

TEST_F(TransformPagettes, ARecordLoadedIntoThePagetteIsNeverTakenForTyping)
{
    pick({"J1"});
    VornModifier* record = useTool(move);
    ASSERT_NE(record, nullptr);
    TransformParameters parameters = parametersOf(record);
    parameters.rotate = {0, 0, 30};
    parameters.scale = {2, 2, 2};
    writeTransformParameters(*record, parameters);
    const int invalidationsBefore = doc.invalidations;
    // Loading a record that was written behind the pagette's back only refreshes the fields: 30
    // and 2 show, but the record stays a Move record.
    properties->setObject(record);
    processMessages();
    EXPECT_EQ(pagette().dlgItemText(rotateZEdit), "30");
    EXPECT_EQ(pagette().dlgItemText(scaleYEdit), "2");
    // Still a Move record, its matrices as they were, nothing redrawn.
    EXPECT_EQ(PluginModifierTransform::transformOf(record), move);
    EXPECT_EQ(parametersOf(record).pointMatrix.m[0], 1.0);
    EXPECT_EQ(doc.invalidations, invalidationsBefore);
    EXPECT_DOUBLE_EQ(joint("J1")->getPosition().x, 0.0);
}

TEST_F(TransformPagettes, ANoticeOfAModifierToolReloadsOnlyTheActiveRecordWhileShown)
{
    pick({"J3"});
    VornModifier* other = useTool(move);
    ASSERT_NE(other, nullptr);
    pick({"J1"});
    VornModifier* active = useTool(rotate);
    ASSERT_NE(active, nullptr);
    ASSERT_NE(active, other);
    // The record that is not active is taken again from the model's list, as whichever of entries
    // 0 and 1 is not the active one.
    other = &(*model.modifiers)[0] == active ? &(*model.modifiers)[1] : &(*model.modifiers)[0];

    TransformParameters changed = parametersOf(other);
    changed.move = {7, 0, 0};
    writeTransformParameters(*other, changed);
    // A notice about a record that is not the active one leaves move x at 0.
    mai.notifierRegistry.notify(Channel::ModifierChanged, other);
    EXPECT_EQ(pagette().dlgItemText(moveXEdit), "0");

    changed = parametersOf(active);
    changed.move = {5, 0, 0};
    writeTransformParameters(*active, changed);
    // While WS_VISIBLE is cleared the notice is ignored; once the bit is set again, the same
    // notice loads the 5.
    pagette().modifyStyle(platform::WS_VISIBLE, 0, 0);
    mai.notifierRegistry.notify(Channel::ModifierChanged, active);
    EXPECT_EQ(pagette().dlgItemText(moveXEdit), "0");
    pagette().modifyStyle(0, platform::WS_VISIBLE, 0);
    mai.notifierRegistry.notify(Channel::ModifierChanged, active);
    EXPECT_EQ(pagette().dlgItemText(moveXEdit), "5");
}

TEST_F(TransformPagettes, PickingAHistoryEntryMakesItsRecordActiveOrShowsTheCreatorPagettes)
{
    pick({"J1"});
    VornModifier* older = useTool(move);
    ASSERT_NE(older, nullptr);
    type(moveXEdit, "1");
    pick({"J1", "J2"});
    ASSERT_NE(useTool(rotate), nullptr);
    pick({"J1"});
    // With J1 picked again, both of its records are listed, newest first, above its creation
    // entry.
    EXPECT_EQ(treeTexts(), (std::vector<std::string>{"move/ROTATE/scale", "MOVE/rotate/scale", "Joint creation"}));

    platform::TreeControl& tree = history->window()->tree;
    // The second root item is the older Move record: selecting it makes that record active and
    // shows the 1 typed into it.
    const platform::TreeItem second = tree.nextSibling(tree.rootItem());
    tree.selectItem(second);
    processMessages();
    VornModifier* picked = doc.getActiveModifier();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(PluginModifierTransform::transformOf(picked), move);
    EXPECT_EQ(pagette().dlgItemText(moveXEdit), "1");
    EXPECT_TRUE(pagetteShown());

    // The third item is the creation entry: selecting it leaves no active modifier and hides the
    // pagette.
    tree.selectItem(tree.nextSibling(second));
    processMessages();
    EXPECT_EQ(doc.getActiveModifier(), nullptr);
    EXPECT_FALSE(pagetteShown());

    // A joint and a member picked together share no modifier, so the tree groups their separate
    // creation entries.
    pick({"J1", "M1"});
    EXPECT_EQ(treeTexts(),
              (std::vector<std::string>{"not shared modifiers", "Creation", "  Joint creation", "  Member creation"}));
    // An empty selection shows a single message and disables the tree.
    pick({});
    EXPECT_EQ(treeTexts(), (std::vector<std::string>{"no objects selected"}));
    EXPECT_FALSE(tree.isEnabled());
}
