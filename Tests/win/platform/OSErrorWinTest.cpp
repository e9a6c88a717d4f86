#include "platform/OSError_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "platform/WinText.h"

// The message is the system's own text for the code, under the line that names the code.
TEST(OSErrorWin, LastErrorRaisesEOSErrorWithTheCodeAndTheSystemText)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    try {
        RaiseLastOSError();
        FAIL() << "nothing raised";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
        ASSERT_FALSE(SystemErrorText(ERROR_FILE_NOT_FOUND).empty());
        EXPECT_EQ(std::string(error.what()), "System Error.  Code: 2.\r\n" + SystemErrorText(ERROR_FILE_NOT_FOUND));
    }
}

// A code saved before a clean-up call is raised as saved, whatever the last error is by then.
TEST(OSErrorWin, SavedCodeIsRaisedAsGiven)
{
    SetLastError(ERROR_SUCCESS);
    try {
        RaiseOSError(ERROR_ACCESS_DENIED);
        FAIL() << "nothing raised";
    } catch (const EOSError& error) {
        EXPECT_EQ(error.Code(), static_cast<unsigned long>(ERROR_ACCESS_DENIED));
        ASSERT_FALSE(SystemErrorText(ERROR_ACCESS_DENIED).empty());
        EXPECT_EQ(std::string(error.what()), "System Error.  Code: 5.\r\n" + SystemErrorText(ERROR_ACCESS_DENIED));
    }
}
