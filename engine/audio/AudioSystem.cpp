/*
 * Runs the mixer of one world in one of two modes. With a device, a mixer thread renders a block
 * whenever the device has room; when following the clock, no thread runs and frameEnded() renders
 * on the calling thread as much as the frame's time is worth. start() and stop() act in device
 * mode alone, so a change of mode or sample rate is made between the two. Listeners queue in the
 * order they were added, and the front one supplies the mixer's volume and filter steps.
 */
#include "engine/audio/AudioSystem.h"

#include <cassert>
#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLogTexts.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine::audio {
namespace {

// Which system belongs to which world. Worlds may live on different threads (tests), hence the lock.
struct Registry {
    std::mutex mutex;
    std::unordered_map<const World*, AudioSystem*> systems;
};

// The static is built on first use, which the language makes safe across threads; the mutex in it
// guards the map from then on.
Registry& registry() {
    static Registry instance;
    return instance;
}

// The defaults, 4 blocks of 1024 frames at 44100 Hz, queue 4096 frames, about 93 ms of sound.
void checkFormat(const AudioFormat& format) {
    assert(format.sampleRate >= AudioFormat::kMinSampleRate && format.sampleRate <= AudioFormat::kMaxSampleRate &&
           "engine::audio::AudioSystem::AudioSystem(): sample rate out of range");
    assert(format.blockFrames >= 64 && format.blockFrames <= 16384 &&
           "engine::audio::AudioSystem::AudioSystem(): block length out of 64 to 16384 frames");
    assert(format.blockCount >= 2 && format.blockCount <= 64 &&
           "engine::audio::AudioSystem::AudioSystem(): block count out of 2 to 64");
    (void)format;
}

// Takes the enabled components in component order, whether or not they do any filtering. The mixer
// gets plain pointers, so the list must be rebuilt before one of these components is freed.
std::vector<FilterStep> filterSteps(const SceneObject& object) {
    std::vector<FilterStep> steps;
    for (const auto& component : object.components())
        if (component->isActiveAndEnabled()) steps.push_back({component.get(), component->type().name, object.path()});
    return steps;
}

}  // namespace

AudioSystem::AudioSystem(World& world, AudioFormat format)
    : AudioSystem(world, std::make_unique<SdlAudioDevice>(), format) {}

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device, AudioFormat format)
    : AudioSystem(world, AudioPace::Device, std::move(device), format) {
    assert(device_ && "engine::audio::AudioSystem::AudioSystem(): no device");
}

// The clock pace gets no device: such a system follows the clock for good, and start() and stop()
// return before they touch device_.
AudioSystem::AudioSystem(World& world, AudioPace pace, AudioFormat format)
    : AudioSystem(world, pace, pace == AudioPace::Device ? std::make_unique<SdlAudioDevice>() : nullptr, format) {}

// A device may be given while a capture frame rate is set. It then stays unopened until
// frameEnded() finds the rate off.
AudioSystem::AudioSystem(World& world, AudioPace pace, std::unique_ptr<AudioDevice> device, AudioFormat format)
    : world_(world),
      format_(format),
      mixer_(format.sampleRate),
      pace_(pace),
      device_(std::move(device)),
      followingClock_(pace == AudioPace::Clock || world.time().captureFramerate() > 0) {
    checkFormat(format_);
    {
        std::lock_guard lock(registry().mutex);
        [[maybe_unused]] const bool added = registry().systems.emplace(&world_, this).second;
        assert(added && "engine::audio::AudioSystem::AudioSystem(): the world has an audio system already");
    }
    assert(!world_.componentWatch() && "engine::audio::AudioSystem::AudioSystem(): the component watch is taken");
    world_.componentWatch() = [this](Component& component) { watch(component); };
    // Listeners already in the scene are taken up here, before start(), so the mixer has its
    // volume and filter steps from the first block.
    for (AudioListener* listener : world_.scene().findComponents<AudioListener>()) addListener(*listener);
    start();
}

AudioSystem::~AudioSystem() {
    // The mixer thread is joined first, so no filter step runs on it during the rest of the
    // teardown.
    stop();
    world_.componentWatch() = nullptr;
    std::lock_guard lock(registry().mutex);
    registry().systems.erase(&world_);
}

AudioSystem* AudioSystem::of(const World& world) {
    std::lock_guard lock(registry().mutex);
    auto it = registry().systems.find(&world);
    return it == registry().systems.end() ? nullptr : it->second;
}

void AudioSystem::setSampleRate(int hz) {
    if (hz == format_.sampleRate) return;
    if (hz < AudioFormat::kMinSampleRate || hz > AudioFormat::kMaxSampleRate) {
        world_.log().error(fmt::format(log_texts::kRateOutOfRange, hz, AudioFormat::kMinSampleRate,
                                       AudioFormat::kMaxSampleRate, format_.sampleRate));
        return;
    }
    // The mixer thread reads format_ and renders with mixer_, so it is joined before either
    // changes, and the device is opened again at the new rate.
    stop();
    format_.sampleRate = hz;
    mixer_.setSampleRate(hz);
    start();
}

