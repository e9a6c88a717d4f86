/*
 * Fixes the diagnostic line format: "ErrorClassName: ", the class name, "; ", the operation, then
 * the message. Each operation constant carries its own separator, some ":" and some ": ", and the
 * line adds nothing between operation and message. The class name comes from the exception's
 * runtime type.
 */
#include "core/ErrorLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"

namespace {

// Stands for the database layer's exception: a subclass with its own class name.
class ETestSQLiteException : public Exception {
public:
    using Exception::Exception;
    // ClassName is virtual, so the line reports this override rather than the base name.
    const char* ClassName() const override { return "ESQLiteException"; }
};

}  // namespace

TEST(ErrorLog, LineJoinsClassNameOperationAndMessageWithNothingInBetween)
{
    const ETestSQLiteException error("unable to open database file");
    const std::vector<std::pair<const char*, std::string>> expected = {
        {OpApplicationOnException,
         "ErrorClassName: ESQLiteException; TApplicationErrorMessage.OnException:unable to open database file"},
        {OpLogDBExecSQL, "ErrorClassName: ESQLiteException; TOptions.LogDBExecSQL: unable to open database file"},
        {OpSettingsDBExecSQL, "ErrorClassName: ESQLiteException; TOptions.SettingsDBExecSQL:unable to open database file"},
        {OpSettingsDBGetTable, "ErrorClassName: ESQLiteException; TOptions.SettingsDBGetTable:unable to open database file"},
        {OpLoggerLog, "ErrorClassName: ESQLiteException; TZadoviZeroZirizudovarLogger.Log: unable to open database file"},
        {OpLoggerMonitoredItemsLoad,
         "ErrorClassName: ESQLiteException; TZadoviZeroZirizudovarLogger.MonitoredItemsLoad: unable to open database file"},
        {OpScannerExecute, "ErrorClassName: ESQLiteException; TZadoviZeroZirizudovar.Execute: unable to open database file"},
        {OpWindowAccessibleInfoEnum, "ErrorClassName: ESQLiteException; OnWindowAccessibleInfoEnum:unable to open database file"},
        {OpMainScanTimer, "ErrorClassName: ESQLiteException; TfrmMain.tmrScanTimer: unable to open database file"},
        {OpMainApplicationInFocus, "ErrorClassName: ESQLiteException; TfrmMain.ApplicationInFocus: unable to open database file"},
        {OpProcessesExeNamesGet, "ErrorClassName: ESQLiteException; ProcessesExeNamesGet: unable to open database file"},
    };
    // Each operation constant is checked with the same exception, so only the operation text
    // changes between lines.
    for (const auto& [operation, line] : expected)
        EXPECT_EQ(DiagnosticLine(error, operation), line);
}

TEST(ErrorLog, LineNamesTheMostDerivedClassAndKeepsTheMessageWhole)
{
    // Held through a base reference, the error is still named EOSError, and its message is kept
    // whole with the CR LF inside.
    const Exception& asBase = EOSError::FromLastError(5, "Access is denied.");
    EXPECT_EQ(DiagnosticLine(asBase, OpMainScanTimer),
              "ErrorClassName: EOSError; TfrmMain.tmrScanTimer: System Error.  Code: 5.\r\nAccess is denied.");
    // An empty message leaves the line ending at the operation's separator.
    EXPECT_EQ(DiagnosticLine(Exception(""), OpProcessesExeNamesGet), "ErrorClassName: Exception; ProcessesExeNamesGet: ");
}
