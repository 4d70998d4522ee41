#pragma once
// A clip as a designer field: the path of a WAV file among the scene's assets, or null for none.
// A file that does not read as a clip fails the scene load with the WAV reader's message.

#include <memory>

#include "engine/FieldTraits.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

namespace engine {

template <>
struct FieldTraits<std::shared_ptr<const audio::AudioClip>> : PlainField<std::shared_ptr<const audio::AudioClip>> {
    static const char* typeName() { return "audio clip"; }
    static void read(const Json& j, std::shared_ptr<const audio::AudioClip>& v, FieldReader& reader) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) detail::wrongType("a WAV file path or null", j);
        audio::WavLoadResult loaded = audio::loadWav(reader.asset(j.get<std::string>()));
        if (!loaded.clip) throw FieldError(loaded.error);
        v = std::move(loaded.clip);
    }
};

}  // namespace engine
