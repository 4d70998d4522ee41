/*
 * Declares -q and, for a command with an engine log, -v; their callbacks set verbosity_ during the
 * parse, and it stays Normal when neither is given.
 */
#include "app/Command.h"

namespace app {

void Command::addVerbosityOptions(CLI::App& command, EngineLog log) {
    CLI::Option* quiet = command.add_flag_callback(
        "-q,--quiet", [this] { verbosity_ = session::Verbosity::Quiet; },
        "Print warnings and errors only: no results, summary or progress");
    // Without a log -v is not declared at all, so the parse does not know it.
    if (log == EngineLog::None) return;
    command
        .add_flag_callback(
            "-v,--verbose", [this] { verbosity_ = session::Verbosity::Verbose; },
            "Print every line of the engine log as well (a results folder's log.txt has them all anyway)")
        ->excludes(quiet);
}

}  // namespace app
