#pragma once
// Watches a played script's looks and presses against what the scene's gaze ray met, and warns on the
// world's log of each that missed, naming "<file>:<line>", the target and what the ray met (or nothing
// within the gaze pointer's reach):
//   - a look whose ray met its target (the object or one below it) in none of the frames the look aimed
//     the head: a look's pose reaches the camera at the end of its frame, so the rays of the frames from
//     the look's second to the one after its last are its own; one warning for the look, after the last;
//   - a press or hold, after a look at a button (a click handler, or a gaze button) with no turn, walk or
//     recorded frame between, that went down with the gaze off that button: neither the ray of its first
//     frame nor that of the frame before met it (a gaze button acts on what the gaze met before its frame,
//     a click on what it meets in it); or, with the gaze on it, that the button does not answer: neither
//     the input module's click on a click handler nor Fire1 or Fire2 held on a gaze button.
// Only what can be met is checked: a scene with no gaze (no pointer input module or no current pointer) and a
// look at an object without a collider in it or below it (a point to aim at) are not.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "session/visit/VisitStep.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace platform {
class EventSystem;
class PointerInputModule;
}  // namespace platform

namespace session::visit {

class ScriptMisses {
public:
    ScriptMisses(engine::World& world, std::string source);

    // At each poll of the player, for the step it plays: reads the ray of the frame before.
    void framePolled(const VisitStep& step, int frameInStep, int framesInStep);
    void scriptEnded();  // the script's last frame has run: reads its ray and judges what is left

private:
    struct Look {
        int line = 0;
        std::string path;
        engine::Ref<engine::SceneObject> target;
        uint64_t firstRay = 0;  // the frames whose rays are the look's
        uint64_t lastRay = 0;
        bool met = false;
        std::string lastMet;  // what the latest of them met
    };
    struct Press {
        int line = 0;
        const char* step = "";
        std::string button;
        std::string path;
        engine::Ref<engine::SceneObject> target;
        uint64_t downRay = 0;      // the frame the button went down in
        bool gazedBefore = false;  // the ray of the frame before met the button
        bool answered = false;     // the button acts on this virtual button
    };

    void stepStarted(const VisitStep& step, int framesInStep);
    void rayOf(uint64_t frame);  // reads the frame's ray for the looks and presses waiting for it
    void rayMet(uint64_t frame, engine::SceneObject* hit);  // what the frame's ray met (null: nothing)
    void judge(const Look& look);
    void judge(const Press& press, engine::SceneObject* hit);  // hit: what its first frame's ray met
    const platform::EventSystem* gaze();  // the scene's event system while a pointer casts the ray; else null
    std::string describe(const engine::SceneObject* hit) const;  // a quoted path, or nothing within the reach

    engine::World& world_;
    std::string source_;
    uint64_t polls_ = 0;                   // frames polled so far; the one being polled is polls_
    std::optional<std::string> lastLook_;  // the target of the look a press may follow
    uint64_t lastRayFrame_ = 0;            // the frame whose ray was read last, and what it met
    engine::Ref<engine::SceneObject> lastHit_;
    std::vector<Look> looks_;
    std::vector<Press> presses_;
    engine::Ref<platform::PointerInputModule> module_;
};

}  // namespace session::visit
