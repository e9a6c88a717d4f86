#include "storage/SQLiteTransaction.h"

#include "core/ErrorLog.h"
#include "core/Errors.h"
#include "storage/SQLiteTable3.h"

TSQLiteTransaction::TSQLiteTransaction(const std::string& fileName, const char* operation, int busyTimeoutMilliseconds)
    : FDb(std::make_unique<TSQLiteDatabase>(fileName, busyTimeoutMilliseconds)), FOperation(operation)
{
    FDb->ExecSQL("BEGIN;");
}

TSQLiteTransaction::~TSQLiteTransaction()
{
    if (FCommitted)
        return;
    // Closing the connection would roll back as well; saying so keeps the file free of doubt.
    try {
        FDb->ExecSQL("ROLLBACK;");
    } catch (const Exception& e) {
        // Some errors end the transaction by themselves; then there is nothing to roll back.
        LogException(e, FOperation);
    } catch (...) {
        // A destructor lets nothing out.
    }
}

void TSQLiteTransaction::Exec(const std::string& sql)
{
    FDb->ExecSQL(sql);
}

void TSQLiteTransaction::Commit()
{
    FDb->ExecSQL("COMMIT;");
    FCommitted = true;
}
