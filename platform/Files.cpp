#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace platform
{

std::string currentFolder()
{
    std::vector<char> buffer(4096);
    if (getcwd(buffer.data(), buffer.size()) == nullptr)
        return {};
    return buffer.data();
}

bool setCurrentFolder(const std::string& path)
{
    return chdir(path.c_str()) == 0;
}

FileErrorCause fileErrorCauseFromErrno(int error)
{
    switch (error)
    {
    case 0:
        return FileErrorCause::None;
    case ENOENT:
        return FileErrorCause::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return FileErrorCause::BadPath;
    case EMFILE:
    case ENFILE:
        return FileErrorCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileErrorCause::AccessDenied;
    case EMLINK:
        return FileErrorCause::DirectoryFull;
    case EBUSY:
    case ETXTBSY:
        return FileErrorCause::SharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileErrorCause::DiskFull;
    default:
        return FileErrorCause::Generic;
    }
}

std::string systemErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r answers its text, which need not be in the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

namespace
{

// A descriptor of the file opened for reading, or -1 with the reason in `error`.
int openForReading(const std::string& path, int& error)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        error = errno;
        return -1;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode))
    {
        error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        ::close(descriptor);
        return -1;
    }
    error = 0;
    return descriptor;
}

} // namespace

int fileReadError(const std::string& path)
{
    int error = 0;
    const int descriptor = openForReading(path, error);
    if (descriptor >= 0)
        ::close(descriptor);
    return error;
}

int readWholeFile(const std::string& path, std::string& content)
{
    content.clear();
    int error = 0;
    const int descriptor = openForReading(path, error);
    if (descriptor < 0)
        return error;
    // Room for more than the file's size, so that the read that finds the end needs no more; a
    // file that grows meanwhile is still read whole.
    struct stat status = {};
    const size_t size =
        ::fstat(descriptor, &status) == 0 && status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0;
    content.resize(size + 4096);
    size_t filled = 0;
    for (;;)
    {
        if (filled == content.size())
            content.resize(content.size() * 2);
        const ssize_t count = ::read(descriptor, content.data() + filled, content.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
        {
            error = errno;
            filled = 0;
        }
        if (count <= 0)
            break;
        filled += static_cast<size_t>(count);
    }
    content.resize(filled);
    ::close(descriptor);
    return error;
}

TextFileReader::~TextFileReader()
{
    close();
}

bool TextFileReader::open(const std::string& path)
{
    close();
    error_ = FileErrorCause::None;
    systemError_ = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr)
        fail(errno);
    return file_ != nullptr;
}

void TextFileReader::fail(int error)
{
    systemError_ = error;
    error_ = fileErrorCauseFromErrno(error);
}

std::string TextFileReader::reason() const
{
    return systemError_ != 0 ? systemErrorText(systemError_) : std::string();
}

namespace
{
// Holds a stream's lock, so that the unlocked reads between take it once.
class StreamLock
{
public:
    explicit StreamLock(std::FILE* file) : file(file) { flockfile(file); }
    ~StreamLock() { funlockfile(file); }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;

private:
    std::FILE* file;
};
} // namespace

bool TextFileReader::readLine(std::string& line)
{
    line.clear();
    if (file_ == nullptr)
        return false;
    bool any = false;
    // One lock of the stream for the line rather than one per character.
    const StreamLock lock(file_);
    for (int character = getc_unlocked(file_); character != EOF; character = getc_unlocked(file_))
    {
        any = true;
        if (character == '\n')
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.push_back(static_cast<char>(character));
    }
    if (std::ferror(file_))
    {
        fail(errno);
        return false;
    }
    // The last line may lack its line end.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

void TextFileReader::close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
}

FileWriter::~FileWriter()
{
    discard();
}

namespace
{

// The file that a path names in the end: symbolic links are followed to their target, also to one
// that does not exist yet. False when the links run in a loop or too deep.
bool followLinks(const std::string& path, std::string& target)
{
    namespace fs = std::filesystem;
    fs::path current(path);
    for (int depth = 0; depth < 40; ++depth)
    {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)))
        {
            target = current.string();
            return true;
        }
        const fs::path next = fs::read_symlink(current, error);
        if (error)
        {
            target = current.string();
            return true;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return false;
}

// The longest name the folder takes; 255 where the system does not say.
size_t nameLimitOf(int folder)
{
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : 255;
}

// A temporary name beside `name`: the name with ".<number>.tmp" after it, the name shortened
// (between UTF-8 characters) where the whole would be longer than the folder takes a name to be.
std::string temporaryNameFor(const std::string& name, unsigned number, size_t nameLimit)
{
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", number);
    size_t kept = std::min(name.size(), nameLimit - std::min(nameLimit, std::strlen(suffix)));
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    return name.substr(0, kept) + suffix;
}

} // namespace

