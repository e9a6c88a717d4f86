#pragma once
// The fixture of the main window's tests under Wine: fresh settings and activity databases for each
// test, the program clock running, and the listed items and logged seconds a test starts from.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/DbDates.h"
#include "core/PathText.h"
#include "core/ProgramClock.h"
#include "monitor/MonitoredObjects.h"
#include "platform/ProgramPaths.h"
#include "platform/WinText.h"
#include "storage/ActivityLog.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/FakeSystemActions.h"
#include "support/SchemaDatabase.h"
#include "support/SkinWindows.h"

namespace skintest {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings and the windows take their times from the program clock; a test may replace it.
        StartProgramClock();
        ResetAppearance(0);
        FreeOptions();
        // Both databases fresh from the schemas: what one test lists and logs stays its own.
        for (const std::string& file : {SettingsDatabaseFileName(), ActivityDatabaseFileName()}) {
            std::filesystem::remove(Utf8Path(file));
            CreateSchemaDatabase(file, file == SettingsDatabaseFileName() ? "settings" : "actmondb");
        }
    }
    void TearDown() override
    {
        if (!ProgramClockRunning())
            StartProgramClock();
        Options().MonitoredList().Clear();
        FreeOptions();
        StopProgramClock();
        DeleteFileW(Widen(UninstallFlag()).c_str());
    }

    static std::string UninstallFlag() { return ProgramPaths().ProgramFolder + "uninstall.flag"; }
    // The limit and the action as the administrator sets them: at once.
    static void SetLimit(std::int32_t seconds, TExpirationAction action)
    {
        Options().AdminUnlocked = true;
        Options().SetTimeLimitSeconds(seconds);
        Options().SetExpirationAction(action);
        Options().AdminUnlocked = false;
    }

    // A listed application, saved so the activity totals find it.
    static void ListApplication(const std::string& caption, const std::string& name, bool active = true)
    {
        auto item = std::make_unique<TMonitoredItem>();
        item->Caption = caption;
        item->Name = name;
        item->ItemType = ItemTypeApplication;
        item->Active = active;
        Options().MonitoredList().Add(caption, std::move(item));
        Options().SaveLists();
    }
    static void LogSeconds(const std::string& name, int seconds)
    {
        ExecActivitySql(ActivityDatabaseFileName(), ActivityInsertSql(FormatDbDateTime(ProgramNow()), name, "",
                                                                      "Desktop Application", seconds, 1));
    }
    static int ClientHeightOf(HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        return client.bottom;
    }

    TFakeSystemActions actions;
};

}  // namespace skintest
