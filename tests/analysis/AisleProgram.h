#pragma once
// The aisle program run as its user runs it, a process of its own, from the study tests.

#include <string>
#include <vector>

#include "tests/CommandOutput.h"

// `aisle ARGS...`, its standard error joined to its output.
inline Ran aisle(const std::vector<std::string>& args) {
    std::string command = AISLE_PROGRAM;
    for (const std::string& arg : args) command += " '" + arg + "'";
    return runCommand(command);
}
