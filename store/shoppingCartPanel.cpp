// The cart contents panel of shoppingCart: its pages, the items' flights to the display slots and back,
// and the page buttons.

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/render/OverScene.h"
#include "store/StoreObservers.h"
#include "store/shoppingCart.h"

namespace store {
namespace {

const engine::Vec3 kDisplayOffset{0.08f, 0.08f, 0.0f};  // from a slot to where its item stands, world axes

void setActiveIfPresent(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void shoppingCart::ShowInfo() {
    if (showing || isInforming) return;
    playIfIdle(AudioSelect.get());
    showing = true;
    startItem = 0;
    hideSlots();
    fillPage(0);
    updatePageButtons();
    setActiveIfPresent(CartOK, false);
    startRoutine(WaitInforming());
    notifyObservers(world(), [&](StoreObserver& o) { o.panelChanged(*this, PanelStep::Opened); });
}

void shoppingCart::HideInfo() {
    if (isInforming || !showing) return;
    playIfIdle(AudioSelect.get());
    setActiveIfPresent(CartOK, true);
    showing = false;
    hideSlots();
    moveBack();
    startItem = 0;
    startRoutine(WaitInforming());
    notifyObservers(world(), [&](StoreObserver& o) { o.panelChanged(*this, PanelStep::Closed); });
}

void shoppingCart::SigPagInfo() {
    if (isInforming || startItem >= static_cast<int>(objBuyed.size())) return;
    hideSlots();
    moveBack();
    fillPage(startItem);
    updatePageButtons();
    startRoutine(WaitInforming());
    notifyObservers(world(), [&](StoreObserver& o) { o.panelChanged(*this, PanelStep::PageShown); });
}

void shoppingCart::AntPagInfo() {
    if (isInforming || startItem <= kPageSize) return;
    moveBack();
    hideSlots();
    fillPage(kPageSize * ((startItem - 1) / kPageSize - 1));
    updatePageButtons();
    startRoutine(WaitInforming());
    notifyObservers(world(), [&](StoreObserver& o) { o.panelChanged(*this, PanelStep::PageShown); });
}

std::array<engine::Ref<engine::SceneObject>*, shoppingCart::kPageSize> shoppingCart::slots() {
    return {&Item1, &Item2, &Item3, &Item4, &Item5, &Item6};
}

void shoppingCart::hideSlots() {
    for (const auto* slot : slots()) setActiveIfPresent(*slot, false);
}

// Shows the items from index `from` up to the end of its page. An item whose slot is absent is not
// shown but still counts towards the page. A shown item and its slot are drawn over the scene, so the
// panel never sinks into a shelf the participant stands close to.
void shoppingCart::fillPage(int from) {
    startItem = from;
    for (int i = from; i < static_cast<int>(objBuyed.size());) {
        const engine::Ref<engine::SceneObject>& slot = *slots()[static_cast<size_t>(i % kPageSize)];
        const engine::Ref<engine::SceneObject>& item = objBuyed[static_cast<size_t>(i)];
        if (slot && item) {
            engine::Transform& shown = slot->transform();
            startRoutine(Move_Routine(item->transform(), inCart(item->transform().position()),
                                      FlightAim::within(shown, shown.position() + kDisplayOffset), false));
            slot->setActive(true);
            engine::render::setOverScene(*item, true);
            engine::render::setOverScene(*slot, true);
        }
        ++startItem;
        ++i;
        if (startItem % kPageSize == 0) break;
    }
}

// Covers the current page and the last item of the page before it, which already stands in the cart.
// Each flies to its place as the cart stands now, not as it stood at the last follow.
void shoppingCart::moveBack() {
    const int end = std::min(startItem, static_cast<int>(objBuyed.size()));
    for (int i = std::max(startItem - kPageSize - 1, 0); i < end; ++i) {
        const engine::Ref<engine::SceneObject>& item = objBuyed[static_cast<size_t>(i)];
        if (!item) continue;
        engine::render::setOverScene(*item, false);
        startRoutine(Move_Routine(item->transform(), inCart(item->transform().position()),
                                  inCart(objTrans[static_cast<size_t>(i)] + unfollowedMove()), false));
    }
}

// The next-page button stays once shown; on the last page a press on it does nothing. Both are drawn
// over the scene with the slots.
void shoppingCart::updatePageButtons() {
    for (const auto* button : {&sigPag, &antPag})
        if (*button) engine::render::setOverScene(**button, true);
    if (sigPag && startItem < static_cast<int>(objBuyed.size())) sigPag->setActive(true);
    setActiveIfPresent(antPag, startItem > kPageSize);
}

}  // namespace store
