/*
 * Runs one visit from the claim of its results folder to the printed results, with a VisitSource
 * supplying the claim, the start, the play and the end. run() claims the folder and turns
 * exhausted memory into a failed visit; runClaimed() opens the session, loads the scene, plays it
 * and hands over to finish(). The records need their own order: openRecords(), listen(),
 * frameEnded() during the frames, then finish(), which takes the outcome before unlisten() lets
 * them go.
 */
#include "session/visit/Visit.h"

#include <cassert>
#include <new>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "session/Session.h"
#include "session/run/InterruptSignal.h"
#include "session/run/OutOfMemory.h"
#include "session/visit/CartRecord.h"
#include "session/visit/FollowCarts.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitSource.h"

namespace session {

RunResult<int> Visit::run(VisitSource& source, const std::string& scene, engine::render::PixelSize heatmapSize,
                          std::ostream& out, std::ostream& err) {
    // Destroyed last: a signal that comes while the results are written, or the claim released, waits too.
    const InterruptSignal signals;
    RunResult<Visit> claimed = source.claim();
    if (!claimed) return claimed.error();
    try {
        return claimed.value().runClaimed(source, scene, heatmapSize, out, err);
    } catch (const std::bad_alloc&) {
        // By now runClaimed() has unwound, so the session and the records are gone, but claimed
        // still holds the folder in which endFailed() notes the failure.
        markOutOfMemory();
        claimed.value().endFailed(err);
        return RunFailure{ExitCode::OutOfMemory, {}};
    }
}

RunResult<int> Visit::runClaimed(VisitSource& source, const std::string& scene, engine::render::PixelSize heatmapSize,
                                 std::ostream& out, std::ostream& err) {
    Visit& visit = *this;
    const auto session = Session::open(source.session(), out, err);
    if (!session) return RunFailure{ExitCode::OutputFailed, {}};
    // The records hear the session's world: however the run ends, a throw too, they go before it does.
    const struct Unlisten {
        Visit& visit;
        ~Unlisten() { visit.unlisten(); }
    } unlisten{visit};
    source.attach(*session);
    if (!session->loadScene(scene)) return RunFailure{ExitCode::LoadFailed, {}};
    if (RunStatus begun = source.begin(visit, *session); !begun) return begun.error();
    // From here on the folder stays, however the visit ends. A start that failed has returned
    // above, and endFailed() relies on kept() to tell the two cases apart.
    visit.folder_.keep();
    const Playback playback = source.play(visit, *session);
    RunResult<VisitOutcome> outcome = visit.finish(*session, playback, heatmapSize, out);
    // source.end() hears just of visits whose results were written; a failed finish() returns
    // before it.
    if (!outcome) return outcome.error();
    if (RunStatus ended = source.end(outcome.value(), *session, out); !ended) return ended.error();
    // A run that came through can still have reported errors, so its value is what the printer
    // holds, apart from any RunFailure.
    return session->printer().errors();
}

Visit::Visit(const WallTime& start, ResultsFolder folder) : start_(start), folder_(std::move(folder)) {}

Visit::Visit(Visit&&) noexcept = default;

Visit::~Visit() = default;

RunResult<Visit> Visit::claimed(const WallTime& start, std::variant<ResultsFolder, FolderProblem> claim) {
    if (auto* problem = std::get_if<FolderProblem>(&claim)) return std::move(*problem);
    return Visit(start, std::move(std::get<ResultsFolder>(claim)));
}

RunResult<Visit> Visit::claim(const std::filesystem::path& given, std::string_view scene, const StudyLabels& labels) {
    const RunResult<WallTime> start = visitStartTime();
    if (!start) return start.error();
    // A given folder is used as it stands. Otherwise the name is built from the same start time
    // that the Visit keeps, so the two agree.
    const std::filesystem::path folder =
        given.empty() ? visitFolderName(kResultsRoot, scene, labels, start.value()) : given;
    std::variant<ResultsFolder, FolderProblem> claim = ResultsFolder::claim(folder);
    // Until the frames begin, what the start writes goes if the start fails.
    if (auto* taken = std::get_if<ResultsFolder>(&claim)) taken->tentative();
    return claimed(start.value(), std::move(claim));
}

RunResult<Visit> Visit::claimToResume(const std::filesystem::path& folder) {
    const RunResult<WallTime> start = visitStartTime();
    if (!start) return start.error();
    // Unlike claim(), this does not make the folder tentative, so a resumed visit that fails to
    // start is not set up to lose what it writes.
    return claimed(start.value(), ResultsFolder::claimToResume(folder));
}

RunStatus Visit::openRecords() {
    codec::Result<study::StudyFiles> files = study::StudyFiles::open(folder());
    if (!files)
        return RunFailure{ExitCode::BadCommandLine,
                          fmt::format("{}: the results folder cannot be written", files.error().message())};
    files_ = std::move(files).value();
    return {};
}

void Visit::listen(engine::World& world, const study::StudySettings& settings) {
    assert(files_ && "session::Visit::listen(): the study files are not open");
    world_ = &world;
    // Kept because finish() needs the rate to turn samples into seconds.
    sampleRate_ = settings.sampleRate;
    study_ = std::make_unique<study::StudyRecord>(world, std::move(*files_), settings);
    // Moving from files_ leaves it non-empty, so this reset is what lets the assert above catch a
    // second listen() without a new openRecords().
    files_.reset();
    followCarts(world, carts_);
}

std::optional<CartSummary> Visit::cartSummary() const { return carts_ ? carts_->summary() : std::nullopt; }

RunStatus Visit::writeStarted() {
    if (const codec::Status written = writeStartedJson(folder(), summary_); !written)
        return RunFailure{ExitCode::OutputFailed, written.error().message()};
    return {};
}

void Visit::unlisten() {
    // This runs twice when a visit reaches the end of finish(): once there and once from the guard
    // in runClaimed(). The second call finds nothing left to release.
    study_.reset();
    carts_.reset();
    world_ = nullptr;
}

void Visit::endFailed(std::ostream& err) {
    // Without a kept folder there is no started visit to mark, and one that finish() has ended
    // keeps the ending written there.
    if (!folder_.kept() || ended_) return;
    summary_.end = VisitEnd::Failed;
    if (const codec::Status written = writeStartedJson(folder(), summary_); !written)
        fmt::print(err, "[error] {}\n", written.error().message());
}

void Visit::frameEnded() {
    // A true result means the carts must be looked for again. The faces then become due, unless an
    // earlier scene has already given some.
    if (study_->frameEnded()) {
        followCarts(*world_, carts_);
        facesDue_ = faces_.empty();
    }
    drawFaces();
}

// Once the first store-mode scene has had a frame, so that its packs are painted, and before the participant
// has changed it; each scene entered is looked at once.
void Visit::drawFaces() {
    // While no time has passed in the scene the faces stay due, and a later frame tries again.
    if (!facesDue_ || world_->time().timeSinceLevelLoad() <= 0.0) return;
    // Cleared before the cart is checked, so a scene without a cart, or with a lineal one, is not
    // tried again on each frame.
    facesDue_ = false;
    const std::optional<CartSummary> cart = cartSummary();
    if (cart && !cart->lineal) faces_ = drawShelfFaces(*world_);
}

RunResult<VisitOutcome> Visit::finish(Session& session, const Playback& playback, engine::render::PixelSize size,
                                      std::ostream& out) {
    assert(study_ && "session::Visit::finish(): the records never listened");
    VisitOutcome outcome;
    {
        // A visit without a cart takes its outcome from a record of no cart.
        const CartRecord none(*world_, nullptr);
        // Taken while the records still listen, since unlisten() below drops the carts and world_.
        outcome = takeOutcome(*world_, playback, carts_ ? *carts_ : none, size);
    }
    // At 50 samples a second each stands for 0.02 s; a rate of 0 is passed on as 0 and not divided
    // by. The call uses world_ and fills faces_, so it must come before unlisten() and before the
    // faces move into the outcome.
    drawFaceHeatmaps(faces_, folder(), sampleRate_ > 0.0 ? 1.0 / sampleRate_ : 0.0, outcome.run.simulatedSeconds,
                     world_->scenes().scenesDirectory() / engine::kDefaultFontFile, world_->log());
    outcome.faces = std::move(faces_);
    // Whatever the frames came to, a visit whose results could not all be made for want of memory failed.
    if (memoryRanOut()) outcome.end = VisitEnd::Failed;
    unlisten();
    session.close();
    // The ending in outcome has to be settled before this, because endedJson() is built from it.
    const std::vector<std::string> failures =
        writeResults(folder(), outcome, endedJson(summary_, outcome, session.printer()), session.log());
    // Set after writeResults() returns: if memory runs out during the writing, endFailed() still
    // marks the visit as failed. Failures that writeResults() lists are returned below without the
    // results being printed.
    ended_ = true;
    if (!failures.empty()) return RunFailure{ExitCode::OutputFailed, fmt::format("{}", fmt::join(failures, "\n"))};
    printResults(out, folder(), outcome, session.log());
    return outcome;
}

}  // namespace session
