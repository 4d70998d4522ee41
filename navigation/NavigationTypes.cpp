#include "navigation/NavigationTypes.h"

#include <string>
#include <utility>

#include "engine/TypeRegistry.h"
#include "navigation/ParabLineParam.h"
#include "navigation/PointerTeleport.h"
#include "navigation/SinLineParam.h"
#include "navigation/StraightLineParam.h"

namespace navigation {
namespace {

// The fields every generator inherits from StraightLineParam.
template <class T>
engine::TypeBuilder<T> addGenerator(engine::TypeRegistry& types, std::string name) {
    engine::TypeBuilder<T> builder = types.add<T>(std::move(name));
    builder.template field<engine::Ref<engine::render::LineRenderer>>("line", &T::line)
        .template field<int>("num", &T::num);
    return builder;
}

}  // namespace

void registerNavigationTypes(engine::TypeRegistry& types) {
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
}

}  // namespace navigation
