// The image-effect copier: which effects a camera lists, the chain through the two intermediate
// images, when those are made anew, and one camera's effects applied on another.

#include "capture/QuorCopyCamImageEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "tests/render/SceneRenderTest.h"

namespace {

using QuorToolKit::InstanceMethodPair;
using QuorToolKit::QuorCopyCamImageEffect;
using namespace engine;
using namespace engine::render;

using Calls = std::vector<std::pair<const RenderTarget*, const RenderTarget*>>;

// Notes the images it is given and copies its source on, tinted by its material when it has one.
struct TintingEffect : Component, ImageEffect {
    // Points at the fixture's shared list, which must outlive the effect; while null, the effect
    // still copies its image but leaves no record.
    Calls* calls = nullptr;
    // While empty, the blit gets a null material and the image goes on unchanged.
    std::shared_ptr<Material> tint;
    void renderImage(RenderTarget& src, RenderTarget& dst) override {
        // Addresses are noted, not contents, so a chain can be followed by identity even when two
        // images look alike.
        if (calls) calls->emplace_back(&src, &dst);
        Renderer::of(world())->blit(src, dst, tint.get());
    }
};

// A component that is no ImageEffect, which a list of effects has to pass over.
struct PlainComponent : Component {};

struct QuorCopyCamImageEffectTest : SceneRenderTest {
    Calls calls;
    // The same size as the tests' usual destination, so a slot of another size can only come from
    // a changed destination.
    RenderTarget src{64, 32};

    // Puts the effects on one object and the copier on another, so the copier reaches them only
    // through its list and not by sharing their object. Each call makes new objects and leaves
    // those of earlier calls in the scene.
    QuorCopyCamImageEffect& addCopier(size_t effects) {
        SceneObject& source = scene().createObject("Effects");
        auto& copier = scene().createObject("Capture").addComponent<QuorCopyCamImageEffect>();
        for (size_t i = 0; i < effects; ++i) {
            auto& effect = source.addComponent<TintingEffect>();
            // One list for all the effects records the order of calls across them.
            effect.calls = &calls;
            // The pointer names the interface's method, so calling it on the instance dispatches
            // virtually to the override in TintingEffect.
            copier.imageEffectMethods.push_back({Ref<Component>(effect), &ImageEffect::renderImage});
        }
        return copier;
    }
    // The images the chain went through by name: each call's source, then the last call's destination.
    std::vector<std::string> chain(const QuorCopyCamImageEffect& copier, const RenderTarget& dst) const {
        // Compares by address. A slot not yet made is null and cannot match, since a recorded
        // address comes from a reference. An image that is none of the four becomes "other" and so
        // fails the caller's comparison.
        const auto name = [&](const RenderTarget* t) -> std::string {
            if (t == &src) return "src";
            if (t == &dst) return "dst";
            if (t == copier.intermediate(0)) return "slot 0";
            if (t == copier.intermediate(1)) return "slot 1";
            return "other";
        };
        std::vector<std::string> names;
        for (const auto& [from, to] : calls) names.push_back(name(from));
        // With n calls there are n + 1 names, as in "src", "slot 0", "dst" for two effects; with
        // no calls the list stays empty.
        if (!calls.empty()) names.push_back(name(calls.back().second));
        // Only sources are named above, so each inner destination is checked here by being the
        // next call's source. Starting at 1 skips the first call, which has none before it, and an
        // empty list altogether.
        for (size_t i = 1; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].first, calls[i - 1].second) << "each effect reads what the one before wrote";
        return names;
    }
};

