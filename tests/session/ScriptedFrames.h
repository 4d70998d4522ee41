#pragma once
// A participant of a live visit (session/visit/LiveFrames.h) played from a visit script, so that a live visit
// and its resume run without a display.

#include <csignal>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/World.h"
#include "session/visit/LiveFrames.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitScript.h"

// A participant played from a visit script: its frames, until it has played them all (then the window
// closes). After `signalAfter` frames the process gets `signal`: SIGKILL kills it outright, as a crash or a
// power cut ends it; SIGINT is Ctrl+C.
class ScriptedFrames final : public session::LiveFrames {
public:
    ScriptedFrames(session::visit::VisitScript script, std::optional<uint64_t> signalAfter, int signal)
        : script_(std::move(script)), signalAfter_(signalAfter), signal_(signal) {}
    // A resume attaches again after its replay: the script starts there.
    void attach(engine::World& world) override {
        player_ = &session::visit::VisitPlayer::playInto(world, script_, script_.fps().value_or(30));
    }
    std::optional<double> nextFrame(engine::World&) override {
        if (signalAfter_ && frames_ == *signalAfter_) std::raise(signal_);
        if (player_->finished()) return std::nullopt;
        ++frames_;
        return player_->nextFrameSeconds();
    }

private:
    session::visit::VisitScript script_;
    std::optional<uint64_t> signalAfter_;
    int signal_;
    session::visit::VisitPlayer* player_ = nullptr;
    uint64_t frames_ = 0;
};
