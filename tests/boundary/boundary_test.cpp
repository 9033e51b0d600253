/*
 * Exercises plugin library loading and the host/library module boundary with gtest. The loading
 * tests cover the run folder's libraries, a missing folder and a file that is not a library. The
 * boundary tests get the probe library's single plugin through loadProbe. They check that its
 * exceptions are caught in the host and that dynamic_cast works across modules. They also check
 * that each module keeps its own statics and identity, and that a box asked from a library worker
 * appears on the host's user-interface thread.
 */
#include "tests/boundary/BoundaryProbe.h"
#include "VornInterface/PluginLibraries.h"
#include "tests/platform/PlatformTestApplication.h"
#include "tests/platform/UiThreadRecording.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

PluginLibrary loadProbe()
{
    PluginLibrary probe = loadPluginLibrary(vorn_test::builtFile(BOUNDARY_PROBE_BUILT).string());
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function. The calling
    // tests' own checks on the plugin stop a failed run.
    EXPECT_TRUE(probe.library.isLoaded()) << probe.library.error();
    return probe;
}

} // namespace

TEST(PluginLibraryLoading, LoadsBothLibrariesOfTheRunFolderInNameOrder)
{
    const PluginLibraryLoadResult result = loadPluginLibraries((vorn_test::runFolder() / "_W2K_system").string());
    EXPECT_TRUE(result.failures.empty());
    // ASSERT so that indices 0 and 1 below are valid.
    ASSERT_EQ(result.libraries.size(), 2u);
    // Together with the next check, this proves name order: Lumbra before Zintel.
    EXPECT_NE(result.libraries[0].library.path().find("Lumbra.plvd"), std::string::npos);
    EXPECT_NE(result.libraries[1].library.path().find("Zintel.plvd"), std::string::npos);
    for (const PluginLibrary& library : result.libraries)
    {
        EXPECT_NE(library.processGlobalObjectDevice, nullptr);
        EXPECT_TRUE(library.handsOutPlugins());
        EXPECT_NE(library.getPluginWindow, nullptr);
        EXPECT_TRUE(library.takesMessagesAndIdle());
        EXPECT_NE(library.library.module(), platform::ModuleHandle::None);
    }
    // Each library gets its own module handle.
    EXPECT_NE(result.libraries[0].library.module(), result.libraries[1].library.module());
}

TEST(PluginLibraryLoading, ReportsAMissingFolderAsNoLibraries)
{
    const PluginLibraryLoadResult result = loadPluginLibraries("no-such-folder");
    EXPECT_TRUE(result.libraries.empty());
    // A missing folder counts as no libraries, not as a failure.
    EXPECT_TRUE(result.failures.empty());
}

TEST(PluginLibraryLoading, ReportsALibraryThatCannotBeLoaded)
{
    const PluginLibraryLoadResult result = loadPluginLibraries((vorn_test::testSourceFolder() / "broken").string());
    EXPECT_TRUE(result.libraries.empty());
    ASSERT_EQ(result.failures.size(), 1u);
    // The failure text names the file that could not be loaded.
    EXPECT_NE(result.failures[0].find("not-a-library.plvd"), std::string::npos);
}

TEST(ModuleBoundary, AnExceptionThrownInALibraryIsCaughtInTheHost)
{
    PluginLibrary probe = loadProbe();
    ASSERT_TRUE(probe.handsOutPlugins());
    ASSERT_EQ(probe.getPluginCount(), 1u);
    std::unique_ptr<VornPlugin> plugin(probe.getPluginObject(0, probe.library.module()));
    ASSERT_NE(plugin, nullptr);
    auto* probePlugin = dynamic_cast<BoundaryProbePlugin*>(plugin.get());
    ASSERT_NE(probePlugin, nullptr);
    try
    {
        probePlugin->raiseInternalError();
        FAIL() << "the probe did not throw";
    }
    catch (const generalException& exception)
    {
        EXPECT_STREQ(exception.message, "Internal Error");
        EXPECT_STREQ(exception.where, "BoundaryProbePlugin::raiseInternalError");
    }
}

TEST(ModuleBoundary, DynamicCastWorksAcrossModules)
{
    PluginLibrary probe = loadProbe();
    // The object is made and, through its virtual destructor, destroyed by the library's code.
    std::unique_ptr<VornPluginBase> plugin(probe.getPluginObject(0, probe.library.module()));
    ASSERT_NE(plugin, nullptr);
    EXPECT_NE(dynamic_cast<VornPlugin*>(plugin.get()), nullptr);
    EXPECT_NE(dynamic_cast<BoundaryProbePlugin*>(plugin.get()), nullptr);
    EXPECT_EQ(dynamic_cast<UnrelatedPlugin*>(plugin.get()), nullptr);
    EXPECT_STREQ(plugin->getTypeName(), "Boundary Probe");
    // The probe hands out one plugin, so index 1 yields null.
    EXPECT_EQ(probe.getPluginObject(1, probe.library.module()), nullptr);
}

TEST(ModuleBoundary, EachModuleKeepsItsOwnStatics)
{
    PluginLibrary probe = loadProbe();
    std::unique_ptr<VornPlugin> object(probe.getPluginObject(0, probe.library.module()));
    auto* plugin = dynamic_cast<BoundaryProbePlugin*>(object.get());
    ASSERT_NE(plugin, nullptr);
    const int hostBefore = bumpModuleCounter();
    const int libraryFirst = plugin->bumpCounterInOwnModule();
    const int librarySecond = plugin->bumpCounterInOwnModule();
    // The two library calls advance only the library's counter. So the host's next bump is exactly
    // hostBefore + 1.
    EXPECT_EQ(librarySecond, libraryFirst + 1);
    EXPECT_EQ(bumpModuleCounter(), hostBefore + 1);
}

TEST(ModuleBoundary, EveryModuleHasItsOwnIdentity)
{
    PluginLibrary probe = loadProbe();
    // The address of a host function identifies the host module.
    const platform::ModuleHandle host = platform::moduleContaining(reinterpret_cast<const void*>(&loadProbe));
    EXPECT_NE(host, platform::ModuleHandle::None);
    EXPECT_NE(host, probe.library.module());
    // getPluginCount points into the library, so its module is the library's.
    EXPECT_EQ(platform::moduleContaining(reinterpret_cast<const void*>(probe.getPluginCount)), probe.library.module());
    EXPECT_EQ(platform::moduleContaining(nullptr), platform::ModuleHandle::None);
}

TEST(ModuleBoundary, ALibrarysWorkerAsksItsQuestionOnTheHostsUiThread)
{
    platformApplication();
    PluginLibrary probe = loadProbe();
    std::unique_ptr<VornPlugin> object(probe.getPluginObject(0, probe.library.module()));
    auto* plugin = dynamic_cast<BoundaryProbePlugin*>(object.get());
    ASSERT_NE(plugin, nullptr);
    UiThreadRecordingInteraction script;
    // The scripted answer Ignore must come back unchanged through the library's worker.
    script.boxAnswers = {platform::IDIGNORE};
    EXPECT_EQ(plugin->askFromAWorker("Retry to gain access?"), platform::IDIGNORE);
    ASSERT_EQ(script.boxes.size(), 1u) << "the host's service answered the library's worker";
    EXPECT_EQ(script.boxes[0].text, "Retry to gain access?");
    // Exactly one box, shown on the user-interface thread, not on the worker.
    EXPECT_EQ(script.askedOnUiThread, std::vector<bool>{true});
}
