#pragma once
// The program's exception hierarchy. Every failure the program raises derives from Exception;
// ClassName() is what the diagnostic line names.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    virtual const char* ClassName() const { return "Exception"; }
    std::string Message() const { return what(); }
};

// A programming error stopped before it does damage (a missing list, an index out of range).
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EAssertionFailed"; }
};

// A value outside the range its destination can hold.
class ERangeError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "ERangeError"; }
};

// A failed operating-system call, carrying the system's text for the error code.
class EOSError : public Exception {
public:
    EOSError(const std::string& message, unsigned long code) : Exception(message), FCode(code) {}
    // "System Error.  Code: 5.\r\nAccess is denied."
    static EOSError FromLastError(unsigned long code, const std::string& text);
    const char* ClassName() const override { return "EOSError"; }
    unsigned long Code() const { return FCode; }

private:
    unsigned long FCode;
};

// Raises EAssertionFailed naming the module when the condition does not hold.
void Require(bool condition, const char* module, const char* what);
