// The creation pagettes' windows bound to their models: what the program shows and what the user
// types, spins and clicks.
#include "Lumbra/Creators/JointCreator.h"
#include "Lumbra/KitResources.h"
#include "Lumbra/LumbraLibrary.h"
#include "VornData/VornJoint.h"
#include "plugins/InputEvent.h"
#include "platform/InputSimulation.h"
#include "platform/SystemValues.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/uikit/NumberFieldTyping.h"
#include "tests/platform/PlatformTestApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace lumbra;

namespace
{

class CreationWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platformApplication();
        registerKitResources();
        registerJointCreatorResources();
        ASSERT_TRUE(top.create("Window", "pagettes", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE,
                               {40, 40, 400, 500}, nullptr));
        mai.activeDocument = &doc;
        creator.mai = &mai;
        creator.module = thisModule();
        creator.addBlockLists(&doc);
        for (uint32_t index = 1; index <= 5; ++index)
            pagettes.emplace_back(static_cast<VornPluginWindowed*>(creator.GetPackagedPlugin(index)));
    }
    void TearDown() override
    {
        top.destroyWindow();
        processMessages();
    }

    // The pagette's window, made as the host makes it.
    template <class Page>
    Page& open(size_t index)
    {
        VornPluginWindowed* plugin = pagettes[index].get();
        plugin->getWindowRequest();
        EXPECT_TRUE(plugin->dialogObject->create(&top, thisModule()));
        processMessages();
        return *static_cast<Page*>(plugin->dialogObject);
    }

    std::string text(platform::Dialog& page, int32_t id) { return page.dlgItem(id)->windowText(); }

    ScriptedMAI mai;
    CountingDoc doc{&mai};
    PluginCreatorJoint creator;
    platform::Window top;
    // Indices 1 to 5: CreateButton, Orientation, Support, Coordinates, Name.
    std::vector<std::unique_ptr<VornPluginWindowed>> pagettes;
};

TEST_F(CreationWindows, TheCoordinatesWindowShowsTheMouseAndHandsTypingAndSpinsToItsModel)
{
    auto& coordinates = static_cast<PluginCreatorJointPageCoordinates&>(*pagettes[3]);
    auto& page = open<CPageJointCoordinates>(3);
    EXPECT_EQ(text(page, 1013), "0");

    coordinates.onMousePoint(12, 34, 0, InputEvent::Move);
    EXPECT_EQ(text(page, 1013), "12");
    EXPECT_EQ(text(page, 1014), "34");
    EXPECT_FALSE(page.dlgItem(1013)->isEnabled());
    coordinates.onMousePoint(-1, -1, -1, InputEvent::Leave);
    EXPECT_TRUE(page.dlgItem(1013)->isEnabled());

    // Typing waits in the field; it becomes the value when a joint is made (the command reads it).
    typeKeyByKey(*page.dlgItem(1015), "2.5");
    EXPECT_EQ(coordinates.model.value(2), 0.0);
    ASSERT_TRUE(coordinates.readInput());
    EXPECT_EQ(coordinates.model.value(2), 2.5);

    // A click on the upper half of the X spin button takes the typed text and adds 1.
    typeKeyByKey(*page.dlgItem(1013), "4");
    platform::Window* spinner = page.dlgItem(1016);
    ASSERT_NE(spinner, nullptr);
    platform::simulateMouse(spinner->handle(), platform::WM_LBUTTONDOWN, {4, 3}, 0, 0);
    platform::simulateMouse(spinner->handle(), platform::WM_LBUTTONUP, {4, 3}, 0, 0);
    processMessages();
    EXPECT_EQ(coordinates.model.value(0), 5.0);
    EXPECT_EQ(text(page, 1013), "5");
}

