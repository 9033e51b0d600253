// The host's plugin types and the plugin configuration applied to and collected from the registry.
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/PluginConfiguration.h"
#include "VornInterface/StartupStatus.h"
#include "plugins/PluginManager.h"
#include "tests/host/HostDialogTestSupport.h"
#include "tests/host/RecordingStatus.h"
#include "tests/plugins/PluginTestDoubles.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Test plugin whose type and name are fixed at construction. The type string decides which of the
// host's lists addPlugin links it into: "Calculator" goes to the calculators and "Dialog" to the
// dialogs. The name is what configuration entries and namesOf match against.
class NamedPlugin : public VornPlugin
{
public:
    NamedPlugin(std::string type, std::string name) : type(std::move(type)), name(std::move(name)) {}
    // Returns the member's c_str, so the pointer stays valid for as long as the plugin lives and
    // type is not reassigned.
    const char* getTypeName() override { return type.c_str(); }
    const char* getName() override { return name.c_str(); }
    void about(PluginWindowHandle*) override {}

    std::string type;
    std::string name;
};

// Checks three things: the host registers exactly eleven types, a plugin added afterwards reaches
// the MAI list for its type, and only the menu item type is chained for key binding.
TEST(HostPluginTypes, ElevenTypesRegisteredInOrderIntoTheInterfaceLists)
{
    FakeMAI mai;
    PluginManager registry;
    registerHostPluginTypes(registry, mai);

    const std::vector<std::string> expected = {"Standard MenuItem", "Dialog",     "Toolbar",        "File Import",
                                               "File Export",       "ObjectType", "Object Creator", "Shape",
                                               "Object Modifier",   "View Base",  "Calculator"};
    std::vector<std::string> registered;
    // The walk starts at getFirstType and follows getNewer, so it runs from oldest to newest. The
    // expected vector is therefore the order in which registerHostPluginTypes registered the
    // types.
    for (const PluginType* type = registry.getFirstType(); type != nullptr; type = type->getNewer())
    {
        registered.push_back(type->getName());
        // Every host type is expected to have a null owner.
        EXPECT_EQ(type->getOwner(), nullptr);
    }
    EXPECT_EQ(registered, expected);

    // Each type gets exactly one plugin here, so that plugin is the head of its list. Comparing
    // the list head with the pointer then shows which MAI list addPlugin chose.
    auto* calculator = new NamedPlugin("Calculator", "Full Iterator");
    auto* dialog = new NamedPlugin("Dialog", "Main Console");
    registry.addPlugin(calculator);
    registry.addPlugin(dialog);
    EXPECT_EQ(mai.pluginLists.calculators, calculator);
    EXPECT_EQ(mai.pluginLists.dialogs, dialog);

    // ASSERT rather than EXPECT, because the next two lines dereference the chain head.
    ASSERT_NE(mai.menuItemTypes, nullptr);
    EXPECT_STREQ(mai.menuItemTypes->type->getName(), "Standard MenuItem");
    EXPECT_EQ(mai.menuItemTypes->next, nullptr) << "only the menu items may be bound to keys";
}

// Registers three calculators and two file imports in a fixed order. A list with no configuration
// reads newest first: Velocity, Full, Basic for the calculators. Every test compares against that
// baseline.
struct ConfiguredRegistry : ::testing::Test
{
    FakeMAI mai;
    PluginManager registry;
    RecordingStatus status;

    ConfiguredRegistry()
    {
        registerHostPluginTypes(registry, mai);
        for (const char* name : {"Basic Iterator", "Full Iterator", "Velocity Iterator"})
            registry.addPlugin(new NamedPlugin("Calculator", name));
        for (const char* name : {"TempFormat", "Drawing Exchange Format"})
            registry.addPlugin(new NamedPlugin("File Import", name));
    }

    // Builds the content directly, so no header check runs. opened is set to true, as parsing sets
    // it for any lines it is given.
    void apply(std::vector<PluginConfigurationEntry> entries)
    {
        PluginConfigurationContent content;
        content.opened = true;
        content.entries = std::move(entries);
        applyPluginConfiguration(content, registry, status);
        // applyPluginConfiguration only sets flags and reports to status. The MAI lists are
        // reordered by this second step, and every list check depends on it having run.
        registry.applyConfiguration();
    }
};

