#include "session/CaptureRun.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "capture/CaptureLogTexts.h"
#include "capture/ImageFileName.h"
#include "capture/PanoramaSize.h"
#include "capture/Quor360VRCamera.h"
#include "capture/QuorAudioCapture.h"
#include "codec/EchoText.h"
#include "engine/JsonText.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "session/CaptureFrames.h"
#include "session/ParticipantInterface.h"
#include "session/Session.h"
#include "session/run/InterruptSignal.h"
#include "session/run/ProgressReporter.h"
#include "session/visit/VisitPlayback.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

using engine::render::Camera;
using QuorToolKit::CaptureOutcome;
using QuorToolKit::Quor360VRCamera;

constexpr double kTimeTolerance = 1e-9;  // frame times summed to `at` may come out a hair below it
// Wall-clock seconds a capture may go without ending a panorama before the run gives up. Frames are no
// measure here: while the save thread encodes, a small scene steps a hundred thousand frames a second.
constexpr double kMaxStallSeconds = 600.0;

RunFailure refused(std::string why) { return {ExitCode::BadCommandLine, std::move(why)}; }

// The camera of the object at `path`.
RunResult<Camera*> namedCamera(const engine::Scene& scene, const std::string& path) {
    const engine::SceneObject* object = scene.find(path);
    if (!object) return refused(fmt::format("--camera {}: scene {} has no object {}", path, scene.name(), path));
    if (Camera* camera = object->getComponent<Camera>()) return camera;
    return refused(fmt::format("--camera {}: the object {} of scene {} has no camera", path, path, scene.name()));
}

// A controller of the run's own on the main camera (else on `camera`), capturing `camera` or the main one and
// naming the files after the scene; refused when there is no camera at all.
RunResult<Quor360VRCamera*> addController(engine::Scene& scene, Camera* camera) {
    Camera* main = Camera::main(scene);
    Camera* host = main ? main : camera;
    if (!host)
        return refused(
            fmt::format("scene {} has no main camera (an enabled camera tagged \"MainCamera\"); name one with --camera",
                        scene.name()));
    auto& controller = host->object().addComponent<Quor360VRCamera>();
    controller.captureFileName = scene.name();
    controller.targetCamera = camera ? *camera : *main;
    // Every device of OpenGL 4.5 offers four samples, so no run warns that its count was lowered.
    controller.antiAliasing = QuorToolKit::AntiAliasing::_4;
    return &controller;
}

void applyOptions(Quor360VRCamera& controller, const CaptureOptions& options, Camera* camera) {
    const QuorToolKit::CaptureSettings defaults;
    if (camera) controller.targetCamera = *camera;
    if (options.format) controller.imageFormat = *options.format;
    controller.fadeDuringCapture = false;  // a fade only waits: nothing watches a headless screen
    if (options.sequenceFrames > 0) {
        if (options.width) controller.videoResolutionWidth = *options.width;
        if (options.fps) controller.frameRate = *options.fps;
        controller.maxFramesToRecord = options.sequenceFrames;
        if (controller.captureVideoKey == engine::Key::Unknown) controller.captureVideoKey = defaults.captureVideoKey;
    } else if (options.stereo) {
        if (options.width) controller.still3DResolutionWidth = *options.width;
        if (controller.captureStill3DKey == engine::Key::Unknown)
            controller.captureStill3DKey = defaults.captureStill3DKey;
        const QuorToolKit::CaptureShape circle;
        controller.setCaptureCircle(options.circlePoints.value_or(circle.numCirclePoints),
                                    options.ipd.value_or(circle.interpupillaryDistance));
    } else {
        if (options.width) controller.stillResolutionWidth = *options.width;
        if (controller.captureStillKey == engine::Key::Unknown) controller.captureStillKey = defaults.captureStillKey;
    }
}

engine::Key captureKey(const Quor360VRCamera& controller, const CaptureOptions& options) {
    if (options.sequenceFrames > 0) return controller.captureVideoKey;
    return options.stereo ? controller.captureStill3DKey : controller.captureStillKey;
}

