/*
 * Checks how exceptions are logged and shown. TApplicationErrorMessage writes a diagnostic line to
 * a log sink, then shows only the message in an error window. TRecorder implements both ends and
 * keeps one ordered event list, so tests can check that order. A run-wide handler exists between
 * CreateApplicationErrorMessage and FreeApplicationErrorMessage, and HandleApplicationException
 * goes to it only while it exists. GuardWindowEvent and GuardCallback run a callback, catch
 * anything it throws and return false; only window events reach the window.
 */
#include "core/ApplicationErrorMessage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CallbackGuard.h"
#include "core/ErrorLog.h"
#include "core/Errors.h"

namespace {

// Reports its own class name, so tests can check that the log line names the thrown class rather
// than the base.
class ETestSQLiteException : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "ESQLiteException"; }
};

// Records what reaches the sink and the window, in the order it arrives.
struct TRecorder : IErrorWindow {
    std::vector<std::string> Events;
    bool FailToShow = false;

    void ShowErrorWindow(const std::string& message) override
    {
        // Recorded before the throw, so a test sees the window was attempted even when showing it
        // fails.
        Events.push_back("window: " + message);
        if (FailToShow)
            throw std::runtime_error("no window");
    }
    TLogSink Sink()
    {
        // The lambda captures this, so the sink must not outlive its recorder; every test keeps
        // both in one scope.
        return [this](const std::string& line) { Events.push_back("log: " + line); };
    }
};

// The handler of the run, present for one test.
class ApplicationHandler : public testing::Test {
protected:
    // The fixture installs the run's handler for one test and frees it afterwards, so tests
    // without the fixture see no handler.
    ApplicationHandler() { CreateApplicationErrorMessage(window); }
    ~ApplicationHandler() override { FreeApplicationErrorMessage(); }
    TRecorder window;
};

}  // namespace

TEST(ApplicationErrorMessage, LogsTheLineThenShowsTheMessageAlone)
{
    TRecorder recorder;
    TApplicationErrorMessage handler(recorder, recorder.Sink());
    // The log line comes first and joins the class name, the operation and the message; the window
    // gets the message alone.
    handler.OnException(ETestSQLiteException("database is locked"));
    EXPECT_EQ(recorder.Events, (std::vector<std::string>{
                                   "log: ErrorClassName: ESQLiteException; TApplicationErrorMessage.OnException:database is locked",
                                   "window: database is locked",
                               }));
}

TEST(ApplicationErrorMessage, OneWindowPerException)
{
    TRecorder recorder;
    TApplicationErrorMessage handler(recorder, recorder.Sink());
    handler.OnException(Exception("first"));
    handler.OnException(EAssertionFailed("second"));
    EXPECT_EQ(recorder.Events, (std::vector<std::string>{
                                   "log: ErrorClassName: Exception; TApplicationErrorMessage.OnException:first",
                                   "window: first",
                                   "log: ErrorClassName: EAssertionFailed; TApplicationErrorMessage.OnException:second",
                                   "window: second",
                               }));
}

TEST(ApplicationErrorMessage, NothingEscapesWhenTheSinkOrTheWindowFails)
{
    TRecorder recorder;
    recorder.FailToShow = true;
    // Both the sink and the window throw. Only the window entry appears, because the throwing sink
    // records nothing, and OnException lets neither failure out.
    TApplicationErrorMessage handler(recorder, [](const std::string&) { throw std::runtime_error("sink"); });
    EXPECT_NO_THROW(handler.OnException(Exception("lost")));
    EXPECT_EQ(recorder.Events, std::vector<std::string>{"window: lost"});
}

TEST_F(ApplicationHandler, TheRunsHandlerShowsUncaughtExceptions)
{
    ASSERT_NE(ApplicationErrorMessage(), nullptr);
    // The run's handler was given only the window, so the window entry is the only event the
    // recorder sees.
    HandleApplicationException(ETestSQLiteException("disk I/O error"));
    EXPECT_EQ(window.Events, std::vector<std::string>{"window: disk I/O error"});
}

TEST(ApplicationErrorMessage, OutsideTheRunAnUncaughtExceptionIsOnlyLogged)
{
    TRecorder recorder;
    CreateApplicationErrorMessage(recorder);
    // Once freed the handler pointer is null, and a later exception reaches no window.
    FreeApplicationErrorMessage();
    EXPECT_EQ(ApplicationErrorMessage(), nullptr);
    HandleApplicationException(Exception("at the very end"));
    EXPECT_TRUE(recorder.Events.empty());
}

TEST_F(ApplicationHandler, AFailingWindowEventShowsTheErrorWindowAndCarriesOn)
{
    int ranAfter = 0;
    // A library exception shows its what() text, and a thrown value that is no exception, like 42,
    // shows "Unknown exception"; each returns false and later events still run.
    EXPECT_FALSE(GuardWindowEvent([] { throw ETestSQLiteException("no such table: settings"); }));
    EXPECT_FALSE(GuardWindowEvent([] { throw std::out_of_range("vector index"); }));
    EXPECT_FALSE(GuardWindowEvent([] { throw 42; }));
    EXPECT_TRUE(GuardWindowEvent([&] { ++ranAfter; }));
    EXPECT_EQ(ranAfter, 1);
    EXPECT_EQ(window.Events, (std::vector<std::string>{
                                 "window: no such table: settings",
                                 "window: vector index",
                                 "window: Unknown exception",
                             }));
}

TEST_F(ApplicationHandler, AFailingTimerTickShowsNoWindowAndCarriesOn)
{
    int ticks = 0;
    const auto tick = [&](bool fail) {
        // GuardCallback takes one of the operation names used in diagnostic lines.
        return GuardCallback(OpMainScanTimer, [&] {
            ++ticks;
            if (fail)
                throw ETestSQLiteException("unable to open database file");
        });
    };
    EXPECT_FALSE(tick(true));
    // Even std::bad_alloc is caught.
    EXPECT_FALSE(GuardCallback(OpWindowAccessibleInfoEnum, [] { throw std::bad_alloc(); }));
    EXPECT_TRUE(tick(false));
    EXPECT_EQ(ticks, 2);
    // A guarded callback reports nothing through the window.
    EXPECT_TRUE(window.Events.empty());
}
