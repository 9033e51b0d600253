// The host loads a folder of plugin libraries in name order and registers what they hand out.
#include "VornInterface/HostPluginTypes.h"
#include "VornInterface/PluginLibraries.h"
#include "__globalobjectdevice/GlobalObjectDevice.h"
#include "plugins/PluginManager.h"
#include "tests/host/RecordingStatus.h"
#include "tests/plugins/PluginTestDoubles.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// The host's device, made once per process as the program makes it.
GlobalObjectDevice* processDevice()
{
    // The function-local static runs initiate once, on the first call, and every test shares the
    // resulting device.
    static GlobalObjectDevice* device = GlobalObjectDevice::initiate(nullptr);
    return device;
}

TEST(PluginLoading, LibrariesInNameOrderRegisterWhatTheyHandOut)
{
    const std::filesystem::path folder = vorn_test::builtFile(HOST_TEST_LIBRARIES_BUILT);
    // The "0_" prefix makes the broken file sort before every built library. Overwriting lets
    // repeated runs copy it again.
    std::filesystem::copy_file(vorn_test::testSourceRoot() / "tests/boundary/broken/not-a-library.plvd", folder / "0_broken.plvd",
                               std::filesystem::copy_options::overwrite_existing);
    FakeMAI mai;
    GlobalObjectDevice* device = processDevice();
    PluginManager registry;
    registerHostPluginTypes(registry, mai);
    RecordingStatus status;

    PluginRegistration result = registerPluginLibraries(folder.string(), device, &mai, registry, &status, nullptr);

    // a_complete hands out indexes 0 and 2 (1 is null), b_filter_only index 0; c_no_plugins has
    // none, d_no_objects hands out nothing, e_throws throws.
    EXPECT_EQ(result.pluginCount, 3u);
    // Plugins are added newest first: a_complete:0, then a_complete:2, then b_filter_only:0, so
    // they read back in reverse.
    EXPECT_EQ(namesOf(mai.pluginLists.calculators),
              (std::vector<std::string>{"b_filter_only:0 with device", "a_complete:2 with device",
                                        "a_complete:0 with device"}))
        << "newest first; every library got the device before its plugins were made";
    ASSERT_EQ(result.libraries.size(), 5u);
    std::vector<std::string> withHooks;
    for (const PluginLibrary& library : result.libraries)
        if (library.takesMessagesAndIdle())
            withHooks.push_back(std::filesystem::path(library.library.path()).filename().string());
    EXPECT_EQ(withHooks, (std::vector<std::string>{"a_complete.plvd", "d_no_objects.plvd"}))
        << "a filter without idle, or idle without a filter, records nothing";
    ASSERT_EQ(result.failures.size(), 2u);
    // rfind from position 0 is a prefix check, because the reason after the colon comes from the
    // system.
    EXPECT_EQ(result.failures[0].rfind("0_broken.plvd: ", 0), 0u);
    EXPECT_EQ(result.failures[1], "e_throws.plvd: cannot make plugin");

    // Each registered plugin must have been given the MAI and the module handle of its library.
    for (VornPluginBase* plugin = mai.pluginLists.calculators; plugin != nullptr; plugin = plugin->getNext())
    {
        auto* vornPlugin = static_cast<VornPlugin*>(plugin);
        EXPECT_EQ(vornPlugin->mai, &mai);
        EXPECT_NE(vornPlugin->module, platform::ModuleHandle::None);
    }
    // Six status lines, one "Loading" line for each file in name order, starting with the broken
    // copy.
    ASSERT_EQ(status.lines.size(), 6u);
    EXPECT_EQ(status.lines[0], "Loading " + (folder / "0_broken.plvd").string());
    EXPECT_EQ(status.lines[1], "Loading " + (folder / "a_complete.plvd").string());
}

TEST(PluginLoading, MissingFolderRegistersNothing)
{
    FakeMAI mai;
    PluginManager registry;
    // The device and status are null here, and an absent folder registers neither plugins nor
    // libraries.
    PluginRegistration result = registerPluginLibraries("no-such-folder", nullptr, &mai, registry, nullptr, nullptr);
    EXPECT_EQ(result.pluginCount, 0u);
    EXPECT_TRUE(result.libraries.empty());
}

} // namespace