// The scene's controller (or a new one) set up as the options ask.
RunResult<Quor360VRCamera*> prepareController(engine::World& world, const CaptureOptions& options) {
    Camera* camera = nullptr;
    if (!options.camera.empty()) {
        const RunResult<Camera*> named = namedCamera(world.scene(), options.camera);
        if (!named) return named.error();
        camera = named.value();
    }
    if (Quor360VRCamera* existing = Quor360VRCamera::Instance(world)) {
        applyOptions(*existing, options, camera);
        return existing;
    }
    RunResult<Quor360VRCamera*> added = addController(world.scene(), camera);
    if (added) applyOptions(*added.value(), options, camera);
    return added;
}

// The recorder on the audio listener's object, added when there is none.
RunResult<QuorToolKit::QuorAudioCapture*> prepareRecorder(engine::Scene& scene) {
    const std::vector<engine::audio::AudioListener*> listeners = scene.findComponents<engine::audio::AudioListener>();
    if (listeners.empty())
        return refused(fmt::format("--audio: scene {} has no audio listener to record from", scene.name()));
    engine::SceneObject& object = listeners.front()->object();
    if (auto* recorder = object.getComponent<QuorToolKit::QuorAudioCapture>()) return recorder;
    return &object.addComponent<QuorToolKit::QuorAudioCapture>();
}

// The scene's names and sub-folder for the files stay inside the capture folder, whatever --out says; else one
// error naming the scene, the setting and its value.
RunStatus namesStayInside(const engine::Scene& scene, const Quor360VRCamera& controller,
                          const QuorToolKit::QuorAudioCapture* recorder) {
    if (const std::optional<std::string> escape = QuorToolKit::CaptureFolderEscape(controller))
        return refused(fmt::format("scene {}: {}", scene.name(), *escape));
    if (recorder && !QuorToolKit::StaysInCaptureFolder(recorder->fileName))
        return refused(fmt::format("scene {}: {}", scene.name(),
                                   fmt::format(QuorToolKit::log_texts::kAudioOutsideCaptureFolder,
                                               engine::quote(recorder->fileName))));
    return {};
}

// "DIR" without trailing separators, so that the controller's "DIR/NAME.png" has one.
std::string folderName(const std::filesystem::path& folder) {
    std::string name = folder.string();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
}

// The folder of the files, when the options name one.
RunStatus makeFolder(const std::filesystem::path& folder) {
    std::error_code failed;
    if (folder.empty() || (std::filesystem::create_directories(folder, failed), !failed)) return {};
    return RunFailure{ExitCode::OutputFailed,
                      fmt::format("{}: the folder cannot be made: {}", folder.string(), failed.message())};
}

struct Capture {
    std::vector<CaptureOutcome> passes;  // as the controller told them, in order
    std::filesystem::path soundTrack;    // the sequence's recording; empty without one
    int width = 0;
    int height = 0;
    std::string folder;  // where the files went
};

// Every cart of the scene, active or not, saves the samples of a visit that reaches Finish into the capture's
// folder, under its own file name, rather than into the working folder: a capture writes only where its files go.
void keepPointsInFolder(engine::Scene& scene, const std::filesystem::path& folder) {
    std::error_code ignored;  // a folder that cannot be made shows as the cart's one error when it saves
    std::filesystem::create_directories(folder, ignored);
    for (engine::SceneObject* root : scene.roots())
        for (store::shoppingCart* cart : root->getComponentsInChildren<store::shoppingCart>(true))
            cart->pointFilePath = (folder / std::filesystem::path(cart->pointFilePath).filename()).string();
}

// The stimulus settings, once the scene has run up to the capture: the participant interface is named then.
void setViewpoint(Quor360VRCamera& controller, const CaptureOptions& options) {
    if (options.pose) controller.viewpoint = engine::render::Pose{options.pose->position, shotRotation(*options.pose)};
    controller.levelHorizon = options.level;
    if (options.hideOverlay && controller.targetCamera)
        controller.hiddenObjects = participantInterface(controller.object().scene(), *controller.targetCamera);
}

