/*
 * Sets up the services and a first scene, then drives each frame through them in a fixed order.
 * The other forms of step() end in the two-argument one, which runs the frame. A scene change
 * waits for the end of the frame, after the deferred destroys.
 */
#include "engine/World.h"

#include "engine/Scene.h"

namespace engine {

World::World(const WorldOptions& options) {
    if (options.consoleLog) {
        console_ = std::make_unique<ConsoleLogSink>();
        log_.addSink(*console_);
    }
    scenes_.setScenesDirectory(options.scenesDirectory);
    resources_.setDirectory(options.scenesDirectory / "resources");
    registerEngineTypes(types_);
    scene_ = std::make_unique<Scene>(*this, "Untitled");
}

World::~World() {
    // Components may log and stop routines while they are destroyed.
    scene_.reset();
    if (console_) log_.removeSink(*console_);
}

void World::step(double frameSeconds) { step(frameSeconds, frameSeconds); }

void World::step() {
    if (!clock_) clock_ = std::make_unique<SteadyClock>();
    const double now = clock_->now();
    // The first call after construction or setClock() has no earlier reading and gives 0. A later
    // gap of 2 s makes a frame of 1/3 s, while real time still gains 2 s.
    const double elapsed = lastClock_ < 0.0 ? 0.0 : now - lastClock_;
    lastClock_ = now;
    step(Time::liveFrameTime(elapsed), elapsed);
}

void World::setClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
    // Two clocks may count from different origins, so no difference is taken across them.
    lastClock_ = -1.0;
}

void World::setLocalClock(std::unique_ptr<LocalClock> clock) {
    localClock_ = clock ? std::move(clock) : std::make_unique<SystemLocalClock>();
}

void World::step(double frameSeconds, double realSeconds) {
    time_.advance(frameSeconds, realSeconds);
    input_.sample();
    for (int i = time_.dueFixedSteps(); i > 0; --i)
        scene_->forEachLiveComponent(Component::kPhysicsStepHook, [](Component& c) { ComponentSteps::physicsStep(c); });
    scene_->startPending();
    scene_->forEachLiveComponent(Component::kFrameHook, [](Component& c) { ComponentSteps::frame(c); });
    routines_.resumeFrameWaits();
    scene_->forEachLiveComponent(Component::kLateFrameHook, [](Component& c) { ComponentSteps::lateFrame(c); });
    if (renderStage_) renderStage_->render(*this);
    scene_->forEachLiveComponent(Component::kGuiHook, [](Component& c) { ComponentSteps::gui(c); });
    routines_.resumeEndOfFrameWaits();
    scene_->flushDestroys();
    scenes_.finishPendingLoad();
}

void World::replaceScene(std::unique_ptr<Scene> scene) {
    // Components of the old scene that ask for the world's scene while they are destroyed get the
    // new one. The load time is marked before endLoading(), so timeSinceLevelLoad() is 0 there.
    std::unique_ptr<Scene> old = std::exchange(scene_, std::move(scene));
    old.reset();
    time_.markLevelLoaded();
    scene_->endLoading();
}

}  // namespace engine
