/*
 * Checks that a host process and two plugin libraries built from the same core share one
 * GlobalObjectDevice, with one type registry, one knot pool, one DWord array store and working
 * notification sends. host() builds a single HostWithTwoLibraries on first use. It creates the
 * device, loads the two probe libraries, hands the first library a null device and then the real
 * one, then hands the second library the real one, recording the type count after each step. Every
 * test reads that shared state through host(), so the setup runs inside whichever test comes
 * first. The tests then call probe methods that run inside each library and compare the results
 * with what the host sees.
 */
#include "VornData/VornGroup.h"
#include "VornData/generalException.h"
#include "VornInterface/PluginLibraries.h"
#include "tests/core/CoreProbe.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Pairs a loaded library with the probe plugin it handed out. Because probe is declared after
// library, it is destroyed before library.
struct ProbeLibrary
{
    PluginLibrary library;
    std::unique_ptr<CoreProbePlugin> probe;
};

// Load failures are reported through EXPECT rather than ASSERT, so the caller still gets a
// ProbeLibrary back. Tests then find a null probe and stop at their ASSERT_TRUE guards instead of
// dereferencing it.
ProbeLibrary loadProbe(const std::string& path)
{
    ProbeLibrary loaded;
    loaded.library = loadPluginLibrary(path);
    EXPECT_TRUE(loaded.library.library.isLoaded()) << loaded.library.library.error();
    if (!loaded.library.handsOutPlugins())
        return loaded;
    // The plugin is taken at index 0, and the library's own module handle is passed along.
    VornPlugin* plugin = loaded.library.getPluginObject(0, loaded.library.library.module());
    // dynamic_cast yields null when the plugin object is not a CoreProbePlugin, which the next
    // check reports.
    loaded.probe.reset(dynamic_cast<CoreProbePlugin*>(plugin));
    EXPECT_NE(loaded.probe, nullptr);
    return loaded;
}

// The process as the host builds it: one device, then two libraries from the same core, each
// handed the device. Set up once: the device lives until the process ends.
struct HostWithTwoLibraries
{
    GlobalObjectDevice* device = nullptr;
    ProbeLibrary first;
    ProbeLibrary second;
    // What the first library saw after it was handed a null device.
    bool nullDeviceLeftLibraryDetached = false;
    // The value -1 marks a count that was never recorded. The two counts after the libraries stay
    // at -1 when either probe failed to load, so the type-count test fails visibly.
    std::int32_t typesBeforeLibraries = -1;
    std::int32_t typesAfterFirst = -1;
    std::int32_t typesAfterSecond = -1;
};

HostWithTwoLibraries& host()
{
    // The lambda runs once, on the first call. The heap object is never deleted, so the libraries
    // and probes it holds are never destroyed during the run.
    static HostWithTwoLibraries* process = [] {
        auto* built = new HostWithTwoLibraries;
        // This is the process's only successful initiate: the first test expects a second call to
        // throw.
        built->device = GlobalObjectDevice::initiate(nullptr);
        // The count is taken before any library has the device; the tests expect it to be zero.
        built->typesBeforeLibraries = getTypeIDManager()->getTypeCount();
        built->first = loadProbe(vorn_test::builtFile(CORE_PROBE_A_BUILT).string());
        built->second = loadProbe(vorn_test::builtFile(CORE_PROBE_B_BUILT).string());
        if (built->first.probe && built->second.probe)
        {
            // The null handover comes first, and its effect is captured before the real device is
            // handed over. A later handover would replace the four module pointers it checks.
            built->first.library.processGlobalObjectDevice(nullptr);
            CoreProbePlugin& probe = *built->first.probe;
            built->nullDeviceLeftLibraryDetached = probe.moduleDevice() == nullptr &&
                probe.moduleTypeRegistry() == nullptr && probe.moduleKnotPool() == nullptr &&
                probe.moduleDWordArrays() == nullptr;
            built->first.library.processGlobalObjectDevice(built->device);
            // Comparing this count with typesAfterSecond shows whether the second library added
            // names of its own or found the first library's.
            built->typesAfterFirst = getTypeIDManager()->getTypeCount();
            built->second.library.processGlobalObjectDevice(built->device);
            built->typesAfterSecond = getTypeIDManager()->getTypeCount();
        }
        return built;
    }();
    return *process;
}

