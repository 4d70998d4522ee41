/*
 * Tells the type registry the navigation components by name, together with the fields and
 * operations that can be reached by name. registerNavigationTypes is the entry point and passes
 * one registry through all the steps. The line generators go through a shared template that adds
 * their common fields first, and the small scene behaviours have a function of their own. The
 * strings are separate from the C++ identifiers, so renaming a member does not rename its entry.
 */
#include "navigation/NavigationTypes.h"

#include <string>
#include <utility>

#include "engine/TypeRegistry.h"
#include "navigation/Animator.h"
#include "navigation/CartBumper.h"
#include "navigation/ClearAhead.h"
#include "navigation/FPSInputController.h"
#include "navigation/MenuEntry.h"
#include "navigation/ParabLineParam.h"
#include "navigation/PointerTeleport.h"
#include "navigation/RootMotionOff.h"
#include "navigation/SinLineParam.h"
#include "navigation/StraightLineParam.h"
#include "navigation/TeleportType.h"
#include "navigation/backButtonExit.h"
#include "navigation/cartMove.h"
#include "navigation/hideObjectTime.h"
#include "navigation/linealRaycast.h"
#include "navigation/lookMotor.h"
#include "navigation/mantenerCamera.h"
#include "navigation/rotateToCamera.h"
#include "platform/CameraFader.h"

namespace navigation {
namespace {

// The fields every generator inherits from StraightLineParam.
template <class T>
engine::TypeBuilder<T> addGenerator(engine::TypeRegistry& types, std::string name) {
    // Returned by value at the end, so a caller can chain the fields of its own generator after
    // the shared ones.
    engine::TypeBuilder<T> builder = types.add<T>(std::move(name));
    // The field types are spelled out because &T::line, for an inherited member, is a pointer to a
    // member of the base class; with the type given, nothing has to be deduced from it. The
    // `template` keyword is needed as the builder's type depends on T.
    builder.template field<engine::Ref<engine::render::LineRenderer>>("line", &T::line)
        .template field<int>("num", &T::num);
    return builder;
}

// Settings are registered here, working state is not: the motor that CartBumper and
// FPSInputController find in setUp, the place ClearAhead takes in start and MenuEntry's `chosen_`
// have no entry. Constants such as ClearAhead::kMargin are absent too, so they are the same for
// every instance. A type without fields or operations, such as lookMotor, is added by its name
// alone.
void registerSceneBehaviours(engine::TypeRegistry& types) {
    types.add<linealRaycast>("linealRaycast")
        .field("timeLapse", &linealRaycast::timeLapse)
        .field("Cart", &linealRaycast::Cart);
    types.add<mantenerCamera>("mantenerCamera");
    types.add<lookMotor>("lookMotor");
    types.add<rotateToCamera>("rotateToCamera");
    types.add<CartBumper>("CartBumper")
        .field("reach", &CartBumper::reach)
        .field("halfWidth", &CartBumper::halfWidth)
        .field("height", &CartBumper::height);
    types.add<ClearAhead>("ClearAhead")
        .field("halfWidth", &ClearAhead::halfWidth)
        .field("below", &ClearAhead::below)
        .field("nearest", &ClearAhead::nearest);
    types.add<cartMove>("cartMove")
        .field("Player", &cartMove::Player)
        .operation("OnMoveUp", &cartMove::OnMoveUp)
        .operation("OnMoveStop", &cartMove::OnMoveStop);
    types.add<hideObjectTime>("hideObjectTime").field("segundos", &hideObjectTime::segundos);
    types.add<backButtonExit>("backButtonExit");
    // The three gaze methods take no arguments and are registered as operations; SetGazedAt, which
    // needs a flag, is reached through OnGazeEnter and OnGazeExit.
    types.add<MenuEntry>("MenuEntry")
        .field<std::string>("scene", &MenuEntry::scene)
        .field("CameraFade", &MenuEntry::CameraFade)
        .operation("OnGazeEnter", &MenuEntry::OnGazeEnter)
        .operation("OnGazeExit", &MenuEntry::OnGazeExit)
        .operation("OnGazeTrigger", &MenuEntry::OnGazeTrigger);
    types.add<FPSInputController>("FPSInputController")
        .field("checkAutoWalk", &FPSInputController::checkAutoWalk)
        .field("head", &FPSInputController::head);
    // The current state of each layer is left out, so only the root-motion flag is a field.
    types.add<Animator>("Animator").field("applyRootMotion", &Animator::applyRootMotion);
    types.add<RootMotionOff>("RootMotionOff").field<std::string>("state", &RootMotionOff::state);
}

}  // namespace

// A new navigation component needs its entry here or in a function called from here.
void registerNavigationTypes(engine::TypeRegistry& types) {
    // Has the shared `line` and `num` only, so the returned builder is dropped; the two generators
    // below chain their own fields onto it, which gives ParabLineParam nine and SinLineParam five.
    addGenerator<StraightLineParam>(types, "StraightLineParam");
    addGenerator<ParabLineParam>(types, "ParabLineParam")
        .field("offY", &ParabLineParam::offY)
        .field("offX", &ParabLineParam::offX)
        .field("slopeIntensity", &ParabLineParam::slopeIntensity)
        .field("window", &ParabLineParam::window)
        .field("windowWidth", &ParabLineParam::windowWidth)
        .field("int2", &ParabLineParam::int2)
        .field("b", &ParabLineParam::b);
    addGenerator<SinLineParam>(types, "SinLineParam")
        .field("xScale", &SinLineParam::xScale)
        .field("yScale", &SinLineParam::yScale)
        .field("offset", &SinLineParam::offset);
    types.add<PointerTeleport>("PointerTeleport")
        .field("debugWithMouse", &PointerTeleport::debugWithMouse)
        .field("debugNoJump", &PointerTeleport::debugNoJump)
        .field("useViewHeight", &PointerTeleport::useViewHeight)
        .field("debugLine", &PointerTeleport::debugLine)
        .field("viewHeight", &PointerTeleport::viewHeight)
        .field("line", &PointerTeleport::line)
        .field("parent", &PointerTeleport::parent)
        .field("targetIndicator", &PointerTeleport::targetIndicator)
        .field("genLine", &PointerTeleport::genLine);
    registerSceneBehaviours(types);
    registerTeleport(types);
}

}  // namespace navigation
