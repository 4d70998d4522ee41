/*
 * Forwards the listener's enabling, disabling and late frame to the world's audio system, and does
 * nothing when AudioSystem::of() returns null.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

void AudioListener::enabled() {
    if (AudioSystem* audio = AudioSystem::of(world())) audio->addListener(*this);
}

void AudioListener::disabled() {
    if (AudioSystem* audio = AudioSystem::of(world())) audio->removeListener(*this);
}

void AudioListener::lateFrame() {
    if (AudioSystem* audio = AudioSystem::of(world())) audio->listenerFrame(*this);
}

}  // namespace engine::audio