TEST_F(ConfiguredRegistry, DisabledAndDefaultEntriesRearrangeTheListsAndShowProgress)
{
    // Worked case: making Full Iterator the default moves it ahead of Velocity, Full, Basic,
    // giving Full, Velocity, Basic. Disabling TempFormat leaves one file import and moves
    // TempFormat to that type's disabled list.
    apply({{"Calculator", "Full Iterator", "Default"}, {"File Import", "TempFormat", "Disabled"}});
    EXPECT_EQ(namesOf(mai.pluginLists.calculators),
              (std::vector<std::string>{"Full Iterator", "Velocity Iterator", "Basic Iterator"}));
    EXPECT_EQ(namesOf(mai.pluginLists.fileImports), std::vector<std::string>{"Drawing Exchange Format"});
    EXPECT_EQ(namesOf(registry.getFirstDisabledPlugin("File Import")), std::vector<std::string>{"TempFormat"});
    // The status texts are compared verbatim, including the missing spaces in "of type" and "set
    // to". Changing the wording breaks this test.
    EXPECT_EQ(status.lines,
              (std::vector<std::string>{
                  "Searching for type \"Calculator\"",
                  "Searching for plugin \"Full Iterator\"of type\"Calculator\"",
                  "Plugin \"Full Iterator\"of type\"Calculator\" set toDefault",
                  "Searching for type \"File Import\"",
                  "Searching for plugin \"TempFormat\"of type\"File Import\"",
                  "Plugin \"TempFormat\"of type\"File Import\" set toDisabled",
              }));
}

TEST_F(ConfiguredRegistry, UnknownTypesPluginsAndStatesChangeNothing)
{
    // Each of the first three entries misses in a different way. TempFormat is not a Calculator,
    // the type does not exist, and lower-case "default" is not a recognised state. The last two
    // both set a default: Basic first, then Velocity.
    apply({{"Calculator", "TempFormat", "Disabled"},
           {"No Such Type", "Full Iterator", "Disabled"},
           {"Calculator", "Full Iterator", "default"},
           {"Calculator", "Basic Iterator", "Default"},
           {"Calculator", "Velocity Iterator", "Default"}});
    // Velocity, the later of the two defaults, ends up at the head. The other two keep their
    // baseline order.
    EXPECT_EQ(namesOf(mai.pluginLists.calculators),
              (std::vector<std::string>{"Velocity Iterator", "Full Iterator", "Basic Iterator"}))
        << "the later of two defaults wins";
    EXPECT_EQ(registry.getFirstDisabledPlugin("Calculator"), nullptr);
    EXPECT_EQ(status.lines[2], "Searching for type \"No Such Type\"");
    EXPECT_EQ(status.lines[3], "Searching for type \"Calculator\"") << "no plugin search in an unknown type";
}

// Only defaults and disabled plugins are collected; plain enabled plugins produce no entry.
TEST_F(ConfiguredRegistry, CollectedEntriesNameDefaultsAndDisabledPluginsOnly)
{
    apply({{"Calculator", "Full Iterator", "Default"}, {"File Import", "TempFormat", "Disabled"}});
    VornPluginBase* basic = registry.findPlugin("Calculator", "Basic Iterator");
    ASSERT_NE(basic, nullptr);
    // After Basic is marked default, Full Iterator no longer appears in the collected entries,
    // even though apply made it the default.
    basic->setDefault(true);
    basic->setEnabled(false); // disabled while marked default: written as disabled
    registry.applyConfiguration();
    EXPECT_EQ(collectPluginConfiguration(registry),
              (std::vector<PluginConfigurationEntry>{{"File Import", "TempFormat", "Disabled"},
                                                     {"Calculator", "Basic Iterator", "Disabled"}}));
}

TEST_F(ConfiguredRegistry, CollectedConfigurationReadsBackToTheSameLists)
{
    // With Velocity as default, the calculator order equals the baseline, Velocity, Full, Basic.
    // Disabling Drawing Exchange Format leaves TempFormat as the only file import.
    apply({{"Calculator", "Velocity Iterator", "Default"}, {"File Import", "Drawing Exchange Format", "Disabled"}});
    const std::string path = (vorn_test::testBuildFolder() / "collected_plugin.cfg").string();
    ASSERT_EQ(writePluginConfiguration(path, collectPluginConfiguration(registry)).error, platform::FileErrorCause::None);

    FakeMAI freshMai;
    PluginManager fresh;
    registerHostPluginTypes(fresh, freshMai);
    // The fresh registry adds the same plugins in the same order, so identical list orders can
    // only come from the configuration read back from the file.
    for (const char* name : {"Basic Iterator", "Full Iterator", "Velocity Iterator"})
        fresh.addPlugin(new NamedPlugin("Calculator", name));
    for (const char* name : {"TempFormat", "Drawing Exchange Format"})
        fresh.addPlugin(new NamedPlugin("File Import", name));
    applyPluginConfiguration(readPluginConfiguration(path), fresh, status);
    fresh.applyConfiguration();
    EXPECT_EQ(namesOf(freshMai.pluginLists.calculators), namesOf(mai.pluginLists.calculators));
    EXPECT_EQ(namesOf(freshMai.pluginLists.fileImports), std::vector<std::string>{"TempFormat"});
}

