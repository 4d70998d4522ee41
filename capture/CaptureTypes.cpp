/*
 * Tells the type registry which components exist and ties each designer field's name to the member
 * that stores it. registerCaptureTypes() is the entry point; it registers the components one after
 * another and leaves the longest list to registerCaptureController(). Enumerated fields also get a
 * table of value names: keyNames() builds the one for the capture keys, and holdKeyNames() extends
 * it with the mouse buttons.
 */
#include "capture/CaptureTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "capture/HoldKey.h"
#include "capture/InstanceMethodPairField.h"
#include "capture/Quor360VRCamera.h"
#include "capture/QuorAudioCapture.h"
#include "capture/QuorCopyCamImageEffect.h"
#include "capture/QuorFadeController.h"
#include "capture/QuorVRMouseController.h"
#include "engine/Input.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "platform/MaterialField.h"

namespace QuorToolKit {
namespace {

// Keys by their names ("P", "F1", "Alpha1"); "None" for no key.
std::vector<std::pair<std::string, engine::Key>> keyNames() {
    // Unknown is entered by hand as "None", so the loop starts one past it. Count is the end
    // marker and gets no name. The loop relies on the key values between the two being
    // consecutive.
    std::vector<std::pair<std::string, engine::Key>> names{{"None", engine::Key::Unknown}};
    for (int key = int(engine::Key::Unknown) + 1; key < int(engine::Key::Count); ++key)
        names.emplace_back(engine::keyName(engine::Key(key)), engine::Key(key));
    return names;
}

// Keys as keyNames() has them, and the mouse buttons by index: "Mouse0" left, "Mouse1" right, "Mouse2" middle.
std::vector<std::pair<std::string, HoldKey>> holdKeyNames() {
    std::vector<std::pair<std::string, HoldKey>> names;
    // HoldKey{key} leaves mouseButton at NoMouseButton, so the "None" entry becomes the HoldKey
    // for which none() is true.
    for (const auto& [name, key] : keyNames()) names.emplace_back(name, HoldKey{key});
    // Gives "Mouse0" to "Mouse2", each with the key left at Unknown, so that held() asks for the
    // button.
    for (int button = 0; button < 3; ++button)
        names.emplace_back("Mouse" + std::to_string(button), HoldKey::mouse(button));
    return names;
}

// The strings are the names scene files use, so renaming one cuts existing scenes off from the
// field, while the C++ member can be renamed freely. The fields follow the order of
// CaptureSettings. Its captureEveryFrame is left out on purpose: the keys set it while running,
// and it is hidden from the editor.
void registerCaptureController(engine::TypeRegistry& types) {
    using C = Quor360VRCamera;
    // Built once, since the three capture keys share the same table.
    const auto keys = keyNames();
    types.add<C>("Quor360VRCamera")
        .field<bool>("disableOVR", &C::disableOVR)
        .field<std::string>("captureFileName", &C::captureFileName)
        .field<std::string>("saveImagePath", &C::saveImagePath)
        .enumField<engine::Key>("captureStill3DKey", &C::captureStill3DKey, keys)
        .enumField<engine::Key>("captureStillKey", &C::captureStillKey, keys)
        .enumField<engine::Key>("captureVideoKey", &C::captureVideoKey, keys)
        .enumField<ImageFormat>("imageFormat", &C::imageFormat,
                                {{"PNG", ImageFormat::PNG}, {"JPEG", ImageFormat::JPEG}, {"BMP", ImageFormat::BMP}})
        .field<int>("still3DResolutionWidth", &C::still3DResolutionWidth)
        .field<int>("stillResolutionWidth", &C::stillResolutionWidth)
        .field<int>("videoResolutionWidth", &C::videoResolutionWidth)
        .enumField<AntiAliasing>(
            "antiAliasing", &C::antiAliasing,
            {{"_1", AntiAliasing::_1}, {"_2", AntiAliasing::_2}, {"_4", AntiAliasing::_4}, {"_8", AntiAliasing::_8}})
        .field<int>("ssaaFactor", &C::ssaaFactor)
        .field<int>("frameRate", &C::frameRate)
        .field<int>("maxFramesToRecord", &C::maxFramesToRecord)
        .field<bool>("fadeDuringCapture", &C::fadeDuringCapture)
        .field<float>("fadeTime", &C::fadeTime)
        .field<engine::Color>("fadeColor", &C::fadeColor)
        .field<bool>("enableDebugging", &C::enableDebugging)
        .field<engine::Ref<engine::render::Camera>>("targetCamera", &C::targetCamera);
}

}  // namespace

void registerCaptureTypes(engine::TypeRegistry& types) {
    types.add<QuorFadeController>("QuorFadeController")
        .field("fadeSourceMaterial", &QuorFadeController::fadeSourceMaterial);
    types.add<QuorCopyCamImageEffect>("QuorCopyCamImageEffect")
        .field("imageEffectMethods", &QuorCopyCamImageEffect::imageEffectMethods);
    registerCaptureController(types);
    types.add<QuorAudioCapture>("QuorAudioCapture").field<std::string>("fileName", &QuorAudioCapture::fileName);
    using M = QuorVRMouseController;
    // mouseLookKey takes the longer table because it may be a mouse button, which the capture keys
    // cannot be.
    types.add<M>("QuorVRMouseController")
        .field<float>("rotationAmount", &M::rotationAmount)
        .field<bool>("disableMouseRotation", &M::disableMouseRotation)
        .field<bool>("autoReCenter", &M::autoReCenter)
        .enumField<HoldKey>("mouseLookKey", &M::mouseLookKey, holdKeyNames())
        .field<float>("dampingTime", &M::dampingTime);
}

}  // namespace QuorToolKit
