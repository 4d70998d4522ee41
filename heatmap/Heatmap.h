#pragma once
// Heatmaps of points: the picture (HeatmapImage.h) uploaded as a texture, the plane that shows it, a
// screenshot of the result, the clean-up of what was made here, and the bounds of the scene's meshes.
//
// Points are already in image space: x and y are pixel coordinates of an image as large as the
// camera's pixel rectangle. Wherever a camera is absent the scene's main camera is used; with none
// either, each operation stops with its own warning (or error text). The image is null when it is
// empty: no camera, or a camera without pixels.
//
// Levels: a pixel's intensity L is its 8-bit alpha; the colour ramp turns it into a colour at half
// of L's opacity, in bands that start at the four thresholds below.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace engine::render {
class Camera;
class Texture;
}  // namespace engine::render

namespace heatmap {

class Heatmap {
public:
    using Image = std::shared_ptr<engine::render::Texture>;
    using Camera = engine::render::Camera;

    static inline engine::Ref<engine::SceneObject> projectionPlane;  // the plane that shows the heatmap
    static inline int RED_THRESHOLD = 235;                           // lowest level of each band
    static inline int GREEN_THRESHOLD = 200;
    static inline int BLUE_THRESHOLD = 150;
    static inline int MINIMUM_THRESHOLD = 100;

    // The heatmap of the points' x and y, uploaded; null (with a warning when there is no camera) when empty.
    static Image CreateHeatmap(engine::World& world, std::span<const engine::Vec3> worldPoints, Camera* cam,
                               int radius);
    // Shows the image on the projection plane with "UnlitMaterial", replacing and releasing the one shown.
    static void CreateRenderPlane(engine::World& world, Image map, Camera* cam = nullptr);
    // Leaves only the camera enabled and captures its view at 4x to a free name, now; the path written,
    // or an error text when there is no camera or the file could not be written.
    static std::string Screenshot(engine::World& world, const std::string& path, Camera* cam = nullptr);
    static void DestroyHeatmapObjects();                      // the projection plane and its image
    static engine::Bounds WorldBounds(engine::World& world);  // around every mesh vertex of active objects

    static std::vector<engine::Color> ColorArray(const engine::Color& col, int arraySize);  // copies of col
    static std::span<engine::Color> Colorize(std::span<engine::Color> pixels);  // levels to the ramp, in place
    static engine::Color NormalizeColor(const engine::Color& col);              // each channel over 255

    static std::string freeScreenshotPath(std::string path);  // the first name that is not a file
};

}  // namespace heatmap
