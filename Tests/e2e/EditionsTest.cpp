// Both editions built from the one tree, each started from its own program folder in a fresh
// prefix: Keldrami.exe lets every user change the settings, KeldramiAdmin.exe leaves that to the
// administrator, as its saved settings show after the end of the Windows session.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "support/WinProcess.h"

namespace {

class Editions : public ::testing::Test {
protected:
    // Removes what an earlier start left in the data folder.
    void EmptyDataFolder()
    {
        CreateDirectoryW(dataFolder.c_str(), nullptr);
        for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite", L"Keldrami.lock", L"Keldrami.flag", L"Keldrami.ini"})
            DeleteFileW((dataFolder + name).c_str());
    }

    // The data folder as after an earlier start, from the edition's own templates, so that the
    // program goes straight to its main window.
    void PrepareDataFolder(const std::wstring& programFolder)
    {
        for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite"})
            ASSERT_TRUE(CopyFileW((programFolder + name).c_str(), (dataFolder + name).c_str(), FALSE))
                << Narrow(programFolder + name);
        TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite")).ExecSQL("INSERT INTO settings VALUES('IsNotFirstRun', '1')");
    }

    std::string Setting(const std::string& name)
    {
        auto table = TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite"))
                         .GetTable("SELECT value FROM settings WHERE name = '" + name + "'");
        return table->MoveFirst() ? table->AsText(0) : "";
    }

    std::wstring buildFolder = TestExecutableFolder();
    std::wstring dataFolder = AppDataFolder() + L"\\Keldrami\\";
};

TEST_F(Editions, EachExecutableRunsItsOwnEditionFromItsOwnProgramFolder)
{
    struct Case {
        const wchar_t* programFolder;
        const wchar_t* executable;
        // The stored value after the first save.
        const char* allowUserToChangeSettings;
    };
    const Case cases[] = {
        {L"dist\\", L"Keldrami.exe", "1"},
        {L"dist-admin\\", L"KeldramiAdmin.exe", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.executable));
        EmptyDataFolder();
        const std::wstring programFolder = buildFolder + c.programFolder;
        ASSERT_TRUE(FileExists(programFolder + c.executable)) << "build the dist and dist-admin targets first";
        PrepareDataFolder(programFolder);
        TTestProcess program(programFolder + c.executable);
        HWND main = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (main = StartedMainWindow(program.Id())); }));
        EXPECT_EQ(FindProcessWindow(program.Id(), L"Please Note"), nullptr) << "its own templates are found";
        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer));
        SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer);
        EXPECT_TRUE(program.WaitForExit(20000));
        EXPECT_EQ(Setting("AllowUserToChangeSettings"), c.allowUserToChangeSettings);
        EXPECT_EQ(Setting("IsNotFirstRun"), "1");
    }
}

}  // namespace
