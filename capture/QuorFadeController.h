#pragma once
// A full-screen overlay on one camera: after the camera on the same object has rendered, its image is
// covered once in the colour of a material, with that colour's alpha as the opacity (0 leaves the
// image as it was, 1 hides it). The capture pass puts one on every camera that draws to the screen and
// fades by changing the shared material's colour; the overlay only draws while it is enabled.

#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace QuorToolKit {

class QuorFadeController : public engine::Component {
public:
    std::shared_ptr<engine::render::Material> fadeSourceMaterial;  // drawn over the image; absent: nothing

protected:
    void afterRender() override;  // draws the material over the camera's image
};

}  // namespace QuorToolKit
