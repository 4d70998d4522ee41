// Checkout at the till and the end of the visit of shoppingCart.

#include <exception>
#include <span>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "heatmap/Heatmap.h"
#include "heatmap/StringUtility.h"
#include "platform/CharacterController.h"
#include "platform/CharacterMotor.h"
#include "platform/RadialProgress.h"
#include "store/PointFileName.h"
#include "store/SlotStepper.h"
#include "store/StoreLogTexts.h"
#include "store/StoreObservers.h"
#include "store/TillLayout.h"
#include "store/shoppingCart.h"

namespace store {
namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

void play(const engine::Ref<engine::audio::AudioSource>& source) {
    if (source) source->play();
}

platform::RadialProgress* progressOf(const engine::Ref<engine::SceneObject>& ring) {
    return ring ? ring->getComponent<platform::RadialProgress>() : nullptr;
}

}  // namespace

void shoppingCart::CompletedCashOut() {
    if (isInforming || atTill() || showing) return;
    log().info(log_texts::kCompleted, &object());
    if (CameraFade) CameraFade->fadeOut(CameraFade->fadeDuration, true);
    setActive(Lineal, false);
    setActive(CashOut, true);
    play(AudioCaja);
    if (TeleportObject) TeleportObject->showTeleportButtons(false);
    setActive(TeleportButton, false);
    setPlayerMovement(false);
    // The carry goes first in every frame, so the items, carried along in the cart, are laid on the
    // till after the cart has moved.
    carryPlayerToTill();
    layOnTill();
    setActive(CartOK, false);
    setActive(CartInfo, false);
    startRoutine(WaitInforming());
    reportCheckout(CheckoutStep::ToTill);
}

void shoppingCart::CancelCashOut() {
    if (isInforming) return;
    log().info(log_texts::kCancel, &object());
    setActive(Lineal, true);
    setActive(CashOut, false);
    setActive(TeleportButton, true);
    setActive(CartOK, true);
    setActive(CartInfo, true);
    if (!isLineal) setPlayerMovement(true);
    relayItems();
    carryPlayerBackToShelf();
    startRoutine(WaitInforming());
    reportCheckout(CheckoutStep::Cancelled);
}

void shoppingCart::Finish() {
    if (isInforming) return;
    finished_ = true;
    log().info(log_texts::kFinish, &object());
    setActive(Lineal, true);
    setActive(CashOut, false);
    play(AudioCaja);
    setActive(CartOK, false);
    setActive(CartInfo, false);
    if (CameraFade) CameraFade->fadeOut(CameraFade->fadeDuration, true);
    setActive(TeleportButton, false);
    relayItems();
    savePoints();
    if (ProgBar) {
        ProgBar->setActive(true);
        if (auto* ring = progressOf(ProgBar)) ring->setFillPercentage(0.0f);
        startRoutine(IncProgBar());
    }
    startRoutine(MakeHeatmap());
    setActive(ColliderObj, false);
    startRoutine(WaitInforming());
    reportCheckout(CheckoutStep::Finished);
}

void shoppingCart::reportCheckout(CheckoutStep step) {
    notifyObservers(world(), [&](StoreObserver& o) { o.checkoutChanged(*this, step); });
}

engine::Routine shoppingCart::IncProgBar() {
    for (int i = 0; i < 10; ++i) {
        if (auto* ring = progressOf(ProgBar)) ring->increment(10.0f);
        co_await engine::seconds(1.0);
    }
}

engine::Routine shoppingCart::MakeHeatmap() {
    co_await engine::seconds(1.0);
    showHeatmap();
    setActive(HeatmapPlane, true);
    if (!isLineal) setActive(Cash, false);
    setActive(Plane, true);
    setActive(ProgBar, false);
    fadeInSoon();
    co_await engine::nextFrame();
}

