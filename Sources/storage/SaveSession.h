#pragma once
// The connections of one save of the settings store, each inside its own transaction. A failure
// in the settings database abandons the save in both files, so the copied lists never run ahead
// of the settings database; a failure in the activity database abandons only that file's copy. A
// session of the copy alone writes nothing to the settings database. Failures are logged, never
// raised.
#include <memory>
#include <string>

#include "storage/SQLiteTable3.h"
#include "storage/SQLiteTransaction.h"
#include "storage/StoreFiles.h"

class TSaveSession {
public:
    enum TFiles { BothFiles, ActivityCopyOnly };

    explicit TSaveSession(const TStoreFiles& storeFiles, TFiles files = BothFiles,
                          int busyTimeoutMilliseconds = BusyTimeoutMilliseconds);

    void Settings(const std::string& sql);
    void Log(const std::string& sql);
    // The settings database first: should the second commit fail, the copies are merely stale.
    // False when anything of the session was not written.
    bool Commit();

private:
    bool FCopyOnly;
    std::unique_ptr<TSQLiteTransaction> FSettings;
    std::unique_ptr<TSQLiteTransaction> FLog;
};
