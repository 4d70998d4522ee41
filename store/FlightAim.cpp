#include "store/FlightAim.h"

namespace store {

FlightAim FlightAim::fixed(const engine::Vec3& world) {
    FlightAim aim;
    aim.atAim_ = world;
    return aim;
}

FlightAim FlightAim::within(engine::Transform& frame, const engine::Vec3& world) {
    FlightAim aim;
    aim.frame_ = frame;
    aim.frameAtAim_ = frame.localToWorldMatrix();
    aim.atAim_ = world;
    return aim;
}

// A frame that has not moved gives back the very point it was given, free of the rounding of a
// round trip through its matrices.
engine::Vec3 FlightAim::now() const {
    if (!frame_) return atAim_;
    const engine::Mat4 frameNow = frame_->localToWorldMatrix();
    if (frameNow == frameAtAim_) return atAim_;
    return engine::Vec3(frameNow * glm::inverse(frameAtAim_) * engine::Vec4(atAim_, 1.0f));
}

}  // namespace store
