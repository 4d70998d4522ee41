#include "store/shoppingCart.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "platform/CharacterController.h"
#include "records/Cents.h"
#include "records/SampleMapping.h"
#include "store/SceneNames.h"
#include "store/SlotStepper.h"
#include "store/StoreLogTexts.h"
#include "store/StoreObservers.h"

namespace store {

using engine::Vec3;

void shoppingCart::start() {
    if (dest) {
        firstTrans = dest->transform().position();
        if (!isLineal) destClone = scene().clone(*dest, firstTrans, dest->transform().rotation(), &object());
    }
    if (destCashOut) firstTransCashOut = destCashOut->transform().position();
    Audio = getComponent<engine::audio::AudioSource>();
    Player = scene().findWithTag(scene_names::kPlayerTag);
    lastPosition = transform().position();
    totalCents_ = records::toCents(totalprice);
    // The totals on the cart read over whatever the cart stands in or behind, a counter or a shelf.
    for (const auto* label : {&TextNArt, &TextPrecio})
        if (*label) (*label)->overScene = true;
    reportMissingRequirements();
}

// The scene must provide these; the operations that use them skip them when absent, so a broken
// scene is told once here instead of failing later.
void shoppingCart::reportMissingRequirements() {
    const auto report = [this](const char* message) {
        log().error(fmt::format(fmt::runtime(message), object().path()), &object());
    };
    if (!Player)
        report(log_texts::kNoPlayer);
    else if (!Player->getComponent<platform::CharacterController>())
        report(log_texts::kNoPlayerController);
    if (!Audio) report(log_texts::kNoAudio);
    if (!dest) report(log_texts::kNoDest);
    if (!capacity || !capacity->getComponent<engine::Collider>()) report(log_texts::kNoCapacity);
    if (!CartOK) report(log_texts::kNoCartOK);
}

void shoppingCart::frame() {
    if (input().keyUp(engine::Key::Escape)) {
        if (CameraFade) CameraFade->fadeOut(CameraFade->fadeDuration, true);
        world().scenes().loadSceneAsync(scene_names::kMenuScene);
    }
    if (isLineal) return;
    const auto now = static_cast<float>(time().time());
    if (now - lastUpdate < timeLapse) return;
    lastUpdate = now;
    if (Player) {
        const auto* controller = Player->getComponent<platform::CharacterController>();
        if (controller && controller->isEnabled()) LogPosition(Player->transform().position());
    }
    followCart();
}

// The item on the first slot takes the slot's new position and every other place moves as far as
// the cart did. Matching the first slot by place rather than by index keeps a place right after the
// first item was removed, when index 0 holds an item that stands elsewhere.
void shoppingCart::followCart() {
    if (!destClone) return;
    const Vec3 oldFirst = firstTrans;
    firstTrans = destClone->transform().position();
    const Vec3 moved = transform().position() - lastPosition;
    const SlotSteps steps{incX, incY, incZ};
    for (Vec3& place : objTrans) place = isSamePlace(place, oldFirst, steps) ? firstTrans : place + moved;
    lastPosition = transform().position();
}

// What the next follow update will add to the recorded places. Nothing follows in shelf mode, so
// there the places stay as the cart stood at start and this is the whole move since.
Vec3 shoppingCart::unfollowedMove() const { return transform().position() - lastPosition; }

std::vector<Vec3> shoppingCart::placesNow() const {
    const Vec3 move = unfollowedMove();
    std::vector<Vec3> now = objTrans;
    for (Vec3& place : now) place += move;
    return now;
}

Vec3 shoppingCart::firstSlotNow() const { return firstTrans + unfollowedMove(); }

// The visit's samples end with its Finish: what the gaze meets afterwards (the heatmap shown) is no shopping.
void shoppingCart::LogPosition(const Vec3& position) {
    if (finished_) return;
    const auto* camera = engine::render::Camera::main(scene());
    if (!camera) {
        if (!cameraMissingReported_)
            log().error(fmt::format(fmt::runtime(log_texts::kNoMainCamera), object().path()), &object());
        cameraMissingReported_ = true;
        return;
    }
    points.push_back(records::heatmapPixel(position, isLineal, camera->pixelWidth(), camera->pixelHeight()));
    notifyObservers(world(), [this](StoreObserver& o) { o.sampleLogged(*this, points.back()); });
}

// Both ends are taken as their frames stand in each frame, so a flight between places that move
// (an item in the rolling cart, a display slot before the walking participant) lands on its place.
engine::Routine shoppingCart::Move_Routine(engine::Ref<engine::Transform> target, FlightAim from, FlightAim to,
                                           bool player) {
    // The move keeps its one second even when its object goes on the way, so the purchase it may
    // belong to still ends.
    float t = 0.0f;
    do {
        t += static_cast<float>(time().deltaTime());
        const float c = std::clamp(t, 0.0f, 1.0f);
        const float s = c * c * (3.0f - 2.0f * c);
        const Vec3 end = to.now();
        if (target) target->setPosition(c >= 1.0f ? end : from.now() + (end - from.now()) * s);
        co_await engine::nextFrame();
    } while (t < 1.0f);
    if (Audio) Audio->play();
    isBuying = false;
    if (player && CameraFade) {
        if (CameraFade->isFading())
            startRoutine(FadeIn());
        else
            CameraFade->fadeIn(CameraFade->fadeDuration, true);
    }
}

FlightAim shoppingCart::inCart(const Vec3& world) { return FlightAim::within(transform(), world); }

engine::Routine shoppingCart::WaitInforming() {
    isInforming = true;
    co_await engine::seconds(1.0);
    isInforming = false;
}

engine::Routine shoppingCart::FadeIn() {
    co_await engine::seconds(1.0);
    if (CameraFade && CameraFade->isFading()) co_await engine::seconds(1.0);
    if (CameraFade) CameraFade->fadeIn(CameraFade->fadeDuration, true);
    co_await engine::nextFrame();
}

void shoppingCart::playIfIdle(engine::audio::AudioSource* source) {
    if (source && !source->isPlaying()) source->play();
}

void shoppingCart::destroyed() {
    for (const auto& item : objBuyed)
        if (item) scene().destroy(*item);
    if (destClone) scene().destroy(*destClone);
}

}  // namespace store
