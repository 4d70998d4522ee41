/*
 * Drives a visit's frames in two loops, replay() over a recording and play() over live input. Both
 * hand each finished frame to frameEnded(), so playback_ goes on counting from one to the other. A
 * replay that runs out or whose scene quits leaves the study record open for play() to finish; a
 * failure or a signal finishes it at once. Exceptions derived from std::exception end in
 * stopped(), which turns them into a RunFailure.
 */
#include "session/visit/LiveVisit.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "session/run/InterruptSignal.h"
#include "session/run/OutOfMemory.h"
#include "session/visit/LiveFrames.h"
#include "session/visit/Visit.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitRecorder.h"
#include "session/visit/VisitScript.h"
#include "study/StudyRecord.h"

namespace session {

LiveVisit::LiveVisit(engine::World& world, engine::audio::AudioSystem& audio, Visit& visit)
    : world_(world), audio_(audio), visit_(visit) {}

void LiveVisit::frameEnded(double frameSeconds) {
    audio_.frameEnded();
    playback_.counted(frameSeconds);
    visit_.frameEnded();
}

RunStatus LiveVisit::stopped(const std::string& why) {
    visit_.study().finish("stopped", why);
    playback_.end = VisitEnd::Failed;
    return RunFailure{ExitCode::RunErrors, fmt::format("the visit stopped: {}", why)};
}

RunStatus LiveVisit::replay(visit::VisitScript recording) {
    const int fps = recording.fps().value_or(1);
    visit::VisitPlayer& frames = visit::VisitPlayer::playInto(world_, std::move(recording), fps);
    try {
        while (!frames.finished() && !world_.quitRequested()) {
            const double frameSeconds = frames.nextFrameSeconds();
            world_.step(frameSeconds);
            frameEnded(frameSeconds);
            if (memoryRanOut()) return stopped(kOutOfMemory);
            if (InterruptSignal::raised()) {
                endKilled();
                // A killed replay still returns success below, so the caller has to ask killed()
                // before going on to play().
                break;
            }
        }
    } catch (const std::exception& e) {
        return stopped(failureText(e));
    }
    return {};
}

void LiveVisit::endKilled() {
    world_.log().warning(InterruptSignal::visitEndsAfter(playback_.frames));
    playback_.end = VisitEnd::Killed;
    visit_.study().finish("end", "killed");
}

RunStatus LiveVisit::play(LiveFrames& frames, visit::VisitRecorder& recorder) {
    try {
        return playLive(frames, recorder);
    } catch (const std::exception& e) {
        return stopped(failureText(e));
    }
}

RunStatus LiveVisit::playLive(LiveFrames& frames, visit::VisitRecorder& recorder) {
    bool left = false;
    while (!world_.quitRequested()) {
        const std::optional<double> frameSeconds = frames.nextFrame(world_);
        if (!frameSeconds) {
            left = true;
            break;
        }
        // The recorder steps the world here. When it reports an error the visit stops before this
        // frame is counted or shown.
        if (const codec::Status recorded = recorder.step(world_, *frameSeconds); !recorded)
            return stopped(recorded.error().message());
        frameEnded(*frameSeconds);
        frames.frameDone();
        if (memoryRanOut()) return stopped(kOutOfMemory);
        // Looked at only after the frame was counted and shown, so the recording and the counts
        // end on the same frame.
        if (InterruptSignal::raised()) {
            endKilled();
            // Returning here keeps the "quit" ending below from finishing the study record a
            // second time.
            return {};
        }
    }
    // When a replay already ended in a quit, the loop above never runs and this reads the input as
    // the replay left it.
    const bool backKey = world_.input().keyUp(engine::Key::Escape);
    // Leaving by the window counts as Quit even if Escape was released in the last frame.
    playback_.end = !left && backKey ? VisitEnd::BackKey : VisitEnd::Quit;
    visit_.study().finish("quit", left ? "window" : "scene");
    return {};
}

}  // namespace session
