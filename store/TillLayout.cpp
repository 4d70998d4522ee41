/*
 * Steps the till marker along a row and, after every third item, back to the start of the next.
 */
#include "store/TillLayout.h"

namespace store {

void stepTill(engine::Transform& marker, int placed, const TillSteps& steps, bool shelfMode) {
    const float x = steps.incCashX;
    const float z = steps.incCashZ;
    marker.translate(shelfMode ? engine::Vec3{-x, 0.0f, 0.0f} : engine::Vec3{0.0f, 0.0f, -x});
    // After item 3, the three moves of -x cancel against +3x.
    if (placed % 3 == 0)
        marker.translate(shelfMode ? engine::Vec3{3.0f * x, 0.0f, -z} : engine::Vec3{-z, 0.0f, 3.0f * x});
}

}  // namespace store
