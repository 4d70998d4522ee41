#include "store/StoreTypes.h"

#include "engine/TypeRegistry.h"
#include "store/shoppingCart.h"

namespace store {

void registerStoreTypes(engine::TypeRegistry& types) {
    using C = shoppingCart;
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
}

}  // namespace store
