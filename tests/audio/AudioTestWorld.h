#pragma once
// A world with an audio system on the pumped test device, and components that look at the mix.

#include <span>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/TestAudioDevice.h"

namespace audiotest {

using namespace engine;
using namespace engine::audio;

struct AudioTestWorld {
    explicit AudioTestWorld(AudioFormat format = {}) : audio(world, std::move(owned), format) {}

    SceneObject& listener(float volume = 1.0f) {
        SceneObject& ear = world.scene().createObject("Ear");
        ear.addComponent<AudioListener>().volume = volume;
        return ear;
    }
    AudioSource& source(std::shared_ptr<const AudioClip> clip, float volume = 1.0f) {
        auto& source = world.scene().createObject("Speaker").addComponent<AudioSource>();
        source.clip = std::move(clip);
        source.volume = volume;
        return source;
    }

    World world{{.consoleLog = false}};
    LogCapture log{world.log()};
    std::unique_ptr<TestAudioDevice> owned = std::make_unique<TestAudioDevice>();
    TestAudioDevice& device = *owned;
    AudioSystem audio;
};

// A mono clip holding the given samples at a rate.
inline std::shared_ptr<const AudioClip> clipOf(std::vector<float> samples, int sampleRate = 44100) {
    return std::make_shared<const AudioClip>(std::move(samples), 1, sampleRate);
}

// A mono clip of `frames` frames, every one `value`.
inline std::shared_ptr<const AudioClip> constantClip(size_t frames, float value, int sampleRate = 44100) {
    return clipOf(std::vector<float>(frames, value), sampleRate);
}

inline bool silent(const std::vector<float>& block) {
    for (float s : block)
        if (s != 0.0f) return false;
    return true;
}

// Keeps a copy of every block that reaches it, and the thread it ran on.
struct BlockRecorder : Component {
    std::vector<std::vector<float>> blocks;
    std::vector<std::thread::id> threads;
    int channels = 0;

    void audioFilter(std::span<float> samples, int channelCount) override {
        blocks.emplace_back(samples.begin(), samples.end());
        threads.push_back(std::this_thread::get_id());
        channels = channelCount;
    }
};

}  // namespace audiotest