// An effect must never read the image it is writing, so two slots take turns however long the
// chain is. Each is made only when a chain needs it, and the last effect writes to the destination
// itself.
TEST_F(QuorCopyCamImageEffectTest, TheChainAlternatesBetweenTheTwoSlots) {
    const struct {
        const char* name;
        size_t effects;
        std::vector<std::string> chain;
        bool slot0, slot1;  // made
    } cases[] = {
        {"none calls nothing", 0, {}, false, false},
        {"one goes straight to dst", 1, {"src", "dst"}, false, false},
        {"two pass through slot 0", 2, {"src", "slot 0", "dst"}, true, false},
        {"three use both slots", 3, {"src", "slot 0", "slot 1", "dst"}, true, true},
        {"four write slot 0 again", 4, {"src", "slot 0", "slot 1", "slot 0", "dst"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list is shared by all the cases, so the calls of the case before would
        // otherwise head this chain.
        calls.clear();
        // A new copier has no slots yet, which the two checks for unmade slots rely on.
        QuorCopyCamImageEffect& copier = addCopier(c.effects);
        RenderTarget dst(64, 32);
        copier.renderImage(src, dst);
        EXPECT_EQ(chain(copier, dst), c.chain);
        EXPECT_EQ(copier.intermediate(0) != nullptr, c.slot0);
        EXPECT_EQ(copier.intermediate(1) != nullptr, c.slot1);
    }
}

TEST_F(QuorCopyCamImageEffectTest, TheSlotsAreMadeAnewOnlyWhenTheDestinationsSizeChanges) {
    // Three effects are the fewest that use both slots.
    QuorCopyCamImageEffect& copier = addCopier(3);
    RenderTarget dst(64, 32);
    copier.renderImage(src, dst);
    const RenderTarget* slot0 = copier.intermediate(0);
    const RenderTarget* slot1 = copier.intermediate(1);

    // Same size again: the addresses must be the same, so repeated frames allocate nothing new.
    copier.renderImage(src, dst);
    EXPECT_EQ(copier.intermediate(0), slot0);
    EXPECT_EQ(copier.intermediate(1), slot1);

    // Only the width differs, 128 against 64, which must be enough. The source stays 64 by 32, so
    // the sizes below show that the slots follow the destination.
    RenderTarget larger(128, 32);
    copier.renderImage(src, larger);
    for (size_t slot : {0u, 1u}) {
        SCOPED_TRACE(slot);
        // Stops the test here on a null slot, because its size is read below.
        ASSERT_NE(copier.intermediate(slot), nullptr);
        EXPECT_NE(copier.intermediate(slot), slot ? slot1 : slot0);
        EXPECT_EQ(copier.intermediate(slot)->size(), larger.size());
    }
}

TEST_F(QuorCopyCamImageEffectTest, AnEffectDestroyedSinceTheListWasMadePassesItsImageOn) {
    QuorCopyCamImageEffect& copier = addCopier(2);
    // The cast holds because addCopier put nothing but TintingEffect components in the list.
    auto* gone = static_cast<TintingEffect*>(copier.imageEffectMethods[0].Instance.get());
    // Were this effect still run, its black tint would turn the image black; red at the end shows
    // that it was skipped without breaking the chain.
    gone->tint = std::make_shared<Material>("blit");
    gone->tint->setColor({0.0f, 0.0f, 0.0f, 1.0f});
    // The entry stays in the copier's list while its component goes, so the copier meets a
    // reference to something destroyed. The pointer must not be used from here on.
    scene().destroyImmediate(*gone);
    {
        // The inner block keeps this binding to the clear alone, so it is over before the copier
        // draws.
        const RenderTargetBinding bound(src);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    RenderTarget dst(64, 32);
    copier.renderImage(src, dst);
    Texture image(64, 32);
    // The pixels are read from whichever target is bound, so the destination has to be bound
    // before the read.
    const RenderTargetBinding bound(dst);
    image.readPixels({0, 0, 64, 32});
    EXPECT_EQ(image.getPixel(10, 10), (Color32{255, 0, 0, 255}));
}

// Of the four components added here, one is no effect and one is disabled. A further effect sits
// on another object and must not be found either, which leaves the first and the last, in that
// order.
TEST_F(QuorCopyCamImageEffectTest, GenerateMethodListTakesTheEnabledEffectsInComponentOrder) {
    Camera& camera = addCamera(Vec3(0), Vec3(0, 0, 1));
    auto& first = camera.object().addComponent<TintingEffect>();
    camera.object().addComponent<PlainComponent>();
    camera.object().addComponent<TintingEffect>().setEnabled(false);
    auto& last = camera.object().addComponent<TintingEffect>();
    scene().createObject("Elsewhere").addComponent<TintingEffect>();

    const std::vector<InstanceMethodPair> methods = QuorCopyCamImageEffect::GenerateMethodList(camera);
    EXPECT_EQ(methods, (std::vector<InstanceMethodPair>{{Ref<Component>(first), &ImageEffect::renderImage},
                                                        {Ref<Component>(last), &ImageEffect::renderImage}}));
    EXPECT_TRUE(QuorCopyCamImageEffect::GenerateMethodList(addCamera(Vec3(0), Vec3(0, 0, 1))).empty());
}

// A scene camera that halves its image twice; the capture camera, drawn on demand, looks the same.
TEST_F(QuorCopyCamImageEffectTest, TheCaptureCameraDrawsWithTheSceneCamerasEffects) {
    SceneObject& box = scene().createObject("Box");
    auto& mesh = box.addComponent<MeshRenderer>();
    mesh.shader = "unlit_color";
    mesh.color = Color::white();
    Camera& sceneCamera = addCamera(Vec3(0, 0, -3), Vec3(0));
    // White is halved twice: 255 to about 128, then to about 64. One pass alone would leave 128
    // and none 255, so the expected 64 proves that both effects ran.
    for (int i = 0; i < 2; ++i) {
        auto& effect = sceneCamera.object().addComponent<TintingEffect>();
        effect.tint = std::make_shared<Material>("blit");
        effect.tint->setColor({0.5f, 0.5f, 0.5f, 1.0f});
    }
    Camera& captureCamera = addCamera(Vec3(0, 0, -3), Vec3(0));
    captureCamera.setEnabled(false);  // drawn on demand only
    auto& copier = captureCamera.object().addComponent<QuorCopyCamImageEffect>();
    // Taken after the loop, because the list holds the effects that the camera has at the time of
    // the call.
    copier.imageEffectMethods = QuorCopyCamImageEffect::GenerateMethodList(sceneCamera);
    frame();  // the components start

    RenderTarget target(32, 32);
    renderer.renderInto(captureCamera, target);
    Texture image(32, 32);
    const RenderTargetBinding bound(target);
    image.readPixels({0, 0, 32, 32});
    const Color32 centre = image.getPixel(16, 16);
    EXPECT_NEAR(centre.r, 64, 1);
    EXPECT_NEAR(centre.g, 64, 1);
}

}  // namespace
