#pragma once
#include <windows.h>

#include <functional>

#include "platform/MessagePump.h"

// The pending messages of the calling thread. A window that runs a long piece of work gives the
// part of its modal loop that comes before dispatching (its Enter and Esc keys, dialog
// navigation) as preDispatch, which returns true for a message it took.
class TWin32MessagePump : public IMessagePump {
public:
    using TPreDispatch = std::function<bool(MSG&)>;
    explicit TWin32MessagePump(TPreDispatch preDispatch = nullptr);
    bool ProcessMessages() override;

private:
    TPreDispatch FPreDispatch;
};
