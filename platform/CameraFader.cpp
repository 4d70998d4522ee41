#include "platform/CameraFader.h"

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Renderer.h"

namespace platform {
namespace {

// The routine waits' own tolerance, so frame times that add up to the duration only by rounding
// (ten frames of 0.1 s) end the fade in the frame where a caller's wait of that length ends.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

void CameraFader::fadeOut() { fadeOut(fadeDuration, false); }

void CameraFader::fadeIn() { fadeIn(fadeDuration, false); }

void CameraFader::fadeOut(float duration, bool fadeAudio) { startFade(1.0f, duration, fadeAudio); }

void CameraFader::fadeIn(float duration, bool fadeAudio) { startFade(0.0f, duration, fadeAudio); }

bool CameraFader::isFading() const { return !running_.done(); }

void CameraFader::startFade(float target, float duration, bool fadeAudio) {
    if (isFading()) return;
    running_ = startRoutine(fade(alpha_, target, duration, fadeAudio));
}

engine::Routine CameraFader::fade(float from, float to, float duration, bool fadeAudio) {
    // Counted from the next frame: the frame that asked for the fade has already had its time.
    double elapsed = 0.0;
    while (elapsed + kTimeTolerance < duration) {
        setAlpha(from + (to - from) * static_cast<float>(elapsed / duration), fadeAudio);
        co_await engine::nextFrame();
        elapsed += time().unscaledDeltaTime();
    }
    setAlpha(to, fadeAudio);
}

void CameraFader::setAlpha(float alpha, bool fadeAudio) {
    alpha_ = alpha;
    if (!fadeAudio) return;
    if (auto* listener = scene().findComponent<engine::audio::AudioListener>()) listener->volume = 1.0f - alpha;
}

void CameraFader::lateFrame() {
    engine::render::Renderer* renderer = engine::render::Renderer::of(world());
    if (!renderer || alpha_ <= 0.0f) return;
    renderer->immediate().drawFullView({fadeColor.r, fadeColor.g, fadeColor.b, fadeColor.a * alpha_});
}

}  // namespace platform