TEST(GlobalObjectDevice, TheHostCreatesTheServicesAndRegistersNoTypes)
{
    HostWithTwoLibraries& process = host();
    ASSERT_NE(process.device, nullptr);
    EXPECT_EQ(GlobalObjectDevice::instance(), process.device);
    // Each service the device carries must be the same object the host reaches through that
    // service's own singleton accessor.
    EXPECT_EQ(process.device->knots, knotManager::instance());
    EXPECT_EQ(process.device->typeRegistry, getTypeIDManager());
    EXPECT_EQ(process.device->dwordArrays, DWordArrayManager::instance());
    EXPECT_EQ(process.device->applicationInterface, nullptr);
    EXPECT_EQ(process.typesBeforeLibraries, 0); // the host registered nothing itself
    // Once the device exists, starting it again or starting the knot pool on its own is refused
    // with Exc_InternalError.
    EXPECT_THROW(GlobalObjectDevice::initiate(nullptr), Exc_InternalError);
    EXPECT_THROW(knotManager::initiate(), Exc_InternalError);
}

TEST(GlobalObjectDevice, ANullDeviceLeavesALibraryDetachedWithoutHarm)
{
    EXPECT_TRUE(host().nullDeviceLeftLibraryDetached);
}

TEST(GlobalObjectDevice, HostAndBothLibrariesShareOneDeviceOneRegistryAndOnePool)
{
    HostWithTwoLibraries& process = host();
    ASSERT_TRUE(process.first.probe && process.second.probe);
    // The same four checks run for each probe. The module accessors report the pointers held by
    // that library's own copy of the core.
    for (CoreProbePlugin* probe : {process.first.probe.get(), process.second.probe.get()})
    {
        EXPECT_EQ(probe->moduleDevice(), process.device);
        EXPECT_EQ(probe->moduleTypeRegistry(), getTypeIDManager());
        EXPECT_EQ(probe->moduleKnotPool(), knotManager::instance());
        EXPECT_EQ(probe->moduleDWordArrays(), DWordArrayManager::instance());
    }
}

TEST(GlobalObjectDevice, BothLibrariesHoldTheSameTypeIdsZeroToThirteen)
{
    HostWithTwoLibraries& process = host();
    ASSERT_TRUE(process.first.probe && process.second.probe);
    // 14 is objectTypeCount, the size of the tree: the second library registered nothing new.
    EXPECT_EQ(process.typesAfterFirst, 14);
    EXPECT_EQ(process.typesAfterSecond, 14); // the second found every name
    for (std::int32_t type = 0; type < objectTypeCount; ++type)
    {
        EXPECT_EQ(process.first.probe->moduleTypeID(static_cast<ObjectType>(type)), type);
        EXPECT_EQ(process.second.probe->moduleTypeID(static_cast<ObjectType>(type)), type);
        // The host itself registered nothing (typesBeforeLibraries is 0), yet its objectTypeID
        // gives the ids the libraries registered.
        EXPECT_EQ(objectTypeID(static_cast<ObjectType>(type)), type) << "the host takes the libraries' ids";
    }
    // An object the host constructs (as a document's first blocks are) is of the same type there.
    VornGroup group;
    // A group constructed by the host reports the first library's Group id, and it is a kind of
    // the Selectable id as the second library knows it.
    EXPECT_EQ(group.getTypeID(), process.first.probe->moduleTypeID(ObjectType::Group));
    EXPECT_TRUE(group.isKindOf(process.second.probe->moduleTypeID(ObjectType::Selectable)));
    // A name one library registers is known to the other under the same id.
    const std::int32_t added = process.first.probe->registerTypeInModule("Probe Type", 0);
    // The second registration of the same name, even with NOTYPEID as its base, returns the id the
    // first registration got. Registration is therefore by name across the shared registry.
    EXPECT_EQ(process.second.probe->registerTypeInModule("Probe Type", NOTYPEID), added);
    EXPECT_STREQ(getTypeIDManager()->getName(added), "Probe Type");
}

