#pragma once
// Expects two vectors to agree within a tolerance in each component; a failure names the component and
// what was compared.

#include <string_view>

#include <gtest/gtest.h>

#include "engine/MathTypes.h"

inline void expectNear(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance = 1e-4f,
                       std::string_view what = "vector") {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", component " << i;
}
