#pragma once
// "Export…" on the usage page: asks where to save, then writes the per-day totals of the chosen
// stretch there as CSV.
#include <string>

#include "main/UsageDays.h"
#include "main/UsageReport.h"

class IFileContents;
class TSaveFileDialog;

struct TUsageExportOutcome {
    enum TResult { Cancelled, Written, Failed };
    TResult Result = Cancelled;
    std::string Path;
    // For a failure: what to tell the user.
    std::string Message;
};

// The log is opened and read after the dialog has closed, so the file holds what was logged until
// then, and nothing opened before lives on through the dialog.
TUsageExportOutcome ExportUsage(TSaveFileDialog& dialog, IFileContents& files, const TUsageRange& range,
                                const TOpenUsageTotals& openTotals);
