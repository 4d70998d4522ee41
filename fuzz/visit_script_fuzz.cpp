// Feeds arbitrary bytes to the visit-script parser. A script either fails with one VisitScriptError or
// parses, and then its first frames play into a world whose scene holds the objects the seeds look at;
// nothing may crash, leak or hang, whatever the numbers (frame times included) say.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/BoxCollider.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitScript.h"

namespace {

constexpr int kMostFrames = 200;  // enough for every kind of step to start and end; more only costs time

struct FuzzWorld {
    engine::World world{{.consoleLog = false}};

    FuzzWorld() {
        engine::Scene& scene = world.scene();
        engine::SceneObject& head = scene.createObject("Head");
        head.setTag("MainCamera");
        engine::SceneObject& shelves = scene.createObject("Shelves");
        engine::SceneObject& milk = scene.createObject("Milk");
        milk.transform().setParent(&shelves.transform());
        milk.transform().setPosition({0.0f, 1.5f, 2.0f});
        milk.addComponent<engine::BoxCollider>();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<session::visit::VisitPlayer> player;
    try {
        session::visit::VisitScript script = session::visit::VisitScript::parse(text, "fuzz.visit");
        const int fps = script.fps().value_or(30);
        player = std::make_unique<session::visit::VisitPlayer>(fuzz.world, std::move(script), fps);
    } catch (const session::visit::VisitScriptError&) {
        return 0;
    }
    session::visit::VisitPlayer& visit = *player;
    fuzz.world.input().setSource(std::move(player));
    for (int frame = 0; frame < kMostFrames && !visit.finished(); ++frame) fuzz.world.step(visit.nextFrameSeconds());
    fuzz.world.input().setSource(nullptr);
    return 0;
}
