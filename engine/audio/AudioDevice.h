#pragma once
// Where mixed blocks go. The audio system's mixer thread asks the device for room, mixes one
// block and submits it, over and over; the device sets the pace.
//
// open() and close() run on the main thread while the mixer thread is stopped; waitForRoom() and
// submit() run on the mixer thread only.

#include <span>
#include <stop_token>
#include <string>

#include "engine/audio/AudioFormat.h"

namespace engine::audio {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* name() const = 0;                     // for messages: "SDL2", "null", "test"
    virtual std::string open(const AudioFormat& format) = 0;  // empty, or why the device cannot play
    virtual void close() = 0;
    virtual bool waitForRoom(std::stop_token stop) = 0;  // until a block is wanted; false on stop
    virtual void submit(std::span<const float> stereoBlock) = 0;
};

}  // namespace engine::audio