// Steps on until `at` seconds have passed, or the visit is over.
bool stepToMoment(CaptureFrames& frames, double at, engine::Log& log) {
    while (frames.seconds() + kTimeTolerance < at) {
        if (frames.visitOver()) {
            log.warning(fmt::format("the visit ends at {:.3f} s, before --at {} s: the capture is taken at its end",
                                    frames.seconds(), at));
            return true;
        }
        if (!frames.step()) return false;
    }
    return true;
}

// Presses the capture key and steps until the controller has ended the still or the sequence, or has
// ended no panorama (`passes` holds those ended) for kMaxStallSeconds.
void pressAndCapture(CaptureFrames& frames, Quor360VRCamera& controller, const CaptureOptions& options,
                     const std::vector<CaptureOutcome>& passes, engine::Log& log) {
    const bool sequence = options.sequenceFrames > 0;
    const engine::Ref<Quor360VRCamera> alive(controller);
    const auto running = [&] {
        if (!alive || !alive->object().activeInHierarchy()) return false;
        return sequence ? alive->captureEveryFrame && !alive->initializeFailed() : alive->Capturing;
    };
    frames.keys().press(captureKey(controller, options));
    if (!frames.step()) return;
    engine::SteadyClock clock;
    double progressAt = clock.now();
    for (size_t ended = passes.size(); running();) {
        if (passes.size() != ended) {
            ended = passes.size();
            progressAt = clock.now();
        } else if (clock.now() - progressAt > kMaxStallSeconds) {
            log.error(fmt::format("the capture ended no panorama within {:.0f} s", kMaxStallSeconds));
            return;
        }
        if (!frames.step()) return;
    }
}

// The panorama size and folder the controller captured with.
void describe(Capture& capture, const Quor360VRCamera& controller, const CaptureOptions& options) {
    if (const auto& config = controller.configuration()) {
        capture.width = config->snapshot.resolutionWidth;
        capture.height = QuorToolKit::ImageHeight(capture.width, config->snapshot.captureStereoscopic);
    } else {
        capture.width = options.sequenceFrames > 0 ? controller.videoResolutionWidth
                        : options.stereo           ? controller.still3DResolutionWidth
                                                   : controller.stillResolutionWidth;
        capture.height = QuorToolKit::ImageHeight(capture.width, options.stereo);
    }
    capture.folder = QuorToolKit::ImageFolder(controller.saveImagePath);
}

// Captures in the loaded scene with its prepared controller, the visit played meanwhile.
Capture takePanoramas(Session& session, Quor360VRCamera& controller, std::optional<visit::VisitScript> script,
                      const CaptureOptions& options, std::ostream& err) {
    engine::World& world = session.world();
    Capture taken;
    ProgressReporter progress(err, options.progress);
    const bool sequence = options.sequenceFrames > 0;
    // Ctrl+C stops a long pass between its views rather than after its last; the frame then ends the run.
    controller.abandonRequested = [] { return InterruptSignal::raised(); };
    controller.captureEnded = [&](const CaptureOutcome& outcome) {
        taken.passes.push_back(outcome);
        describe(taken, controller, options);  // while the controller is there: a scene change takes it away
        if (!sequence) return;
        const std::string done = fmt::format("captured {} of {} frames", taken.passes.size(), options.sequenceFrames);
        progress.show(done, taken.passes.size() == static_cast<size_t>(options.sequenceFrames));
    };
    if (!sequence)
        controller.viewsRendered = [&](int rendered, int views) {
            const std::string done = fmt::format("rendered {} of {} views", rendered, views);
            progress.show(done, rendered == views);
        };
    CaptureFrames frames(session, std::move(script));
    const engine::Ref<Quor360VRCamera> alive(controller);
    // The first frame starts the controller, which puts its folder prefix before saveImagePath then.
    if (frames.step() && alive) {
        if (!options.out.empty()) alive->saveImagePath = folderName(options.out);
        keepPointsInFolder(world.scene(), QuorToolKit::ImageFolder(alive->saveImagePath));
        if (stepToMoment(frames, options.at, world.log()) && alive) {
            setViewpoint(*alive, options);
            pressAndCapture(frames, *alive, options, taken.passes, world.log());
        }
    }
    progress.finish();
    if (alive) {
        alive->captureEnded = nullptr;
        alive->abandonRequested = nullptr;
        alive->viewsRendered = nullptr;
    }
    return taken;
}

