// The plugins dialog: the tree of types and plugins, the buttons per selection, and the default
// and disabled marks, written to the plugin configuration and read back at the next start.
#include "VornInterface/HostDialogResources.h"
#include "VornInterface/PluginConfiguration.h"
#include "VornInterface/PluginsDialog.h"
#include "VornInterface/StartupStatus.h"
#include "platform/Services.h"
#include "tests/host/HostDialogTestSupport.h"
#include "tests/host/TreeTestSupport.h"
#include "tests/platform/PlatformTestApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using platform::TreeItem;
using Button = CPluginsDialog::ButtonState;

// Test plugin filed under the host's "Calculator" type unless another type name is given. It
// counts calls to about() and hands out its properties request only while withProperties is set.
class Calculator : public VornPlugin
{
public:
    explicit Calculator(std::string name, std::string type = "Calculator")
        : name(std::move(name)), type(std::move(type))
    {
    }
    const char* getTypeName() override { return type.c_str(); }
    const char* getName() override { return name.c_str(); }
    const char* getDescription() override
    {
        // The text is built into a member so that the returned pointer stays valid after the call
        // returns. The "name:\nIterates." form is what the selection test expects to see as the
        // description of a plugin.
        description = name + ":\nIterates.";
        return description.c_str();
    }
    void about(PluginWindowHandle*) override { ++aboutCalls; }
    // While withProperties is false this returns nullptr, and the dialog then shows the Properties
    // button disabled, as for the Velocity and Basic iterators below.
    PluginWindowRequest* getPropertiesRequest() override { return withProperties ? &request : nullptr; }

    std::string name;
    std::string type;
    std::string description;
    int aboutCalls = 0;
    bool withProperties = false;
    // Only its dialogId is set by the tests; FakeMAI records that id when the dialog's Properties
    // command passes the request on.
    PluginWindowRequest request;
};

// A plugin that registers a type of its own, as a view library does for its draw objects.
class OwningPlugin : public Calculator
{
public:
    // Registered under the host type "View Base", so the tree shows "Owner" below that type.
    OwningPlugin() : Calculator("Owner", "View Base") {}
    // Adds "Sub Kind" with this plugin as its owner; the tree then nests that type below "Owner",
    // and "Sub One", which uses it, sits below the type.
    void registerPluginTypes(PluginManager* registry) override { registry->addPluginType(&ownList, "Sub Kind", this); }
    VornPluginBase* ownList = nullptr;
};

// Drops every status message that applyPluginConfiguration reports during the simulated next
// start.
struct NoStatus : StartupStatus
{
    void showStatus(const std::string&) override {}
};

// Builds a registry of the host types plus six plugins: three calculators, an owner of its own
// type, a plugin of that owned type and one whose type nobody registers. The dialog is then
// created over that registry.
struct PluginsDialogFixture : ::testing::Test
{
    ScratchFolder folder;
    platform::ScriptedInteraction interaction;
    FakeMAI mai;
    PluginManager registry;
    // Kept as raw pointers so that the tests can change and inspect these plugins after they have
    // been given to the registry.
    Calculator* basic = new Calculator("Basic Iterator");
    Calculator* full = new Calculator("Full Iterator");
    Calculator* velocity = new Calculator("Velocity Iterator");
    std::unique_ptr<CPluginsDialog> dialog;

    PluginsDialogFixture()
    {
        platformApplication();
        // The host types are registered before any plugin is added; "Mystery", whose type is never
        // registered, ends up under "Unrecognized Plugins".
        registerHostPluginTypes(registry, mai);
        for (Calculator* plugin : {basic, full, velocity})
        {
            plugin->mai = &mai;
            registry.addPlugin(plugin);
        }
        registry.addPlugin(new OwningPlugin);
        // Added after OwningPlugin, whose registerPluginTypes supplies the "Sub Kind" type this
        // plugin names.
        registry.addPlugin(new Calculator("Sub One", "Sub Kind"));
        registry.addPlugin(new Calculator("Mystery", "Nobody's Type"));
        // One default and one disabled calculator, applied before the dialog exists, so the tree
        // starts with a default image and a disabled image.
        full->setDefault(true);
        velocity->setEnabled(false);
        registry.applyConfiguration();
        dialog = std::make_unique<CPluginsDialog>(registry);
        // EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(dialog->create(nullptr, hostResourceModule()));
    }

