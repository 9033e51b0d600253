#pragma once

// The folders of a test or benchmark program, found when it runs. The build gives each only relative
// to the build root or the source root (vorn_test_paths() in cmake/VornTestPaths.cmake), so that the
// compiled code is the same in every clone; the build root is the running program's folder less the
// program's known folder below it.

#include <filesystem>
#include <stdexcept>
#include <string>

#if !defined(VORN_PATHS_PROGRAM_FOLDER) || !defined(VORN_PATHS_SOURCE_ROOT) || !defined(VORN_PATHS_TEST_SOURCES) ||    \
    !defined(VORN_PATHS_TEST_BUILD) || !defined(VORN_PATHS_RUN_FOLDER)
#error "TestPaths.h needs the definitions that vorn_test_paths() gives a target"
#endif

namespace vorn_test
{

// The build root, from the running program's own path.
inline const std::filesystem::path& testBuildRoot()
{
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        const fs::path program = fs::canonical("/proc/self/exe");
        const fs::path below(VORN_PATHS_PROGRAM_FOLDER);
        // Walks up from the program's folder, checking each name against the known folder's.
        fs::path folder = program.parent_path();
        for (auto name = below.end(); name != below.begin();)
        {
            --name;
            if (name->empty() || *name == ".")
                continue;
            if (folder.filename() != *name)
                throw std::runtime_error("the test program " + program.string() + " is not in the folder " +
                                         below.string() + " below a build root");
            folder = folder.parent_path();
        }
        return folder;
    }();
    return root;
}

// The source root the build root was configured from.
inline std::filesystem::path testSourceRoot()
{
    return (testBuildRoot() / VORN_PATHS_SOURCE_ROOT).lexically_normal();
}

// The folder of the test's sources (its fixtures and reference images).
inline std::filesystem::path testSourceFolder()
{
    return (testSourceRoot() / VORN_PATHS_TEST_SOURCES).lexically_normal();
}

// The test's folder in the build, for what it writes.
inline std::filesystem::path testBuildFolder()
{
    return (testBuildRoot() / VORN_PATHS_TEST_BUILD).lexically_normal();
}

// The ready-to-run folder of the program, its plugin libraries in _W2K_system/.
inline std::filesystem::path runFolder()
{
    return (testBuildRoot() / VORN_PATHS_RUN_FOLDER).lexically_normal();
}

// A file of the build, given relative to the build root (vorn_test_built_file() defines them).
inline std::filesystem::path builtFile(const std::filesystem::path& relative)
{
    return (testBuildRoot() / relative).lexically_normal();
}

} // namespace vorn_test
