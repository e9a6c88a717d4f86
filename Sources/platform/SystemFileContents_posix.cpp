/*
 * Reads and replaces whole files through POSIX descriptors; SystemFileContents hands out one
 * process-wide instance. Replace writes the content beside the target with ".tmp" appended and
 * renames it into place. The two guard classes close the descriptor and remove the temporary file
 * on any early exit, thrown errors included.
 */
#include "platform/SystemFileContents.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "core/Errors.h"

namespace {

// A negative descriptor means none, so a failed open can still be held and tested through operator
// bool.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : FFd(fd) {}
    ~TFileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return FFd; }
    explicit operator bool() const { return FFd >= 0; }
    // Closing can report a failed write; the descriptor is gone either way.
    bool Close() { return ::close(std::exchange(FFd, -1)) == 0; }

private:
    int FFd;
};

// Removes the temporary file unless it was moved into place.
class TTemporaryFile {
public:
    explicit TTemporaryFile(std::string path) : FPath(std::move(path)) {}
    ~TTemporaryFile()
    {
        if (!FPath.empty())
            ::unlink(FPath.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const std::string& Path() const { return FPath; }
    void Kept() { FPath.clear(); }

private:
    std::string FPath;
};

[[noreturn]] void RaiseLastError()
{
    const int code = errno;
    throw EOSError::FromLastError(static_cast<unsigned long>(code), std::strerror(code));
}

class TPosixFileContents : public IFileContents {
public:
    TFileRead Read(const std::string& path) override
    {
        TFileRead result;
        TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        // A missing file, or a path part that is not a folder, gives the default result rather
        // than a failure.
        if (!file)
            return errno == ENOENT || errno == ENOTDIR ? result : Failure(result);
        char buffer[8192];
        for (;;) {
            const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
            if (count < 0) {
                // A read cut short by a signal is repeated.
                if (errno == EINTR)
                    continue;
                return Failure(result);
            }
            if (count == 0)
                break;
            result.Content.append(buffer, static_cast<size_t>(count));
        }
        result.State = TFileRead::Read;
        return result;
    }

    void Replace(const std::string& path, const std::string& content) override
    {
        TTemporaryFile temporary(path + ".tmp");
        TFileDescriptor file(::open(temporary.Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (!file)
            RaiseLastError();
        // write may take fewer bytes than asked, so the loop resumes after the bytes written;
        // EINTR retries the same range.
        for (size_t written = 0; written < content.size();) {
            const ssize_t count = ::write(file.Get(), content.data() + written, content.size() - written);
            if (count < 0 && errno != EINTR)
                RaiseLastError();
            if (count > 0)
                written += static_cast<size_t>(count);
        }
        // Closing first lets a write error that close reports stop the rename, which leaves the
        // target untouched.
        if (!file.Close() || ::rename(temporary.Path().c_str(), path.c_str()) != 0)
            RaiseLastError();
        // Only now is the temporary path forgotten; any throw before this point lets the
        // destructor unlink the file.
        temporary.Kept();
    }

private:
    // Reads errno before anything else can change it, and drops content already gathered, so a
    // failed read never carries partial text.
    static TFileRead Failure(TFileRead& result)
    {
        const int code = errno;
        result.State = TFileRead::Failed;
        result.Content.clear();
        result.ErrorCode = static_cast<unsigned long>(code);
        result.ErrorText = std::strerror(code);
        return result;
    }
};

}  // namespace

IFileContents& SystemFileContents()
{
    static TPosixFileContents contents;
    return contents;
}
