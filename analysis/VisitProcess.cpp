#include "analysis/VisitProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include "codec/FileDescriptor.h"

extern char** environ;

namespace analysis {

namespace {

// `fd` as `target`, open across exec.
bool moveTo(int fd, int target) { return fd == target ? ::fcntl(fd, F_SETFD, 0) == 0 : ::dup2(fd, target) == target; }

// In the child between fork and exec, where only async-signal-safe calls are allowed: the descriptors moved
// into place and the program started, or the errno of the step that failed written to `report`.
[[noreturn]] void becomeVisit(pid_t parent, int in, int log, int report, const char* program, char* const* argv) {
    // A parent that dies, however it dies, sends SIGTERM, which ends the visit as killed with its results
    // whole; one that died before this line was reached is noticed by its pid.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(127);
    // The caller may hold signals back while it does not wait; the visit hears them all, and until it
    // listens, one ends it, before it has claimed anything.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (const int number : {SIGINT, SIGTERM}) ::sigaction(number, &byDefault, nullptr);
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
    if (moveTo(in, STDIN_FILENO) && moveTo(log, STDOUT_FILENO) && moveTo(log, STDERR_FILENO))
        ::execve(program, argv, environ);
    const int error = errno;
    (void)!::write(report, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

std::optional<VisitProcess> VisitProcess::start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& log, std::string& why) {
    const std::string name = program.string();
    std::vector<char*> argv{const_cast<char*>(name.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const codec::FileDescriptor in(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const codec::FileDescriptor out(::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out) {
        why = fmt::format("{}: cannot be written: {}", log.string(), std::strerror(errno));
        return std::nullopt;
    }
    int report[2] = {-1, -1};
    if (!in || ::pipe2(report, O_CLOEXEC) != 0) {
        why = fmt::format("{}: cannot start: {}", name, std::strerror(errno));
        return std::nullopt;
    }
    const codec::FileDescriptor reportRead(report[0]);
    codec::FileDescriptor reportWrite(report[1]);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) becomeVisit(parent, in.get(), out.get(), reportWrite.get(), name.c_str(), argv.data());
    if (pid < 0) {
        why = fmt::format("{}: cannot start: {}", name, std::strerror(errno));
        return std::nullopt;
    }
    reportWrite = codec::FileDescriptor();
    // The pipe closes unwritten when the program has started (close on exec).
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(reportRead.get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    VisitProcess started(pid);
    if (got <= 0) return started;
    started.reaped();
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    why = fmt::format("{}: cannot start: {}", name, std::strerror(error));
    return std::nullopt;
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
