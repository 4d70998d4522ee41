// A run's end as its command's exit code (session/RunFailure.h): a failure prints each of its lines once, a
// failure said already prints nothing, and a run that went through ends by its log's errors.

#include "session/run/RunFailure.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using session::ExitCode;
using session::RunFailure;
using session::RunResult;

TEST(RunFailure, ACommandEndsWithItsFailuresLinesAndCodeOrByItsLogsErrors) {
    const struct {
        const char* name;
        RunResult<int> end;
        ExitCode code;
        const char* err;
    } cases[] = {
        {"no error logged", 0, ExitCode::Ok, ""},
        {"errors logged", 2, ExitCode::RunErrors, ""},
        {"one line", RunFailure{ExitCode::BadCommandLine, "out: not a folder"}, ExitCode::BadCommandLine,
         "[error] out: not a folder\n"},
        {"a line per file", RunFailure{ExitCode::OutputFailed, "a.png: cannot write\nlog.txt: cannot write"},
         ExitCode::OutputFailed, "[error] a.png: cannot write\n[error] log.txt: cannot write\n"},
        {"said already", RunFailure{ExitCode::LoadFailed, {}}, ExitCode::LoadFailed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(session::exitCode(c.end, err), c.code);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
