/*
 * Resolves the designer fields into drawable parts and material slots, both on demand.
 * ensureLoaded() fills parts_ from the model file or the named primitive, and ensureMaterials()
 * runs it first because the loaded model decides how many slots are made. What code supplies
 * through setMesh() or setSharedMaterial() takes the place of those results and is marked as
 * given, which is how cloned() knows what to pass on.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/paint/RenderError.h"
#include "engine/render/AssetCache.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Model.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneLogTexts.h"

namespace engine::render {

void MeshRenderer::setUp() { ensureLoaded(); }

const std::vector<RenderPart>& MeshRenderer::parts() {
    ensureLoaded();
    return parts_;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> newMesh) {
    parts_ = {{std::move(newMesh), Mat4(1.0f)}};
    model_.reset();
    // Recording the current fields makes ensureLoaded() accept the given mesh as up to date.
    // Changing `mesh` or `model` afterwards discards it and loads from the fields again.
    loadedFrom_ = {mesh, model.path};
    loaded_ = true;
    meshGiven_ = true;
}

void MeshRenderer::ensureLoaded() {
    // Fields set in code after addComponent() (whose set-up already loaded) take effect here.
    if (loaded_ && loadedFrom_.first == mesh && loadedFrom_.second == model.path) return;
    // Marked as loaded before trying, so a failure is logged once and not retried until one of the
    // two fields changes.
    loaded_ = true;
    meshGiven_ = false;
    loadedFrom_ = {mesh, model.path};
    parts_.clear();
    model_.reset();
    if (!model.empty()) {
        try {
            model_ = sharedModel(model.path);
        } catch (const RenderError& e) {
            log().error(e.what(), &object());
            return;
        }
        for (const ModelPart& part : model_->parts) parts_.push_back({part.mesh, part.transform});
        return;
    }
    if (auto built = primitive(mesh)) {
        parts_.push_back({std::move(built), Mat4(1.0f)});
        return;
    }
    log().error(fmt::format(scene_text::kUnknownPrimitive, object().path(), mesh), &object());
}

Material& MeshRenderer::sharedMaterial() {
    ensureMaterials();
    return *shared_.front();
}

void MeshRenderer::setSharedMaterial(const std::shared_ptr<Material>& newMaterial) {
    own_.clear();
    materialsGiven_ = newMaterial != nullptr;
    if (!newMaterial) {
        shared_.clear();
        return;
    }
    // Builds the slots first, so the loop below has one to replace for each part of a model.
    ensureMaterials();
    for (auto& slot : shared_) slot = newMaterial;
}

Material& MeshRenderer::material() {
    ensureMaterials();
    // All slots are copied together, which keeps own_ the same length as shared_ and lets
    // drawnMaterial() switch from one list to the other.
    if (own_.empty())
        for (const auto& slot : shared_) own_.push_back(std::make_shared<Material>(*slot));
    return *own_.front();
}

const Material& MeshRenderer::drawnMaterial(size_t part) {
    ensureMaterials();
    const auto& slots = own_.empty() ? shared_ : own_;
    // Parts beyond the last slot use the last one: with a single slot, parts 0, 1 and 2 all draw
    // with slot 0. ensureMaterials() leaves at least one slot, so size() - 1 cannot wrap.
    return *slots[std::min(part, slots.size() - 1)];
}

void MeshRenderer::ensureMaterials() {
    ensureLoaded();
    if (!shared_.empty()) return;
    std::shared_ptr<Texture> texture;
    if (!mainTexture.empty() && GraphicsContext::hasCurrent()) {
        try {
            texture = sharedTexture(mainTexture.path);
        } catch (const RenderError& e) {
            log().error(e.what(), &object());
        }
    }
    auto base = [&](const Color& tint, std::shared_ptr<Texture> tex) {
        auto m = std::make_shared<Material>(shader);
        m->setColor({color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a});
        m->setMainTexture(std::move(tex));
        m->setMainTextureOffset(mainTextureOffset);
        m->setMainTextureScale(mainTextureScale);
        return m;
    };
    if (model_) {
        for (const ModelPart& part : model_->parts) {
            std::shared_ptr<Texture> partTexture = texture;
            if (part.baseColorImage && GraphicsContext::hasCurrent()) partTexture = sharedTexture(part.baseColorImage);
            shared_.push_back(base(part.baseColor, std::move(partTexture)));
        }
    }
    // Covers primitives, given meshes, failed loads and models without parts; sharedMaterial() and
    // material() take front() and need a slot to exist.
    if (shared_.empty()) shared_.push_back(base(Color::white(), texture));
}

Bounds MeshRenderer::bounds() {
    const Mat4 world = transform().localToWorldMatrix();
    std::optional<Bounds> box;
    // The part's transform applies first, taking the mesh into object space, and the object's
    // matrix then takes it into the world.
    for (const RenderPart& part : parts()) box = merged(box, transformed(part.mesh->bounds(), world * part.transform));
    return box.value_or(Bounds{transform().position(), Vec3(0.0f)});
}

// The clone's own fields are the original's, so a given mesh stands for them as it did there.
void MeshRenderer::cloned(const Component& original) {
    const auto& from = static_cast<const MeshRenderer&>(original);
    if (from.meshGiven_) {
        parts_ = from.parts_;
        model_.reset();
        loadedFrom_ = from.loadedFrom_;
        loaded_ = true;
        meshGiven_ = true;
    }
    if (from.materialsGiven_) {
        // The pointers are shared, not the contents copied, so a change to such a material shows
        // on both renderers. Instances in own_ are not handed over here.
        shared_ = from.shared_;
        materialsGiven_ = true;
    }
}

}  // namespace engine::render
