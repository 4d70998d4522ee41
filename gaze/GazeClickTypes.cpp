/*
 * Describes the two components to the type registry, tying each text name to a member so that the
 * member can be reached by name. Both component headers are included because member pointers need
 * the complete types.
 */
#include "gaze/GazeClickTypes.h"

#include "engine/TypeRegistry.h"
#include "gaze/GazeClick.h"
#include "gaze/GazeClickInternalPointer.h"

namespace gaze {

void registerGazeClickTypes(engine::TypeRegistry& types) {
    // These fields are the settings; the dwell's running state, such as State and circleState, is
    // private and stays unregistered. Each enum entry pairs a word with an enumerator, so "left"
    // selects RotationStart::left, and a new enumerator needs an entry of its own.
    types.add<GazeClick>("GazeClick")
        .field("DelayBeforeRotation", &GazeClick::DelayBeforeRotation)
        .field("DelayBeforeClick", &GazeClick::DelayBeforeClick)
        .field("RotationDuration", &GazeClick::RotationDuration)
        .field("UseOriginalColor", &GazeClick::UseOriginalColor)
        .field("FillColor", &GazeClick::FillColor)
        .field("BackgroundColor", &GazeClick::BackgroundColor)
        .field("BackgroundAlpha", &GazeClick::BackgroundAlpha)
        .enumField("RotationDirection", &GazeClick::RotationDirection,
                   {{"clockwise", RotationDirection::clockwise},
                    {"counterclockwise", RotationDirection::counterclockwise}})
        .enumField("RotationStart", &GazeClick::RotationStart,
                   {{"top", RotationStart::top},
                    {"bottom", RotationStart::bottom},
                    {"right", RotationStart::right},
                    {"left", RotationStart::left}})
        .field("Precision", &GazeClick::Precision)
        .field("InnerCircle", &GazeClick::InnerCircle)
        .field("OuterCircle", &GazeClick::OuterCircle)
        .field("Distance", &GazeClick::Distance);
    types.add<GazeClickInternalPointer>("GazeClickInternalPointer")
        .field("GazePointer", &GazeClickInternalPointer::GazePointer);
}

}  // namespace gaze
