#pragma once
// One transaction on a connection of its own, as a scope guard: begun when made, rolled back when
// it goes unless it was committed.
#include <memory>
#include <string>

class TSQLiteDatabase;

class TSQLiteTransaction {
public:
    // Opens the database and begins; raises ESQLiteException when either fails. A rollback that
    // fails is logged under the operation's name.
    TSQLiteTransaction(const std::string& fileName, const char* operation, int busyTimeoutMilliseconds);
    ~TSQLiteTransaction();
    TSQLiteTransaction(const TSQLiteTransaction&) = delete;
    TSQLiteTransaction& operator=(const TSQLiteTransaction&) = delete;

    // Raise ESQLiteException; a failed commit leaves the transaction to be rolled back.
    void Exec(const std::string& sql);
    void Commit();

private:
    std::unique_ptr<TSQLiteDatabase> FDb;
    const char* FOperation;
    bool FCommitted = false;
};
