/*
 * Assembles the graphics context, world, renderer and audio of a run, and takes them down again in
 * an order that respects what each one uses. open() makes them in an order that depends on the
 * kind of graphics, loadScene() then fills the world, and close() ends it all, from the destructor
 * as well. A planogram swap spans two steps: openWorld() installs a reader that counts its calls,
 * and loadScene() uses the count to tell whether the scene asked for it.
 */
#include "session/Session.h"

#include <exception>
#include <ostream>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/SceneManager.h"
#include "session/ComponentTypes.h"
#include "session/run/OutOfMemory.h"
#include "store/PlanogramSource.h"
#include "store/TrialPanelSource.h"

namespace session {

Session::Session(std::ostream& out, std::ostream& err, Verbosity verbosity) : printer_(out, err, verbosity) {}

Session::~Session() { close(); }

// Null means that a window or a required context could not be made; the half-built session is then
// destroyed, and close() copes with the members it never got. A headless session that does not
// require a context goes on without one.
std::unique_ptr<Session> Session::open(const SessionOptions& options, std::ostream& out, std::ostream& err) {
    std::unique_ptr<Session> session(new Session(out, err, options.verbosity));
    session->windowed_ = options.graphics == Graphics::Window;
    // A headless context is made before the world and outlives it, so the scene's GPU resources go
    // while it is current; a window reports to the world's log, so it comes after the world.
    if (options.graphics == Graphics::Headless && !session->openGraphics(options, err) && options.contextRequired)
        return nullptr;
    session->openWorld(options);
    if (session->windowed_ && !session->openGraphics(options, err)) return nullptr;
    session->openServices(options);
    return session;
}

// For a window the world must exist already, as its log is handed to the context.
bool Session::openGraphics(const SessionOptions& options, std::ostream& err) {
    try {
        // Short of room the driver's start crashes rather than fails: it is not started then. A run that
        // needs it is out of memory, which the command line says.
        if (!addressSpaceFree(kGraphicsAddressSpace)) {
            // The shift turns bytes into MiB: 268435456 would print as 256.
            const std::string why = fmt::format("the graphics driver needs {} MiB of address space free to start",
                                                kGraphicsAddressSpace >> 20);
            // A headless run that can do without the context throws to the catch below, which
            // prints a warning and lets the run go on. The others are marked out of memory and
            // print nothing here.
            if (!options.contextRequired && !windowed_) throw std::runtime_error(kOutOfMemory + (": " + why));
            markOutOfMemory(why);
            return false;
        }
        context_ = engine::render::createGraphicsContext({.headless = !windowed_,
                                                          .width = options.width,
                                                          .height = options.height,
                                                          .title = options.title,
                                                          .log = windowed_ ? &world_->log() : nullptr});
        return true;
    } catch (const std::exception& e) {
        if (windowed_)
            fmt::print(err, "[error] cannot open a window: {}\n", e.what());
        else
            fmt::print(err, "[{}] no graphics context for a {}x{} {}: {}\n",
                       options.contextRequired ? "error" : "warning", options.width, options.height, options.purpose,
                       e.what());
        return false;
    }
}

void Session::openWorld(const SessionOptions& options) {
    world_ = std::make_unique<engine::World>(
        engine::WorldOptions{.scenesDirectory = options.scenesDirectory, .consoleLog = false});
    // The world's own console log is off, so printer_ is what prints the lines. The sinks go on
    // before types are registered or a scene loads, so that messages from those steps reach them.
    world_->log().addSink(printer_);
    if (options.keepLog) world_->log().addSink(logFile_);
    registerComponentTypes(world_->types());
    planogram_ = options.planogram;
    if (!planogram_.empty()) {
        // The swapped planogram's images are in its own folder, and so may be its packs' images.
        world_->scenes().addAssetRoot(std::filesystem::absolute(planogram_).parent_path());
        world_->types().addSceneSource(store::kPlanogramKey,
                                       [reads = planogramReads_, source = store::planogramSource(planogram_)](
                                           const engine::Json& value, const engine::SceneSourceSite& site) {
                                           // The lambda holds a copy of the pointer, not of the
                                           // count, so loadScene() sees the increment. It comes
                                           // before the read, so a planogram that was asked for
                                           // but failed to read still counts as asked for.
                                           ++*reads;
                                           return source(value, site);
                                       });
    }
    if (!options.trial.empty()) world_->types().addSceneAddition(store::trialPanelsSource(options.trial));
}

void Session::openServices(const SessionOptions& options) {
    // Without a context there is no renderer, and callers must allow for that.
    if (context_) {
        renderer_.emplace(*world_, *context_);
        renderer_->drawFrames = options.drawFrames;
    }
    if (options.audio == Audio::Lockstep) audio_.emplace(*world_, engine::audio::AudioPace::Clock);
    if (options.audio == Audio::Device) audio_.emplace(*world_, engine::audio::AudioPace::Device);
}

bool Session::loadScene(const std::string& scene) {
    // The count runs on over loads, so this load's reads show as a rise: 1 before and 2 after
    // means the swap was used, 1 and 1 that the scene never asked for it, which fails the load
    // although the scene itself loaded.
    const int reads = *planogramReads_;
    if (!world_->scenes().loadScene(scene)) return false;
    if (planogram_.empty() || *planogramReads_ > reads) return true;
    world_->log().error(fmt::format("{}: the scene has no planogram to swap for {}", scene, planogram_.string()));
    return false;
}

// Audio and renderer were built on the world, so they go first. A window's context reports to the
// world's log and goes before it too, while a headless one stays until the session is destroyed. A
// second call finds nothing left to reset, so a caller may close early and still read the
// printer's counts.
void Session::close() {
    audio_.reset();
    renderer_.reset();
    if (windowed_) context_.reset();
    world_.reset();
}

}  // namespace session
