/*
 * Reads and replaces whole files through Win32 handles, with UTF-8 paths widened for the wide API;
 * SystemFileContents hands out one process-wide instance. Replace writes and flushes the content
 * to the path with ".tmp" appended and closes that handle. It then moves the file over the target,
 * retrying while another program holds it. TTemporaryFile deletes the leftover temporary file on
 * every path that does not reach a successful move.
 */
#include "platform/SystemFileContents.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/OSError_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

using TFileHandle = TScopedHandle<HANDLE, TKernelHandleCloser>;

// Another program that holds the file open without delete sharing (a virus scanner, a backup or
// indexing service, an editor) makes the move fail for a moment; the move is tried again for
// about a second before the failure counts.
constexpr int MoveAttempts = 20;
constexpr DWORD MoveRetryMilliseconds = 50;

// These are the errors a move gets while another opener holds the file, and only these are
// retried.
bool HeldByAnotherOpener(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Deletes the temporary file unless it was moved into place.
class TTemporaryFile {
public:
    explicit TTemporaryFile(std::wstring path) : FPath(std::move(path)) {}
    ~TTemporaryFile()
    {
        if (!FPath.empty())
            DeleteFileW(FPath.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const std::wstring& Path() const { return FPath; }
    void Kept() { FPath.clear(); }

private:
    std::wstring FPath;
};

class TWin32FileContents : public IFileContents {
public:
    TFileRead Read(const std::string& path) override
    {
        TFileRead result;
        // Full sharing lets other programs keep writing, renaming or deleting the file while it is
        // read.
        const TFileHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            const DWORD error = GetLastError();
            // A missing file or folder gives the default result; any other error becomes Failed,
            // with the system's text.
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? result : Failure(result, error);
        }
        char buffer[8192];
        for (;;) {
            DWORD count = 0;
            if (!ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr))
                return Failure(result, GetLastError());
            if (count == 0)
                break;
            result.Content.append(buffer, count);
        }
        result.State = TFileRead::Read;
        return result;
    }

    void Replace(const std::string& path, const std::string& content) override
    {
        TTemporaryFile temporary(Widen(path + ".tmp"));
        {
            // With no sharing, nothing else can open the temporary file while it is written.
            const TFileHandle file(CreateFileW(temporary.Path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file)
                RaiseLastOSError();
            for (size_t written = 0; written < content.size();) {
                // At most 1 MiB (1 << 20) goes in each call, so the size always fits the DWORD
                // that WriteFile takes.
                const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - written, 1 << 20));
                DWORD count = 0;
                if (!WriteFile(file.Get(), content.data() + written, chunk, &count, nullptr))
                    RaiseLastOSError();
                written += count;
            }
            // Flushed so the content is on disk before the move. The block then closes the handle,
            // which has to happen first because the file was opened without delete sharing.
            if (!FlushFileBuffers(file.Get()))
                RaiseLastOSError();
        }
        const std::wstring target = Widen(path);
        for (int attempt = 1;; ++attempt) {
            if (MoveFileExW(temporary.Path().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                temporary.Kept();
                return;
            }
            const DWORD error = GetLastError();
            // Other errors fail at once. A held file fails on the 20th attempt, after 19 sleeps of
            // 50 ms, about 0.95 seconds.
            if (!HeldByAnotherOpener(error) || attempt == MoveAttempts)
                RaiseOSError(error);
            Sleep(MoveRetryMilliseconds);
        }
    }

private:
    static TFileRead Failure(TFileRead& result, DWORD error)
    {
        result.State = TFileRead::Failed;
        result.Content.clear();
        result.ErrorCode = error;
        result.ErrorText = SystemErrorText(error);
        return result;
    }
};

}  // namespace

IFileContents& SystemFileContents()
{
    static TWin32FileContents contents;
    return contents;
}
