/*
 * Steps a recorded visit through a session of its own, one recorded frame at a time. open hands
 * out a replay only once start has loaded the scene and matched it against the recording. step
 * then advances the world by the player's next frame length, and playTo repeats it up to a chosen
 * frame. played_ ties them together: it is the count of frames done and so also the index of the
 * next one.
 */
#include "session/replay/Replay.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/World.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitSummary.h"

namespace session {

// The visit is held by reference and must outlive the replay.
Replay::Replay(const RecordedVisit& visit, const ReplayWorld& world, std::ostream& out, std::ostream& err)
    : visit_(visit), world_(world), out_(out), err_(err) {}

Replay::~Replay() = default;

RunResult<std::unique_ptr<Replay>> Replay::open(const RecordedVisit& visit, const ReplayWorld& world, std::ostream& out,
                                                std::ostream& err) {
    std::unique_ptr<Replay> replay(new Replay(visit, world, out, err));
    if (RunStatus started = replay->start(); !started) return started.error();
    return replay;
}

RunStatus Replay::start() {
    player_ = nullptr;
    played_ = 0;
    // The old session is destroyed before the new one opens, so the two never overlap; player_
    // points into the old world and is therefore cleared first.
    session_.reset();
    session_ = Session::open({.scenesDirectory = world_.scenesDirectory,
                              .planogram = world_.planogram,
                              .graphics = world_.graphics,
                              .purpose = "replay",
                              .width = world_.width,
                              .height = world_.height,
                              .title = "Aisle replay",
                              .drawFrames = false,
                              .audio = Audio::Lockstep},
                             out_, err_);
    if (!session_) return RunFailure{ExitCode::OutputFailed, ""};
    const VisitSummary& recorded = visit_.recording.started;
    if (!session_->loadScene(recorded.scene)) return RunFailure{ExitCode::LoadFailed, ""};
    const VisitSummary loaded = startSummary(recorded.scene, "", {}, session_->world().scene(), {});
    if (RunStatus same = sameScene(visit_.recording, visit_.folder, loaded); !same) return same;
    const visit::VisitScript& frames = visit_.recording.frames;
    player_ = &visit::VisitPlayer::playInto(session_->world(), frames, frames.fps().value_or(1));
    return {};
}

double Replay::time() const { return played_ == 0 ? 0.0 : visit_.frameEnds[played_ - 1]; }

bool Replay::finished() const { return player_->finished() || session_->world().quitRequested(); }

RunStatus Replay::step(bool draw) {
    try {
        session_->renderer()->drawFrames = draw;
        session_->world().step(player_->nextFrameSeconds());
        session_->audio()->frameEnded();
        // Counted only after the whole step has succeeded, so in the handler below played_ + 1 is
        // the failing frame, counted from 1.
        ++played_;
        return {};
    } catch (const std::exception& e) {
        return RunFailure{ExitCode::RunErrors,
                          fmt::format("the replay stopped at frame {}: {}", played_ + 1, e.what())};
    }
}

RunStatus Replay::playTo(size_t frame, bool draw) {
    // frame is an index from 0 and played_ a count. With played_ at 10, frame 9 needs no step and
    // is not drawn again, while frame 8 starts over and plays 9 frames.
    if (frame + 1 < played_)
        if (RunStatus restarted = start(); !restarted) return restarted;
    while (played_ <= frame && !finished())
        if (RunStatus stepped = step(draw && played_ == frame); !stepped) return stepped;
    return {};
}

}  // namespace session
