#pragma once
// The world: the running scene and the services its components use, stepped frame by frame.
//
// step() runs one frame in this order:
//   1 time advances        2 input is sampled        3 physics steps (fixed 0.02 s, as many as due)
//   4 start() of new components                      5 frame()
//   6 routines whose next-frame, timed or predicate wait is over resume
//   7 lateFrame()          8 rendering (cameras, afterRender, image effects)     9 gui()
//   10 end-of-frame routines resume                  11 deferred destroys; a finished scene load
//                                                       replaces the scene

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

class Scene;

// The renderer's part of the frame (step 8). The render module plugs one in.
class RenderStage {
public:
    virtual ~RenderStage() = default;
    virtual void render(World& world) = 0;
};

struct WorldOptions {
    std::filesystem::path scenesDirectory = "scenes";
    bool consoleLog = true;  // also write the log to standard error
};

class World {
public:
    explicit World(const WorldOptions& options = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    void step(double frameSeconds);                      // one frame of a chosen length; real time too
    void step(double frameSeconds, double realSeconds);  // real time advancing by its own amount
    void step();                                         // one frame timed by the clock
    void setClock(std::unique_ptr<Clock> clock);
    const LocalClock& localClock() const { return *localClock_; }  // the wall clock; the system's by default
    void setLocalClock(std::unique_ptr<LocalClock> clock);         // null: the system's again

    Scene& scene() const { return *scene_; }          // the running scene
    void replaceScene(std::unique_ptr<Scene> scene);  // the old one is destroyed, the new one wakes

    Time& time() { return time_; }
    Input& input() { return input_; }
    Physics& physics() { return physics_; }
    Log& log() { return log_; }
    TypeRegistry& types() { return types_; }
    Resources& resources() { return resources_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    Services& services() { return services_; }  // the layers' own services; they outlive scenes

    void setRenderStage(RenderStage* stage) { renderStage_ = stage; }  // borrowed; null for none
    // Called on the main thread whenever a component's enabled-and-active state is re-checked, and
    // always before a component is freed; empty for none. The audio system watches its listener here.
    std::function<void(Component&)>& componentWatch() { return componentWatch_; }
    void quit() { quitRequested_ = true; }  // asks the application to end
    bool quitRequested() const { return quitRequested_; }

private:
    Time time_;
    Log log_;
    std::unique_ptr<ConsoleLogSink> console_;
    Input input_;
    Physics physics_;
    TypeRegistry types_;
    Resources resources_;
    RoutineScheduler routines_{time_, log_};
    Services services_;  // before the scene: components may use them while they are destroyed
    SceneManager scenes_{*this};
    std::unique_ptr<Clock> clock_;
    double lastClock_ = -1.0;
    std::unique_ptr<LocalClock> localClock_ = std::make_unique<SystemLocalClock>();
    RenderStage* renderStage_ = nullptr;
    std::function<void(Component&)> componentWatch_;
    std::unique_ptr<Scene> scene_;
    bool quitRequested_ = false;
};

void registerEngineTypes(TypeRegistry& types);  // colliders, text labels and the other engine components

}  // namespace engine
