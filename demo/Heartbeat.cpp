#include "demo/Heartbeat.h"

#include <fmt/format.h>

#include "demo/DemoLogTexts.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace demo {

void Heartbeat::enabled() {
    if (interval > 0.0)
        startRoutine(beat());
    else
        log().warning(fmt::format(log_texts::kHeartbeatBadInterval, interval), &object());
}

// Routines only stop by themselves when the object goes inactive; a disabled heart stops too.
void Heartbeat::disabled() { stopAllRoutines(); }

engine::Routine Heartbeat::beat() {
    for (;;) {
        co_await engine::seconds(interval);
        const std::string text = fmt::format(log_texts::kHeartbeat, ++beats_);
        log().info(text, &object());
        if (label) label->text = text;
        if (beats_ == quitAfter) world().quit();
    }
}

}  // namespace demo
