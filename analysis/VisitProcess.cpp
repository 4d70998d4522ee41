/*
 * Starts a child program with its streams redirected, holds its pid, and ends and reaps it when
 * the holder goes. A pid above 0 means a child still to be waited for; -1 means nothing is held,
 * which is the state a move leaves behind and which makes stop() do nothing. The destructor and
 * move assignment both go through stop(). The two status functions at the end read the raw value
 * that waitpid fills in.
 */
#include "analysis/VisitProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fmt/format.h>

extern char** environ;

namespace analysis {

namespace {

// posix_spawn's file actions, freed whatever happens.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

}  // namespace

std::optional<VisitProcess> VisitProcess::start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& log, std::string& why) {
    const std::string name = program.string();
    // The entries point into name and arguments without copying, so both must outlive the spawn
    // call; the closing null marks the end of the list.
    std::vector<char*> argv{const_cast<char*>(name.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    FileActions actions;
    const std::string logPath = log.string();
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order added, so this must follow the open of the log: standard error then
    // shares its file offset and neither stream overwrites the other.
    posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, name.c_str(), actions.get(), nullptr, argv.data(), environ);
    // posix_spawn returns the error number itself, so the message is built from the result and not
    // from errno.
    if (failed != 0) {
        why = fmt::format("{}: cannot start: {}", name, std::strerror(failed));
        return std::nullopt;
    }
    return VisitProcess(pid);
}

VisitProcess& VisitProcess::operator=(VisitProcess&& other) noexcept {
    if (this != &other) {
        // The child held so far is ended and waited for before its pid is overwritten, or nothing
        // would reap it; the assignment therefore blocks until that child has gone.
        stop();
        pid_ = other.pid_;
        other.pid_ = -1;
    }
    return *this;
}

VisitProcess::~VisitProcess() { stop(); }

void VisitProcess::terminate() const {
    if (pid_ > 0) kill(pid_, SIGTERM);
}

void VisitProcess::stop() {
    if (pid_ <= 0) return;
    terminate();
    int status = 0;
    // A signal arriving in this process can interrupt the wait, which is then retried; any other
    // failure ends the loop.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

// The status packs several fields: on Linux 768 is 3 x 256, which reads as "exit code 3".
std::string exitPhrase(int status) {
    if (WIFEXITED(status)) return fmt::format("exit code {}", WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return fmt::format("killed by signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    return fmt::format("wait status {}", status);
}

bool exitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace analysis
