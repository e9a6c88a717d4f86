#pragma once
#include "platform/Accessible.h"

// Active Accessibility through oleacc: AccessibleObjectFromWindow, AccessibleChildren and the
// IAccessible interface. The caller's thread has COM initialised, apartment-threaded; objects of
// other processes answer through the system's cross-process marshalling.
class TWin32Accessibility : public IAccessibility {
public:
    bool WindowAnswers(TWindowHandle window) override;
    std::shared_ptr<IAccessibleNode> WindowObject(TWindowHandle window, long objectId) override;
};
