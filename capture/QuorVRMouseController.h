#pragma once
// Mouse look for an operator at the desktop: while the look key is held (always, when it is none) the mouse
// axes "Mouse X" and "Mouse Y" move target angles, yaw and pitch, by `rotationAmount` degrees per unit, each
// kept within [-180, 180]. The angles applied follow the targets with critically damped smoothing
// (SmoothDamp.h) over the frame's scaled time, and the object's local rotation becomes the one it had when
// the component started, turned by Euler angles (-pitch, yaw, 0): the mouse moved up looks up. With
// `autoReCenter`, letting go of the key sets the targets back to 0, and the view glides back to where it began.

#include "capture/HoldKey.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace QuorToolKit {

class QuorVRMouseController : public engine::Component {
public:
    float rotationAmount = 12.5f;              // degrees of target angle per unit of mouse axis
    bool disableMouseRotation = false;         // kept for scene files; nothing reads it
    bool autoReCenter = true;                  // without the look key, the targets go back to 0
    HoldKey mouseLookKey = HoldKey::mouse(1);  // held while looking (the right button); none: always
    float dampingTime = 0.2f;                  // smoothing time, seconds

    const engine::Vec3& targetAngles() const { return m_TargetAngles; }  // pitch (x) and yaw (y), degrees
    const engine::Vec3& followAngles() const { return m_FollowAngles; }  // the smoothed angles applied

protected:
    void start() override;  // takes the starting rotation
    void frame() override;  // the mouse, the smoothing and the rotation

private:
    engine::Vec3 m_TargetAngles{0.0f};
    engine::Vec3 m_FollowAngles{0.0f};
    engine::Vec3 m_FollowVelocity{0.0f};
    engine::Quat m_OriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace QuorToolKit
