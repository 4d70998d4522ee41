#pragma once
// The mix of one block, on the audio thread: playing voices, the listener's volume, then the
// filter steps of the listener's object, in component order. The audio thread is the mixer thread, or
// the main thread while the mix follows the world's clock (AudioSystem.h).
//
// Hand-over with the main thread:
//   - commands (play, stop, new settings) go through a short-locked queue, drained at block start;
//   - the listener's filter steps are replaced under a second lock, which the audio thread holds
//     while it calls them: once setListener()/clearListener() returns, the old steps are never
//     called again, so the main thread may free their components;
//   - the listener volume and the sample rate are atomics; a voice's end goes back through its
//     VoiceState.

#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/MixerCommand.h"
#include "engine/audio/Voice.h"

namespace engine {
class Component;
}

namespace engine::audio {

struct FilterStep {
    Component* component = nullptr;  // called on the audio thread, under the mixer's listener lock
    std::string typeName;            // for the message when it throws
    std::string objectPath;
    bool failed = false;  // reported once; it is still called
};

class Mixer {
public:
    explicit Mixer(int sampleRate) : sampleRate_(sampleRate) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();  // every play still running ends

    // Main thread.
    void post(MixerCommand command);                    // applied at the start of the next block
    void setListener(std::vector<FilterStep> filters);  // the mix passes through these
    void clearListener();                               // no listener: blocks come out silent
    void setListenerVolume(float volume) { listenerVolume_.store(unitVolume(volume), std::memory_order_relaxed); }
    void setSampleRate(int hz) { sampleRate_.store(hz, std::memory_order_relaxed); }
    std::vector<std::string> takeFilterErrors();  // messages of steps that threw since the last call

    // Audio thread.
    void render(std::span<float> stereoBlock);  // one block, overwritten

private:
    void applyCommands();
    void apply(PlayCommand& command);
    void apply(const StopCommand& command);
    void apply(const SetVoiceCommand& command);
    Voice* find(const VoiceState* state);
    void passThroughListener(std::span<float> stereoBlock);

    std::mutex commandsMutex_;
    std::vector<MixerCommand> posted_;    // under commandsMutex_
    std::vector<MixerCommand> draining_;  // audio thread
    std::vector<Voice> voices_;           // audio thread
    std::vector<Voice> ended_;            // audio thread: told once the block is out

    std::mutex listenerMutex_;
    bool hasListener_ = false;         // under listenerMutex_
    std::vector<FilterStep> filters_;  // under listenerMutex_
    std::vector<std::string> errors_;  // under listenerMutex_

    std::atomic<float> listenerVolume_{1.0f};
    std::atomic<int> sampleRate_;
};

}  // namespace engine::audio
