#pragma once
// Draws a mesh on its object: a built-in primitive by name, or an imported glTF model (one part
// per primitive of the model, each with its own material slot).
//
// Materials: the designer fields below make the shared materials when they are first needed (a
// model part's base colour multiplies `color`, and its texture replaces `mainTexture`). Reading
// goes through sharedMaterial(); the first call to material() — a write access — copies the shared
// materials into this renderer's own instances, which it draws with from then on, leaving the
// shared ones and every other renderer that uses them untouched.
//
// A texture needs a graphics context: materials first built without one draw untextured. clone()
// copies the designer fields, so a clone builds its own materials from them; what code gave in their
// place (setMesh(), setSharedMaterial()) is handed to the clone too, so it draws the same.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/FieldTraits.h"
#include "engine/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

struct Model;

struct RenderPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.0f};  // in the object's local space
};

class MeshRenderer : public Component {
public:
    std::string mesh = "Cube";  // a primitive's name (see Primitives.h)
    AssetPath model;            // a .gltf or .glb file; drawn instead of `mesh` when set
    std::string shader = "lit";
    Color color = Color::white();
    AssetPath mainTexture;
    Vec2 mainTextureOffset{0.0f};
    Vec2 mainTextureScale{1.0f};
    bool overScene = false;  // drawn over the rest of the scene, after it (see Renderer.h)

    const std::vector<RenderPart>& parts();          // what is drawn; loads the mesh or model once
    void setMesh(std::shared_ptr<const Mesh> mesh);  // one part, replacing the fields' choice

    Material& sharedMaterial();                                         // the first slot's shared material
    void setSharedMaterial(const std::shared_ptr<Material>& material);  // every slot, dropping own instances;
                                                                        // null goes back to the fields' materials
    Material& material();                                               // own instance of the first slot; copies once
    const Material& drawnMaterial(size_t part);                         // what a part is drawn with
    bool hasOwnMaterials() const { return !own_.empty(); }

    Bounds bounds();  // the world-aligned box around every part

protected:
    void setUp() override;                            // loads the mesh or model, so a bad one is reported at load
    void cloned(const Component& original) override;  // takes the mesh and materials code gave the original

private:
    void ensureLoaded();
    void ensureMaterials();

    bool loaded_ = false;
    bool meshGiven_ = false;                                    // parts_ came from setMesh()
    bool materialsGiven_ = false;                               // shared_ came from setSharedMaterial()
    std::pair<std::string, std::filesystem::path> loadedFrom_;  // the mesh and model fields last loaded
    std::shared_ptr<const Model> model_;
    std::vector<RenderPart> parts_;
    std::vector<std::shared_ptr<Material>> shared_;
    std::vector<std::shared_ptr<Material>> own_;
};

}  // namespace engine::render