// Following the clock stands in for the test device: blocks come when the caller asks, and go nowhere.
const char* AudioSystem::deviceName() const { return device_ ? device_->name() : "test"; }

void AudioSystem::frameEnded() {
    const Time& time = world_.time();
    // Mixed in the mode the frame ran in, before a switch is looked at. Unscaled time keeps sound
    // going at normal speed when timeScale is 0.
    if (followingClock_) mixClockTime(time.unscaledDeltaTime());
    // The capture frame rate as it stands now is the one the next frame's clock advances by.
    const bool follow = pace_ == AudioPace::Clock || time.captureFramerate() > 0;
    if (follow == followingClock_) return;
    // stop() and start() both test followingClock_, so the flag changes between them: leaving the
    // device joins the thread and start() does nothing, while going back to it makes stop() do
    // nothing and start() open the device.
    stop();
    followingClock_ = follow;
    owedFrames_ = 0.0;
    start();
}

// On the calling thread: a hand-over to a mixer thread per block would cost more than the mix.
void AudioSystem::mixClockTime(double seconds) {
    // At 44100 Hz and 60 frames a second each frame owes 735 frames of sound. The first makes no
    // block of 1024; the second brings 1470, which makes one and leaves 446.
    owedFrames_ += seconds * format_.sampleRate;
    clockBlock_.resize(format_.blockSamples());
    for (; owedFrames_ >= format_.blockFrames; owedFrames_ -= format_.blockFrames) mixer_.render(clockBlock_);
}

// Renders the remainder shorter than a block, such as those 446 frames, as a short block of 892
// samples. The fraction of a frame stays owed.
void AudioSystem::mixOwed() {
    const auto frames = size_t(owedFrames_);
    if (!followingClock_ || frames == 0) return;
    clockBlock_.resize(frames * size_t(AudioFormat::kChannels));
    mixer_.render(clockBlock_);
    owedFrames_ -= double(frames);
}

void AudioSystem::start() {
    if (followingClock_) return;
    if (std::string reason = device_->open(format_); !reason.empty()) {
        world_.log().info(fmt::format(log_texts::kNullDeviceInstead, device_->name(), reason));
        // The replacement is kept, so later restarts open the null device and do not try the
        // failed one again.
        device_ = std::make_unique<NullAudioDevice>();
        device_->open(format_);
    }
    // The thread holds a plain reference to the device, so device_ may be replaced only while the
    // thread is stopped.
    mixerThread_ = std::jthread([this, &device = *device_](const std::stop_token& stop) {
        std::vector<float> block(format_.blockSamples());
        while (device.waitForRoom(stop)) {
            mixer_.render(block);
            device.submit(block);
        }
    });
}

void AudioSystem::stop() {
    if (followingClock_) return;
    mixerThread_ = std::jthread();  // asks the thread to stop and joins it
    device_->close();
}

void AudioSystem::addListener(AudioListener& listener) {
    if (AudioListener* active = activeListener(); active && active != &listener)
        world_.log().warning(fmt::format(log_texts::kSecondListener, listener.object().path(), active->object().path()),
                             &listener.object());
    // A second listener is queued despite the warning, and takes over once those ahead of it are
    // gone.
    listeners_.emplace_back(listener);
    refreshListener();
}

void AudioSystem::removeListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
    refreshListener();
}

void AudioSystem::listenerFrame(AudioListener& listener) {
    if (&listener != activeListener()) return;
    mixer_.setListenerVolume(listener.volume);
    // Failures of filter steps are collected by the mixer and logged here, on the main thread.
    for (const std::string& error : mixer_.takeFilterErrors()) world_.log().error(error, &listener.object());
}

void AudioSystem::watch(Component& component) {
    // Any change on the listener's object may add or drop a filter step; a dropped one must be out
    // of the mixer before the main thread can free it.
    if (AudioListener* active = activeListener(); active && &component.object() == &active->object()) refreshListener();
}

// Dropping dead references first makes the front one the oldest living listener.
AudioListener* AudioSystem::activeListener() {
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    return listeners_.empty() ? nullptr : listeners_.front().get();
}

void AudioSystem::refreshListener() {
    AudioListener* active = activeListener();
    if (!active) {
        mixer_.clearListener();
        return;
    }
    // Set along with the steps, so a listener that takes over does not play at the volume of the
    // one before.
    mixer_.setListenerVolume(active->volume);
    mixer_.setListener(filterSteps(active->object()));
}

}  // namespace engine::audio
