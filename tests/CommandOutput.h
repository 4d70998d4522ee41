#pragma once
// A shell command run to its end: its exit code and its output, standard error joined to it.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct Ran {
    int code = -1;  // -1 when the command could not be started or did not exit
    std::string out;
};

inline Ran runCommand(const std::string& command) {
    const std::string line = command + " 2>&1";
    Ran run;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
