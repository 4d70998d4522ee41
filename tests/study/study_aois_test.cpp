// study/StudyAois.h: a study's areas of interest read from their file, and every fault named by its row.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "study/StudyAois.h"
#include "tests/ScratchFolder.h"

namespace {

// Reads areas from CSV files and checks both outcomes of readStudyAois: a list of areas or an
// error with a message. One test reads the example kept with the repository, by a path that holds
// only when run from the repository's root. The other puts faulty rows under this header, whose
// columns are the name, an object's path and the six sides of a box.
constexpr const char* kHeader = "aoi,object,x_min,y_min,z_min,x_max,y_max,z_max\n";

TEST(StudyAois, TheRepositorysExampleReadsAsObjectsAndBoxes) {
    const auto aois = study::readStudyAois("visits/demo-store-aois.csv");
    ASSERT_TRUE(aois) << aois.error().message();
    ASSERT_EQ(aois.value().size(), 3u);
    EXPECT_EQ(aois.value()[0].name, "Milk shelf at eye level");
    // Stops the test when there is no box, since the next lines look into it.
    ASSERT_TRUE(aois.value()[0].box);
    EXPECT_FLOAT_EQ(aois.value()[0].box->min().x, -6.1f);
    EXPECT_FLOAT_EQ(aois.value()[0].box->max().y, 1.35f);
    EXPECT_EQ(aois.value()[1].object, "Player/Cart");
    EXPECT_FALSE(aois.value()[1].box);
}

// The header counts as row 1, so the first area is row 2. A name used twice is reported at its
// second use: a, b, a gives row 4.
TEST(StudyAois, RefusesARowThatIsNoAreaNamingIt) {
    const struct {
        const char* name;
        const char* rows;
        const char* message;  // after the file's name
    } cases[] = {
        {"no name", ",Shelves,,,,,,\n", "row 2: the area has no name (aoi)"},
        {"a name twice", "a,Shelves,,,,,,\nb,Till,,,,,,\na,Player,,,,,,\n", "row 4: \"a\" is named twice"},
        {"neither an object nor a box", "a,,,,,,,\n", "row 2: the area needs an object or a box"},
        {"both", "a,Shelves,0,0,0,1,1,1\n", "row 2: an area is an object or a box, not both"},
        {"a box short of a field", "a,,0,0,0,1,1,\n",
         "row 2: a box needs all of x_min, y_min, z_min, x_max, y_max and z_max"},
        {"a minimum above its maximum", "a,,0,2,0,1,1,1\n", "row 2: the box's minimum lies above its maximum"},
        {"a field that is no number", "a,,0,0,0,1,1,one\n", "row 2: \"one\" is not a value of column \"z_max\""},
    };
    ScratchFolder scratch("study-aois");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = scratch.path() / "aois.csv";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Opening it empties what the case before left.
        std::ofstream(file) << kHeader << c.rows;
        const auto aois = study::readStudyAois(file);
        ASSERT_FALSE(aois);
        // Compares the whole message, so the file's path and the separator after it are fixed too.
        EXPECT_EQ(aois.error().message(), file.string() + ": " + c.message);
    }
}

}  // namespace
