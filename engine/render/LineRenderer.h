#pragma once
// A line through points, drawn as a flat ribbon of constant width turned towards the camera. The
// texture stretches once along the whole line (u from 0 at the first point to 1 at the last, v across
// it), so moving the material's "_MainTex" offset scrolls it along the line.
//
// The material is made from the designer fields when first needed; material() copies it into this
// line's own instance on first call, as MeshRenderer's does.

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/FieldTraits.h"
#include "engine/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;  // the points, in order
    bool useWorldSpace = true;    // false: the points are in the object's local space
    float width = 0.1f;           // metres
    std::string shader = "line";
    Color color = Color::white();
    AssetPath mainTexture;
    Vec2 mainTextureOffset{0.0f};
    Vec2 mainTextureScale{1.0f};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);                // new points start at the origin
    void setPosition(int index, const Vec3& point);  // ignored outside the points
    Vec3 getPosition(int index) const;               // the origin outside the points

    Material& sharedMaterial();
    void setSharedMaterial(std::shared_ptr<Material> material);  // drops an own instance; null: the fields'
                                                                 // material again
    Material& material();                                        // own instance; copies the shared one once
    const Material& drawnMaterial();

    std::vector<Vec3> worldPoints() const;  // the points in world space
    Mesh ribbon(const Vec3& eye) const;     // the strip seen from a camera at `eye`

private:
    void ensureMaterial();

    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> own_;
};

}  // namespace engine::render
