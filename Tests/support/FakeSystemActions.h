#pragma once
// System actions that never touch the system: a shutdown is only recorded, as the request that the
// real one would carry out.
#include <string>
#include <vector>

#include "platform/SystemActions.h"

class TFakeSystemActions : public ISystemActions {
public:
    std::vector<TShutdownRequest> Shutdowns;
    std::string UserName = "tester";
    std::string Computer = "TESTPC";

    void ShutdownComputer(int index, int timeoutSeconds) override
    {
        Shutdowns.push_back(ShutdownRequestFor(index, timeoutSeconds));
    }
    std::string CurrentUserName() override { return UserName; }
    std::string ComputerName() override { return Computer; }
    // Only ASCII is expected from the callers' test data; anything else would need a real converter.
    std::string WideToAnsi(const std::u16string& text, unsigned) override
    {
        std::string result;
        for (const char16_t c : text) {
            if (c == u'\0')
                break;
            result += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return result;
    }
};
