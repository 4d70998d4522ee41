/*
 * Steps a scripted visit frame by frame and decides how it ended. playVisit() hands the script to
 * the world as its input source, and after each step lets the audio, the frame count, the visit
 * and EndWatch hear of the frame, in that order. An exception in the loop becomes a failed end, so
 * the study record is finished on every such path before the playback is returned.
 */
#include "session/visit/VisitPlayback.h"

#include <exception>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "session/run/InterruptSignal.h"
#include "session/run/OutOfMemory.h"
#include "session/visit/Visit.h"
#include "session/visit/VisitPlayer.h"
#include "study/StudyRecord.h"

namespace session {

RunResult<visit::VisitScript> loadVisitScript(const std::filesystem::path& file, const engine::Scene& scene) {
    try {
        visit::VisitScript script = visit::VisitScript::load(file);
        // Checked inside the try so that a look target missing from the scene is reported in the
        // same way as a script that cannot be parsed.
        script.checkObjects(scene);
        return script;
    } catch (const visit::VisitScriptError& e) {
        return RunFailure{ExitCode::LoadFailed, e.what()};
    }
}

namespace {

// Follows the frames for how the visit ends: whether the scene the visit is in was left with the back key.
class EndWatch {
public:
    explicit EndWatch(const engine::World& world) : first_(world.scene().name()), current_(first_) {}

    // After each frame: the visit's end when this frame ended it, else none.
    std::optional<VisitEnd> frameEnded(engine::World& world) {
        const bool backKey = world.input().keyUp(engine::Key::Escape);
        // The release is remembered until the next scene change, because the scene may change some
        // frames later: Escape released in frame 10 still explains a change in frame 12.
        backKeySinceChange_ = backKeySinceChange_ || backKey;
        if (world.scene().name() != current_) {
            current_ = world.scene().name();
            leftByBackKey_ = backKeySinceChange_;
            backKeySinceChange_ = false;
        }
        // The order ranks causes that fall in one frame: exhausted memory before a signal, and a
        // signal before the scene's own quit.
        if (memoryRanOut()) return VisitEnd::Failed;  // a step caught the failed allocation and went on
        if (InterruptSignal::raised()) return VisitEnd::Killed;
        if (world.quitRequested()) return backKey ? VisitEnd::BackKey : VisitEnd::Quit;
        return std::nullopt;
    }
    VisitEnd scriptEnded() const {
        // Only the latest scene change counts. Leaving the first scene with Escape and then moving
        // on without it ends as Finished, as does being back in the first scene.
        return current_ != first_ && leftByBackKey_ ? VisitEnd::BackKey : VisitEnd::Finished;
    }

private:
    std::string first_;
    std::string current_;
    bool backKeySinceChange_ = false;
    bool leftByBackKey_ = false;
};

}  // namespace

Playback playVisit(engine::World& world, engine::audio::AudioSystem& audio, visit::VisitScript script, int fps,
                   Visit& visit) {
    // The world's input owns the player, so this reference is good only while that source stays
    // set.
    visit::VisitPlayer& frames = visit::VisitPlayer::playInto(world, std::move(script), fps);
    EndWatch watch(world);
    Playback playback;
    std::optional<VisitEnd> ended;
    try {
        while (!frames.finished() && !world.quitRequested()) {
            // Asked before the step, because polling moves the player on; afterwards it would give
            // the next frame's time.
            const double frameSeconds = frames.nextFrameSeconds();
            world.step(frameSeconds);
            audio.frameEnded();
            playback.counted(frameSeconds);
            visit.frameEnded();
            if ((ended = watch.frameEnded(world))) {
                if (*ended == VisitEnd::Killed) world.log().warning(InterruptSignal::visitEndsAfter(playback.frames));
                if (*ended == VisitEnd::Failed)
                    world.log().error(fmt::format("the visit stopped at frame {}: {}", playback.frames, kOutOfMemory));
                break;
            }
        }
        // Told only when the script ran to its end; a visit cut short in its last frame does not
        // get here.
        if (!ended && frames.finished()) frames.scriptEnded();
        // A quit during a frame was already caught by the watch, so the Quit here covers one
        // requested before the first frame.
        playback.end = ended.value_or(world.quitRequested() ? VisitEnd::Quit : watch.scriptEnded());
    } catch (const std::exception& e) {
        // A frame whose step throws has not been counted yet, hence the 1: after 41 whole frames
        // the log names frame 42.
        world.log().error(fmt::format("the visit stopped at frame {}: {}", playback.frames + 1, failureText(e)));
        playback.end = VisitEnd::Failed;
    }
    // A quit names the scene as its cause, as in the window, so a live visit and its replay record the same rows.
    visit.study().finish(world.quitRequested() ? "quit" : "end", playback.end == VisitEnd::Killed ? "killed"
                                                                 : world.quitRequested()          ? "scene"
                                                                                                  : "");
    return playback;
}

}  // namespace session
