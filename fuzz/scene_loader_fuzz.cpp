// Feeds arbitrary bytes to the scene loader as a scene file. A load either fails with a message or
// gives a scene, which then runs one frame; nothing may crash, leak or hang.
//
// The seed corpus doubles as the scenes folder, so seeds can name each other as template files
// and assets.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Crate : Component {
    int count = 0;
    float weight = 0.0f;
    Vec3 offset{0.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint;
    std::string label;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<Crate> peer;
    AssetPath manifest;
    Event onOpen;
    std::vector<Ref<SceneObject>> stops;
    std::vector<int> slots;

    void Open() { ++count; }
    void start() override { onOpen.invoke(); }
};

// Reads another crate as it wakes, so that a reference to a half-set object would show.
struct Inspector : Component {
    Ref<Crate> crate;
    void setUp() override {
        if (crate) crate->Open();
    }
};

struct FuzzWorld {
    World world{{.scenesDirectory = AISLE_FUZZ_SCENES, .consoleLog = false}};

    FuzzWorld() {
        world.types()
            .add<Crate>("Crate")
            .field("count", &Crate::count)
            .field("weight", &Crate::weight)
            .field("offset", &Crate::offset)
            .field("turn", &Crate::turn)
            .field("tint", &Crate::tint)
            .field("label", &Crate::label)
            .field("target", &Crate::target)
            .field("anchor", &Crate::anchor)
            .field("peer", &Crate::peer)
            .field("manifest", &Crate::manifest)
            .field("onOpen", &Crate::onOpen)
            .field("stops", &Crate::stops)
            .field("slots", &Crate::slots)
            .operation("Open", &Crate::Open);
        world.types().add<Inspector>("Inspector").field("crate", &Inspector::crate);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SceneLoadResult result = loadSceneText(fuzz.world, text, "fuzz.json");
    if (!result.scene) return 0;
    fuzz.world.replaceScene(std::move(result.scene));
    fuzz.world.step(0.02);
    return 0;
}