// A failure when fewer panoramas were saved than asked.
RunStatus everySaved(const Capture& capture, const CaptureOptions& options) {
    const auto saved = std::count_if(capture.passes.begin(), capture.passes.end(),
                                     [](const CaptureOutcome& pass) { return pass.saved; });
    const int asked = std::max(1, options.sequenceFrames);
    if (saved >= asked) return {};
    // A pass that named its file and did not save it could not write it.
    const bool unwritten = std::any_of(capture.passes.begin(), capture.passes.end(), [](const CaptureOutcome& pass) {
        return !pass.saved && !pass.filePath.empty();
    });
    return RunFailure{unwritten ? ExitCode::OutputFailed : ExitCode::RunErrors,
                      fmt::format("the capture saved {} of {} {}", saved, asked,
                                  asked == 1 ? "panorama" : "panoramas")};
}

void printCapture(std::ostream& out, const Capture& capture, const std::string& scene, double seconds) {
    size_t saved = 0;
    for (const CaptureOutcome& pass : capture.passes) {
        if (!pass.saved) continue;
        fmt::print(out, "wrote {}\n", codec::echo(pass.filePath.string()));
        ++saved;
    }
    if (!capture.soundTrack.empty()) fmt::print(out, "wrote {}\n", codec::echo(capture.soundTrack.string()));
    if (saved == 0) return;
    fmt::print(out, "Captured {} {} ({} × {}) of {} into {} in {:.1f} s\n", saved,
               saved == 1 ? "panorama" : "panoramas", capture.width, capture.height, scene, capture.folder, seconds);
}

// The panoramas captured and listed on `out`; the errors logged, or why the capture could not be taken whole.
RunResult<int> capture(const CaptureOptions& options, std::ostream& out, std::ostream& err) {
    const auto began = std::chrono::steady_clock::now();
    const InterruptSignal interrupt;
    const bool mixing = !options.visit.empty() || options.audio;
    const auto session = Session::open({.scenesDirectory = options.scenesDirectory,
                                        .planogram = options.planogram,
                                        .purpose = "panorama capture",
                                        .drawFrames = false,
                                        .audio = mixing ? Audio::Lockstep : Audio::None,
                                        .verbosity = options.verbosity},
                                       out, err);
    if (!session) return RunFailure{ExitCode::OutputFailed, {}};
    if (!session->loadScene(options.scene)) return RunFailure{ExitCode::LoadFailed, {}};
    engine::World& world = session->world();
    std::optional<visit::VisitScript> script;
    if (!options.visit.empty()) {
        RunResult<visit::VisitScript> loaded = loadVisitScript(options.visit, world.scene());
        if (!loaded) return loaded.error();
        script = std::move(loaded).value();
    }
    const RunResult<Quor360VRCamera*> controller = prepareController(world, options);
    if (!controller) return controller.error();
    engine::Ref<QuorToolKit::QuorAudioCapture> recorder;
    if (options.audio) {
        const RunResult<QuorToolKit::QuorAudioCapture*> prepared = prepareRecorder(world.scene());
        if (!prepared) return prepared.error();
        recorder = prepared.value();
    } else {  // without a mix there is nothing to record: no empty sound tracks beside the frames
        for (auto* silent : world.scene().findComponents<QuorToolKit::QuorAudioCapture>()) silent->setEnabled(false);
    }
    if (RunStatus inside = namesStayInside(world.scene(), *controller.value(), recorder.get()); !inside)
        return inside.error();
    if (RunStatus made = makeFolder(options.out); !made) return made.error();
    const std::string scene = world.scene().name();
    Capture captured = takePanoramas(*session, *controller.value(), std::move(script), options, err);
    if (recorder) captured.soundTrack = recorder->recordingPath();
    session->close();  // a recording still running ends here, with its header
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    printCapture(out, captured, scene, took.count());
    if (RunStatus saved = everySaved(captured, options); !saved) return saved.error();
    return session->printer().errors();
}

}  // namespace

ExitCode runCapture(const CaptureOptions& options, std::ostream& out, std::ostream& err) {
    return exitCode(capture(options, out, err), err);
}

}  // namespace session
