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
//   TestAudioDevice  a block per pump() call: for tests
// Only the Mixer (Mixer.h) is shared between the main thread and the mixer thread.
//
// The mix follows one of two clocks. The device's is real time. The world's (Time.h) is real time too,
// until a capture frame rate is set: then every frame lasts 1 / rate on the world's clock however long it
// takes, and a sound track recorded from the mix must last as long as the frames it goes with. So while
// the capture frame rate is set, or always with AudioPace::Clock, the mix follows the world's clock: the
// device is closed (nothing plays), no mixer thread runs, and frameEnded() mixes on the calling thread
// exactly the blocks that the frame's unscaled clock time covers, filter steps included. What is left of a
// block carries over to the next frame; it is dropped when the device takes over again. frameEnded() takes
// the capture frame rate at a frame's end for the rate of the next frame, which holds as long as the rate is
// set and cleared within frames (as the capture component does, in its steps) rather than between them.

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

enum class AudioPace {
    Device,  // the device's, except while the world's capture frame rate is set
    Clock,   // always the world's clock, and nothing plays: headless runs, which hear the same on every run
};

class AudioSystem {
public:
    explicit AudioSystem(World& world, AudioFormat format = {});  // SDL2 output, else the null device
    AudioSystem(World& world, std::unique_ptr<AudioDevice> device, AudioFormat format = {});
    AudioSystem(World& world, AudioPace pace, AudioFormat format = {});  // Device: as the first
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    static AudioSystem* of(const World& world);  // the world's system, or null

    int sampleRate() const { return format_.sampleRate; }
    // Closes the device and opens it again at the new rate; playing sources carry on from where
    // they were, and the next blocks are mixed at the new rate. An unchanged rate does nothing; one
    // out of range is logged and ignored.
    void setSampleRate(int hz);
    int blockFrames() const { return format_.blockFrames; }  // frames per block
    int blockCount() const { return format_.blockCount; }    // blocks queued on the device
    int channels() const { return AudioFormat::kChannels; }  // always stereo
    const char* deviceName() const;                          // the device that plays; "test" with Clock

    // Main thread, after every step of the world: while the frame ran on a capture frame rate (or with
    // AudioPace::Clock), mixes the blocks its clock time covers; then follows the clock of the next frame.
    void frameEnded();
    bool followingClock() const { return followingClock_; }  // the next frame's blocks wait for frameEnded()
    // Main thread, while following the clock: mixes now the whole sample frames of clock time not mixed yet, part
    // of a block, so that the next sample mixed is the clock's present; a recording starting or ending here then
    // holds the sound of its frames' time exactly. The blocks after it are whole again.
    void mixOwed();

    // For the audio components, on the main thread.
    void post(MixerCommand command) { mixer_.post(std::move(command)); }
    void addListener(AudioListener& listener);     // it became enabled
    void removeListener(AudioListener& listener);  // it stops being enabled
    void listenerFrame(AudioListener& listener);   // its volume; failures of filter steps

private:
    AudioSystem(World& world, AudioPace pace, std::unique_ptr<AudioDevice> device, AudioFormat format);
    void start();
    void stop();
    void mixClockTime(double seconds);
    void watch(Component& component);
    AudioListener* activeListener();
    void refreshListener();

    World& world_;
    AudioFormat format_;
    Mixer mixer_;
    AudioPace pace_;
    std::unique_ptr<AudioDevice> device_;  // null with AudioPace::Clock
    std::vector<float> clockBlock_;        // the block mixed while the mix follows the world's clock
    bool followingClock_ = false;
    double owedFrames_ = 0.0;                    // sample frames of clock time not mixed yet
    std::vector<Ref<AudioListener>> listeners_;  // in the order they were enabled
    std::jthread mixerThread_;
};

}  // namespace engine::audio