bool FileWriter::open(const std::string& path)
{
    discard();
    error_ = FileErrorCause::None;
    systemError_ = 0;
    failedStep_ = Step::None;
    replacementRefused_ = false;
    // Written through a symbolic link to its target, which keeps its permission bits; one the user
    // may not write is refused rather than replaced.
    if (!followLinks(path, path_))
    {
        fail(Step::Create, ELOOP);
        return false;
    }
    struct stat existing = {};
    // A name the system refuses (too long, or below a file that is no folder) is refused with its
    // reason before anything is written.
    const int lookup = ::stat(path_.c_str(), &existing) == 0 ? 0 : errno;
    if (lookup != 0 && lookup != ENOENT)
    {
        fail(Step::Create, lookup);
        return false;
    }
    const bool replacing = lookup == 0 && S_ISREG(existing.st_mode);
    if (replacing && ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0)
    {
        fail(Step::Create, errno);
        return false;
    }
    const std::filesystem::path target(path_);
    name_ = target.filename().string();
    if (name_.empty())
    {
        fail(Step::Create, EISDIR);
        return false;
    }
    // The temporary file is made and renamed relative to its folder, so that its longer name never
    // makes a path longer than the system takes.
    const std::string folderPath = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    folder_ = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
    {
        fail(Step::Create, errno);
        return false;
    }
    static thread_local std::mt19937 generator{std::random_device{}()};
    const size_t nameLimit = nameLimitOf(folder_);
    // A name taken by somebody else is never reused: another name is drawn.
    int descriptor = -1;
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt)
    {
        temporaryName_ = temporaryNameFor(name_, static_cast<unsigned>(generator()), nameLimit);
        // A new file gets the permissions any new file of the user gets.
        descriptor = ::openat(folder_, temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor >= 0 && (!replacing || ::fchmod(descriptor, existing.st_mode & 0777) == 0))
        file_ = ::fdopen(descriptor, "wb");
    if (file_ != nullptr)
        return true;
    const int error = errno;
    // The file itself may be written, but its folder refuses the new file.
    replacementRefused_ = replacing && descriptor < 0 && (error == EACCES || error == EPERM);
    if (descriptor >= 0)
    {
        ::close(descriptor);
        ::unlinkat(folder_, temporaryName_.c_str(), 0);
    }
    fail(Step::Create, error);
    closeFolder();
    return false;
}

bool FileWriter::writeBytes(const void* data, size_t size)
{
    if (file_ == nullptr || error_ != FileErrorCause::None)
        return false;
    if (size != 0 && std::fwrite(data, 1, size, file_) != size)
    {
        fail(Step::Write, errno);
        return false;
    }
    return true;
}

bool FileWriter::writeText(const std::string& text)
{
    return writeBytes(text.data(), text.size());
}

bool FileWriter::writeLine(const std::string& text)
{
    return writeText(text) && writeBytes("\r\n", 2);
}

FileWriteResult writeWholeFile(const std::string& path, const std::string& text)
{
    FileWriter writer;
    if (writer.open(path) && writer.writeText(text) && writer.close())
        return {};
    return {std::max(writer.error(), FileErrorCause::Generic), writer.reason()};
}

std::string FileWriteResult::describe(const std::string& path) const
{
    return fileAndReason(path, reason.empty() ? std::string("the file could not be written") : reason);
}

std::string fileAndReason(const std::string& path, const std::string& reason)
{
    std::error_code ignored;
    const std::string shown = std::filesystem::absolute(path, ignored).lexically_normal().string();
    return "\"" + shown + "\":\n" + reason;
}

bool FileWriter::close()
{
    if (file_ == nullptr)
        return false;
    if (error_ == FileErrorCause::None && (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0))
        fail(Step::Write, errno);
    if (std::fclose(file_) != 0 && error_ == FileErrorCause::None)
        fail(Step::Write, errno);
    file_ = nullptr;
    if (error_ == FileErrorCause::None &&
        ::renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) != 0)
    {
        // A folder that lets nobody but a file's owner remove it refuses the replacing too.
        const int error = errno;
        replacementRefused_ = error == EACCES || error == EPERM;
        fail(Step::Replace, error);
    }
    if (error_ != FileErrorCause::None)
        ::unlinkat(folder_, temporaryName_.c_str(), 0);
    closeFolder();
    return error_ == FileErrorCause::None;
}

std::string FileWriter::reason() const
{
    if (systemError_ == 0)
        return {};
    if (replacementRefused_)
    {
        std::error_code ignored;
        const std::filesystem::path folder = std::filesystem::absolute(path_, ignored).lexically_normal().parent_path();
        return systemErrorText(systemError_) + " for the folder \"" + folder.string() +
            "\": the file is replaced by a new file written beside it, which that folder does not allow";
    }
    return systemErrorText(systemError_);
}

void FileWriter::fail(Step step, int error)
{
    if (error_ != FileErrorCause::None)
        return;
    failedStep_ = step;
    systemError_ = error;
    error_ = fileErrorCauseFromErrno(error);
    if (error_ == FileErrorCause::None)
        error_ = FileErrorCause::Generic;
}

void FileWriter::discard()
{
    if (file_ == nullptr)
        return;
    std::fclose(file_);
    file_ = nullptr;
    ::unlinkat(folder_, temporaryName_.c_str(), 0);
    closeFolder();
}

void FileWriter::closeFolder()
{
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = -1;
}

} // namespace platform
