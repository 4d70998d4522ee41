#pragma once
// Why a run cannot go on, as a value: the exit code its command ends with and the lines that say why. Each
// step of a run gives back a RunResult or a RunStatus; the command turns a failure into its lines and its
// code in one place (reported()). A failure already said where it happened (the scene loader on the log,
// the session's own line) carries no message.

#include <iosfwd>
#include <string>

#include "codec/Result.h"
#include "session/ExitCode.h"

namespace session {

struct RunFailure {
    ExitCode code = ExitCode::OutputFailed;
    std::string message;  // one line per cause, each printed as "[error] line"; empty when said already
};

template <class T>
using RunResult = codec::Result<T, RunFailure>;
using RunStatus = codec::BasicStatus<RunFailure>;

ExitCode reported(const RunFailure& failure, std::ostream& err);  // its lines on `err`; its exit code

}  // namespace session
