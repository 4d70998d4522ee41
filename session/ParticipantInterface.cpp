/*
 * Gathers the objects to leave out of a picture, first by walking the player's rig, then by
 * looking through the whole scene for certain components. Each source appends to one list through
 * add(), which drops nulls and repeats, so the sources may overlap and their order only sets the
 * order of the result. An object below another listed one can still be listed, as only exact
 * repeats are dropped.
 */
#include "session/ParticipantInterface.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "platform/GazePointer.h"
#include "platform/RadialProgress.h"
#include "store/GazeButton.h"
#include "store/productSelect.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

using Objects = std::vector<engine::Ref<engine::SceneObject>>;

void add(Objects& objects, const engine::Ref<engine::SceneObject>& object) {
    if (object && std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
}

// Climbs from `inner` to its root, so an object also holds itself.
bool holds(const engine::SceneObject& object, const engine::SceneObject& inner) {
    for (const engine::SceneObject* o = &inner; o; o = o->parent())
        if (o == &object) return true;
    return false;
}

// The objects of `rig` that do not hold `camera`: the whole rig when it does not hold it, else the branches
// beside the camera's line and the camera object's children.
void rigBesideCamera(Objects& objects, engine::SceneObject& rig, const engine::SceneObject& camera) {
    // With the camera on C, a child of A, in a rig R with children A and B, this lists B, A's
    // other children and C's children; R, A and C hold the camera and are only passed through.
    if (!holds(rig, camera)) return add(objects, rig);
    for (engine::Transform* child : rig.transform().children()) rigBesideCamera(objects, child->object(), camera);
}

template <class T>
std::vector<T*> everyComponent(const engine::Scene& scene) {
    std::vector<T*> found;
    // The flag takes in inactive objects, so a panel hidden now is found too.
    for (engine::SceneObject* root : scene.roots())
        for (T* component : root->getComponentsInChildren<T>(true)) found.push_back(component);
    return found;
}

template <class T>
void objectsWith(Objects& objects, const engine::Scene& scene) {
    for (T* component : everyComponent<T>(scene)) add(objects, component->object());
}

}  // namespace

Objects participantInterface(const engine::Scene& scene, const engine::render::Camera& captured) {
    Objects objects;
    if (engine::SceneObject* rig = scene.findWithTag("Player")) rigBesideCamera(objects, *rig, captured.object());
    objectsWith<store::GazeButton>(objects, scene);
    objectsWith<platform::GazePointer>(objects, scene);
    objectsWith<platform::RadialProgress>(objects, scene);
    // References a scene leaves unset are skipped by add().
    for (store::shoppingCart* cart : everyComponent<store::shoppingCart>(scene)) {
        add(objects, cart->CashOut);
        add(objects, cart->Plane);
        add(objects, cart->HeatmapPlane);
        add(objects, cart->ProgBar);
    }
    for (store::productSelect* product : everyComponent<store::productSelect>(scene)) {
        add(objects, product->canvasProductInfo);
        add(objects, product->product);
        add(objects, product->productPrice);
    }
    return objects;
}

}  // namespace session