    platform::TreeControl& tree() { return dialog->getTree(); }
    // Tree nodes are looked up by their text, so a renamed type or plugin breaks these helpers.
    TreeItem calculatorItem() { return childNamed(tree(), dialog->getRootItem(), "Calculator"); }
    TreeItem pluginItem(const std::string& name) { return childNamed(tree(), calculatorItem(), name); }
    // Reads the real control (enabled flag, checked state) so that it can be compared with the
    // state the dialog computed in buttonState.
    Button shown(int32_t id)
    {
        return {dialog->dlgItem(id)->isEnabled(), dialog->isDlgButtonChecked(id) == platform::BST_CHECKED};
    }
    // Each button is checked twice, once for the dialog's own state and once for the control on
    // screen, and the id is streamed so that a failure names the button.
    void expectButtons(Button about, Button properties, Button disable, Button defaultButton)
    {
        for (auto [id, expected] :
             {std::pair{CPluginsDialog::AboutId, about}, std::pair{CPluginsDialog::PropertiesId, properties},
              std::pair{CPluginsDialog::DisableId, disable}, std::pair{CPluginsDialog::DefaultId, defaultButton}})
        {
            EXPECT_EQ(dialog->buttonState(id), expected) << "button " << id;
            EXPECT_EQ(shown(id), expected) << "shown button " << id;
        }
    }
};

// Host types are sorted by name, with the plugin-owned "View Base" among them, while "Unrecognized
// Plugins" comes last even though it sorts before "View Base".
TEST_F(PluginsDialogFixture, TreeShowsHostTypesPluginsOwnedTypesAndUnrecognizedPlugins)
{
    const TreeItem root = dialog->getRootItem();
    EXPECT_EQ(tree().itemText(root), "SYSTEM");
    EXPECT_EQ(childTexts(tree(), root),
              (std::vector<std::string>{"Calculator", "Dialog", "File Export", "File Import", "Object Creator",
                                        "Object Modifier", "ObjectType", "Shape", "Standard MenuItem", "Toolbar",
                                        "View Base", "Unrecognized Plugins"}));
    EXPECT_EQ(childTexts(tree(), calculatorItem()),
              (std::vector<std::string>{"Basic Iterator", "Full Iterator", "Velocity Iterator"}));
    EXPECT_EQ(tree().itemImage(pluginItem("Basic Iterator")), CPluginsDialog::PluginImage);
    EXPECT_EQ(tree().itemImage(pluginItem("Full Iterator")), CPluginsDialog::DefaultImage);
    EXPECT_EQ(tree().itemImage(pluginItem("Velocity Iterator")), CPluginsDialog::DisabledImage);

    const TreeItem owner = childNamed(tree(), childNamed(tree(), root, "View Base"), "Owner");
    EXPECT_EQ(childTexts(tree(), owner), std::vector<std::string>{"Sub Kind"}) << "owned types below their plugin";
    EXPECT_EQ(childTexts(tree(), childNamed(tree(), owner, "Sub Kind")), std::vector<std::string>{"Sub One"});
    const TreeItem unrecognized = childNamed(tree(), root, "Unrecognized Plugins");
    EXPECT_EQ(tree().itemImage(unrecognized), CPluginsDialog::UnrecognizedImage);
    EXPECT_EQ(childTexts(tree(), unrecognized), std::vector<std::string>{"Mystery"});
    EXPECT_TRUE(tree().isExpanded(root));
}

