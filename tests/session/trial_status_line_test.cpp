// The operator's status line of a study trial played in the window.

#include <gtest/gtest.h>

#include "session/visit/TrialStatusFrames.h"

namespace {

// Money is counted in hundredths: a budget of 500 less 129 spent leaves 3.71, and 150 spent of 100
// is over by 0.50. Times are cut to whole seconds, so 300 - 170.5 = 129.5 s left shows as 2m 09s,
// and time left stops at 0s when 61 s of 60 have passed.
TEST(TrialStatusLine, ShowsTheTimeTheCartAndWhatIsLeft) {
    const struct {
        const char* name;
        // Holds the trial's title, then the budget and the time limit; an empty one of these drops
        // its part of the line.
        session::TrialStatus status;
        double seconds;
        int items;
        std::int64_t spent;
        const char* line;
    } cases[] = {
        {"no budget, no limit",
         {"P01 trial 1 of 2 (A-shop)", {}, {}},
         5.9,
         0,
         0,
         "[study] P01 trial 1 of 2 (A-shop): 5s, 0 items, spent 0.00"},
        {"a budget with money left",
         {"P01 trial 2 of 2 (B-shop)", 500, {}},
         65.2,
         1,
         129,
         "[study] P01 trial 2 of 2 (B-shop): 1m 05s, 1 item, spent 1.29, budget left 3.71"},
        {"a budget overspent and time left",
         {"P02 trial 1 of 4 (A-x)", 100, 300.0},
         170.5,
         3,
         150,
         "[study] P02 trial 1 of 4 (A-x): 2m 50s, 3 items, spent 1.50, over budget by 0.50, time left 2m 09s"},
        {"the time run out",
         {"P02 trial 1 of 4 (A-x)", {}, 60.0},
         61.0,
         2,
         0,
         "[study] P02 trial 1 of 4 (A-x): 1m 01s, 2 items, spent 0.00, time left 0s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(session::trialStatusLine(c.status, c.seconds, c.items, c.spent), c.line);
    }
}

}  // namespace
