#pragma once
// What a participant sees of the program rather than of the store, for pictures that must show only the
// store (panoramas used as stimuli): `aisle capture --hide-overlay` leaves these objects out of its views.
//
// The participant interface is
//   - the participant's rig (the object tagged "Player") but for the line of objects that holds the captured
//     camera: what moves with the participant (cart, panels, section buttons, reticle, dwell ring) is interface;
//   - every object with a gaze button, a gaze pointer or a radial progress, inactive ones too;
//   - what a cart shows outside the rig: its till display, its results and its progress bar;
//   - what a product shows when chosen: its close-up anchors and its info board.
// Each with its children. Nothing is changed in the scene: the objects are only named.

#include <vector>

#include "engine/Ref.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::render {
class Camera;
}

namespace session {

// The participant interface of `scene` when `captured` takes the picture, each object once.
std::vector<engine::Ref<engine::SceneObject>> participantInterface(const engine::Scene& scene,
                                                                   const engine::render::Camera& captured);

}  // namespace session
