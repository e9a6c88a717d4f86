#pragma once
// The pending messages of a test: each processing runs what the test queued for it.
#include <functional>

#include "platform/MessagePump.h"

class TFakeMessagePump : public IMessagePump {
public:
    // Runs at every processing, as a message handler would (a click on "Stop", a timer).
    std::function<void()> OnMessages;
    // WM_QUIT is waiting: processing reports the program's end.
    bool QuitPending = false;
    int Processed = 0;

    bool ProcessMessages() override
    {
        ++Processed;
        if (OnMessages)
            OnMessages();
        return !QuitPending;
    }
};
