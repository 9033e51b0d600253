/*
 * Starts a private Xvfb server and openbox on it for one test, trying up to three times.
 * StartedProgram forks a child that gets extra environment variables, sends its output to a log
 * file and closes descriptors 3 to 1023 except one it keeps. On destruction it sends SIGTERM and
 * reaps the child unless the child has already been reaped. DesktopOfItsOwn::start gets the
 * display number from Xvfb through a pipe, starts openbox on that display and polls the root
 * window until openbox names its configuration there. Each failed attempt adds its reason and the
 * program's log to failure_.
 */
#include "DesktopOfItsOwn.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

std::string firstLineOf(const std::string& command)
{
    // popen runs the command through the shell; when it cannot be started the result is empty.
    std::FILE* output = ::popen(command.c_str(), "r");
    if (output == nullptr)
        return {};
    // Only 511 characters fit, so a longer line comes back cut; when the newline fits, it stays on
    // the end of the result.
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, output) != nullptr;
    ::pclose(output);
    return read ? line : "";
}

std::string contentsOf(const std::string& path)
{
    // When the file cannot be opened, inserting its buffer sets the stream's failbit and the
    // result is empty.
    std::ifstream file(path);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

StartedProgram::StartedProgram(std::vector<std::string> arguments,
                               const std::vector<std::pair<std::string, std::string>>& environment,
                               const std::string& output, int keptDescriptor)
{
    // In the parent pid_ holds the child's id, or -1 when fork failed, which ended() then reports
    // as ended; only the child goes on below.
    pid_ = ::fork();
    if (pid_ != 0)
        return;
    for (const auto& [name, value] : environment)
        ::setenv(name.c_str(), value.c_str(), 1);
    // The log is truncated on every start, so each attempt overwrites the previous one's log; when
    // it cannot be opened, the child keeps the test's own output.
    const int outputFile = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outputFile >= 0)
    {
        ::dup2(outputFile, STDOUT_FILENO);
        ::dup2(outputFile, STDERR_FILENO);
    }
    // Only the descriptor meant for the program stays open in it.
    for (int descriptor = 3; descriptor < 1024; ++descriptor)
        if (descriptor != keptDescriptor)
            ::close(descriptor);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    // Reached only when execvp failed; _Exit leaves the child without running destructors or
    // atexit handlers of the state it copied from the test.
    std::_Exit(127);
}

StartedProgram::~StartedProgram()
{
    // A child already reaped must not be waited for again; otherwise the blocking wait after the
    // kill leaves no zombie behind the object.
    if (pid_ <= 0 || ended())
        return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

bool StartedProgram::ended()
{
    int status = 0;
    // ended_ remembers the reap, because after waitpid has collected the child once, its id can no
    // longer be waited on.
    if (pid_ > 0 && !ended_ && ::waitpid(pid_, &status, WNOHANG) == pid_)
        ended_ = true;
    return pid_ <= 0 || ended_;
}

DesktopOfItsOwn::DesktopOfItsOwn(const std::filesystem::path& fixtures, const std::string& configuration,
                                 const std::string& screen)
{
    // The loop stops at the first start that sets display_, so at most three X servers are tried;
    // failure_ keeps each failed attempt's text, each one ended by a newline.
    for (int attempt = 1; attempt <= 3 && display_.empty(); ++attempt)
    {
        const std::string failed = start(fixtures, configuration, screen);
        if (!failed.empty())
            failure_ += "start " + std::to_string(attempt) + ": " + failed + (failed.ends_with('\n') ? "" : "\n");
    }
}

std::string DesktopOfItsOwn::start(const std::filesystem::path& fixtures, const std::string& configuration,
                                   const std::string& screen)
{
    // This ends the previous attempt's programs, openbox first, each with SIGTERM and a wait.
    openbox_.reset();
    server_.reset();
    int ready[2];
    if (::pipe(ready) != 0)
        return "no pipe for Xvfb's display number";
    // Xvfb writes its display number to the descriptor once it takes connections; the pipe ends
    // without one when it ends first.
    server_ = std::make_unique<StartedProgram>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]),
                                                                        "-screen", "0", screen, "-nolisten", "tcp"},
                                               std::vector<std::pair<std::string, std::string>>{}, "Xvfb.log",
                                               ready[1]);
    ::close(ready[1]);
    // The parent's write end has just been closed, so once Xvfb (the only other holder) ends, read
    // sees end of file instead of blocking.
    std::string number;
    char character = 0;
    // The number is read one byte at a time up to the newline; for example "12\n" gives "12",
    // which becomes ":12".
    while (::read(ready[0], &character, 1) == 1 && character != '\n')
        number += character;
    ::close(ready[0]);
    if (number.empty())
        return "Xvfb ended before it took connections; it printed:\n" + contentsOf("Xvfb.log");
    const std::string display = ":" + number;

    // openbox is given this full path, and the xprop check looks for the same path in quotes.
    const std::string path = (fixtures / configuration).string();
    openbox_ = std::make_unique<StartedProgram>(
        std::vector<std::string>{"openbox", "--config-file", path},
        std::vector<std::pair<std::string, std::string>>{{"DISPLAY", display}, {"XDG_DATA_HOME", fixtures.string()}},
        "openbox.log");
    // openbox names the configuration it runs with on the root window once it manages the screen.
    const std::string named = "DISPLAY=" + display + " xprop -root _OB_CONFIG_FILE 2>/dev/null";
    bool manages = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The assignment runs first in each round, so after the loop manages tells whether the last
    // look found the property; the loop also stops when either program ends or after 20 seconds,
    // looking every 20 ms.
    while (!(manages = firstLineOf(named).find("\"" + path + "\"") != std::string::npos) && !openbox_->ended() &&
           !server_->ended() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (manages)
    {
        display_ = display;
        return {};
    }
    // When both programs have ended, the message names openbox's end.
    const std::string what = openbox_->ended() ? "ended"
        : server_->ended()                     ? "lost its X server (Xvfb ended)"
                                               : "did not come to manage the screen";
    return "openbox on " + display + " " + what + "; it printed:\n" + contentsOf("openbox.log");
}
