#pragma once
// Every fixed text the store's components write to the log, in one place. Texts with {} are fmt patterns;
// the comment over each group says what fills them.

namespace store::log_texts {

// The cart: the steps it logs by name, then its errors, filled with the cart's path and, last, the reason.
inline constexpr char kBuy[] = "Buy";
inline constexpr char kCompleted[] = "Completed";
inline constexpr char kCancel[] = "Cancel";
inline constexpr char kFinish[] = "Finish";
inline constexpr char kNoPlayer[] = "shoppingCart on \"{}\": no active object is tagged \"Player\"";
inline constexpr char kNoPlayerController[] =
    "shoppingCart on \"{}\": the object tagged \"Player\" has no CharacterController";
inline constexpr char kNoAudio[] = "shoppingCart on \"{}\": the cart's object has no AudioSource";
inline constexpr char kNoDest[] = "shoppingCart on \"{}\": dest is not set";
inline constexpr char kNoCapacity[] = "shoppingCart on \"{}\": capacity is not set or has no collider";
inline constexpr char kNoCartOK[] = "shoppingCart on \"{}\": CartOK is not set";
inline constexpr char kHeatmapFailed[] = "shoppingCart on \"{}\": the heatmap could not be drawn: {}";
inline constexpr char kPointsNotSaved[] = "shoppingCart on \"{}\": the visit's samples were not saved: {}";
inline constexpr char kNoMainCamera[] = "shoppingCart on \"{}\": no main camera, samples are dropped";

// The gaze buttons and the product selection: the object's path, after the component's type where it is named.
inline constexpr char kNoHighlightRenderer[] = "{} on \"{}\": the object has no MeshRenderer to highlight";
inline constexpr char kNoItemModel[] = "buyButton on \"{}\": itemModel is not set, nothing can be bought";
inline constexpr char kNoCloseUp[] =
    "productSelect on \"{}\": canvasProductInfo, product, productPrice, productModel, priceModel and BuyButton "
    "must all be set";

// The product packs: the pack's path, then why its font or image could not be read.
inline constexpr char kNoPackCollider[] =
    "ProductPack on \"{}\": the object has no BoxCollider to give the pack its size, the pack stays undressed";
inline constexpr char kNoPackFont[] = "ProductPack on \"{}\": {}; the packs show their colour without text";
inline constexpr char kNoPackImage[] = "ProductPack on \"{}\": {}; the pack shows its painted picture";

}  // namespace store::log_texts
