#pragma once
// A headless scene for the gaze pointer tests: a main camera at the origin looking along +z, an
// event system with its input module, boxes to look at, and components that write down every
// pointer event and pointer call they receive.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GazePointer.h"
#include "platform/PointerHandlers.h"
#include "platform/PointerInputModule.h"

namespace platform::test {

using Journal = std::vector<std::string>;

// Handles every pointer event kind: writes "<object>:<kind>".
struct Recorder : engine::Component,
                  PointerEnterHandler,
                  PointerExitHandler,
                  PointerDownHandler,
                  PointerClickHandler,
                  PointerUpHandler {
    Journal* journal = nullptr;
    PointerEventData last;

    void note(const char* kind, const PointerEventData& data) {
        last = data;
        journal->push_back(object().name() + ":" + kind);
    }
    void onPointerEnter(const PointerEventData& data) override { note("Enter", data); }
    void onPointerExit(const PointerEventData& data) override { note("Exit", data); }
    void onPointerDown(const PointerEventData& data) override { note("Down", data); }
    void onPointerClick(const PointerEventData& data) override { note("Click", data); }
    void onPointerUp(const PointerEventData& data) override { note("Up", data); }
};

// Handles clicks only.
struct ClickRecorder : engine::Component, PointerClickHandler {
    Journal* journal = nullptr;
    void onPointerClick(const PointerEventData&) override { journal->push_back(object().name() + ":Click"); }
};

// A pointer that writes "<name> <call> <object> <interactive>" for every call it receives.
struct RecordingPointer : GazePointer {
    Journal* journal = nullptr;
    std::string name = "pointer";
    float reach = 100.0f;
    float exitRadius = 0.0f;

    static std::string nameOf(const engine::SceneObject* o) { return o ? o->name() : "none"; }
    void note(const std::string& call) { journal->push_back(name + " " + call); }

    float maxPointerDistance() const override { return reach; }
    void onPointerEnter(const RaycastResult& target, bool isInteractive) override {
        note("enter " + nameOf(target.object.get()) + (isInteractive ? " interactive" : ""));
    }
    void onPointerHover(const RaycastResult& target, bool isInteractive) override {
        note("hover " + nameOf(target.object.get()) + (isInteractive ? " interactive" : ""));
    }
    void onPointerExit(engine::SceneObject* previous) override { note("exit " + nameOf(previous)); }
    void onPointerClickDown() override { note("down"); }
    void onPointerClickUp() override { note("up"); }
    PointerRadius pointerRadius() const override { return {0.0f, exitRadius}; }
};

struct GazeTestScene : ::testing::Test {
    Journal journal;       // pointer events on objects; outlives the world, whose teardown may still write
    Journal pointerCalls;  // calls on pointers
    engine::World world{{.consoleLog = false}};
    engine::SceneObject& camera = world.scene().createObject("Camera");
    engine::SceneObject& events = world.scene().createObject("EventSystem");

    GazeTestScene() {
        camera.setTag("MainCamera");
        camera.addComponent<engine::render::Camera>();
        events.addComponent<PointerInputModule>();
    }

    // A unit box with a collider, `z` metres ahead of the camera and `x` to the right.
    engine::SceneObject& box(const std::string& name, float x, float z, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.scene().createObject(name, parent);
        o.transform().setPosition({x, 0.0f, z});
        o.addComponent<engine::BoxCollider>();
        return o;
    }
    engine::SceneObject& group(const std::string& name, engine::SceneObject* parent = nullptr) {
        return world.scene().createObject(name, parent);
    }
    template <class T>
    T& handler(engine::SceneObject& o) {
        T& h = o.addComponent<T>();
        h.journal = &journal;
        return h;
    }
    RecordingPointer& pointer(const std::string& name) {
        RecordingPointer& p = group(name).addComponent<RecordingPointer>();
        p.journal = &pointerCalls;
        p.name = name;
        return p;
    }

    void look(const engine::Vec3& point) { camera.transform().lookAt(point); }
    void lookAway() { camera.transform().setEulerAngles({0.0f, 180.0f, 0.0f}); }
    void hold(bool held, double dt = 0.02) {
        world.input().next().setButton("Fire1", held);
        step(dt);
    }
    void click() {
        hold(true);
        hold(false);
    }
    void step(double dt = 0.02) { world.step(dt); }
    // What was written since the last call.
    Journal take() { return std::exchange(journal, {}); }
    Journal takeCalls() { return std::exchange(pointerCalls, {}); }
};

}  // namespace platform::test
