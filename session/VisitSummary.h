#pragma once
// What a visit comes to, for the results' visit.json: the run's counts and, from the scene's cart,
// what was bought, the mode and how far checkout went. Prices and the total are kept in cents and
// written as the amounts they make, exact to the cent.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/shoppingCart.h"

namespace session {

using Checkout = store::shoppingCart::Checkout;

struct VisitItem {
    std::string name;             // the bought object's name
    std::int64_t priceCents = 0;  // its price, rounded to the cent
};

// The cart's part of the summary; absent without a cart.
struct CartSummary {
    bool lineal = true;            // shelf mode, else store mode
    std::vector<VisitItem> items;  // in purchase order
    std::int64_t totalCents = 0;   // the cart's exact total
    Checkout checkout = Checkout::Shopping;
    size_t samples = 0;
};

struct VisitSummary {
    std::string scene;   // as given
    std::string script;  // as given
    int fps = 0;
    uint64_t frames = 0;
    double seconds = 0.0;  // the sum of the frame times
    std::optional<CartSummary> cart;
    int warnings = 0;
    int errors = 0;
};

std::string itemName(std::string_view objectName);  // without its trailing "(Clone)" suffixes
CartSummary summarizeCart(const store::shoppingCart& cart);
const char* checkoutName(Checkout checkout);         // "shopping", "till", "finished"
std::string visitJson(const VisitSummary& summary);  // 2-space indented, keys in a fixed order, a final line feed

}  // namespace session
