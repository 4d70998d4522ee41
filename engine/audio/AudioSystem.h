#pragma once
// The audio of one World: its sources and listener, the mixer on its own thread, and the output.
//
// The application makes one AudioSystem per World, after the World and gone before it. Components
// find it through AudioSystem::of(world); a world without one plays nothing. Every block the mixer
// thread sums the playing AudioSources (AudioSource.h), scales the sum by the listener's volume,
// passes it through audioFilter() of each enabled component on the AudioListener's object
// (AudioListener.h), and submits it to the device, which sets the pace:
//   SdlAudioDevice   the sound card, when SDL2 can open one
//   NullAudioDevice  a clock-paced stand-in, when it cannot (a server, CI)
//   TestAudioDevice  a block per pump() call, for tests
// Only the Mixer (Mixer.h) is shared between the main thread and the mixer thread.

#include <memory>
#include <thread>
#include <vector>

#include "engine/Ref.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerCommand.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace engine::audio {

class AudioListener;

class AudioSystem {
public:
    explicit AudioSystem(World& world, AudioFormat format = {});  // SDL2 output, else the null device
    AudioSystem(World& world, std::unique_ptr<AudioDevice> device, AudioFormat format = {});
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    static AudioSystem* of(const World& world);  // the world's system, or null

    int sampleRate() const { return format_.sampleRate; }
    // Closes the device and opens it again at the new rate; playing sources carry on from where
    // they were, and the next blocks are mixed at the new rate. An unchanged rate does nothing; one
    // out of range is logged and ignored.
    void setSampleRate(int hz);
    int blockFrames() const { return format_.blockFrames; }     // frames per block
    int blockCount() const { return format_.blockCount; }       // blocks queued on the device
    int channels() const { return AudioFormat::kChannels; }     // always stereo
    const char* deviceName() const { return device_->name(); }  // the device that plays

    // For the audio components, on the main thread.
    void post(MixerCommand command) { mixer_.post(std::move(command)); }
    void addListener(AudioListener& listener);     // it became enabled
    void removeListener(AudioListener& listener);  // it stops being enabled
    void listenerFrame(AudioListener& listener);   // its volume; failures of filter steps

private:
    void start();
    void stop();
    void watch(Component& component);
    AudioListener* activeListener();
    void refreshListener();

    World& world_;
    AudioFormat format_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Ref<AudioListener>> listeners_;  // in the order they were enabled
    std::jthread mixerThread_;
};

}  // namespace engine::audio
