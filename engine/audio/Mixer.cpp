/*
 * Sums the playing voices into one stereo block and passes the sum through the listener's volume
 * and filters. post() only queues commands; render() applies them, lets each voice add itself,
 * sets aside the ones that finished, and reports their ends after the listener's pass. Two mutexes
 * divide the shared state: one guards the command queue, the other the listener's filters and
 * their error messages. The voices belong to the rendering thread and take no lock.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioLogTexts.h"

namespace engine::audio {

Mixer::~Mixer() {
    // Without a mixer nothing would ever end these plays; their sources must not stay playing.
    for (const Voice& voice : voices_) voice.markEnded();
    // Queued plays come after the running voices, so a source that has both is left with the
    // number of its later play in endedPlay.
    for (MixerCommand& command : posted_)
        if (const auto* play = std::get_if<PlayCommand>(&command))
            play->state->endedPlay.store(play->play, std::memory_order_release);
}

void Mixer::post(MixerCommand command) {
    std::lock_guard lock(commandsMutex_);
    posted_.push_back(std::move(command));
}

void Mixer::setListener(std::vector<FilterStep> filters) {
    std::lock_guard lock(listenerMutex_);
    hasListener_ = true;
    filters_ = std::move(filters);
}

void Mixer::clearListener() {
    std::lock_guard lock(listenerMutex_);
    hasListener_ = false;
    filters_.clear();
}

std::vector<std::string> Mixer::takeFilterErrors() {
    std::lock_guard lock(listenerMutex_);
    return std::exchange(errors_, {});
}

void Mixer::render(std::span<float> stereoBlock) {
    applyCommands();
    std::fill(stereoBlock.begin(), stereoBlock.end(), 0.0f);
    const int rate = sampleRate_.load(std::memory_order_relaxed);
    // The index moves on only when the voice stays: erasing voice 1 of 3 brings voice 2 into its
    // place, and that one is mixed next.
    for (size_t i = 0; i < voices_.size();) {
        if (voices_[i].mixInto(stereoBlock, rate)) {
            ++i;
            continue;
        }
        ended_.push_back(std::move(voices_[i]));
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    passThroughListener(stereoBlock);
    // A source turns not-playing only once its last samples have gone through the whole block.
    for (const Voice& voice : ended_) voice.markEnded();
    ended_.clear();
}

void Mixer::applyCommands() {
    {
        std::lock_guard lock(commandsMutex_);
        // draining_ was left empty by the last block, so the swap hands post() an empty queue and
        // the commands are applied without holding the lock.
        std::swap(posted_, draining_);
    }
    for (MixerCommand& command : draining_) std::visit([this](auto& c) { apply(c); }, command);
    draining_.clear();
}

void Mixer::apply(PlayCommand& command) {
    // Each source has at most one voice: a new play takes over the slot of the running one, which
    // is not marked ended.
    if (Voice* running = find(command.state.get()))
        *running = Voice(std::move(command));
    else
        voices_.emplace_back(std::move(command));
}

void Mixer::apply(const StopCommand& command) {
    std::erase_if(voices_, [&](const Voice& v) { return v.state() == command.state.get(); });
}

void Mixer::apply(const SetVoiceCommand& command) {
    // The play may have ended before this command is applied; then there is nothing to change.
    if (Voice* running = find(command.state.get())) running->set(command);
}

Voice* Mixer::find(const VoiceState* state) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.state() == state; });
    return it == voices_.end() ? nullptr : &*it;
}

void Mixer::passThroughListener(std::span<float> stereoBlock) {
    std::lock_guard lock(listenerMutex_);
    if (!hasListener_) {
        // The voices were mixed before this point, so plays run on and end even while nothing is
        // heard.
        std::fill(stereoBlock.begin(), stereoBlock.end(), 0.0f);
        return;
    }
    const float volume = listenerVolume_.load(std::memory_order_relaxed);
    for (float& sample : stereoBlock) sample *= volume;
    for (FilterStep& step : filters_) {
        // The log belongs to the main thread; a failure waits in errors_ until the listener's next frame.
        auto fail = [&](const char* what) {
            if (!std::exchange(step.failed, true))
                errors_.push_back(fmt::format(log_texts::kFilterFailed, step.typeName, step.objectPath, what));
        };
        try {
            ComponentSteps::audioFilter(*step.component, stereoBlock, AudioFormat::kChannels);
        } catch (const std::exception& e) {
            fail(e.what());
        } catch (...) {
            fail("unknown exception");
        }
    }
}

}  // namespace engine::audio
