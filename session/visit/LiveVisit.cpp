#include "session/visit/LiveVisit.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "session/run/InterruptSignal.h"
#include "session/visit/LiveFrames.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitRecorder.h"
#include "session/visit/VisitScript.h"
#include "study/StudyRecord.h"

namespace session {

LiveVisit::LiveVisit(engine::World& world, engine::audio::AudioSystem& audio, study::StudyRecord& study,
                     std::function<void()> sceneEntered)
    : world_(world), audio_(audio), study_(study), sceneEntered_(std::move(sceneEntered)) {}

void LiveVisit::frameEnded(double frameSeconds) {
    audio_.frameEnded();
    playback_.seconds.add(frameSeconds);
    ++playback_.frames;
    if (study_.frameEnded()) sceneEntered_();
}

void LiveVisit::replay(visit::VisitScript recording) {
    const int fps = recording.fps().value_or(1);
    auto player = std::make_unique<visit::VisitPlayer>(world_, std::move(recording), fps);
    visit::VisitPlayer& frames = *player;
    world_.input().setSource(std::move(player));
    while (!frames.finished() && !world_.quitRequested()) {
        const double frameSeconds = frames.nextFrameSeconds();
        world_.step(frameSeconds);
        frameEnded(frameSeconds);
    }
}

// The signal handlers replace the window's, which would turn Ctrl+C into the window closing.
void LiveVisit::play(LiveFrames& frames, visit::VisitRecorder& recorder) {
    const InterruptSignal signals;
    bool left = false;
    while (!world_.quitRequested()) {
        const std::optional<double> frameSeconds = frames.nextFrame(world_);
        if (!frameSeconds) {
            left = true;
            break;
        }
        recorder.step(world_, *frameSeconds);
        frameEnded(*frameSeconds);
        frames.frameDone();
        if (InterruptSignal::raised()) {
            world_.log().warning(InterruptSignal::visitEndsAfter(playback_.frames));
            playback_.end = VisitEnd::Killed;
            study_.finish("end", "killed");
            return;
        }
    }
    const bool backKey = world_.input().keyUp(engine::Key::Escape);
    playback_.end = !left && backKey ? VisitEnd::BackKey : VisitEnd::Quit;
    study_.finish("quit", left ? "window" : "scene");
}

}  // namespace session
