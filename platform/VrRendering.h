#pragma once
// The VR kit's switch for its VR rendering, one per world and on until turned off. Desktop tools that
// take pictures of the screen's scene turn it off while they work and on again afterwards.
//
// It stands over the renderer's VR mode (Renderer::vrEnabled(), the side-by-side eyes): turning the
// switch off turns the mode of the world's renderer off, and turning it on again gives the renderer
// back the mode it had when the switch went off. Without a renderer the switch is only remembered.

namespace engine {
class World;
}

namespace platform {

bool vrRenderingEnabled(engine::World& world);              // the switch; on until turned off
void setVrRenderingEnabled(engine::World& world, bool on);  // the renderer's VR mode follows, as above

}  // namespace platform
