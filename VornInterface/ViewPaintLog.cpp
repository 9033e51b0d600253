/*
 * Reads the log's path from the environment and opens the file for appending. Each Timing then
 * writes the milliseconds from its construction to its destruction as one flushed line.
 */
#include "VornInterface/ViewPaintLog.h"

#include <cstdio>
#include <cstdlib>

std::unique_ptr<ViewPaintLog> ViewPaintLog::fromEnvironment()
{
    const char* path = std::getenv("VORN_PAINT_LOG");
    if (path == nullptr || *path == '\0')
        return nullptr;
    auto log = std::make_unique<ViewPaintLog>(path);
    // A file that cannot be opened gives no log at all, so callers only need to test for null.
    return log->file_.is_open() ? std::move(log) : nullptr;
}

ViewPaintLog::ViewPaintLog(const std::string& path) : file_(path, std::ios::app)
{
}

ViewPaintLog::Timing::Timing(ViewPaintLog* log) : log_(log), start_(std::chrono::steady_clock::now())
{
}

ViewPaintLog::Timing::~Timing()
{
    // Without a log, a Timing measures nothing and writes nothing.
    if (log_ == nullptr)
        return;
    char line[32];
    std::snprintf(line, sizeof line, "%.3f\n",
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count());
    // Each line reaches the file at once: the benchmark reads it while the program runs.
    log_->file_ << line << std::flush;
}
