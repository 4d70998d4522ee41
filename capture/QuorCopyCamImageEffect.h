#pragma once
// Applies another camera's image effects on the capture camera, so that captured views look like the
// on-screen view. GenerateMethodList() lists a camera's effects; the capture pass hands the list of the
// camera being captured to the copier on the capture camera, whose own image step then runs them in a
// chain: the first reads the camera's image, the last writes the destination, and the results between
// them alternate between two intermediate images. Those are kept between frames and made anew only
// when the destination's shape changes; they are released when the copier is destroyed.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "capture/InstanceMethodPair.h"
#include "engine/Component.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTarget.h"

namespace engine::render {
class Camera;
}

namespace QuorToolKit {

class QuorCopyCamImageEffect : public engine::Component, public engine::render::ImageEffect {
public:
    std::vector<InstanceMethodPair> imageEffectMethods;  // the operations to apply, in order

    // The enabled components on the camera's object that have an image operation, in component order.
    static std::vector<InstanceMethodPair> GenerateMethodList(const engine::render::Camera& camToCopy);

    // Runs imageEffectMethods from src through the intermediate images to dst.
    void renderImage(engine::render::RenderTarget& src, engine::render::RenderTarget& dst) override;
    const engine::render::RenderTarget* intermediate(size_t slot) const;  // slot 0 or 1; null while empty

protected:
    void destroyed() override;  // releases the intermediate images

private:
    void prepareSlot(size_t slot, const engine::render::RenderTarget& dst);
    void apply(const InstanceMethodPair& entry, engine::render::RenderTarget& src, engine::render::RenderTarget& dst);

    std::array<std::unique_ptr<engine::render::RenderTarget>, 2> temp;
};

}  // namespace QuorToolKit
