#include "storage/SQLiteTransaction.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/ErrorLog.h"
#include "core/PathText.h"
#include "storage/SQLiteTable3.h"
#include "support/TempDir.h"

namespace {

TEST(SQLiteTransaction, WhatItWroteStaysOnlyWhenCommittedAndAFailedCommitRollsBack)
{
    TTempDir temp;
    const std::string file = temp.File("t.sqlite");
    // An empty file is an empty database; the connections open only files that exist.
    std::ofstream(Utf8Path(file)).close();
    TSQLiteDatabase(file).ExecSQL("CREATE TABLE t(v INTEGER)");
    const auto rows = [&] { return TSQLiteDatabase(file).GetTable("SELECT COUNT(*) FROM t")->AsInt64(0); };

    { TSQLiteTransaction(file, OpLogDBExecSQL, BusyTimeoutMilliseconds).Exec("INSERT INTO t VALUES(1)"); }
    EXPECT_EQ(rows(), 0) << "gone without a commit";

    {
        TSQLiteTransaction transaction(file, OpLogDBExecSQL, BusyTimeoutMilliseconds);
        transaction.Exec("INSERT INTO t VALUES(1)");
        transaction.Commit();
    }
    EXPECT_EQ(rows(), 1);

    // A reader that holds the file keeps the commit from writing; the insert goes with the rollback.
    {
        TSQLiteDatabase reader(file);
        reader.ExecSQL("BEGIN");
        reader.GetTable("SELECT COUNT(*) FROM t");
        TSQLiteTransaction transaction(file, OpLogDBExecSQL, 0);
        transaction.Exec("INSERT INTO t VALUES(2)");
        EXPECT_THROW(transaction.Commit(), ESQLiteException);
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_THROW(TSQLiteTransaction(temp.File("missing") + "/no/such.sqlite", OpLogDBExecSQL, 0), ESQLiteException);
}

}  // namespace
