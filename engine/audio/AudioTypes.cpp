/*
 * Binds the names used in scene files to the members of the audio components, with play() and
 * stop() offered as operations beside the stored fields.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine::audio {

void registerAudioTypes(TypeRegistry& types) {
    types.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop);
    // No range is given here; Mixer::setListenerVolume() clamps the value to 0..1.
    types.add<AudioListener>("AudioListener").field("volume", &AudioListener::volume);
}

}  // namespace engine::audio
