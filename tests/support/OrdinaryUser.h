#pragma once

// What a user without special rights meets: root may read and write any file, so a test run as
// root shows a refusal only in a child process that has given up root.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

// Runs `check` as an ordinary user: in this process when it is not root, else in a child process
// under the user nobody, which then needs the right to reach every folder the check uses: keep
// them in an OpenFolder, which that user reaches wherever the build lies.
// Answers whether the check held.
inline bool asOrdinaryUser(const std::function<bool()>& check)
{
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0)
    {
        constexpr uid_t nobody = 65534;
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder made fresh for one test under the system's temporary folder, which everybody may enter
// and write in. It goes with everything in it at the end, also folders the test closed.
class OpenFolder
{
public:
    explicit OpenFolder(const std::string& prefix = "vorn-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        path = pattern;
        std::filesystem::permissions(path, std::filesystem::perms::all);
    }
    ~OpenFolder()
    {
        // The owner may enter and empty each folder again before it is removed: a folder is opened
        // as it is met, before the walk goes into it.
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        for (auto entry = std::filesystem::recursive_directory_iterator(path, ignored);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored))
        {
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
                std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path, ignored);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};
