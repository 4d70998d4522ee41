#pragma once
// How much a command prints of what it does. Whatever it prints, its records keep everything: a results
// folder's log.txt holds every line of the engine log.

namespace session {

enum class Verbosity {
    Quiet,    // warnings and errors only
    Normal,   // and the command's results, its summary line and its progress
    Verbose,  // and every line of the engine log as it is written
};

}  // namespace session