TEST_F(PluginsDialogFixture, ButtonsAndDescriptionFollowTheSelection)
{
    // A default-constructed ButtonState, used here for a button that is disabled and unchecked.
    const Button off;
    tree().selectItem(dialog->getRootItem());
    EXPECT_EQ(dialog->getDescription(), "SYSTEM:\nThis is the root of all plugin types");
    EXPECT_EQ(dialog->dlgItemText(CPluginsDialog::DescriptionId), dialog->getDescription());
    // On the root only About is enabled; it shows the plugin system's own box instead of asking a
    // plugin.
    expectButtons({true, false}, off, off, off);

    tree().selectItem(calculatorItem());
    EXPECT_EQ(dialog->getDescription(), "Plugin Type:\nCalculator");
    expectButtons(off, off, off, off);

    // Set before selecting, because the button states are worked out when the selection changes.
    full->withProperties = true;
    tree().selectItem(pluginItem("Full Iterator"));
    EXPECT_EQ(dialog->getDescription(), "Full Iterator:\nIterates.");
    // Full Iterator is the default, so Default is checked; Disable is enabled but unchecked.
    expectButtons({true, false}, {true, false}, {true, false}, {true, true});

    tree().selectItem(pluginItem("Velocity Iterator"));
    // A disabled plugin shows Disable checked and Default off; Properties is off because velocity
    // has no properties request.
    expectButtons({true, false}, off, {true, true}, off);

    tree().selectItem(childNamed(tree(), dialog->getRootItem(), "Unrecognized Plugins"));
    EXPECT_EQ(dialog->getDescription(),
              "Unrecognized Plugins:\nAny plugin who's type is not registered, is added to this list.");
    expectButtons(off, off, off, off);
}

TEST_F(PluginsDialogFixture, AboutAndPropertiesReachThePlugin)
{
    tree().selectItem(dialog->getRootItem());
    // With the root selected, About shows a message box rather than calling any plugin.
    dialog->OnAbout();
    ASSERT_EQ(interaction.boxes.size(), 1u);
    EXPECT_EQ(interaction.boxes[0].caption, "PLUGIN SYSTEM");
    EXPECT_EQ(interaction.boxes[0].text,
              "Central Plugin System\na system allowing plugin coders\nto register new plugin types");

    tree().selectItem(pluginItem("Velocity Iterator"));
    dialog->OnAbout();
    EXPECT_EQ(velocity->aboutCalls, 1) << "about works for disabled plugins too";
    velocity->withProperties = true;
    // The id set here is the one FakeMAI must receive, which proves that the request came from the
    // selected plugin.
    velocity->request.dialogId = 4711;
    dialog->OnProperties();
    EXPECT_EQ(mai.requests, std::vector<int32_t>{4711});
}

TEST_F(PluginsDialogFixture, DefaultMovesTheMarkAndDisablingClearsIt)
{
    tree().selectItem(pluginItem("Basic Iterator"));
    // Making Basic the default clears the mark on Full, so at most one calculator holds it.
    dialog->OnDefault();
    EXPECT_TRUE(basic->isDefault());
    EXPECT_FALSE(full->isDefault());
    EXPECT_EQ(tree().itemImage(pluginItem("Basic Iterator")), CPluginsDialog::DefaultImage);
    EXPECT_EQ(tree().itemImage(pluginItem("Full Iterator")), CPluginsDialog::PluginImage);
    EXPECT_TRUE(shown(CPluginsDialog::DefaultId).checked);

    dialog->OnDisable();
    EXPECT_FALSE(basic->isEnabled());
    EXPECT_FALSE(basic->isDefault());
    EXPECT_EQ(tree().itemImage(pluginItem("Basic Iterator")), CPluginsDialog::DisabledImage);
    // Once Basic is disabled, Default can no longer be pressed and Disable shows checked.
    expectButtons({true, false}, {false, false}, {true, true}, {false, false});
    dialog->OnDefault();
    EXPECT_FALSE(basic->isDefault()) << "a disabled plugin is not made the default";

    dialog->OnDisable();
    EXPECT_TRUE(basic->isEnabled());
    EXPECT_FALSE(basic->isDefault()) << "enabling again does not restore the mark";
    EXPECT_EQ(tree().itemImage(pluginItem("Basic Iterator")), CPluginsDialog::PluginImage);
    EXPECT_EQ(childTexts(tree(), calculatorItem()),
              (std::vector<std::string>{"Basic Iterator", "Full Iterator", "Velocity Iterator"}));
    // Neither the refused Default nor any other step above makes the dialog beep.
    EXPECT_TRUE(interaction.beeps.empty());
}

