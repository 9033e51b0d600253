#include "Lumbra/Modifiers/HistoryEntries.h"
#include "VornData/VornDocument.h"
#include "VornData/VornGroup.h"
#include "VornData/VornTypeIDManager.h"
#include "VornInterface/PluginLibraries.h"
#include "__globalobjectdevice/GlobalObjectDevice.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

// The program's own libraries, handed the device in the reverse of their load order: the ids are
// the same whichever library registers first. Set up once: the device lives until the process ends.
struct LibrariesOnTheDevice
{
    PluginLibrary zintel;
    PluginLibrary lumbra;
    std::int32_t typesAfterZintel = -1;
    std::int32_t typesAfterLumbra = -1;
};

const LibrariesOnTheDevice& librariesOnTheDevice()
{
    static const LibrariesOnTheDevice* libraries = [] {
        auto* loaded = new LibrariesOnTheDevice;
        GlobalObjectDevice* device = GlobalObjectDevice::initiate(nullptr);
        const std::string folder = (vorn_test::runFolder() / "_W2K_system").string() + "/";
        loaded->zintel = loadPluginLibrary(folder + "Zintel.plvd");
        loaded->lumbra = loadPluginLibrary(folder + "Lumbra.plvd");
        if (loaded->zintel.processGlobalObjectDevice != nullptr && loaded->lumbra.processGlobalObjectDevice != nullptr)
        {
            loaded->zintel.processGlobalObjectDevice(device);
            loaded->typesAfterZintel = getTypeIDManager()->getTypeCount();
            loaded->lumbra.processGlobalObjectDevice(device);
            loaded->typesAfterLumbra = getTypeIDManager()->getTypeCount();
        }
        return loaded;
    }();
    return *libraries;
}

TEST(LibraryTypeTree, ZintelThenLumbraRegisterTheFourteenNamesOnceInOrder)
{
    const LibrariesOnTheDevice& libraries = librariesOnTheDevice();
    ASSERT_NE(libraries.zintel.processGlobalObjectDevice, nullptr) << libraries.zintel.library.error();
    ASSERT_NE(libraries.lumbra.processGlobalObjectDevice, nullptr) << libraries.lumbra.library.error();
    EXPECT_EQ(libraries.typesAfterZintel, objectTypeCount);
    ASSERT_EQ(libraries.typesAfterLumbra, objectTypeCount);
    for (std::int32_t id = 0; id < objectTypeCount; ++id)
    {
        EXPECT_STREQ(getTypeIDManager()->getName(id), objectTypeTree[id].name);
        const std::int32_t base = static_cast<std::int32_t>(objectTypeTree[id].base);
        EXPECT_EQ(getTypeIDManager()->getBaseClassID(id), base == id ? NOTYPEID : base);
    }
    // Lumbra describes the properties of four types; Zintel describes none.
    const char* const describedTypes[] = {"Base Object", "Vertex", "Joint", "Member"};
    for (const char* name : describedTypes)
        EXPECT_GT(getTypeIDManager()->getTypeInfo(getTypeIDManager()->findType(name)).propertyCount, 0) << name;
    EXPECT_EQ(getTypeIDManager()->getTypeInfo(getTypeIDManager()->findType("Material")).propertyCount, 0);
}

// The host registers no types, yet its document makes the first block of every list, so a new group
// may be an object the host constructed: it answers the type id the libraries registered, and the
// History names its creation after it.
TEST(LibraryTypeTree, AGroupOfTheHostsDocumentIsAGroupForTheLibraries)
{
    ASSERT_EQ(librariesOnTheDevice().typesAfterLumbra, objectTypeCount) << "the libraries registered the tree";
    VornDocument document;
    document.reset();
    VornGroup* group = document.getGroupList()->add();
    EXPECT_EQ(group->getTypeID(), static_cast<std::int32_t>(ObjectType::Group));
    EXPECT_EQ(lumbra::creationEntryText(group->getTypeID()), "Group creation");
    ASSERT_NE(document.getWorldGroup(), nullptr);
    EXPECT_TRUE(document.getWorldGroup()->isKindOf(static_cast<std::int32_t>(ObjectType::Modifiable)));
}
