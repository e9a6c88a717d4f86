/*
 * Pairs a transaction on the settings database with one on the activity database, and logs
 * failures instead of raising them. A failed step drops that transaction, whose destructor rolls
 * it back, and later calls on it do nothing. A failed settings step drops the activity transaction
 * too. Commit handles settings first, so outside copy-only mode activity is committed only after
 * the settings commit succeeds; in ActivityCopyOnly mode only the activity database is opened.
 */
#include "storage/SaveSession.h"

#include "core/ErrorLog.h"
#include "core/Errors.h"

namespace {

std::unique_ptr<TSQLiteTransaction> Begin(const std::string& fileName, const char* operation,
                                          int busyTimeoutMilliseconds)
{
    try {
        return std::make_unique<TSQLiteTransaction>(fileName, operation, busyTimeoutMilliseconds);
    } catch (const Exception& e) {
        LogException(e, operation);
        return nullptr;
    }
}

// Runs the statement, or the commit with no statement; a failure is logged and rolls back.
bool Run(std::unique_ptr<TSQLiteTransaction>& transaction, const std::string* sql, const char* operation)
{
    if (!transaction)
        return false;
    try {
        if (sql)
            transaction->Exec(*sql);
        else
            transaction->Commit();
        return true;
    } catch (const Exception& e) {
        LogException(e, operation);
        transaction.reset();
        return false;
    }
}

}  // namespace

TSaveSession::TSaveSession(const TStoreFiles& storeFiles, TFiles files, int busyTimeoutMilliseconds)
    : FCopyOnly(files == ActivityCopyOnly)
{
    if (!FCopyOnly)
        FSettings = Begin(storeFiles.SettingsDatabase, OpSettingsDBExecSQL, busyTimeoutMilliseconds);
    // No activity transaction is begun when settings could not begin, except in copy-only mode.
    if (FSettings || FCopyOnly)
        FLog = Begin(storeFiles.ActivityDatabase, OpLogDBExecSQL, busyTimeoutMilliseconds);
}

void TSaveSession::Settings(const std::string& sql)
{
    if (FSettings && !Run(FSettings, &sql, OpSettingsDBExecSQL))
        FLog.reset();
}

void TSaveSession::Log(const std::string& sql)
{
    Run(FLog, &sql, OpLogDBExecSQL);
}

bool TSaveSession::Commit()
{
    if (!FCopyOnly && !Run(FSettings, nullptr, OpSettingsDBExecSQL))
        return false;
    return Run(FLog, nullptr, OpLogDBExecSQL);
}
