#pragma once
// The names the store's components find their scene's parts by: not log texts, but the scene files' own
// names, so a scene written for one component works for the others.

namespace store::scene_names {

inline constexpr char kMenuScene[] = "MainMenu";     // the scene the back key and the teleport's menu button load
inline constexpr char kPlayerTag[] = "Player";       // the tag of the object the participant moves
inline constexpr char kPriceLabel[] = "PriceLabel";  // a product's child: its price label on the shelf edge

}  // namespace store::scene_names
