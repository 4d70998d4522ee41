#pragma once
// The base of every behaviour attached to a SceneObject.
//
// The engine drives a component through non-virtual steps (ComponentSteps) that check its state and
// call the protected hooks below. Every hook is optional:
//   setUp()        once, when the object first becomes active (at load or clone time)
//   enabled()      each time the component becomes enabled-and-active; disabled() the reverse
//   start()        once, before the first frame() and only while enabled
//   frame(), physicsStep(), lateFrame(), afterRender(), gui()
//   audioFilter()  on the audio thread (AudioSystem.h), on the object the final mix passes through
//   destroyed()    once, just before the component is freed

#include <cstdint>
#include <span>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class World;
class Time;
class Input;
class Physics;
class Log;
struct TypeInfo;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }  // the object this component is on
    Transform& transform() const;
    Scene& scene() const;
    World& world() const;
    Time& time() const;
    Input& input() const;
    Physics& physics() const;
    Log& log() const;
    const TypeInfo& type() const;  // the registered type of this component
    const Lifetime& lifetime() const { return lifetime_; }

    bool isEnabled() const { return enabled_; }  // the component's own flag
    void setEnabled(bool enabled);               // calls enabled()/disabled() on a change
    bool isActiveAndEnabled() const;             // enabled, on an active object, set up

    RoutineHandle startRoutine(Routine routine);    // runs it now up to its first wait
    void stopRoutine(const RoutineHandle& handle);  // ends it without resuming it
    void stopAllRoutines();                         // ends every routine of this component

    template <class T>
    T* getComponent() const;  // a sibling component of type T

protected:
    virtual void setUp() {}
    virtual void enabled() {}
    virtual void disabled() {}
    virtual void start() {}
    // The frame's walks skip a component once one of these four has shown that it does nothing.
    virtual void frame() { noHook(kFrameHook); }
    virtual void physicsStep() { noHook(kPhysicsStepHook); }
    virtual void lateFrame() { noHook(kLateFrameHook); }
    virtual void afterRender() {}
    virtual void gui() { noHook(kGuiHook); }
    virtual void audioFilter(std::span<float> samples, int channels) {
        (void)samples;
        (void)channels;
    }
    virtual void destroyed() {}
    // On a clone's copy, after every field of the clone is copied: state that code gave the original
    // beyond its fields, which the copy should keep too.
    virtual void cloned(const Component& original) { (void)original; }

public:
    // The hooks the frame walks, as bits (ComponentSteps::lacks()).
    static constexpr uint8_t kPhysicsStepHook = 1;
    static constexpr uint8_t kFrameHook = 2;
    static constexpr uint8_t kLateFrameHook = 4;
    static constexpr uint8_t kGuiHook = 8;

private:
    friend class SceneObject;
    friend struct ComponentSteps;

    void noHook(uint8_t hook) { emptyHooks_ |= hook; }

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool setUpDone_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // enabled() ran and disabled() has not
    bool destroyPending_ = false;
    uint8_t emptyHooks_ = 0;  // the walked hooks this component's type leaves empty, learnt at their first call
};

// The engine's entry points into a component's hooks. Each catches what a hook throws and reports
// it on the log with the component and its object, so no exception leaves a frame step.
struct ComponentSteps {
    static void setUp(Component& c);
    static void refreshEnabled(Component& c);  // sends enabled()/disabled() when the state changed, then
                                               // tells the world's component watch
    static void start(Component& c);
    static void frame(Component& c);
    static void physicsStep(Component& c);
    static void lateFrame(Component& c);
    static void afterRender(Component& c);
    static void gui(Component& c);
    static void destroyed(Component& c);
    static void cloned(Component& copy, const Component& original);
    // On the audio thread, where the log cannot be used: what the hook throws goes to the caller.
    static void audioFilter(Component& c, std::span<float> samples, int channels);

    static bool started(const Component& c) { return c.started_; }
    static bool setUpDone(const Component& c) { return c.setUpDone_; }
    static bool destroyPending(const Component& c) { return c.destroyPending_; }
    static bool lacks(const Component& c, uint8_t hook) { return (c.emptyHooks_ & hook) != 0; }
    static void markDestroyPending(Component& c) { c.destroyPending_ = true; }
    static void attach(Component& c, SceneObject& object, const TypeInfo& type);
    static void endLifetime(Component& c) { c.lifetime_.end(); }
};

}  // namespace engine
