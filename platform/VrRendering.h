#pragma once
// The VR kit's switch for its VR rendering, one per world and on until turned off. Desktop tools that
// take pictures of the screen's scene turn it off while they work and on again afterwards.
//
// It stands over the renderer's view source (Renderer::viewSource(), e.g. the side-by-side eyes):
// turning the switch off gives the world's renderer a mono one, and turning it on again gives the
// renderer back the very source it had when the switch went off. Without a renderer the switch is only
// remembered.

namespace engine {
class World;
}

namespace platform {

bool vrRenderingEnabled(engine::World& world);              // the switch; on until turned off
void setVrRenderingEnabled(engine::World& world, bool on);  // the renderer's view source follows, as above

}  // namespace platform
