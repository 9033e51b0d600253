#pragma once

// An X server of the test's own (Xvfb) with the openbox window manager on it, for a test that needs
// a window manager as a desktop runs one. It runs beside the other end-to-end tests, which share the
// one display without a window manager.

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// The first line that the shell command `command` printed.
std::string firstLineOf(const std::string& command);
// What the file at `path` holds; empty when it cannot be read.
std::string contentsOf(const std::string& path);

// A program started with `arguments`, with `environment` added to the test's own and what it
// prints written to the file `output`; ended with SIGTERM, then waited for, when the object goes.
class StartedProgram
{
public:
    StartedProgram(std::vector<std::string> arguments, const std::vector<std::pair<std::string, std::string>>& environment,
                   const std::string& output, int keptDescriptor = -1);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Whether the program has ended (or could not be started); looks without waiting.
    bool ended();

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// Xvfb with openbox on it. When the X server or openbox ends before openbox manages
// the screen, or it does not come to, the desktop is started afresh on a new X server, a few times;
// what they printed is kept in the test's folder and told when no start succeeded.
class DesktopOfItsOwn
{
public:
    // Runs openbox with the configuration file `configuration` of the folder `fixtures`, which
    // also holds the themes it names, on a screen of `screen` ("1280x1024x24").
    DesktopOfItsOwn(const std::filesystem::path& fixtures, const std::string& configuration,
                    const std::string& screen = "1280x1024x24");

    // The X display with openbox on it (":12"); empty when none could be started.
    const std::string& display() const { return display_; }
    // Why every start failed, with what the programs printed.
    const std::string& failure() const { return failure_; }

private:
    // Starts an X server and openbox on it; empty once openbox manages the screen, else why not.
    std::string start(const std::filesystem::path& fixtures, const std::string& configuration,
                      const std::string& screen);

    std::unique_ptr<StartedProgram> server_;
    std::unique_ptr<StartedProgram> openbox_;
    std::string display_;
    std::string failure_;
};
