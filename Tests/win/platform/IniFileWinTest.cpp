/*
 * Tests how TIniFile reads and replaces a file on disk while another handle holds it open. Each
 * test writes a known file, opens it again with a chosen sharing mode, and then writes through
 * TIniFile. The tests watch for a ".tmp" file beside the target and check that none is left
 * behind. TLetGoDuringMove closes the held handle from a thread once that temporary file appears,
 * so the tests can tell a move that waits apart from one that fails.
 */
#include "core/IniFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "core/Errors.h"
#include "core/PathText.h"
#include "platform/ScopedHandle_win.h"
#include "platform/SystemFileContents.h"
#include "platform/WinText.h"
#include "support/TempDir.h"
#include "support/WinProcess.h"

namespace {

using TFileHandle = TScopedHandle<HANDLE, TKernelHandleCloser>;

// Written before each test; comparing the file byte for byte with it shows that a failed write
// left the file alone.
const char* const Original = "[Position]\r\nAlign=2\r\n[Background]\r\nColor=255\r\n";

// Lets go of a held file a little after the new content is ready to be moved into place, or when
// the write is over without one.
class TLetGoDuringMove {
public:
    TLetGoDuringMove(TFileHandle& holder, const std::string& temporary)
        : FThread([this, &holder, temporary] {
              // The 150 ms pause follows whenever the wait ends with its condition true, including
              // when the destructor sets FDone first. On a timeout the handle is let go at once.
              if (WaitUntil([&] { return FDone || FileExists(Widen(temporary)); }))
                  Sleep(150);
              holder.Reset();
          })
    {
    }
    ~TLetGoDuringMove()
    {
        // Ends the wait for the temporary file before joining, so a write that never made one does
        // not hold the destructor up until the timeout.
        FDone = true;
        FThread.join();
    }
    TLetGoDuringMove(const TLetGoDuringMove&) = delete;
    TLetGoDuringMove& operator=(const TLetGoDuringMove&) = delete;

private:
    std::atomic<bool> FDone{false};
    std::thread FThread;
};

class IniFileWin : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(Utf8Path(file), std::ios::binary) << Original; }
    // Another opener of the file, as a virus scanner or an editor would be.
    TFileHandle Hold(DWORD sharing) const
    {
        return TFileHandle(CreateFileW(Widen(file).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    std::string Content() const
    {
        std::ifstream in(Utf8Path(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TTempDir temp;
    std::string file = temp.File("Keldrami.ini");
};

}  // namespace

TEST_F(IniFileWin, AFileHeldWithoutReadSharingReadsDefaultsAndIsNotReplaced)
{
    // Shares only deletion, so TIniFile cannot read the file and the read returns the given
    // default of 1.
    TFileHandle holder = Hold(FILE_SHARE_DELETE);
    ASSERT_TRUE(holder);
    TIniFile ini(file, SystemFileContents());
    EXPECT_EQ(ini.ReadInteger("Position", "Align", 1), 1);
    {
        const TLetGoDuringMove letGo(holder, file + ".tmp");
        try {
            ini.WriteInteger("Background", "Transparency", 30);
            ADD_FAILURE() << "the write replaced a file it could not read";
        } catch (const EOSError& error) {
            EXPECT_EQ(error.Code(), static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
        }
    }
    // After the holder has let go, the file still has its original bytes, and a fresh read finds
    // Align=2 in it.
    EXPECT_EQ(Content(), Original);
    EXPECT_EQ(ini.ReadInteger("Position", "Align", 1), 2);
}

TEST_F(IniFileWin, TheMoveIntoPlaceWaitsForAnOpenerThatLetsGoSoon)
{
    TFileHandle holder = Hold(FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(holder);
    TIniFile ini(file, SystemFileContents());
    {
        const TLetGoDuringMove letGo(holder, file + ".tmp");
        EXPECT_NO_THROW(ini.WriteInteger("Background", "Transparency", 30));
    }
    EXPECT_EQ(ini.ReadInteger("Background", "Transparency", 0), 30);
    EXPECT_EQ(ini.ReadInteger("Position", "Align", 1), 2);
    EXPECT_FALSE(FileExists(Widen(file + ".tmp")));
}

TEST_F(IniFileWin, AnOpenerThatDoesNotLetGoFailsTheWriteAndLeavesTheFileAsItWas)
{
    const TFileHandle holder = Hold(FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(holder);
    TIniFile ini(file, SystemFileContents());
    EXPECT_THROW(ini.WriteInteger("Background", "Transparency", 30), EOSError);
    EXPECT_EQ(Content(), Original);
    EXPECT_FALSE(FileExists(Widen(file + ".tmp")));
}
