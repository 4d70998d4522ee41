#pragma once
// Registers the navigation components with their designer fields, so scene files can use them:
//   StraightLineParam  line, num
//   ParabLineParam     line, num, offY, offX, slopeIntensity, window, windowWidth, int2, b
//   SinLineParam       line, num, xScale, yScale, offset
//   PointerTeleport    debugWithMouse, debugNoJump, useViewHeight, debugLine, viewHeight, line, parent,
//                      targetIndicator, genLine
//   linealRaycast      timeLapse, Cart
//   cartMove           Player; operations OnMoveUp, OnMoveStop
//   hideObjectTime     segundos
//   FPSInputController checkAutoWalk, head
//   Animator           applyRootMotion
//   RootMotionOff      state
//   mantenerCamera, lookMotor, rotateToCamera, backButtonExit: no fields
//   Teleport           see TeleportType.h

namespace engine {
class TypeRegistry;
}

namespace navigation {

void registerNavigationTypes(engine::TypeRegistry& types);

}  // namespace navigation
