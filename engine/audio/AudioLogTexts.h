#pragma once
// Every fixed text the audio module writes, as fmt format strings, so readers and tests find them here.

namespace engine::audio::log_texts {

// Reading WAV files; the first argument is always the file.
inline constexpr char kWavUnreadable[] = "{}: {}";  // why: util/FileBytes.h
inline constexpr char kWavNotRiff[] = "{}: not a RIFF WAVE file";
inline constexpr char kWavTruncated[] = "{}: truncated: the \"{}\" chunk needs {} bytes, {} remain";
inline constexpr char kWavShortFormat[] = "{}: the fmt chunk holds {} bytes, 16 are needed";
inline constexpr char kWavNoFormat[] = "{}: no fmt chunk before the data";
inline constexpr char kWavNoData[] = "{}: no data chunk";
inline constexpr char kWavUnsupportedEncoding[] =
    "{}: unsupported sample format {}; 16-bit PCM and 32-bit float are read";
inline constexpr char kWavUnsupportedChannels[] = "{}: unsupported channel count {}; mono and stereo are read";
inline constexpr char kWavBadRate[] = "{}: bad sample rate {} Hz";
inline constexpr char kWavPartialFrame[] = "{}: the data chunk holds {} bytes, not whole {}-byte frames";

// The audio system, its sources and its listener; filled with the objects' paths and the values at fault.
inline constexpr char kNullDeviceInstead[] = "Audio plays on the null device: {} could not open ({})";
inline constexpr char kRateOutOfRange[] = "Audio output rate {} Hz is out of range ({} to {} Hz); it stays {} Hz";
inline constexpr char kSecondListener[] = "The audio listener on \"{}\" is ignored: the one on \"{}\" hears the scene";
inline constexpr char kFilterFailed[] = "{}.audioFilter() on \"{}\" failed: {}";
inline constexpr char kNoClip[] = "AudioSource on \"{}\" has no clip to play";
inline constexpr char kPlayWhileDisabled[] = "AudioSource on \"{}\" cannot play while disabled";

}  // namespace engine::audio::log_texts
