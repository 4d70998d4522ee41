#include "capture/CaptureTypes.h"

#include "capture/InstanceMethodPairField.h"
#include "capture/QuorCopyCamImageEffect.h"
#include "capture/QuorFadeController.h"
#include "engine/TypeRegistry.h"
#include "platform/MaterialField.h"

namespace QuorToolKit {

void registerCaptureTypes(engine::TypeRegistry& types) {
    types.add<QuorFadeController>("QuorFadeController")
        .field("fadeSourceMaterial", &QuorFadeController::fadeSourceMaterial);
    types.add<QuorCopyCamImageEffect>("QuorCopyCamImageEffect")
        .field("imageEffectMethods", &QuorCopyCamImageEffect::imageEffectMethods);
}

}  // namespace QuorToolKit