// Start-up reading and close-time writing of "system/plugin.cfg" in a folder of their own.
struct ConfigurationFolder : ConfiguredRegistry
{
    ScratchFolder folder;
};

TEST_F(ConfigurationFolder, ARefusedFileIsKeptBesideTheNewOneWrittenAtClose)
{
    // What savePluginConfiguration must write when only TempFormat is disabled and nothing is
    // carried over: a header of version 1 and CRLF line ends.
    const std::string written = "PLUGINCONFIG\r\nversion 1\r\nFile Import\r\nTempFormat\r\nDisabled\r\n";
    const std::string refusedFiles[] = {
        "PLUGINCONFIG\rversion 1\rFile Import\rTempFormat\rDisabled\r", // line ends of another system
        "PLUGINCONFIG\r\nversion 2\r\nFile Import\r\nTempFormat\r\nDisabled\r\n", // a newer release's
        "",
    };
    // Each refused file is written in turn, then loaded, kept aside and overwritten at save, all
    // within a single test.
    for (const std::string& refused : refusedFiles)
    {
        // Removing the kept copy first makes the byte comparison below read this round's copy and
        // not the previous one.
        std::filesystem::remove(refusedPluginConfigurationPath);
        writeFileText(pluginConfigurationPath, refused);
        status.lines.clear();
        // The saved text is exactly `written`, so nothing from a refused file is returned as an
        // absent entry.
        const std::vector<PluginConfigurationEntry> absent = loadPluginConfiguration(registry, status);
        ASSERT_FALSE(status.lines.empty());
        EXPECT_NE(status.lines.back().find("kept as \"plugin.cfg.bak\""), std::string::npos) << status.lines.back();
        EXPECT_EQ(readFileText(refusedPluginConfigurationPath), refused) << "the user's file, byte for byte";

        registry.findPlugin("File Import", "TempFormat")->setEnabled(false);
        ASSERT_EQ(savePluginConfiguration(registry, absent).error, platform::FileErrorCause::None);
        EXPECT_EQ(readFileText(pluginConfigurationPath), written);
        EXPECT_EQ(readFileText(refusedPluginConfigurationPath), refused) << "writing leaves the kept file alone";
        // Re-enabling TempFormat puts the registry back to the fixture's state, so the next round
        // saves the same text.
        registry.findPlugin("File Import", "TempFormat")->setEnabled(true);
    }
}

TEST_F(ConfigurationFolder, EntriesOfPluginsNotLoadedThisRunAreWrittenBackUnchanged)
{
    // A byte-order mark before the header is accepted.
    writeFileText(pluginConfigurationPath,
                  "\xEF\xBB\xBFPLUGINCONFIG\r\nversion 1\r\n"
                  "Calculator\r\nFull Iterator\r\nDefault\r\n"
                  "Calculator\r\nAbsent Iterator\r\nDefault\r\n"
                  "Toolbar\r\nDrawing Tools\r\nDisabled\r\n"
                  "No Such Type\r\nAnything\r\nsomething else\r\n"
                  "File Import\r\nTempFormat\r\nDisabled\r\n");
    // Worked case: of the five entries, only Full Iterator and TempFormat name plugins that this
    // registry holds, so those two are applied. The other three come back in file order, and the
    // unrecognised state text is kept as written.
    const std::vector<PluginConfigurationEntry> absent = loadPluginConfiguration(registry, status);
    // at() throws rather than reading past the end if loading logged fewer than two lines.
    EXPECT_EQ(status.lines.at(1), "All OK");
    EXPECT_EQ(absent,
              (std::vector<PluginConfigurationEntry>{{"Calculator", "Absent Iterator", "Default"},
                                                     {"Toolbar", "Drawing Tools", "Disabled"},
                                                     {"No Such Type", "Anything", "something else"}}));
    // The load set the flags; this step reorders the lists, so Full Iterator is first only
    // afterwards.
    registry.applyConfiguration();
    EXPECT_EQ(namesOf(mai.pluginLists.calculators).front(), "Full Iterator");
    // Full Iterator is written last, although it was the first entry in the file read.
    ASSERT_EQ(savePluginConfiguration(registry, absent).error, platform::FileErrorCause::None);
    // The absent plugins' entries first: where both load again, this run's choice comes later and wins.
    EXPECT_EQ(readFileText(pluginConfigurationPath),
              "PLUGINCONFIG\r\nversion 1\r\n"
              "Calculator\r\nAbsent Iterator\r\nDefault\r\n"
              "Toolbar\r\nDrawing Tools\r\nDisabled\r\n"
              "No Such Type\r\nAnything\r\nsomething else\r\n"
              "File Import\r\nTempFormat\r\nDisabled\r\n"
              "Calculator\r\nFull Iterator\r\nDefault\r\n");
    EXPECT_FALSE(std::filesystem::exists(refusedPluginConfigurationPath)) << "a good file is not moved";
}

} // namespace
