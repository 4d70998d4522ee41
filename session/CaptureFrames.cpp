/*
 * Steps a session's world one frame at a time for a capture, feeding it key presses and, when
 * given a script, a visit's input. The constructor builds the chain of input sources and hands it
 * to the world; step() then takes the frame's length, steps the world, lets the audio follow and
 * counts the frame.
 */
#include "session/CaptureFrames.h"

#include <csignal>
#include <exception>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "session/Session.h"
#include "session/run/InterruptSignal.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitRun.h"

namespace session {

CaptureFrames::CaptureFrames(Session& session, std::optional<visit::VisitScript> script) : session_(session) {
    std::unique_ptr<visit::VisitPlayer> player;
    if (script) {
        // Read before the script is moved into the player on the next line.
        const int fps = script->fps().value_or(VisitRunOptions::kDefaultFps);
        player = std::make_unique<visit::VisitPlayer>(session.world(), std::move(*script), fps);
        visit_ = player.get();
    }
    auto keys = std::make_unique<KeyPresses>(std::move(player));
    // The raw pointer is taken before ownership moves to the world's input, so it is good only
    // while that input keeps this source.
    keys_ = keys.get();
    session.world().input().setSource(std::move(keys));
}

// False throughout a capture without a script, as visit_ then stays null.
bool CaptureFrames::visitOver() const { return visit_ && visit_->finished(); }

bool CaptureFrames::step() {
    engine::World& world = session_.world();
    // Asked before the world steps, so that the step and the count below use the same length.
    const double frameSeconds = visit_ ? visit_->nextFrameSeconds() : kFrameSeconds;
    try {
        world.step(frameSeconds);
    } catch (const std::exception& e) {
        // The failed frame is not counted yet, hence the + 1: after 10 good frames the message
        // names frame 11.
        world.log().error(fmt::format("the capture stopped at frame {}: {}", stepped_.frames + 1, e.what()));
        return false;
    }
    if (engine::audio::AudioSystem* audio = session_.audio()) audio->frameEnded();
    stepped_.counted(frameSeconds);
    // Checked after counting, so the frame just stepped is included in the warning and in
    // seconds().
    if (InterruptSignal::raised()) {
        world.log().warning(fmt::format("{} after frame {}: the capture ends here",
                                        InterruptSignal::signal() == SIGTERM ? "terminated" : "interrupted",
                                        stepped_.frames));
        return false;
    }
    return !world.quitRequested();
}

}  // namespace session
