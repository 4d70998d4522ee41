/*
 * Loads a visit script, checks it against the scene, and drives a world through it frame by frame.
 * The player becomes the world's input source and also sets the length of each step; audio, the
 * totals and the optional study record follow once the step is done. Playing ends with the script,
 * on a quit request, or on an exception, which is logged.
 */
#include "session/VisitPlayback.h"

#include <exception>
#include <memory>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "session/visit/VisitPlayer.h"
#include "study/StudyRecord.h"

namespace session {

std::optional<visit::VisitScript> loadVisitScript(const std::filesystem::path& file, const engine::Scene& scene,
                                                  std::ostream& err) {
    try {
        visit::VisitScript script = visit::VisitScript::load(file);
        script.checkObjects(scene);
        return script;
    } catch (const visit::VisitScriptError& e) {
        fmt::print(err, "[error] {}\n", e.what());
        return std::nullopt;
    }
}

Playback playVisit(engine::World& world, engine::audio::AudioSystem& audio, visit::VisitScript script, int fps,
                   study::StudyRecord* record) {
    auto player = std::make_unique<visit::VisitPlayer>(world, std::move(script), fps);
    visit::VisitPlayer& visit = *player;
    // Ownership of the player passes to the world's input here, so the loop below goes through the
    // reference taken beforehand.
    world.input().setSource(std::move(player));
    Playback playback;
    try {
        while (!visit.finished() && !world.quitRequested()) {
            const double frameSeconds = visit.nextFrameSeconds();
            world.step(frameSeconds);
            audio.frameEnded();
            playback.seconds.add(frameSeconds);
            ++playback.frames;
            if (record) record->frameEnded();
        }
    } catch (const std::exception& e) {
        // `frames` counts finished steps, so a throw in the step after 10 of them is reported as
        // frame 11.
        world.log().error(fmt::format("the visit stopped at frame {}: {}", playback.frames + 1, e.what()));
    }
    if (record) record->finish(world.quitRequested() ? "quit" : "end");
    return playback;
}

}  // namespace session
