#include "storage/ActivityPurge.h"

#include <utility>

#include "core/ErrorLog.h"
#include "storage/ActivityLog.h"
#include "storage/SQLiteTable3.h"

TActivityPurge::TActivityPurge(std::string databaseFile, std::string oldRowsBound, int sliceRows,
                               std::vector<std::string> policyApplications)
    : FDatabaseFile(std::move(databaseFile)), FOldRowsBound(std::move(oldRowsBound)), FSliceRows(sliceRows),
      FPolicyApplications(std::move(policyApplications))
{
}

bool TActivityPurge::Step()
{
    if (FPhase == TPhase::Done)
        return false;
    try {
        TSQLiteDatabase db(FDatabaseFile);
        db.ExecSQL(FPhase == TPhase::OldRows ? PruneOldRowsSliceSql(FOldRowsBound, FSliceRows)
                                             : PruneUnlistedApplicationsSliceSql(FSliceRows, FPolicyApplications));
        // A slice short of the limit has taken the last of its kind.
        if (db.GetTable("SELECT changes()")->AsInt64(0) < FSliceRows)
            FPhase = FPhase == TPhase::OldRows ? TPhase::UnlistedApplications : TPhase::Done;
    } catch (const Exception& error) {
        LogException(error, OpLogDBExecSQL);
        FPhase = TPhase::Done;
    }
    return FPhase != TPhase::Done;
}
