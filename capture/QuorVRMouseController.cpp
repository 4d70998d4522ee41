/*
 * Each frame turns mouse input into target angles, eases the followed angles towards them and
 * rebuilds the local rotation from the one saved at the start, so no turn accumulates in the
 * transform.
 */
#include "capture/QuorVRMouseController.h"

#include <algorithm>

#include "capture/SmoothDamp.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace QuorToolKit {
namespace {

constexpr float AngleLimit = 180.0f;  // degrees either way

}  // namespace

void QuorVRMouseController::start() { m_OriginalRotation = transform().localRotation(); }

void QuorVRMouseController::frame() {
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    if (mouseLookKey.none() || mouseLookKey.held(input())) {
        mouseX = input().axis("Mouse X");
        mouseY = input().axis("Mouse Y");
    } else if (autoReCenter) {
        m_TargetAngles.x = 0.0f;
        m_TargetAngles.y = 0.0f;
    }
    // Limiting the stored target drops the excess: at 170 degrees, 2 units of 12.5 give 180, not
    // 195, so moving back responds at once.
    m_TargetAngles.x = std::clamp(m_TargetAngles.x + mouseY * rotationAmount, -AngleLimit, AngleLimit);
    m_TargetAngles.y = std::clamp(m_TargetAngles.y + mouseX * rotationAmount, -AngleLimit, AngleLimit);
    m_FollowAngles =
        SmoothDamp(m_FollowAngles, m_TargetAngles, m_FollowVelocity, dampingTime, float(time().deltaTime()));
    transform().setLocalRotation(m_OriginalRotation *
                                 engine::quatFromEuler(engine::Vec3(-m_FollowAngles.x, m_FollowAngles.y, 0.0f)));
}

}  // namespace QuorToolKit
