#pragma once
// Reading WAV files into clips: 16-bit PCM or 32-bit float, mono or stereo, at any sample rate.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

struct WavLoadResult {
    std::shared_ptr<const AudioClip> clip;  // null on failure
    std::string error;                      // one line naming the file; empty on success
};

inline constexpr uint64_t kMaxWavFileBytes = uint64_t{1} << 30;  // hours of sound

WavLoadResult loadWav(const std::filesystem::path& file);  // a regular file of at most kMaxWavFileBytes
// The same from bytes in memory; `fileLabel` names them in the message.
WavLoadResult readWav(std::span<const uint8_t> bytes, const std::string& fileLabel);

}  // namespace engine::audio
