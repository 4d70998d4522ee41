/*
 * Moves a product between idle, gazed at and opened. OnGazeEnter and OnGazeExit switch the
 * highlight and the shelf controls through SetGazedAt, and both a click and the per-frame check
 * for a held button end in selectProduct. There is no separate open flag: a set objInst marks the
 * close-up as open for OnGazeExit, and the product anchor's active state does so for frame, so the
 * two must change together.
 */
#include "store/productSelect.h"

#include <fmt/format.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/OverScene.h"
#include "store/GazeHighlight.h"
#include "store/StoreLogTexts.h"
#include "store/StoreObservers.h"

namespace store {

namespace {

const engine::Quat kNoTurn = engine::quatFromEuler({0.0f, 0.0f, 0.0f});
const engine::Quat kPriceTurn = engine::quatFromEuler({0.0f, 90.0f, 0.0f});  // the tag faces the viewer

}  // namespace

void productSelect::SetGazedAt(bool gazedAt) {
    isGazing = gazedAt;
    setProductHighlight(*this, gazedAt);
    setActive(productPriceLineal, gazedAt);
    setActive(BuyButton, gazedAt);
}

void productSelect::selectProduct() {
    // The five references checked here are dereferenced below without further tests, so an
    // incomplete close-up does not open at all.
    if (!closeUpComplete()) return;
    canvasProductInfo->setActive(true);
    showInfoPicture();
    product->setActive(true);
    productPrice->setActive(true);
    replaceClone(objInst, *productModel, *product, kNoTurn);
    replaceClone(objInstPrice, *priceModel, *productPrice, kPriceTurn);
    // The close-up is drawn over the scene: it never sinks into the shelf or the packs around it.
    for (engine::SceneObject* shown : {canvasProductInfo.get(), product.get(), productPrice.get()})
        engine::render::setOverScene(*shown, true);
    setActive(productPriceLineal, false);
    // selectProduct is public and may run without OnGazeEnter, so the gaze state is set here as
    // well.
    isGazing = true;
    notifyObservers(world(), [this](StoreObserver& o) { o.productSelected(*this); });
}

void productSelect::OnGazeEnter() {
    SetGazedAt(true);
    if (AudioOver && !AudioOver->isPlaying()) AudioOver->play();
    notifyObservers(world(), [this](StoreObserver& o) { o.productGazed(*this, true); });
}

void productSelect::OnGazeExit() {
    // Read before destroyClone empties objInst; afterwards an open close-up could no longer be
    // told from a mere glance, and productDeselected would never be sent.
    const bool wasOpen = static_cast<bool>(objInst);
    SetGazedAt(false);
    if (AudioOver && AudioOver->isPlaying()) AudioOver->stop();
    setActive(canvasProductInfo, false);
    setActive(product, false);
    setActive(productPrice, false);
    destroyClone(objInst);
    destroyClone(objInstPrice);
    notifyObservers(world(), [this](StoreObserver& o) { o.productGazed(*this, false); });
    if (wasOpen) notifyObservers(world(), [this](StoreObserver& o) { o.productDeselected(*this); });
}

void productSelect::OnGazeTrigger() { selectProduct(); }

void productSelect::start() {
    reportMissingRequirements();
    SetGazedAt(false);
}

// The product anchor is active exactly while the close-up is open, so a held button selects once.
void productSelect::frame() {
    // start leaves the anchor as the scene has it, so one that begins active blocks the held
    // button until OnGazeExit turns it off.
    if (isGazing && input().button("Fire1") && product && !product->activeSelf()) selectProduct();
}

void productSelect::destroyed() {
    for (auto* clone : {&objInst, &objInstPrice})
        if (*clone) scene().destroy(**clone);
}

bool productSelect::closeUpComplete() const {
    return canvasProductInfo && product && productPrice && productModel && priceModel;
}

void productSelect::reportMissingRequirements() const {
    const auto report = [this](const std::string& text) { log().error(text, &object()); };
    if (!getComponent<engine::render::MeshRenderer>())
        report(fmt::format(fmt::runtime(log_texts::kNoHighlightRenderer), "productSelect", object().path()));
    // A missing BuyButton is reported too, although selectProduct works without it.
    if (!closeUpComplete() || !BuyButton) report(fmt::format(fmt::runtime(log_texts::kNoCloseUp), object().path()));
}

void productSelect::showInfoPicture() {
    if (ProductInfo && ProductInfoMat) ProductInfo->setSharedMaterial(ProductInfoMat);
}

// The old clone goes at once, so the close-up never holds two of the same kind.
void productSelect::replaceClone(engine::Ref<engine::SceneObject>& clone, const engine::SceneObject& model,
                                 engine::SceneObject& anchor, const engine::Quat& turn) {
    destroyClone(clone);
    const engine::Transform& pose = anchor.transform();
    // The turn is multiplied on the right, so it acts about the anchor's own axes and the price
    // tag keeps its quarter turn however the anchor stands.
    engine::SceneObject& made = anchor.scene().clone(model, pose.position(), pose.rotation() * turn, &anchor);
    // Makes the copy visible even when the model itself is kept inactive.
    made.setActive(true);
    clone = &made;
}

void productSelect::destroyClone(engine::Ref<engine::SceneObject>& clone) {
    if (clone) clone->scene().destroyImmediate(*clone);
    clone.reset();
}

void productSelect::setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace store
