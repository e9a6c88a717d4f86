#pragma once
// Finishes the build of the totals beside the activity log, then removes the activity rows the
// program no longer keeps, a bounded slice at a time, so the window answers between slices however
// large the log: first the rows older than a bound, then the application rows whose app_name is
// no longer listed (found through the totals, hence after their build). The rows removed in the end are those
// of the two pruning statements, but for the rows of the applications the policy lists.
#include <string>
#include <vector>

class TActivityPurge {
public:
    // Rows deleted by one slice at most.
    static constexpr int DefaultSliceRows = 500;
    // Rowids counted into the totals by one slice at most: a few milliseconds' work.
    static constexpr int DefaultBuildSliceRows = 2500;

    // policyApplications: the names of the applications listed by policy, whose rows stay.
    TActivityPurge(std::string databaseFile, std::string oldRowsBound, int sliceRows = DefaultSliceRows,
                   std::vector<std::string> policyApplications = {}, int buildSliceRows = DefaultBuildSliceRows);

    // Runs one slice; false once nothing is left to remove. A database failure goes to the log
    // sink and ends the purge: the next start tries again.
    bool Step();
    bool Done() const { return FPhase == TPhase::Done; }

private:
    enum class TPhase { Totals, OldRows, UnlistedApplications, Done };

    std::string FDatabaseFile;
    std::string FOldRowsBound;
    int FSliceRows;
    std::vector<std::string> FPolicyApplications;
    int FBuildSliceRows;
    TPhase FPhase = TPhase::Totals;
};