// A coordinate typed key by key stays as typed when it reads as a number; any other text gives
// the edit back the value it held when it got the focus.
TEST_F(CreationWindows, ACoordinateTypedKeyByKeyKeepsOnlyANumber)
{
    struct Case
    {
        const char* text;
        double inEffect; // what a new joint would take
        const char* shown;
    };
    const Case cases[] = {
        {"0.15", 0.15, "0.15"}, {"0.05", 0.05, "0.05"}, {"2,5", 7.0, "7"},
        {"abc", 7.0, "7"},      {"-0.2", -0.2, "-0.2"}, {"1e3", 1000.0, "1000"},
    };
    auto& coordinates = static_cast<PluginCreatorJointPageCoordinates&>(*pagettes[3]);
    auto& page = open<CPageJointCoordinates>(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        coordinates.model.show(1, 7.0);
        page.showModel();
        typeKeyByKey(*page.dlgItem(1014), c.text);
        leaveFor(*page.dlgItem(1015));
        EXPECT_EQ(text(page, 1014), c.shown);
        ASSERT_TRUE(coordinates.readInput());
        EXPECT_EQ(coordinates.model.value(1), c.inEffect);
        EXPECT_EQ(coordinates.model.value(0), 0.0);
        EXPECT_EQ(coordinates.model.value(2), 0.0);
        EXPECT_EQ(text(page, 1013), "0");
        EXPECT_EQ(text(page, 1015), "0");
    }
    EXPECT_TRUE(mai.boxes.empty());
}

TEST_F(CreationWindows, CreateMakesAJointFromTheWindowsAndTheNameWindowShowsTheNextName)
{
    auto& name = open<CPageNameAndColor>(4);
    auto& coordinates = open<CPageJointCoordinates>(3);
    auto& support = open<CPageJointSupport>(2);
    open<CPageJointOrientation>(1);
    auto& create = open<CPageCreateButton>(0);
    EXPECT_EQ(text(name, CPageNameAndColor::nameId), "Joint000");
    EXPECT_EQ(support.isDlgButtonChecked(CPageJointSupport::rigidId), platform::BST_CHECKED);
    EXPECT_EQ(support.isDlgButtonChecked(CPageJointSupport::localId), platform::BST_CHECKED);

    typeKeyByKey(*coordinates.dlgItem(1014), "-3");
    // Clicking two of the three translation boxes leaves the row's box indeterminate.
    for (int32_t id : {1037, 1039})
    {
        support.checkDlgButton(id, platform::BST_CHECKED);
        support.onCommand(static_cast<uint32_t>(id), platform::BN_CLICKED, platform::WindowHandle::None);
    }
    EXPECT_EQ(support.isDlgButtonChecked(1044), platform::BST_INDETERMINATE);

    create.onCommand(CPageCreateButton::buttonId, platform::BN_CLICKED, platform::WindowHandle::None);
    auto* joints = dynamic_cast<BlockList<VornJoint>*>(doc.document.getBlockList("VornJoint"));
    ASSERT_EQ(joints->getCount(), 1u);
    const VornJoint& joint = (*joints)[0];
    EXPECT_EQ(joint.getPosition().y, -3.0);
    EXPECT_EQ(joint.supportFlags, 0xC5);
    EXPECT_STREQ(joint.name.getString(), "Joint000");
    EXPECT_EQ(text(name, CPageNameAndColor::nameId), "Joint001");
}

TEST_F(CreationWindows, CreatePressedOnARefusedCoordinateCreatesNothingAndNamesTheField)
{
    open<CPageNameAndColor>(4);
    auto& coordinates = open<CPageJointCoordinates>(3);
    open<CPageJointSupport>(2);
    auto& orientation = open<CPageJointOrientation>(1);
    auto& create = open<CPageCreateButton>(0);
    platform::Window& button = *create.dlgItem(CPageCreateButton::buttonId);
    const auto jointCount = [&] {
        auto* joints = dynamic_cast<BlockList<VornJoint>*>(doc.document.getBlockList("VornJoint"));
        return joints != nullptr ? joints->getCount() : 0u;
    };
    struct Case
    {
        platform::Dialog* page;
        int32_t editId;
        const char* text;
        const char* box;
    };
    const Case cases[] = {
        {&coordinates, 1013, "abc", "X: Please enter a number."},
        {&coordinates, 1015, "1e400", "Z: Value too large."},
        {&coordinates, 1014, "", "Y: Please enter a number."},
        {&orientation, 1032, "1e999", "beta: Value too large."},
        {&orientation, 1031, "nan", "alfa: Please enter a number."},
    };
    typeKeyByKey(*coordinates.dlgItem(1014), "4");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        platform::ScriptedInteraction person;
        const std::string shown = text(*c.page, c.editId);
        typeKeyByKey(*c.page->dlgItem(c.editId), c.text);
        pressButton(button);
        EXPECT_EQ(jointCount(), 0u);
        ASSERT_EQ(person.boxes.size(), 1u);
        EXPECT_EQ(person.boxes[0].text, c.box);
        EXPECT_EQ(person.boxes[0].caption, "Error: Text to Value Conversion");
        EXPECT_EQ(text(*c.page, c.editId), shown) << "the field shows its value in effect";
    }
    // Left for another field first, the refused text is gone: CREATE makes the joint shown.
    platform::ScriptedInteraction person;
    typeKeyByKey(*coordinates.dlgItem(1013), "abc");
    leaveFor(*coordinates.dlgItem(1015));
    EXPECT_EQ(text(coordinates, 1013), "0");
    pressButton(button);
    EXPECT_TRUE(person.boxes.empty());
    ASSERT_EQ(jointCount(), 1u);
    auto* joints = dynamic_cast<BlockList<VornJoint>*>(doc.document.getBlockList("VornJoint"));
    const Vector3& position = (*joints)[0].getPosition();
    EXPECT_EQ(std::vector<double>({position.x, position.y, position.z}), (std::vector<double>{0, 4, 0}));
}

