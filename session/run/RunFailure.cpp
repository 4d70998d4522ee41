/*
 * Turns the outcome of a run into the exit code of its command, printing a failure's message on
 * the way.
 */
#include "session/run/RunFailure.h"

#include <ostream>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ostream.h>

namespace session {

namespace {

ExitCode reported(const RunFailure& failure, std::ostream& err) {
    // An empty message gives no lines, so nothing is printed and only the code goes back.
    std::istringstream lines(failure.message);
    for (std::string line; std::getline(lines, line);) fmt::print(err, "[error] {}\n", line);
    return failure.code;
}

}  // namespace

ExitCode exitCode(const RunResult<int>& loggedErrors, std::ostream& err) {
    if (!loggedErrors) return reported(loggedErrors.error(), err);
    return loggedErrors.value() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace session
