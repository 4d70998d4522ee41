/*
 * Checks the typo suggestion in two layers: first the edit distance on pairs of short texts, then
 * the choice of a name from a list by that distance. Each pair is measured in both directions,
 * since the distance must be symmetric. The lookups then probe the limit, the exact match, the tie
 * and the empty list.
 */
#include "util/ClosestName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EditDistance, CountsEachKindOfEditOnce) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        size_t distance;
    };
    for (const Case& c :
         {Case{"equal", "Store", "Store", 0}, Case{"case is not an edit", "store", "STORE", 0},
          Case{"a swap of neighbours", "Stroe", "Store", 1}, Case{"an insertion", "--vist", "--visit", 1},
          Case{"a deletion", "Shellf", "Shelf", 1}, Case{"a substitution", "Shalf", "Shelf", 1},
          Case{"from nothing", "", "Demo", 4}, Case{"nothing alike", "abc", "xyz", 3},
          Case{"a swap and an insertion", "Stroes", "Store", 2}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(util::editDistance(c.a, c.b), c.distance);
        EXPECT_EQ(util::editDistance(c.b, c.a), c.distance) << "either way round";
    }
}

TEST(ClosestName, SuggestsOnlyANameWithinAThirdOfTheTypedLength) {
    const std::vector<std::string> scenes{"Demo", "MainMenu", "Shelf", "Store"};
    EXPECT_EQ(util::closestName("Stroe", scenes), "Store");
    EXPECT_EQ(util::closestName("store", scenes), "Store") << "the file system tells case apart";
    // Nine characters allow 9 / 3 = 3 edits; case is free, so only the extra 2 counts.
    EXPECT_EQ(util::closestName("Mainmenu2", scenes), "MainMenu");
    EXPECT_EQ(util::closestName("Kitchen", scenes), std::nullopt) << "too far from every name";
    EXPECT_EQ(util::closestName("Store", scenes), std::nullopt) << "the name itself is no suggestion";
    EXPECT_EQ(util::closestName("car", {"cart", "card"}), "cart") << "on a tie, the first";
    EXPECT_EQ(util::closestName("x", {}), std::nullopt);
    // The lengths differ by 99,999,995, above the 33,333,334 edits allowed, so the name is skipped
    // before any distance table is built.
    EXPECT_EQ(util::closestName("--" + std::string(100'000'000, 'v'), {"--visit"}), std::nullopt)
        << "a huge argument is far from every name, at once";
}

}  // namespace
