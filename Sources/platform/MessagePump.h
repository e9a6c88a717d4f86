#pragma once
// Pending messages of the user-interface thread, processed in the middle of a long piece of work
// the way the modal loop would: timers, clicks and other windows' work run in between.
class IMessagePump {
public:
    virtual ~IMessagePump() = default;
    // Dispatches every pending message. False when the program was asked to end (WM_QUIT); the
    // request is posted again for the loop further out.
    virtual bool ProcessMessages() = 0;
};
