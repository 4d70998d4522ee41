#pragma once
// A camera: what the renderer draws the scene from. It looks along its object's +z with +y up;
// the projection keeps the world's left-handed frame (x right, y up, z into the screen).
//
// Points and rays:
//   viewport points are normalised over the camera's rect: (0, 0) bottom-left, (1, 1) top-right;
//   screen points are pixels of its surface (its target, or the display): (0, 0) bottom-left.
// Rays start on the near plane and have unit directions. worldToScreenPoint gives the pixel in x
// and y and the distance in front of the camera (along its forward axis) in z.
//
// An orthographic camera sees a box instead of a pyramid: orthographicSize world units above and
// below its axis, that times the aspect to either side. Its rays are parallel, all along forward.
//
// The main camera is the first enabled camera, in creation order, on an active object tagged
// "MainCamera".

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/paint/PixelRect.h"

namespace engine::render {

class RenderTarget;
struct Pose;

enum class ClearFlags { SolidColor, Depth, Nothing };

// A normalised rect (x, y, width, height) in whole pixels of a surface, clamped to it.
PixelRect pixelRectOf(const Vec4& rect, PixelSize surface);

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees; perspective only
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units; orthographic only
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in ascending depth
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};            // viewport on the surface, normalised: x, y, width, height
    std::shared_ptr<RenderTarget> targetTexture;  // null: the display
    std::vector<Ref<SceneObject>> hiddenObjects;  // not drawn by this camera, nor their children; none by default

    PixelSize surfaceSize() const;  // the target's size, or the display's
    PixelRect pixelRect() const;    // the viewport in pixels of the surface
    int pixelWidth() const { return pixelRect().width; }
    int pixelHeight() const { return pixelRect().height; }
    float aspect() const;                                         // pixel width over height
    void setDisplaySize(PixelSize size) { displaySize_ = size; }  // the renderer tells each frame

    Pose pose() const;                          // its object's world position and rotation: the head pose
    Mat4 worldToCameraMatrix() const;           // the view: world to camera space, scale ignored
    Mat4 projectionMatrix() const;              // camera space to clip space, depth -1 at near, 1 at far
    Mat4 projectionMatrix(float aspect) const;  // the same for another pixel width over height
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Ray viewportPointToRay(const Vec2& viewport) const;
    Ray screenPointToRay(const Vec2& pixels) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;  // z: distance in front of the camera
    Vec3 worldToScreenPoint(const Vec3& world) const;    // z: distance in front of the camera
    Vec2 screenToViewportPoint(const Vec2& pixels) const;
    bool hides(const SceneObject& object) const;  // the object or a parent is among hiddenObjects

    void copyFrom(const Camera& other);  // every setting above, and the other's world pose

    static Camera* main(const Scene& scene);                     // see above; null when there is none
    static std::vector<Camera*> allCameras(const Scene& scene);  // enabled ones, in ascending depth

private:
    PixelSize displaySize_{1280, 720};
};

}  // namespace engine::render
