#pragma once
// Whole-file reads and replacements, behind a seam so the rules of their callers can be tested
// with failures the real file system rarely gives.
#include <string>

struct TFileRead {
    enum TState { Read, Missing, Failed };
    TState State = Missing;
    // The file's bytes; empty unless State is Read.
    std::string Content;
    // The system's code and text of a failed read.
    unsigned long ErrorCode = 0;
    std::string ErrorText;
};

class IFileContents {
public:
    virtual ~IFileContents() = default;
    // Missing only when there is no such file; a file that is there but cannot be opened or read
    // is Failed, never empty.
    virtual TFileRead Read(const std::string& path) = 0;
    // Writes the content beside the file and moves it into place, so a failed write never leaves
    // half a file; raises EOSError when the file could not be replaced.
    virtual void Replace(const std::string& path, const std::string& content) = 0;
};
