// study/FixationTargets.h: a fixation is on the object most of its samples met and in the areas half of
// them or more were in; samples outside it count for nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/FixationTargets.h"

namespace {

struct Seen {
    const char* object;
    std::vector<size_t> aois;
};

TEST(FixationTargets, AFixationIsOnWhatMostOfItsSamplesMetAndInTheAreasOfHalfOfThem) {
    const struct {
        const char* name;
        std::vector<Seen> samples;  // numbered from 0; the fixation spans 1 to 4, the ends lie outside it
        const char* object;
        std::vector<size_t> aois;
    } cases[] = {
        {"the object of three of four, an area of two of four, not one of one",
         {{"X", {7}}, {"A", {1, 2}}, {"A", {1}}, {"B", {2, 3}}, {"A", {1}}, {"X", {3}}},
         "A",
         {1, 2}},
        {"a tie goes to the object met first",
         {{"", {}}, {"B", {}}, {"A", {}}, {"A", {}}, {"B", {}}, {"", {}}},
         "B",
         {}},
        {"mostly nothing: no object, though the rest met one",
         {{"A", {5}}, {"", {}}, {"", {}}, {"A", {5}}, {"", {}}, {"A", {5}}},
         "",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        study::FixationTargets targets;
        for (size_t i = 0; i < c.samples.size(); ++i) targets.sample(i, c.samples[i].object, c.samples[i].aois);
        const study::FixationTarget target = targets.of({.first = 1, .last = 4});
        EXPECT_EQ(target.object, c.object);
        EXPECT_EQ(target.aois, c.aois);
    }
}

TEST(FixationTargets, ForgetsTheSamplesBeforeTheOldestNeeded) {
    study::FixationTargets targets;
    for (std::uint64_t i = 0; i < 4; ++i) targets.sample(i, i < 2 ? "old" : "new", {});
    targets.forgetBefore(2);
    EXPECT_EQ(targets.of({.first = 0, .last = 3}).object, "new");
}

}  // namespace
