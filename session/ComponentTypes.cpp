/*
 * Fills one registry by passing it to the registration function of each layer in turn, and adds
 * two platform types directly.
 */
#include "session/ComponentTypes.h"

#include "capture/CaptureTypes.h"
#include "demo/DemoTypes.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "gaze/GazeClickTypes.h"
#include "heatmap/HeatmapTypes.h"
#include "navigation/NavigationTypes.h"
#include "platform/GazeTypes.h"
#include "platform/HeadTracking.h"
#include "platform/MouseCursor.h"
#include "platform/PlayerTypes.h"
#include "store/StoreTypes.h"

namespace session {

// A component type missing from these calls is unknown to the registry, so a new layer's
// registration function has to be called here too.
void registerComponentTypes(engine::TypeRegistry& types) {
    engine::render::registerRenderTypes(types);
    engine::audio::registerAudioTypes(types);
    platform::registerGazeTypes(types);
    platform::registerPlayerTypes(types);
    // The string is the name the type is registered under; it is separate from the C++ name and
    // has to match what scene files write.
    types.add<platform::HeadTracking>("HeadTracking");
    types.add<platform::MouseCursor>("MouseCursor");
    gaze::registerGazeClickTypes(types);
    navigation::registerNavigationTypes(types);
    store::registerStoreTypes(types);
    heatmap::registerHeatmapTypes(types);
    QuorToolKit::registerCaptureTypes(types);
    demo::registerDemoTypes(types);
}

}  // namespace session
