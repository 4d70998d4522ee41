#pragma once
// Runs the aisle command line in the test's process and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

// args without the program name, as a user types them after "aisle".
inline Outcome runAisle(std::vector<std::string> args) {
    args.insert(args.begin(), "aisle");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    const int code = app::runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}
