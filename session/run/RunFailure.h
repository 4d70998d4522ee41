#pragma once
// Why a run cannot go on, as a value: the exit code its command ends with and the lines that say why. Each
// step of a run gives back a RunResult or a RunStatus, and a run that went through gives back the count of
// errors its log holds; the command turns either into its exit code in one place (exitCode()). A failure
// already said where it happened (the scene loader on the log, the session's own line) carries no message.

#include <iosfwd>
#include <string>

#include "codec/Result.h"
#include "session/run/ExitCode.h"

namespace session {

struct RunFailure {
    ExitCode code = ExitCode::OutputFailed;
    std::string message;  // one line per cause, each printed as "[error] line"; empty when said already
};

template <class T>
using RunResult = codec::Result<T, RunFailure>;
using RunStatus = codec::BasicStatus<RunFailure>;

// A failure's lines on `err` and its code; else Ok when the log holds no error, RunErrors when it holds some.
ExitCode exitCode(const RunResult<int>& loggedErrors, std::ostream& err);

}  // namespace session
