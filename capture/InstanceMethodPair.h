#pragma once
// One image post-processing operation of one component: what the effect copier calls, in a chain, to
// make a capture camera's views look like another camera's (QuorCopyCamImageEffect.h).

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/ImageEffect.h"

namespace QuorToolKit {

// An image post-processing operation: fills the destination from the source.
using ImageMethod = void (engine::render::ImageEffect::*)(engine::render::RenderTarget& src,
                                                          engine::render::RenderTarget& dst);

struct InstanceMethodPair {
    engine::Ref<engine::Component> Instance;  // the component that owns the operation
    ImageMethod Method = nullptr;             // the operation, called on Instance

    friend bool operator==(const InstanceMethodPair&, const InstanceMethodPair&) = default;
};

}  // namespace QuorToolKit
