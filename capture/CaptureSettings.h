#pragma once
// The designer's settings of the panorama capture component, with the defaults of a new component, in the
// order the editor shows them (its group headings stand in the comments). The capture keys pick the width
// and the kind of capture; the configuration (CaptureConfiguration.h) is built from the width, the mode,
// `ssaaFactor` and `antiAliasing`.

#include <string>

#include "capture/ImageFormat.h"
#include "engine/Color.h"
#include "engine/Input.h"
#include "engine/Ref.h"

namespace engine::render {
class Camera;
}

namespace QuorToolKit {

// Multisample count of the capture render target; the value is the count. The members keep the names scene
// files know them by.
enum class AntiAliasing { _1 = 1, _2 = 2, _4 = 4, _8 = 8 };  // NOLINT(readability-identifier-naming)

struct CaptureSettings {
    // OVR Override Settings
    bool disableOVR = false;  // the VR rendering switch is off while a capture runs

    // File Name & Save Path
    std::string captureFileName;  // prefix of every output file name; the scene supplies it
    std::string saveImagePath;    // sub-folder of the output files; "QuorCaptureFiles/" goes before it at start

    // Key Mapping
    engine::Key captureStill3DKey = engine::Key::P;  // a stereo still
    engine::Key captureStillKey = engine::Key::O;    // a mono still
    engine::Key captureVideoKey = engine::Key::I;    // starts and stops the every-frame capture; Unknown: none

    // Image Settings
    ImageFormat imageFormat = ImageFormat::PNG;    // file format of the saved panoramas
    int still3DResolutionWidth = 8192;             // panorama width of stereo stills
    int stillResolutionWidth = 4096;               // panorama width of mono stills
    int videoResolutionWidth = 2048;               // panorama width of the every-frame capture
    AntiAliasing antiAliasing = AntiAliasing::_8;  // multisample count asked of the capture render target
    int ssaaFactor = 1;                            // views rendered this many times larger each way, averaged down

    // Video Capture Options (ALPHA)
    int frameRate = 30;         // fixed frame rate imposed on the engine during the every-frame capture
    int maxFramesToRecord = 0;  // frames after which the every-frame capture stops; 0 or less: no limit

    // Still Capture Options
    bool fadeDuringCapture = true;                     // fade out before and in after an asynchronous capture
    float fadeTime = 0.25f;                            // each fade, in seconds of scaled time
    engine::Color fadeColor = engine::Color::black();  // the colour faded to

    // Other
    bool enableDebugging = false;                      // writes the diagnostic log lines
    engine::Ref<engine::render::Camera> targetCamera;  // the scene camera whose view is captured

    // Hidden from the editor
    bool captureEveryFrame = false;  // set by the keys: the pending capture is the every-frame capture
};

}  // namespace QuorToolKit
