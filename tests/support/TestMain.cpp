#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <dlfcn.h>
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

// A folder of this run's own, made fresh beside the test program in its build: runs side by side
// (two builds, two copies of one program) never share a file in it, and a run that ends early
// leaves it in the build, never in a folder that all runs share.
std::filesystem::path freshRunFolder()
{
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    std::string pattern = (program.parent_path() / (program.filename().string() + ".run-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make the run's folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

// After each test, lets go of the keys and mouse buttons the test left held, so that the next one
// starts with none held, whatever ran before it. The platform does it (platform/InputSimulation.h),
// in the programs that use it: the others have no input to let go of.
class HeldInputRelease : public testing::EmptyTestEventListener
{
public:
    HeldInputRelease() : release(reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "releaseHeldInput"))) {}
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (release != nullptr)
            release();
    }

private:
    void (*const release)();
};

} // namespace

// Every test program runs Qt on the offscreen platform unless the environment chose one (an
// end-to-end run under xvfb-run sets QT_QPA_PLATFORM=xcb to use the real X server), keeps the
// files of the user's session in a folder of its own, which goes when the run ends, and lets go of
// held input after each test.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A death test's child keeps its parent's folders, which the parent removes.
    std::filesystem::path run;
    if (!runsADeathTestsChild(argc, argv))
    {
        run = freshRunFolder();
        // User settings written by a test, or by a program a test starts, stay out of the user's
        // home.
        std::filesystem::create_directory(run / "settings");
        setenv("XDG_CONFIG_HOME", (run / "settings").c_str(), 1);
        // Without a runtime folder of the session the toolkit would make one in /tmp that outlives
        // the run; the run's own is private to the user, as the toolkit asks.
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime == nullptr || *runtime == '\0')
        {
            std::filesystem::create_directory(run / "runtime");
            std::filesystem::permissions(run / "runtime", std::filesystem::perms::owner_all);
            setenv("XDG_RUNTIME_DIR", (run / "runtime").c_str(), 1);
        }
    }
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new HeldInputRelease);
    const int result = RUN_ALL_TESTS();
    if (!run.empty())
    {
        std::error_code failed;
        std::filesystem::remove_all(run, failed);
        if (failed)
            std::fprintf(stderr, "could not remove %s: %s\n", run.c_str(), failed.message().c_str());
    }
    return result;
}