// A failure to draw is told and the visit's end goes on: the participant must not be left in front
// of the faded-out view.
void shoppingCart::showHeatmap() {
    heatmap::Heatmap::projectionPlane = HeatmapPlane;
    try {
        auto image =
            heatmap::Heatmap::CreateHeatmap(world(), std::span<const engine::Vec3>(points), nullptr, pointRadius);
        heatmap::Heatmap::CreateRenderPlane(world(), std::move(image));
    } catch (const std::exception& e) {
        log().error(fmt::format(fmt::runtime(log_texts::kHeatmapFailed), object().path(), e.what()), &object());
    }
}

// Each run writes a file of its own: an earlier visit's file, or an earlier run's, is never replaced.
// Without a file name the samples are not saved here (the one who set none keeps them).
void shoppingCart::savePoints() {
    if (pointFilePath.empty()) return;
    try {
        heatmap::StringUtility::Vector3ArrayToTextAsset(points, freePointFilePath(pointFilePath));
    } catch (const std::exception& e) {
        log().error(fmt::format(fmt::runtime(log_texts::kPointsNotSaved), object().path(), e.what()), &object());
    }
}

// While `Lineal` exists and is inactive the participant stands at the till.
bool shoppingCart::atTill() const { return Lineal && !Lineal->activeSelf(); }

shoppingCart::Checkout shoppingCart::checkoutState() const {
    if (finished_) return Checkout::Finished;
    return atTill() ? Checkout::AtTill : Checkout::Shopping;
}

void shoppingCart::layOnTill() {
    if (!destCashOut) return;
    engine::Transform& marker = destCashOut->transform();
    marker.setPosition(firstTransCashOut);
    int placed = 0;
    for (const auto& item : objBuyed) {
        if (item)
            startRoutine(Move_Routine(item->transform(), inCart(item->transform().position()),
                                      FlightAim::fixed(marker.position()), false));
        stepTill(marker, ++placed, {incCashX, incCashZ}, isLineal);
    }
}

// The view faded out for the carry comes back when the player lands; without a carry it still has
// to come back, or the participant stays in front of a dark view.
void shoppingCart::carryPlayerToTill() {
    if (CashTeleport && Player) {
        engine::Transform& body = Player->transform();
        if (isLineal) shelfStand_ = body.position();
        startRoutine(Move_Routine(body, FlightAim::fixed(body.position()),
                                  FlightAim::fixed(CashTeleport->transform().position()), true));
    } else {
        fadeInSoon();
    }
}

// In shelf mode the participant never walks, so a cancelled checkout takes them back behind a fade
// to where they stood before the till, to shop on at the shelf.
void shoppingCart::carryPlayerBackToShelf() {
    if (!shelfStand_ || !Player) return;
    if (CameraFade) CameraFade->fadeOut(CameraFade->fadeDuration, true);
    engine::Transform& body = Player->transform();
    startRoutine(Move_Routine(body, FlightAim::fixed(body.position()), FlightAim::fixed(*shelfStand_), true));
    shelfStand_.reset();
}

// The items go back into the cart from the first slot on, without the gaps removals left, and each
// place is recorded, so the panel later flies an item back to where it stands rather than onto
// another item's place.
void shoppingCart::relayItems() {
    if (!dest) return;
    engine::Transform& marker = dest->transform();
    marker.setPosition(firstSlotNow());
    for (size_t i = 0; i < objBuyed.size(); ++i) {
        objTrans[i] = marker.position() - unfollowedMove();
        if (const auto& item = objBuyed[i])
            startRoutine(Move_Routine(item->transform(), inCart(item->transform().position()),
                                      inCart(marker.position()), false));
        stepSlot(marker, {incX, incY, incZ}, loadingVolume());
    }
}

void shoppingCart::setPlayerMovement(bool on) {
    if (!Player) return;
    if (auto* controller = Player->getComponent<platform::CharacterController>()) controller->setEnabled(on);
    if (auto* motor = Player->getComponent<platform::CharacterMotor>()) motor->setEnabled(on);
}

void shoppingCart::fadeInSoon() {
    if (!CameraFade) return;
    if (CameraFade->isFading())
        startRoutine(FadeIn());
    else
        CameraFade->fadeIn(CameraFade->fadeDuration, true);
}

}  // namespace store
