/*
 * Turns a cart and a run's counts into the text of visit.json. summarizeCart copies what it needs
 * out of the live cart, so the summary can be written after the scene is gone. visitJson then
 * formats that copy, and uses an ordered JSON type so that keys appear in the order they are
 * assigned.
 */
#include "session/VisitSummary.h"

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "store/CartMessages.h"
#include "store/Cents.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

// Strips the suffix repeatedly, so "Soap(Clone)(Clone)" becomes "Soap"; a suffix in the middle of
// a name stays.
std::string itemName(std::string_view objectName) {
    while (objectName.ends_with(kCloneSuffix)) objectName.remove_suffix(kCloneSuffix.size());
    return std::string(objectName);
}

CartSummary summarizeCart(const store::shoppingCart& cart) {
    CartSummary summary;
    summary.lineal = cart.isLineal;
    summary.totalCents = cart.totalCents();
    summary.checkout = cart.checkoutState();
    summary.samples = cart.samples().size();
    // Items and prices are matched by index, and at() throws if there are fewer prices than items.
    // An item whose object is gone keeps its price and gets an empty name, so the item count still
    // agrees with the cart.
    for (size_t i = 0; i < cart.items().size(); ++i) {
        const engine::SceneObject* clone = cart.items()[i].get();
        summary.items.push_back({clone ? itemName(clone->name()) : std::string(), store::toCents(cart.prices().at(i))});
    }
    return summary;
}

const char* checkoutName(Checkout checkout) {
    switch (checkout) {
        case Checkout::Shopping: return "shopping";
        case Checkout::AtTill: return "till";
        case Checkout::Finished: return "finished";
    }
    // Reached only by a value outside the enumerators.
    return "shopping";
}

std::string visitJson(const VisitSummary& summary) {
    nlohmann::ordered_json json;
    json["scene"] = summary.scene;
    json["script"] = summary.script;
    json["fps"] = summary.fps;
    json["frames"] = summary.frames;
    json["seconds"] = summary.seconds;
    // Without a cart the defaults supply an empty item list and zero totals, while mode and
    // checkout are written as null, which tells a missing cart from an empty one.
    const CartSummary empty;
    const CartSummary& cart = summary.cart ? *summary.cart : empty;
    json["mode"] = summary.cart ? nlohmann::ordered_json(cart.lineal ? "shelf" : "store") : nullptr;
    json["items"] = nlohmann::ordered_json::array();
    for (const VisitItem& item : cart.items)
        json["items"].push_back({{"name", item.name}, {"price", store::centsAmount(item.priceCents)}});
    json["itemCount"] = cart.items.size();
    json["totalPrice"] = store::centsAmount(cart.totalCents);
    json["checkout"] = summary.cart ? nlohmann::ordered_json(checkoutName(cart.checkout)) : nullptr;
    json["samples"] = cart.samples;
    json["warnings"] = summary.warnings;
    json["errors"] = summary.errors;
    return json.dump(2) + "\n";
}

}  // namespace session
