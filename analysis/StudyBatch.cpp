#include "analysis/StudyBatch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <ostream>
#include <sched.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "analysis/StudyManifestFile.h"
#include "analysis/StudyPlan.h"
#include "analysis/StudyTimeLeft.h"
#include "analysis/VisitProcess.h"
#include "analysis/VisitStatus.h"
#include "codec/FileBytes.h"
#include "codec/FileDescriptor.h"
#include "records/ResultsFiles.h"
#include "session/run/InterruptSignal.h"
#include "session/run/ResultsFolder.h"

namespace analysis {

namespace {

// A visit's output is a few lines; one this large is cut off rather than read.
constexpr uint64_t kMaxLogBytes = uint64_t{256} << 20;

using session::ExitCode;
using Clock = std::chrono::steady_clock;

constexpr const char* kReplacedFolder = "replaced";

struct Failure {
    std::filesystem::path folder;
    std::string why;
};

std::vector<std::string> visitArguments(const StudyRunOptions& options, const PlannedVisit& visit) {
    if (!visit.arguments.empty()) return visit.arguments;
    std::vector<std::string> args{"run",           options.scene,
                                  "--visit",       visit.script.string(),
                                  "--out",         (options.out / visit.folder).string(),
                                  "--participant", visit.name,
                                  "--verbose"};  // the visit's output file keeps its whole log
    if (options.condition) args.insert(args.end(), {"--condition", *options.condition});
    if (options.study) args.insert(args.end(), {"--study", *options.study});
    args.insert(args.end(), options.visitArguments.begin(), options.visitArguments.end());
    return args;
}

// Whether a visit's process holds its folder's lock now (session/run/ResultsFolder.h).
bool beingPlayed(const std::filesystem::path& folder) {
    const codec::FileDescriptor lock(
        ::open((folder / session::ResultsFolder::kLockFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return lock && ::flock(lock.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

std::filesystem::path logOf(const StudyRunOptions& options, const PlannedVisit& visit) {
    std::string name = visit.folder;
    std::replace(name.begin(), name.end(), '/', '-');
    return options.out / kLogsFolder / (name + ".txt");
}

// Moves a killed or failed visit's folder and output to OUT/logs/replaced/, under the first free
// "FOLDER.K"; none, or why not.
std::optional<std::string> moveAside(const StudyRunOptions& options, const PlannedVisit& visit) {
    const std::filesystem::path replaced = options.out / kLogsFolder / kReplacedFolder;
    std::error_code error;
    std::filesystem::create_directories(replaced, error);
    const std::string stem = logOf(options, visit).stem().string();
    std::filesystem::path aside;
    for (int k = 1; aside.empty() || std::filesystem::exists(aside, error); ++k)
        aside = replaced / fmt::format("{}.{}", stem, k);
    std::filesystem::rename(options.out / visit.folder, aside, error);
    if (error) return fmt::format("cannot be moved to {}: {}", aside.string(), error.message());
    std::filesystem::rename(logOf(options, visit), aside.string() + ".txt", error);
    return std::nullopt;
}

// The last error line of a visit's output, or else its last line: the visit's own account of what failed.
std::string lastWords(const std::filesystem::path& log) {
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(log, kMaxLogBytes);
    // An unreadable log costs only the quoted words: awaitOne still reports how the process ended
    // and where its log is.
    if (!bytes) return {};
    const std::string text(bytes.value().begin(), bytes.value().end());
    std::string last;
    std::string lastError;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline makes find return npos; the minimum turns that into the
        // text's end, so the line is still kept and the loop then stops.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (!line.empty()) last = line;
        // Searching backwards from position 0 can match only at the start of the line, so
        // "[error]" further along does not count.
        if (line.rfind("[error]", 0) == 0) lastError = line;
        start = end + 1;
    }
    return lastError.empty() ? last : lastError;
}

// Rounding comes before the choice of unit, so 59.6 gives "1m 00s" and not "60s". From an hour on
// the seconds are dropped: 3725 gives "1h 02m".
std::string duration(double seconds) {
    const auto whole = static_cast<long>(std::lround(seconds));
    if (whole < 60) return fmt::format("{}s", whole);
    if (whole < 3600) return fmt::format("{}m {:02}s", whole / 60, whole % 60);
    return fmt::format("{}h {:02}m", whole / 3600, whole / 60 % 60);
}

extern "C" void onChildEnded(int) {}

// While it lives, SIGINT, SIGTERM and SIGCHLD are held back but in await(), which lets them in and waits for
// one: a signal that comes after the interrupt flag was read waits for the wait, so it is never missed there.
// The flag's handlers (InterruptSignal) must be in place; a child process lets the signals in again
// (VisitProcess.h).
class SignalWait {
public:
    SignalWait() {
        struct sigaction action {};
        action.sa_handler = onChildEnded;
        sigemptyset(&action.sa_mask);
        sigaction(SIGCHLD, &action, &previousChild_);
        sigset_t held;
        sigemptyset(&held);
        for (const int number : {SIGINT, SIGTERM, SIGCHLD}) sigaddset(&held, number);
        sigprocmask(SIG_BLOCK, &held, &open_);
    }
    SignalWait(const SignalWait&) = delete;
    SignalWait& operator=(const SignalWait&) = delete;
    ~SignalWait() {
        sigprocmask(SIG_SETMASK, &open_, nullptr);
        sigaction(SIGCHLD, &previousChild_, nullptr);
    }

    void await() const { sigsuspend(&open_); }  // until a signal's handler has run

private:
    sigset_t open_{};
    struct sigaction previousChild_ {};
};

class Batch {
public:
    Batch(const StudyRunOptions& options, std::vector<PlannedVisit> visits, std::ostream& err)
        : options_(options),
          pending_(visits.begin(), visits.end()),
          total_(visits.size()),
          progress_(err, options.progress) {
        for (const PlannedVisit& visit : pending_) {
            const double seconds = options_.scriptSeconds ? options_.scriptSeconds(visit.script) : 1.0;
            scriptSeconds_[visit.folder] = std::max(seconds, kLeastScriptSeconds);
            waitingSeconds_ += scriptSeconds_[visit.folder];
        }
    }

    void run() {
        const SignalWait signals;
        while (!pending_.empty() || !running_.empty()) {
            while (!session::InterruptSignal::raised() && !pending_.empty() && running_.size() < options_.jobs)
                startNext();
            if (running_.empty()) break;
            awaitOne(signals);
        }
        for (const PlannedVisit& visit : pending_)
            fail(options_.out / visit.folder, "not played: the study run was interrupted");
        progress_.finish();
    }

    const std::vector<Failure>& failures() const { return failures_; }
    size_t playedNow() const { return played_; }
    size_t kept() const { return kept_; }
    size_t warned() const { return warned_; }

private:
    void startNext() {
        const PlannedVisit visit = pending_.front();
        pending_.pop_front();
        const double seconds = scriptSeconds_.at(visit.folder);
        waitingSeconds_ -= seconds;
        const std::filesystem::path folder = options_.out / visit.folder;
        const VisitStatus status = visitStatus(folder);
        if (played(status.state)) return ended(folder, status, true);
        if (status.state != VisitState::Missing) {
            if (beingPlayed(folder)) return finished(folder, "another run is playing this visit now");
            if (std::optional<std::string> why = moveAside(options_, visit))
                return finished(folder, fmt::format("the {} visit's folder {}", stateName(status.state), *why));
            progress_.note(fmt::format("[study] {}: the {} visit ({}) is played again", folder.string(),
                                       stateName(status.state), status.why));
        }
        const std::filesystem::path log = logOf(options_, visit);
        std::string why;
        std::optional<VisitProcess> process =
            VisitProcess::start(options_.program, visitArguments(options_, visit), log, why);
        if (!process) return finished(folder, why);
        const pid_t pid = process->pid();
        running_.emplace(pid, Running{std::move(*process), folder, log, seconds, Clock::now()});
    }

    // One visit's process reaped; a signal that came first (or meanwhile) is passed on before.
    void awaitOne(const SignalWait& signals) {
        int status = 0;
        pid_t pid = 0;
        for (;;) {
            if (session::InterruptSignal::raised() && !forwarded_) forward();
            if ((pid = waitpid(-1, &status, WNOHANG)) != 0) break;
            signals.await();
        }
        if (pid < 0) return;
        const auto it = running_.find(pid);
        if (it == running_.end()) return;
        it->second.process.reaped();
        const std::filesystem::path folder = it->second.folder;
        const std::filesystem::path log = it->second.log;
        const double ranFor = secondsSince(it->second.started);
        const double seconds = it->second.scriptSeconds;
        running_.erase(it);
        if (exitedCleanly(status) && !forwarded_) {
            playedPace_.wallSeconds += ranFor;
            playedPace_.scriptSeconds += seconds;
        }
        reaped(folder, log, status);
    }

    // A signal came (while waiting or before): no visit starts from now on, and the running ones are asked
    // to end after their frame, as killed visits with their results whole.
    void forward() {
        forwarded_ = true;
        progress_.note(
            fmt::format("[study] interrupted: no more visits start, and the running ones ({}) end after their frame",
                        running_.size()));
        for (const auto& [id, visit] : running_) visit.process.terminate();
    }

    // A visit's process has ended: its folder says what became of the visit when its process ended cleanly,
    // or was stopped by a signal that came after the results were written.
    void reaped(const std::filesystem::path& folder, const std::filesystem::path& log, int status) {
        const VisitStatus visit = visitStatus(folder);
        const bool signalled = WIFSIGNALED(status);
        if (exitedCleanly(status) || (signalled && played(visit.state))) {
            if (forwarded_ && !played(visit.state)) return finished(folder, "stopped: the study run was interrupted");
            return ended(folder, visit, false);
        }
        // Stopped by the signal passed on before it could begin its visit.
        if (forwarded_ && signalled && visit.state == VisitState::Missing)
            return finished(folder, "not played: the study run was interrupted");
        const std::string words = lastWords(log);
        finished(folder, fmt::format("{}{}{} (its output: {})", exitPhrase(status), words.empty() ? "" : ": ", words,
                                     log.string()));
    }

    void fail(const std::filesystem::path& folder, const std::string& why) {
        failures_.push_back({folder, why});
        progress_.note(fmt::format("[error] {}: the visit failed: {}", folder.string(), why));
    }

    // A visit whose process ended cleanly, now or `before`: failed unless its folder says it played (a visit
    // sent SIGTERM by someone else ends cleanly, killed), its warnings reported, and failed with `strict`.
    void ended(const std::filesystem::path& folder, const VisitStatus& status, bool before) {
        if (!played(status.state)) return finished(folder, fmt::format("{}: {}", stateName(status.state), status.why));
        if (status.state == VisitState::Warnings) {
            ++warned_;
            if (options_.strict) return finished(folder, fmt::format("it ended with {} (--strict)", status.why));
            progress_.note(fmt::format("[warning] {}: the visit ended with {} (see its {})", folder.string(),
                                       status.why, records::kLogFile));
        }
        ++(before ? kept_ : played_);
        finished(folder, "");
    }

    // One more visit done (`why` empty) or failed, and the progress line.
    void finished(const std::filesystem::path& folder, const std::string& why) {
        ++done_;
        if (!why.empty()) fail(folder, why);
        const std::string counts = fmt::format("[study] {}/{} visits done, {} failed", done_, total_, failures_.size());
        if (done_ == total_) return progress_.show(counts, true);
        std::vector<RunningVisit> running;
        for (const auto& [pid, visit] : running_) running.push_back({visit.scriptSeconds, secondsSince(visit.started)});
        const std::optional<double> left = studySecondsLeft(playedPace_, running, waitingSeconds_, options_.jobs);
        progress_.show(left ? fmt::format("{}, about {} left", counts, duration(*left)) : counts);
    }

    static double secondsSince(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    struct Running {
        VisitProcess process;
        std::filesystem::path folder;
        std::filesystem::path log;
        double scriptSeconds;
        Clock::time_point started;
    };

    const StudyRunOptions& options_;
    std::deque<PlannedVisit> pending_;
    std::map<pid_t, Running> running_;
    std::vector<Failure> failures_;
    size_t total_;
    size_t done_ = 0;
    size_t played_ = 0;
    size_t kept_ = 0;
    size_t warned_ = 0;
    bool forwarded_ = false;
    std::map<std::string, double> scriptSeconds_;  // by folder
    double waitingSeconds_ = 0.0;                  // of the visits not started yet
    PlayedPace playedPace_;
    session::ProgressReporter progress_;
};

}  // namespace

// The affinity mask respects a limit put on this process, which a plain processor count may not.
// hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
unsigned defaultJobs() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

ExitCode runStudy(const StudyRunOptions& options, std::ostream& out, std::ostream& err) {
    // From the start to the last line: a signal starts no more visits, and cuts neither the manifest nor the
    // summary short.
    const session::InterruptSignal interrupt;
    const std::optional<std::vector<PlannedVisit>> plan = planStudy(options, err);
    if (!plan) return ExitCode::BadCommandLine;
    const std::optional<std::vector<records::StudyManifest::Visit>> listed = manifestVisits(options, *plan, err);
    if (!listed) return ExitCode::BadCommandLine;
    std::error_code error;
    std::filesystem::create_directories(options.out / kLogsFolder, error);
    if (error) {
        fmt::print(err, "[error] {}: cannot make the folder: {}\n", (options.out / kLogsFolder).string(),
                   error.message());
        return ExitCode::OutputFailed;
    }
    if (const std::optional<session::FolderProblem> problem = addToStudyManifest(options.out, *listed)) {
        fmt::print(err, "[error] {}\n", problem->message);
        return problem->code;
    }
    std::vector<PlannedVisit> visits;
    for (const PlannedVisit& visit : *plan)
        if (visit.shard == options.shard.index) visits.push_back(visit);
    return playPlanned(options, visits, options.scripts.size(), out, err);
}

ExitCode playPlanned(const StudyRunOptions& options, const std::vector<PlannedVisit>& visits, size_t planned,
                     std::ostream& out, std::ostream& err) {
    Batch batch(options, visits, err);
    batch.run();
    fmt::print(out,
               "study: {} of {} visits (shard {}/{}) into {}: {} played, {} failed, {} with warnings, {} there "
               "already\n",
               visits.size(), planned, options.shard.index, options.shard.count, options.out.string(),
               batch.playedNow(), batch.failures().size(), batch.warned(), batch.kept());
    for (const Failure& failure : batch.failures())
        fmt::print(out, "  failed: {}: {}\n", failure.folder.string(), failure.why);
    return batch.failures().empty() ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace analysis