// A press on CREATE that ends off the button makes no joint; the refused text it was left with
// goes once the press is over, and the field shows its value in effect again.
TEST_F(CreationWindows, ACancelledPressOnCreateGivesTheFieldItsValueBack)
{
    auto& coordinates = open<CPageJointCoordinates>(3);
    auto& create = open<CPageCreateButton>(0);
    platform::Window& button = *create.dlgItem(CPageCreateButton::buttonId);
    platform::ScriptedInteraction person;
    typeKeyByKey(*coordinates.dlgItem(1015), "abc");
    // The press gives the button the focus; the mouse leaves it before the button is let go.
    holdButtonDown(button);
    EXPECT_EQ(text(coordinates, 1015), "abc") << "the refused text waits while the button is held";
    letGoAt(button, {-40, -40});
    EXPECT_TRUE(processMessagesUntil([&] { return text(coordinates, 1015) == "0"; }))
        << "the refused text goes once the press is over, not \"" << text(coordinates, 1015) << "\"";
    EXPECT_FALSE(coordinates.field(2).showsRefusal());
    EXPECT_TRUE(person.boxes.empty());
    auto* joints = dynamic_cast<BlockList<VornJoint>*>(doc.document.getBlockList("VornJoint"));
    EXPECT_TRUE(joints == nullptr || joints->getCount() == 0u);
}

// Z given to three selected joints whose x and y differ moves them along z only: x and y stay bit
// for bit as they were, untouched by the rounding of the greyed mean the page shows for them.
TEST_F(CreationWindows, ZTypedForSeveralJointsLeavesTheirXAndYBitForBit)
{
    for (uint32_t index = 6; index <= 8; ++index)
        pagettes.emplace_back(static_cast<VornPluginWindowed*>(creator.GetPackagedPlugin(index)));
    auto& editing = static_cast<PluginCreatorJointEditPageCoordinates&>(*pagettes[7]);
    auto& page = open<CPageEditJointCoordinates>(7);
    auto* joints = dynamic_cast<BlockList<VornJoint>*>(doc.document.getBlockList("VornJoint"));
    ASSERT_NE(joints, nullptr);
    VornSelection* selection = doc.document.newSelection();
    for (const Vector3& at : {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)})
    {
        VornJoint* joint = joints->add();
        joint->getCreationCoordinate() = at;
        joint->applyModifiers();
        selection->add(joint);
        joint->setFlagBits(VornFlag::Selected);
    }
    editing.updateFromSelection(0, selection);
    // Taken by Return, then by leaving the field.
    for (const double z : {3.0, 4.0})
    {
        typeKeyByKey(*page.dlgItem(1015), platform::formatDouble(z));
        if (z == 3.0)
            pressKey(*page.dlgItem(1015), "Return");
        else
            leaveFor(*page.dlgItem(1013));
        const Vector3 expected[] = {{0, 0, z}, {2, 0, z}, {2, 2, z}};
        for (uint32_t index = 0; index < 3; ++index)
        {
            const Vector3& at = (*joints)[index].getCreationCoordinate();
            EXPECT_EQ(std::memcmp(&at, &expected[index], sizeof(Vector3)), 0)
                << "joint " << index << " at " << at.x << " " << at.y << " " << at.z;
            EXPECT_EQ((*joints)[index].getPosition().z, z);
        }
    }
}

} // namespace
