// Buying and removing items, the placement marker and the totals labels of shoppingCart.

#include <algorithm>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "records/Cents.h"
#include "store/PriceText.h"
#include "store/SlotStepper.h"
#include "store/StoreLogTexts.h"
#include "store/StoreObservers.h"
#include "store/shoppingCart.h"

namespace store {
namespace {

// Index of the first item of the page that ends before `pageEnd`: floor division, so a closed
// panel (pageEnd 0) maps every slot before the first item.
int pageStart(int pageEnd) {
    constexpr int size = shoppingCart::kPageSize;
    const int n = pageEnd - 1;
    return size * (n / size - (n % size < 0 ? 1 : 0));
}

}  // namespace

void shoppingCart::Buy(engine::SceneObject* objInst, double price, const engine::Transform* ori) {
    if (showing) HideInfo();
    // An object the cart already holds is not a new item, and must not be destroyed as a refused one.
    if (objInst && holds(*objInst)) return;
    if (isBuying || !objInst || !dest || !ori || total >= kMaxItems) {
        if (!objInst) return;
        scene().destroy(*objInst);
        if (!isBuying && total >= kMaxItems)
            notifyObservers(world(), [&](StoreObserver& o) { o.itemRefused(*this, *objInst, price); });
        return;
    }
    log().info(log_texts::kBuy, &object());
    isBuying = true;
    playIfIdle(AudioSelect.get());
    const engine::Vec3 place = dest->transform().position();
    objBuyed.emplace_back(objInst);
    objTrans.push_back(place - unfollowedMove());  // the next follow update adds the cart's move since the last
    objPrice.push_back(price);
    objInst->transform().setParent(&transform());
    startRoutine(Move_Routine(objInst->transform(), FlightAim::fixed(ori->position()), inCart(place), false));
    stepDest();
    const std::int64_t cents = records::toCents(price);
    addToTotal(cents);
    total += 1;
    writeTotals();
    const Purchase purchase{*objInst, price, cents, total - 1, place, ori->position()};
    notifyObservers(world(), [&](StoreObserver& o) { o.itemBought(*this, purchase); });
}

void shoppingCart::removeItem(int index) {
    if (isInforming || index < 1 || index > kPageSize) return;
    const int i = pageStart(startItem) + index - 1;
    if (i < 0 || i >= static_cast<int>(objBuyed.size())) return;
    const auto at = static_cast<size_t>(i);
    log().info(std::to_string(i), &object());
    const std::string name = objBuyed[at] ? objBuyed[at]->name() : std::string();
    const Removal removal{name, objPrice[at], records::toCents(objPrice[at]), i, objTrans[at] + unfollowedMove()};
    playIfIdle(AudioEliminar.get());
    addToTotal(-removal.priceCents);
    total -= 1;
    writeTotals();
    if (objBuyed[at]) scene().destroy(*objBuyed[at]);
    objBuyed.erase(objBuyed.begin() + i);
    objTrans.erase(objTrans.begin() + i);
    objPrice.erase(objPrice.begin() + i);
    placeDestOnFreeSlot();
    hideSlots();
    // Stay on the page of the removal while it still shows an item; a page left empty gives way
    // to the one before it.
    const int shown = pageStart(startItem);
    fillPage(startItem <= kPageSize + 1 ? 0 : shown < total ? shown : shown - kPageSize);
    updatePageButtons();
    startRoutine(WaitInforming());
    notifyObservers(world(), [&](StoreObserver& o) { o.itemRemoved(*this, removal); });
}

void shoppingCart::addToTotal(std::int64_t cents) {
    totalCents_ += cents;
    totalprice = static_cast<float>(records::centsAmount(totalCents_));
}

void shoppingCart::writeTotals() {
    const std::string count = itemsText(total);
    const std::string price = totalText(records::centsAmount(totalCents_));
    if (TextNArt) TextNArt->text = count;
    if (TextPrecio) TextPrecio->text = price;
    if (TextCashNArt) TextCashNArt->text = count;
    if (TextCashPrecio) TextCashPrecio->text = price;
}

// After removals the sequence can run into places still taken; it passes over them. Without a
// removal it never does, and this is the slot stepping rule alone.
void shoppingCart::stepDest() {
    if (!dest) return;
    stepSlot(dest->transform(), {incX, incY, incZ}, loadingVolume());
    skipTaken(dest->transform(), placesNow(), {incX, incY, incZ}, loadingVolume(), kMaxItems);
}

// The removed item's place is free again, and possibly earlier ones: the next purchase goes to the
// first place of the stepping sequence that no item holds.
void shoppingCart::placeDestOnFreeSlot() {
    if (!dest) return;
    dest->transform().setPosition(firstSlotNow());
    skipTaken(dest->transform(), placesNow(), {incX, incY, incZ}, loadingVolume(), kMaxItems);
}

// A box is taken in its own frame, so the volume turns with the cart; another collider stands for its
// world box. Without a collider on `capacity` nothing is inside, so the marker still never comes back
// to a place; the scene's fault has been reported at start.
std::optional<LoadingVolume> shoppingCart::loadingVolume() const {
    if (!capacity) return std::nullopt;
    if (const auto* box = capacity->getComponent<engine::BoxCollider>())
        return LoadingVolume{capacity->transform().worldToLocalMatrix(), {box->center, glm::abs(box->size) * 0.5f}};
    if (const auto* volume = capacity->getComponent<engine::Collider>())
        return LoadingVolume{engine::Mat4(1.0f), volume->bounds()};
    return std::nullopt;
}

bool shoppingCart::holds(const engine::SceneObject& candidate) const {
    return std::ranges::any_of(objBuyed, [&](const auto& item) { return item.get() == &candidate; });
}

}  // namespace store
