#pragma once
// Fixed log texts of the gaze buttons and the product selection. Messages with {} are fmt patterns
// filled with the path of the object at fault.

namespace store::messages {

inline constexpr const char* kNoHighlightRenderer = "{} on \"{}\": the object has no MeshRenderer to highlight";
inline constexpr const char* kNoItemModel = "buyButton on \"{}\": itemModel is not set, nothing can be bought";
inline constexpr const char* kNoCloseUp =
    "productSelect on \"{}\": canvasProductInfo, product, productPrice, productModel, priceModel and BuyButton "
    "must all be set";

}  // namespace store::messages
