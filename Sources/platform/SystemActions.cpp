#include "platform/SystemActions.h"

#include "core/Errors.h"

TShutdownRequest ShutdownRequestFor(int index, int timeoutSeconds)
{
    Require(index == 0 || index == 1, "SystemActions", "shutdown action index is 0 or 1");
    Require(timeoutSeconds >= 0, "SystemActions", "shutdown time-out is not negative");
    TShutdownRequest request;
    request.Restart = index == 0;
    request.TimeoutSeconds = timeoutSeconds;
    return request;
}
