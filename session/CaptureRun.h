#pragma once
// Panoramas of a scene captured headless by the scene's own capture controller (capture/Quor360VRCamera.h),
// driven as a user drives it: its still key pressed in a scripted frame for one mono still, its stereo key for a
// stereo still (left eye on top), or its video key for a sequence of one mono panorama per frame. A scene without a
// controller gets one on its main camera, capturing that camera and naming the files after the scene.
//
// The scene is stepped with fixed frame times of 1/60 s, or with a visit script's, and never waits on the wall
// clock; the key goes down in the first frame after `at` seconds have passed (and after the first frame, in
// which the controller starts). Fades are off: nothing watches the screen. The files go where the controller
// saves them (QuorCaptureFiles/ in the working folder), or into `out`; a cart whose visit reaches Finish saves
// its samples there too (PlayerPoints.txt), not in the working folder.
//
// With `audio` the sequence gets a WAV sound track, recorded by a QuorAudioCapture on the audio listener's object
// (one is added when the scene has none) and mixed on the engine's clock, so it lasts as long as the frames;
// without it the scene's recorders are off.
// Ctrl+C or SIGTERM ends the run after the frame in hand; the frames saved and the recording so far stay whole. A
// panorama whose views are being rendered is abandoned (one warning) before its next view, so a long stereo still
// stops at once and saves nothing.
//
// For stimuli the views can be taken from a pose of their own (`pose`), level whatever the camera's pitch and
// roll (`level`), and without the participant interface (`hideOverlay`): the scene and the camera itself,
// and so what a window shows, are left as they are.
//
// Output: the log as a scene run prints it, a line per file written ("wrote FILE") once the capture is over,
// and "Captured N panoramas (W × H) of SCENE into DIR in T s". The progress on `err` counts the views of a still
// rendered, or the frames of a sequence captured. A capture that saves fewer panoramas than asked ends with an error
// line and exit code 4 when a file could not be written, else 3.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "capture/ImageFormat.h"
#include "capture/PanoramaSize.h"
#include "session/ShotPose.h"
#include "session/run/ExitCode.h"
#include "session/run/ProgressReporter.h"
#include "session/run/Verbosity.h"

namespace session {

struct CaptureOptions {
    static constexpr int kMaxSequenceFrames = 1000000;               // nine hours at 30 frames a second
    static constexpr int kMinWidth = QuorToolKit::MinPanoramaWidth;  // the narrowest panorama the controller captures
    static constexpr int kMinCirclePoints = 5;                       // fewer would need views of 180 degrees or more
    static constexpr int kMaxCirclePoints = 4096;
    static constexpr float kMinIpd = 0.001f;  // metres
    static constexpr float kMaxIpd = 1.0f;

    std::string scene;  // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};  // read in place of the scene's own planogram file; empty: the scene's
    std::filesystem::path out;             // the folder of the files, made when missing; empty: the controller's
    std::optional<int> width;              // the panorama's; the controller's still or video width when none
    std::optional<QuorToolKit::ImageFormat> format;  // the controller's when none
    int sequenceFrames = 0;                          // 0: one still; else a sequence of this many frames
    bool stereo = false;                             // a stereo still instead of a mono one
    bool audio = false;                              // a sequence's sound track beside its frames
    std::optional<int> circlePoints;                 // stereo: P; the controller's when none
    std::optional<float> ipd;                        // stereo: metres between the eyes; the controller's when none
    std::optional<int> fps;                          // the sequence's frame rate; the controller's when none
    std::string camera;                              // object path of the camera to capture; empty: the controller's
    std::filesystem::path visit;                     // a visit script played meanwhile; empty: none
    double at = 0.0;                                 // seconds into the visit, or of the scene, before the key
    std::optional<ShotPose> pose;                    // the views' world position and yaw; the camera's when none
    bool level = false;                              // the camera's pitch and roll left out of the views
    bool hideOverlay = false;                        // the participant interface left out (ParticipantInterface.h)
    ProgressMode progress = ProgressMode::Silent;    // the views of a still or the frames of a sequence done, on `err`
    Verbosity verbosity = Verbosity::Normal;         // Verbose prints the engine log's information lines as they come
};

ExitCode runCapture(const CaptureOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session
