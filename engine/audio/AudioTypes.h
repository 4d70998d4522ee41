#pragma once
// Registration of the audio components for scene files.

namespace engine {
class TypeRegistry;
}

namespace engine::audio {

// AudioSource (clip, volume, loop, playOnAwake; Play, Stop) and AudioListener (volume).
void registerAudioTypes(TypeRegistry& types);

}  // namespace engine::audio
