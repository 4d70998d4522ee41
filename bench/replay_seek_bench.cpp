// Seeking in a replay of a ten-minute live visit of the bundled store: the worst seek, back from the end to
// its last frame, replays the whole recording from the start in a new world, undrawn up to the frame it draws.
// The figure is that seek; against ten minutes it is the replay's pace. Run it on one core (taskset -c 0).
// Runs from the repository root, where the bundled scenes and visits are.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "session/PlayRun.h"
#include "session/replay/RecordedVisit.h"
#include "session/replay/Replay.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitScript.h"

namespace {

namespace fs = std::filesystem;

constexpr double kVisitSeconds = 600.0;
constexpr double kDemoSeconds = 47.4;  // the demo visit's length

// A participant who plays the demo visit, then turns the head a second apart until ten minutes have passed.
class TenMinutes final : public session::LiveFrames {
public:
    TenMinutes() {
        std::ifstream demo("visits/demo-store.visit");
        std::ostringstream text;
        text << demo.rdbuf() << "\n";
        for (double t = kDemoSeconds; t < kVisitSeconds; t += 1.0)
            text << "turn " << (static_cast<int>(t) % 2 == 0 ? 20 : -20) << " 0 0.5\nwait 0.5\n";
        script_.emplace(session::visit::VisitScript::parse(text.str(), "ten minutes"));
    }
    void attach(engine::World& world) override {
        player_ = &session::visit::VisitPlayer::playInto(world, *script_, script_->fps().value_or(30));
    }
    std::optional<double> nextFrame(engine::World&) override {
        if (player_->finished()) return std::nullopt;
        return player_->nextFrameSeconds();
    }

private:
    std::optional<session::visit::VisitScript> script_;
    session::visit::VisitPlayer* player_ = nullptr;
};

void BM_SeekBackToTheEndOfATenMinuteVisit(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("aisle-replay-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    session::PlayOptions options;
    options.scene = "Store";
    options.out = folder;
    const session::PlayDriver driver{.session = {.purpose = "visit",
                                                 .drawFrames = false,
                                                 .audio = session::Audio::Lockstep},
                                     .frames = [](session::Session&) -> std::unique_ptr<session::LiveFrames> {
                                         return std::make_unique<TenMinutes>();
                                     }};
    std::ostringstream ignored;
    if (session::runPlay(options, driver, ignored, ignored) != session::ExitCode::Ok) {
        state.SkipWithError(ignored.str().c_str());
        return;
    }
    session::RunResult<session::RecordedVisit> visit = session::RecordedVisit::read(folder, ignored);
    auto opened = session::Replay::open(visit.value(), {}, ignored, ignored);
    if (!opened) {
        state.SkipWithError(opened.error().message.c_str());
        return;
    }
    session::Replay& replay = *opened.value();
    const size_t last = visit.value().frameEnds.size() - 1;
    for (auto _ : state) {
        if (!replay.playTo(last, true) || !replay.playTo(0, true)) state.SkipWithError("the replay failed");
    }
    state.counters["visit_seconds"] = visit.value().seconds();
    fs::remove_all(folder);
}
BENCHMARK(BM_SeekBackToTheEndOfATenMinuteVisit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
