/*
 * Builds the chain of three scene objects, puts a disabled camera and effect copier on the last
 * one, and takes it all down again. The scene can destroy any part first, so the rig holds
 * engine::Ref handles and tests them before each removal. The accessors need a rig that is still
 * whole, which intact() tells.
 */
#include "capture/CaptureRig.h"

#include <cassert>
#include <string>

#include "capture/QuorCopyCamImageEffect.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace QuorToolKit {
namespace {

// A part is left alone when it is already going: with its scene, or destroyed by others.
bool removable(const engine::SceneObject* object) { return object && !object->isBeingDestroyed(); }

}  // namespace

CaptureRig::CaptureRig(engine::Scene& scene) {
    // No parent for the first object; each later one hangs below the object made in the round
    // before.
    engine::SceneObject* parent = nullptr;
    for (size_t i = 0; i < camGos.size(); ++i) {
        engine::SceneObject& object = scene.createObject(ObjectName + std::to_string(i), parent);
        object.setHiddenAndUnsaved(true);
        camGos[i] = engine::Ref<engine::SceneObject>(object);
        parent = &object;
    }
    // After the loop `parent` is the third object, PanoramaCaptureCamera2, which carries both
    // components.
    auto& camera = parent->addComponent<engine::render::Camera>();
    camera.setEnabled(false);
    cam_ = engine::Ref<engine::render::Camera>(camera);
    auto& copier = parent->addComponent<QuorCopyCamImageEffect>();
    copier.setEnabled(false);
    copyCameraScript_ = engine::Ref<QuorCopyCamImageEffect>(copier);
}

CaptureRig::~CaptureRig() {
    // The components are removed only while their object is still there, each behind its own test
    // because one may have been destroyed alone.
    engine::SceneObject* camera = camGos.back().get();
    if (removable(camera)) {
        if (copyCameraScript_) camera->scene().destroyImmediate(*copyCameraScript_);
        if (cam_) camera->scene().destroyImmediate(*cam_);
    }
    // Last first, so that an object's child in the rig is gone before the object itself.
    for (auto object = camGos.rbegin(); object != camGos.rend(); ++object)
        if (removable(object->get())) (*object)->scene().destroyImmediate(**object);
}

bool CaptureRig::intact() const { return camGos[0] && camGos[1] && camGos[2] && cam_ && copyCameraScript_; }

engine::Transform& CaptureRig::root() const {
    assert(camGos[0] && "QuorToolKit::CaptureRig::root(): the rig is gone");
    return camGos[0]->transform();
}

engine::Transform& CaptureRig::pivot() const {
    assert(camGos[1] && "QuorToolKit::CaptureRig::pivot(): the rig is gone");
    return camGos[1]->transform();
}

engine::render::Camera& CaptureRig::cam() const {
    assert(cam_ && "QuorToolKit::CaptureRig::cam(): the rig is gone");
    return *cam_;
}

QuorCopyCamImageEffect& CaptureRig::copyCameraScript() const {
    assert(copyCameraScript_ && "QuorToolKit::CaptureRig::copyCameraScript(): the rig is gone");
    return *copyCameraScript_;
}

}  // namespace QuorToolKit
