/*
 * Runs the purge as a phase machine, one slice per Step call: totals-build slices until the build
 * reports nothing left, then old-row deletion slices, then unlisted-application slices, then Done.
 * Each deletion slice opens its own connection.
 */
#include "storage/ActivityPurge.h"

#include <utility>

#include "core/ErrorLog.h"
#include "storage/ActivityHours.h"
#include "storage/ActivityLog.h"
#include "storage/SQLiteTable3.h"

TActivityPurge::TActivityPurge(std::string databaseFile, std::string oldRowsBound, int sliceRows,
                               std::vector<std::string> policyApplications, int buildSliceRows)
    : FDatabaseFile(std::move(databaseFile)), FOldRowsBound(std::move(oldRowsBound)), FSliceRows(sliceRows),
      FPolicyApplications(std::move(policyApplications)), FBuildSliceRows(buildSliceRows)
{
}

bool TActivityPurge::Step()
{
    if (FPhase == TPhase::Done)
        return false;
    try {
        if (FPhase == TPhase::Totals) {
            // A false return moves on to deletion but still reports work left, so the next Step
            // runs the first deletion slice.
            if (!BuildActivityTotalsSlice(FDatabaseFile, FBuildSliceRows))
                FPhase = TPhase::OldRows;
            return true;
        }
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
