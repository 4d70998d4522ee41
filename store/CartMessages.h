/*
 * Holds the fixed strings as inline constants, so each including source file shares one
 * definition; GazeMessages.h adds to the same namespace, so a name may be used in only one of the
 * two.
 */
#pragma once
// The cart's fixed log texts. Messages with {} are fmt patterns filled with the cart's object path.

namespace store::messages {

inline constexpr const char* kBuy = "Buy";
inline constexpr const char* kCompleted = "Completed";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kMenuScene = "MainMenu";
inline constexpr const char* kPlayerTag = "Player";

// The tag is spelled out in this text and the next, so a change to kPlayerTag must be repeated in
// both.
inline constexpr const char* kNoPlayer = "shoppingCart on \"{}\": no active object is tagged \"Player\"";
inline constexpr const char* kNoPlayerController =
    "shoppingCart on \"{}\": the object tagged \"Player\" has no CharacterController";
inline constexpr const char* kNoAudio = "shoppingCart on \"{}\": the cart's object has no AudioSource";
inline constexpr const char* kNoDest = "shoppingCart on \"{}\": dest is not set";
inline constexpr const char* kNoCapacity = "shoppingCart on \"{}\": capacity is not set or has no collider";
inline constexpr const char* kNoCartOK = "shoppingCart on \"{}\": CartOK is not set";
// Takes two arguments in this order: the object path, then the cause of the failure.
inline constexpr const char* kHeatmapFailed = "shoppingCart on \"{}\": the heatmap could not be drawn: {}";
inline constexpr const char* kPointsNotSaved = "shoppingCart on \"{}\": the visit's samples were not saved: {}";
inline constexpr const char* kNoMainCamera = "shoppingCart on \"{}\": no main camera, samples are dropped";

}  // namespace store::messages
