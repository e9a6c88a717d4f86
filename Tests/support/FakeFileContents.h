#pragma once
// Files held in memory, whose reads can be made to fail as if another program held them open.
#include <map>
#include <string>

#include "core/FileContents.h"

class TFakeFileContents : public IFileContents {
public:
    std::map<std::string, std::string> Files;
    bool FailReads = false;
    static constexpr unsigned long SharingViolation = 32;

    TFileRead Read(const std::string& path) override
    {
        TFileRead result;
        if (FailReads) {
            result.State = TFileRead::Failed;
            result.ErrorCode = SharingViolation;
            result.ErrorText = "The process cannot access the file because it is being used by another process.";
        } else if (const auto file = Files.find(path); file != Files.end()) {
            result.State = TFileRead::Read;
            result.Content = file->second;
        }
        return result;
    }
    void Replace(const std::string& path, const std::string& content) override { Files[path] = content; }
};
