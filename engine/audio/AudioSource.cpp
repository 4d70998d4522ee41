/*
 * Turns play, stop and setting changes into commands for the mixer, and tells from numbered plays
 * whether the latest one is still running.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioLogTexts.h"
#include "engine/audio/AudioSystem.h"

namespace engine::audio {

void AudioSource::play() {
    if (!clip) {
        log().warning(fmt::format(log_texts::kNoClip, object().path()), &object());
        return;
    }
    if (!isActiveAndEnabled()) {
        log().warning(fmt::format(log_texts::kPlayWhileDisabled, object().path()), &object());
        return;
    }
    AudioSystem* audio = AudioSystem::of(world());
    if (!audio) return;
    // Counted only past the checks above, so a refused play() leaves isPlaying() as it was.
    ++plays_;
    mixedVolume_ = unitVolume(volume);
    mixedLoop_ = loop;
    audio->post(PlayCommand{voice_, clip, mixedVolume_, mixedLoop_, plays_});
}

void AudioSource::stop() {
    if (!isPlaying()) return;
    stoppedPlay_ = plays_;
    if (AudioSystem* audio = AudioSystem::of(world())) audio->post(StopCommand{voice_});
}

// With plays_ at 2, an endedPlay of 1 is the end of the earlier play and the source still plays.
// stop() sets stoppedPlay_ to 2, which turns this false without waiting for the mixer.
bool AudioSource::isPlaying() const {
    return plays_ > std::max(stoppedPlay_, voice_->endedPlay.load(std::memory_order_acquire));
}

void AudioSource::start() {
    // The clip test keeps a source without one from warning at start.
    if (playOnAwake && clip) play();
}

void AudioSource::disabled() { stop(); }

void AudioSource::lateFrame() {
    const float wanted = unitVolume(volume);
    if (!isPlaying() || (wanted == mixedVolume_ && loop == mixedLoop_)) return;
    mixedVolume_ = wanted;
    mixedLoop_ = loop;
    if (AudioSystem* audio = AudioSystem::of(world())) audio->post(SetVoiceCommand{voice_, mixedVolume_, mixedLoop_});
}

}  // namespace engine::audio
