#include "analysis/DwellMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "records/SampleMapping.h"

namespace {

using analysis::Participant;
using analysis::VisitMode;

Participant standing(float u, float v, double seconds, VisitMode mode) {
    Participant p;
    p.mode = mode;
    p.track.push_back({0.0, seconds, u, v});
    return p;
}

double integral(const analysis::DwellMap& map, double pixelArea) {
    double sum = 0.0;
    for (float value : map.values) sum += value * pixelArea;
    return sum;
}

// Summed over the area, the map gives back the mean participant's seconds: the unit is seconds per area.
TEST(DwellMap, IsTheMeanParticipantsSecondsPerArea) {
    const engine::render::PixelSize size{200, 100};
    const Participant a = standing(0.5f, 0.5f, 6.0, VisitMode::Store);
    const Participant b = standing(0.25f, 0.5f, 2.0, VisitMode::Store);
    const Participant shelf = standing(0.5f, 0.5f, 100.0, VisitMode::Shelf);
    const analysis::DwellMap map = analysis::dwellMap({&a, &b, &shelf}, VisitMode::Store, size);
    const double squareMetres = records::kPlanWidthMetres * records::kPlanHeightMetres / (200.0 * 100.0);
    EXPECT_NEAR(integral(map, squareMetres), (6.0 + 2.0) / 2.0, 1e-3);
    // The top is where the longer stay was, on the row the fraction names counted from the bottom.
    const auto top = std::max_element(map.values.begin(), map.values.end()) - map.values.begin();
    EXPECT_EQ(top % 200, 100);
    EXPECT_EQ(top / 200, 50);
    const analysis::DwellMap onShelf = analysis::dwellMap({&a, &shelf}, VisitMode::Shelf, size);
    EXPECT_NEAR(integral(onShelf, 100.0 / (200.0 * 100.0)), 100.0, 1e-2);
}

// A place far off the picture is beyond what a pixel index holds: it is left out, never cast.
TEST(DwellMap, LeavesOutPlacesOffThePictureHoweverFar) {
    const float far = 1e30f;
    Participant p = standing(0.5f, 0.5f, 1.0, VisitMode::Store);
    for (const auto& [u, v] : {std::pair{far, 0.5f}, {-far, 0.5f}, {0.5f, far}, {0.5f, -far}, {1.0f, 0.5f}})
        p.track.push_back({0.0, 100.0, u, v});
    const analysis::DwellMap map = analysis::dwellMap({&p}, VisitMode::Store, {200, 100});
    EXPECT_NEAR(integral(map, records::kPlanWidthMetres * records::kPlanHeightMetres / (200.0 * 100.0)), 1.0, 1e-3);
}

TEST(DwellMap, IsEmptyWithoutVisitsOfTheMode) {
    const Participant a = standing(0.5f, 0.5f, 6.0, VisitMode::Shelf);
    EXPECT_EQ(analysis::dwellMap({&a}, VisitMode::Store, {20, 10}).max(), 0.0f);
}

}  // namespace