TEST_F(PluginsDialogFixture, ResizingKeepsTheButtonsAtTheLeftEdgeBelowTheTree)
{
    // A 500 by 400 window. The tree keeps 2 pixels of width and 98 of height for the button area.
    // The buttons sit 24 pixels apart at x 2, and the description starts at x 80, level with
    // About.
    dialog->moveWindow({0, 0, 500, 400});
    const platform::Rect client = dialog->clientRect();
    auto placeOf = [this](platform::Window* child) { return dialog->screenToClient(child->windowRect()); };
    EXPECT_EQ(placeOf(&tree()).width(), client.width() - 2);
    EXPECT_EQ(placeOf(&tree()).height(), client.height() - 98);
    const std::pair<int32_t, int32_t> rows[] = {{CPluginsDialog::DefaultId, 24},
                                                {CPluginsDialog::DisableId, 48},
                                                {CPluginsDialog::PropertiesId, 72},
                                                {CPluginsDialog::AboutId, 96}};
    for (const auto& [id, above] : rows)
    {
        EXPECT_EQ(placeOf(dialog->dlgItem(id)).topLeft(), (platform::Point{2, client.height() - above})) << id;
    }
    EXPECT_EQ(placeOf(dialog->dlgItem(CPluginsDialog::DescriptionId)).topLeft(),
              (platform::Point{80, client.height() - 96}));
}

TEST_F(PluginsDialogFixture, MarksAreWrittenToThePluginConfigurationAndReadBackAtTheNextStart)
{
    const std::vector<std::string> listBefore = childTexts(tree(), calculatorItem());
    // The calculator list head is remembered so that a change of order during the run can be
    // detected.
    VornPluginBase* firstBefore = mai.pluginLists.calculators;
    tree().selectItem(pluginItem("Velocity Iterator"));
    // Velocity starts disabled, so this press enables it, and the next press can then make it the
    // default.
    dialog->OnDisable(); // enabled again
    dialog->OnDefault(); // and made the default
    tree().selectItem(pluginItem("Basic Iterator"));
    dialog->OnDisable();
    EXPECT_EQ(mai.pluginLists.calculators, firstBefore) << "the lists are not rearranged during the run";
    EXPECT_EQ(registry.getFirstDisabledPlugin("Calculator"), velocity);
    EXPECT_EQ(childTexts(tree(), calculatorItem()), listBefore);
    // The marks reach the next start only through this saved file.
    ASSERT_EQ(savePluginConfiguration(registry).error, platform::FileErrorCause::None);

    // A fresh registry and a fresh FakeMAI stand for the next start. The calculators are new
    // objects matched only by name, so the marks must come from the file.
    FakeMAI nextMai;
    PluginManager next;
    registerHostPluginTypes(next, nextMai);
    for (const char* name : {"Basic Iterator", "Full Iterator", "Velocity Iterator"})
        next.addPlugin(new Calculator(name));
    NoStatus status;
    applyPluginConfiguration(readPluginConfiguration(pluginConfigurationPath), next, status);
    // The configuration file is applied first, and then the registry builds its lists from the
    // marks it has just read.
    next.applyConfiguration();
    ASSERT_NE(nextMai.pluginLists.calculators, nullptr);
    // At the next start the default plugin heads the calculator list, and Basic, disabled in the
    // saved file, is the first disabled calculator.
    EXPECT_STREQ(nextMai.pluginLists.calculators->getName(), "Velocity Iterator");
    EXPECT_TRUE(nextMai.pluginLists.calculators->isDefault());
    ASSERT_NE(next.getFirstDisabledPlugin("Calculator"), nullptr);
    EXPECT_STREQ(next.getFirstDisabledPlugin("Calculator")->getName(), "Basic Iterator");
}

} // namespace
