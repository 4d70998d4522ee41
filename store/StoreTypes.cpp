/*
 * Ties the names used in scene files to C++ members: each component gets a type name, its fields
 * and the operations that events can call. registerStoreTypes is the way in; it adds the panel
 * types and the cart itself, then hands over to the helpers for the gaze targets and the product
 * pack, and last adds the planogram source. The strings are the contract with the scene data, so a
 * member can be renamed freely in C++ as long as its string stays the same.
 */
#include "store/StoreTypes.h"

#include "engine/TypeRegistry.h"
#include "platform/MaterialField.h"
#include "store/AntPagButton.h"
#include "store/CartOutOKButton.h"
#include "store/FloorPlace.h"
#include "store/PlanogramSource.h"
#include "store/ProductPack.h"
#include "store/TrialPanel.h"
#include "store/buyButton.h"
#include "store/infoButton.h"
#include "store/okButton.h"
#include "store/productSelect.h"
#include "store/removeItemButton.h"
#include "store/shoppingCart.h"
#include "store/sigPagButton.h"

namespace store {

namespace {

// The gaze operations every gaze target offers to the scene's event bindings.
template <class T>
engine::TypeBuilder<T> gazeOperations(engine::TypeBuilder<T> type) {
    // These three strings are also what gazeTrigger in TrialPanelSource.cpp writes as operations,
    // so the two places must change together. Taking the address through T lets each type supply
    // its own method or an inherited one.
    type.operation("OnGazeEnter", &T::OnGazeEnter)
        .operation("OnGazeExit", &T::OnGazeExit)
        .operation("OnGazeTrigger", &T::OnGazeTrigger);
    // Handing the builder back lets the caller chain the fields and further operations of its own
    // type after the shared three.
    return type;
}

using CartRef = engine::Ref<shoppingCart>;  // spelled out: the buttons inherit Cart from GazeButton

// Each type goes through gazeOperations first and then adds what sets it apart. A new gaze button
// needs its entry here before a scene file can name it.
void registerGazeTargets(engine::TypeRegistry& types) {
    // The explicit CartRef is needed because &buyButton::Cart, naming an inherited member, has the
    // type of a pointer to a member of GazeButton. Giving the field's type lets that pointer
    // convert to one of buyButton instead of being deduced from the base. itemModel and price need
    // no such help.
    gazeOperations(types.add<buyButton>("buyButton"))
        .field("itemModel", &buyButton::itemModel)
        .field<CartRef>("Cart", &buyButton::Cart)
        .field("price", &buyButton::price);
    gazeOperations(types.add<infoButton>("infoButton")).field<CartRef>("Cart", &infoButton::Cart);
    gazeOperations(types.add<AntPagButton>("AntPagButton")).field<CartRef>("Cart", &AntPagButton::Cart);
    gazeOperations(types.add<sigPagButton>("sigPagButton")).field<CartRef>("Cart", &sigPagButton::Cart);
    gazeOperations(types.add<removeItemButton>("removeItemButton"))
        .field<CartRef>("Cart", &removeItemButton::Cart)
        .field("item", &removeItemButton::item);
    // The one button here with a fourth operation: its cancel is bound as an event of its own,
    // beside the trigger that confirms.
    gazeOperations(types.add<okButton>("okButton"))
        .field<CartRef>("Cart", &okButton::Cart)
        .operation("OnGazeTriggerCancel", &okButton::OnGazeTriggerCancel);
    gazeOperations(types.add<CartOutOKButton>("CartOutOKButton")).field<CartRef>("Cart", &CartOutOKButton::Cart);
    using P = productSelect;
    // Registered without a Cart field, unlike the buttons above. selectProduct is offered beside
    // the gaze operations, so a scene event can call it directly.
    gazeOperations(types.add<P>("productSelect"))
        .field("canvasProductInfo", &P::canvasProductInfo)
        .field("ProductInfo", &P::ProductInfo)
        .field("ProductInfoMat", &P::ProductInfoMat)
        .field("product", &P::product)
        .field("productPrice", &P::productPrice)
        .field("productModel", &P::productModel)
        .field("priceModel", &P::priceModel)
        .field("productPriceLineal", &P::productPriceLineal)
        .field("BuyButton", &P::BuyButton)
        .field("AudioOver", &P::AudioOver)
        .operation("selectProduct", &P::selectProduct);
}

// Holds fields and no operations, so a scene can describe a pack but cannot bind an event to it.
// The string "buyButton" here names a field of the pack; the component type of the same name is
// registered separately in registerGazeTargets.
void registerProductPack(engine::TypeRegistry& types) {
    types.add<ProductPack>("ProductPack")
        .field("productName", &ProductPack::productName)
        .field("brand", &ProductPack::brand)
        .field("amount", &ProductPack::amount)
        .field("description", &ProductPack::description)
        .field("price", &ProductPack::price)
        .field("packColor", &ProductPack::packColor)
        .field("labelColor", &ProductPack::labelColor)
        .field("facings", &ProductPack::facings)
        .field("kind", &ProductPack::kind)
        .field("shelfRow", &ProductPack::shelfRow)
        .field("shelfColumn", &ProductPack::shelfColumn)
        .field("locale", &ProductPack::locale)
        .field("aisle", &ProductPack::aisle)
        .field("side", &ProductPack::side)
        .field("packImage", &ProductPack::packImage)
        .field("model", &ProductPack::model)
        .field("infoBoard", &ProductPack::infoBoard)
        .field("pack", &ProductPack::pack)
        .field("priceTag", &ProductPack::priceTag)
        .field("shelfLabel", &ProductPack::shelfLabel)
        .field("priceLabel", &ProductPack::priceLabel)
        .field("buyButton", &ProductPack::buyButton);
}

}  // namespace

// Call this before loading a scene that uses these types, since the loader can only match names
// the registry already holds.
void registerStoreTypes(engine::TypeRegistry& types) {
    types.add<FloorPlace>("FloorPlace").field("place", &FloorPlace::place);
    // The panel built in TrialPanelSource.cpp sets kind but not distance, so it keeps the member's
    // default of 2 metres.
    types.add<TrialPanel>("TrialPanel").field("kind", &TrialPanel::kind).field("distance", &TrialPanel::distance);
    // Panel is added before the gaze operations here, which works because field returns the
    // builder too. It is declared in TrialPanelButton itself, so its type is deduced without being
    // spelled out.
    gazeOperations(types.add<TrialPanelButton>("TrialPanelButton").field("Panel", &TrialPanelButton::Panel));
    using C = shoppingCart;
    // The cart is no gaze target, so it skips gazeOperations and lists its operations by hand
    // after its fields.
    types.add<C>("shoppingCart")
        .field("totalprice", &C::totalprice)
        .field("total", &C::total)
        .field("isLineal", &C::isLineal)
        .field("dest", &C::dest)
        .field("capacity", &C::capacity)
        .field("incX", &C::incX)
        .field("incY", &C::incY)
        .field("incZ", &C::incZ)
        .field("incCashX", &C::incCashX)
        .field("incCashZ", &C::incCashZ)
        .field("isBuying", &C::isBuying)
        .field("TextNArt", &C::TextNArt)
        .field("TextPrecio", &C::TextPrecio)
        .field("TextCashNArt", &C::TextCashNArt)
        .field("TextCashPrecio", &C::TextCashPrecio)
        .field("CashOut", &C::CashOut)
        .field("destCashOut", &C::destCashOut)
        .field("Lineal", &C::Lineal)
        .field("Item1", &C::Item1)
        .field("Item2", &C::Item2)
        .field("Item3", &C::Item3)
        .field("Item4", &C::Item4)
        .field("Item5", &C::Item5)
        .field("Item6", &C::Item6)
        .field("antPag", &C::antPag)
        .field("sigPag", &C::sigPag)
        .field("showing", &C::showing)
        .field("pointRadius", &C::pointRadius)
        .field("HeatmapPlane", &C::HeatmapPlane)
        .field("Plane", &C::Plane)
        .field("ColliderObj", &C::ColliderObj)
        .field("CartOK", &C::CartOK)
        .field("CartInfo", &C::CartInfo)
        .field("AudioCaja", &C::AudioCaja)
        .field("AudioSelect", &C::AudioSelect)
        .field("AudioEliminar", &C::AudioEliminar)
        .field("ProgBar", &C::ProgBar)
        .field("CashTeleport", &C::CashTeleport)
        .field("timeLapse", &C::timeLapse)
        .field("CameraFade", &C::CameraFade)
        .field("TeleportButton", &C::TeleportButton)
        .field("Cash", &C::Cash)
        .field("TeleportObject", &C::TeleportObject)
        .field("pointFilePath", &C::pointFilePath)
        .operation("ShowInfo", &C::ShowInfo)
        .operation("HideInfo", &C::HideInfo)
        .operation("SigPagInfo", &C::SigPagInfo)
        .operation("AntPagInfo", &C::AntPagInfo)
        .operation("CompletedCashOut", &C::CompletedCashOut)
        .operation("CancelCashOut", &C::CancelCashOut)
        .operation("Finish", &C::Finish);
    registerGazeTargets(types);
    registerProductPack(types);
    // This adds a source under a key of the scene file rather than a component type.
    types.addSceneSource(kPlanogramKey, planogramSource());
}

}  // namespace store
