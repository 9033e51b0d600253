#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace
{

// Whether this process is the child a death test of the parent run starts again from the program.
bool runsADeathTestsChild(int argc, char** argv)
{
    for (int index = 1; index < argc; ++index)
        if (std::string_view(argv[index]).starts_with("--gtest_internal_run_death_test"))
            return true;
    return false;
}

// A folder for the user settings of this run, made fresh beside the test program in its build:
// runs side by side (two builds, two copies of one program) never read each other's settings,
// and a run that ends early leaves its folder in the build, never in a folder all runs share.
std::filesystem::path freshSettingsFolder()
{
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    std::string pattern = (program.parent_path() / (program.filename().string() + ".settings-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make the settings folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

} // namespace

// Every test program runs Qt on the offscreen platform unless the environment chose one (an
// end-to-end run under xvfb-run sets QT_QPA_PLATFORM=xcb to use the real X server), and keeps the
// user settings in a folder of its own, which goes when the run ends.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // User settings written by a test, or by a program a test starts, stay out of the user's home.
    // A death test's child writes into its parent's folder, which the parent removes.
    std::filesystem::path settings;
    if (!runsADeathTestsChild(argc, argv))
    {
        settings = freshSettingsFolder();
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    }
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!settings.empty())
    {
        std::error_code failed;
        std::filesystem::remove_all(settings, failed);
        if (failed)
            std::fprintf(stderr, "could not remove %s: %s\n", settings.c_str(), failed.message().c_str());
    }
    return result;
}
