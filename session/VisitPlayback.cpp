#include "session/VisitPlayback.h"

#include <exception>
#include <memory>

#include <fmt/format.h>

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "session/visit/VisitPlayer.h"

namespace session {

Playback playVisit(engine::World& world, engine::audio::AudioSystem& audio, visit::VisitScript script, int fps) {
    auto player = std::make_unique<visit::VisitPlayer>(world, std::move(script), fps);
    visit::VisitPlayer& visit = *player;
    world.input().setSource(std::move(player));
    Playback playback;
    try {
        while (!visit.finished() && !world.quitRequested()) {
            const double frameSeconds = visit.nextFrameSeconds();
            world.step(frameSeconds);
            audio.frameEnded();
            playback.seconds.add(frameSeconds);
            ++playback.frames;
        }
    } catch (const std::exception& e) {
        world.log().error(fmt::format("the visit stopped at frame {}: {}", playback.frames + 1, e.what()));
    }
    return playback;
}

}  // namespace session
