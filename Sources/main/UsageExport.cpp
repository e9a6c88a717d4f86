#include "main/UsageExport.h"

#include <optional>

#include "core/Errors.h"
#include "core/FileContents.h"
#include "main/UsageCsv.h"
#include "skin/CommonDialogs.h"
#include "storage/SQLiteTable3.h"

TUsageExportOutcome ExportUsage(TSaveFileDialog& dialog, IFileContents& files, const TUsageRange& range,
                                const TOpenUsageTotals& openTotals)
{
    const std::optional<std::string> path =
        dialog.SaveFile({"CSV files (*.csv)|*.csv|All files (*.*)|*.*", "csv", UsageCsvFileName(range)});
    if (!path)
        return {};
    try {
        files.Replace(*path, UsageCsvText(UsageDayTotals(*openTotals(), range)));
    } catch (const Exception& error) {
        return {TUsageExportOutcome::Failed, *path,
                "The usage could not be saved to \"" + *path + "\":\r\n" + error.Message()};
    }
    return {TUsageExportOutcome::Written, *path, {}};
}
