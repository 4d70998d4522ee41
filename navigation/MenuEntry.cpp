/*
 * Reflects gaze in the entry's highlight and turns the first valid click into a fade followed by a
 * delayed scene load, run as a routine.
 */
#include "navigation/MenuEntry.h"

#include <fmt/format.h>

#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "navigation/NavigationLogTexts.h"
#include "platform/CameraFader.h"
#include "store/GazeHighlight.h"

namespace navigation {

namespace {
constexpr bool kMenuFadesAudio = true;
}

void MenuEntry::SetGazedAt(bool gazedAt) {
    store::setHighlight(*this, gazedAt ? engine::Color::green() : engine::Color::white());
}

void MenuEntry::OnGazeEnter() { SetGazedAt(true); }

void MenuEntry::OnGazeExit() { SetGazedAt(false); }

void MenuEntry::OnGazeTrigger() {
    if (chosen_) return;
    if (scene.empty()) {
        log().error(fmt::format(log_texts::kMenuEntryWithoutScene, object().path()), &object());
        return;
    }
    // Set only after the scene check, so an entry without a scene stays unchosen and logs its
    // error at each click.
    chosen_ = true;
    if (CameraFade) CameraFade->fadeOut(CameraFade->fadeDuration, kMenuFadesAudio);
    startRoutine(open());
}

engine::Routine MenuEntry::open() {
    // The wait is fixed: it neither follows the fader's fadeDuration nor shrinks when no fader is
    // set.
    co_await engine::seconds(kFadeWaitSeconds);
    world().scenes().loadSceneAsync(scene);
}

}  // namespace navigation
