#pragma once
// What a run came to, as the exit code of the command that ran it.

namespace session {

enum class ExitCode {
    Ok = 0,              // the run ended with no error on the log
    LoadFailed = 1,      // the scene, a script or an input file does not exist or did not load
    BadCommandLine = 2,  // the command line is wrong, or names a results folder that is taken, cannot be
                         // made or written, or cannot be resumed
    RunErrors = 3,       // errors were logged while the scene ran
    OutputFailed = 4,    // no graphics context or window, or an output file could not be written
    OutOfMemory = 5,     // memory ran out (session/run/OutOfMemory.h)
};

}  // namespace session
