#pragma once
// A sound the scene plays: a clip at a volume, once or looping, heard through the listener.
//
// play(), stop() and the settings are main-thread only; the source hands them to the mixer, which
// starts or silences the play at its next block. isPlaying() turns false once the mixer has put out
// the block holding the clip's last frame. A source stops when it is disabled. In a world without
// an AudioSystem, sources play nothing and never report playing.

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerCommand.h"

namespace engine::audio {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;  // what play() plays; none: play() warns
    float volume = 1.0f;                    // 0..1; a change is heard from the end of the frame
    bool loop = false;                      // starts over after the last frame instead of ending
    bool playOnAwake = true;                // plays its clip when the component starts

    void play();  // from the first frame, also when already playing
    void stop();  // silent from the next block
    bool isPlaying() const;

protected:
    void start() override;
    void disabled() override;
    void lateFrame() override;  // hands changed settings to a running play

private:
    std::shared_ptr<VoiceState> voice_ = std::make_shared<VoiceState>();
    uint64_t plays_ = 0;        // play() calls that reached the mixer
    uint64_t stoppedPlay_ = 0;  // the play stop() ended
    float mixedVolume_ = 0.0f;  // the settings the running play has
    bool mixedLoop_ = false;
};

}  // namespace engine::audio
