#pragma once
// One visit played in a process of its own: the aisle program started on its arguments, with no shell, its
// standard output and error going to a log file and its standard input from /dev/null. A crash in it
// cannot take the caller or other visits down, and it has a graphics context of its own. It is sent SIGTERM
// when the caller dies, however the caller dies (a SIGKILL too), so no visit plays on unwatched: it ends
// after its frame as a killed visit, its results whole. It starts with no signal blocked, whatever the caller
// holds back.
//
// The owner reaps it by its pid (waitpid) and then calls reaped(); a process still running when its owner goes is sent
// SIGTERM, which ends a visit after its frame with its results written, and waited for.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace analysis {

class VisitProcess {
public:
    // Starts `program` with `arguments` (without the program's name); none, with why, when it cannot start.
    static std::optional<VisitProcess> start(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments,
                                             const std::filesystem::path& log, std::string& why);
    VisitProcess(VisitProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    VisitProcess& operator=(VisitProcess&& other) noexcept;
    VisitProcess(const VisitProcess&) = delete;
    VisitProcess& operator=(const VisitProcess&) = delete;
    ~VisitProcess();

    pid_t pid() const { return pid_; }
    void terminate() const;       // SIGTERM: end after the frame in hand
    void reaped() { pid_ = -1; }  // its exit status has been collected

private:
    explicit VisitProcess(pid_t pid) : pid_(pid) {}
    void stop();

    pid_t pid_ = -1;
};

// How a process ended, as one phrase: "exit code 3", "killed by signal 11 (Segmentation fault)".
std::string exitPhrase(int status);
bool exitedCleanly(int status);  // exit code 0

}  // namespace analysis