// A pooled knotList draws its knots from the shared knotManager, so pool.getUsed() counts them.
class Holder : public knotOwner
{
public:
    knotList links{this, knotKind::pooled};
};

TEST(GlobalObjectDevice, KnotsLinkedInOneLibraryAreCountedAndRemovedThroughTheOthers)
{
    HostWithTwoLibraries& process = host();
    ASSERT_TRUE(process.first.probe && process.second.probe);
    knotManager& pool = *knotManager::instance();
    const std::uint32_t usedBefore = pool.getUsed();
    Holder a, b, c;
    process.first.probe->linkInModule(&a.links, &b.links);
    process.second.probe->linkInModule(&a.links, &c.links);
    pool.link(&b.links, &c.links);
    // Three links (a-b, a-c, b-c) take two knots each, one in each list, for 6 in all.
    EXPECT_EQ(pool.getUsed(), usedBefore + 6);
    // c was linked after b, yet it is first in a's list, so a new link goes to the front.
    EXPECT_EQ(a.links.getFirst()->getObject(), &c);
    EXPECT_EQ(a.links.getLast()->getObject(), &b);
    // Removing a's two links through the second library frees 4 knots, leaving only b-c, which is
    // 2 knots.
    process.second.probe->removeAllLinksInModule(&a.links);
    EXPECT_TRUE(a.links.isEmpty());
    EXPECT_EQ(b.links.getFirst()->getObject(), &c);
    EXPECT_EQ(pool.getUsed(), usedBefore + 2);
    process.first.probe->removeAllLinksInModule(&b.links);
    EXPECT_EQ(pool.getUsed(), usedBefore);
}

TEST(GlobalObjectDevice, AnArrayCreatedInALibraryIsSeenAndFreedThroughTheHostsStore)
{
    HostWithTwoLibraries& process = host();
    ASSERT_TRUE(process.first.probe && process.second.probe);
    DWordArrayManager& store = *DWordArrayManager::instance();
    const std::uint32_t entriesBefore = store.getEntryCount();
    {
        DWordArrayHandle first, second;
        // The arguments are the handle, the length and the fill value. Each call adds one entry to
        // the host's store.
        process.first.probe->fillArrayInModule(&first, 74, 0xABCDu);
        process.second.probe->fillArrayInModule(&second, 3, 7u);
        EXPECT_EQ(store.getEntryCount(), entriesBefore + 2);
        ASSERT_EQ(first.getLength(), 74u);
        EXPECT_EQ(first.getData()[73], 0xABCDu);
        // A length of 0 frees the handle's entry, here through the library that did not create it.
        process.second.probe->fillArrayInModule(&first, 0, 0); // freed through the second library
        EXPECT_TRUE(first.isEmpty());
        EXPECT_EQ(store.getEntryCount(), entriesBefore + 1);
        EXPECT_EQ(second.getData()[2], 7u);
    }
    // Leaving the block destroys both handles; the count returning to entriesBefore shows that
    // destroying second released its entry.
    EXPECT_EQ(store.getEntryCount(), entriesBefore);
}

class CountingListener : public NotifierListener
{
public:
    // Records the last payload and counts the calls, so a test can tell one delivery from several.
    void notify(void* payload) override
    {
        received = payload;
        ++calls;
    }
    void* received = nullptr;
    int calls = 0;
};

TEST(GlobalObjectDevice, ASendFromALibraryReachesAListenerOfTheHost)
{
    HostWithTwoLibraries& process = host();
    ASSERT_TRUE(process.first.probe);
    // Only SelectionChanged has a listener, so the MaterialsChanged send below reaches nobody.
    // calls stays at 1 and received is the pointer sent on SelectionChanged.
    NotifierRegistry registry;
    CountingListener listener;
    registry.addListener(Channel::SelectionChanged, &listener);
    int payload = 0;
    process.first.probe->notifyInModule(&registry, Channel::SelectionChanged, &payload);
    process.second.probe->notifyInModule(&registry, Channel::MaterialsChanged, &payload); // no such channel
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.received, &payload);
}

} // namespace
