#pragma once

// The time of every paint of a document view, appended in milliseconds, one a line, to a file:
// what the benchmark of the program's window reads to time the paint in the program's own window.

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

class ViewPaintLog
{
public:
    // The log that VORN_PAINT_LOG names; null when it names none or the file cannot be opened.
    static std::unique_ptr<ViewPaintLog> fromEnvironment();
    explicit ViewPaintLog(const std::string& path);

    // Times a paint from its start to the end of its scope and appends it to the log, when there
    // is one.
    class Timing
    {
    public:
        explicit Timing(ViewPaintLog* log);
        ~Timing();
        Timing(const Timing&) = delete;
        Timing& operator=(const Timing&) = delete;

    private:
        ViewPaintLog* log_;
        std::chrono::steady_clock::time_point start_;
    };

private:
    std::ofstream file_;
};
