// The gondola faces a store-mode visit draws (session/visit/ShelfFaces.h), listed in shelf-faces.csv and read
// back with Python's csv module.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/FileText.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"
#include "tests/study/CsvTable.h"

namespace {

namespace fs = std::filesystem;

class ShelfFaces : public ::testing::Test {
protected:
    ScratchFolder scratch{"shelf-faces"};
};

// A face per side of an aisle, named after it, its sections left to right as one faces them; the same faces,
// with the same bounds along the aisle, are the face areas of aois.csv; each face has its own pictures.
TEST_F(ShelfFaces, EachSideOfAnAisleIsOneFaceInTheShelfFacesAndTheAreasOfInterest) {
    const fs::path plan = scratch.path() / "plan.csv";
    std::ofstream(plan)
        << "section,aisle,side,shelf,position,facings,brand,name,amount,price,kind,width,height,depth,colour,object\n"
           "Fresh Milk,1,right,1,1,4,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4,WholeMilk\n"
           "Juice,1,right,1,1,4,Dairy Hill,Orange Juice,1 L,1.99,box,0.09,0.24,0.09,#c8a040,Orange\n"
           "Bread,1,left,1,1,4,Bakery,Rye Bread,500 g,2.49,box,0.09,0.24,0.09,#804020,Rye\n"
           "Tea,2,left,1,1,4,Leaf,Black Tea,100 g,2.99,box,0.09,0.24,0.09,#202020,BlackTea\n";
    const fs::path script = scratch.path() / "stay.visit";
    std::ofstream(script) << "fps 30\nwait 0.5\n";
    const fs::path out = scratch.path() / "visit";
    const Outcome run =
        runAisle({"run", "Store", "--planogram", plan.string(), "--visit", script.string(), "--out", out.string()});
    ASSERT_EQ(run.code, 0) << run.out << run.err;

    const CsvRows faces = readCsv(out / "shelf-faces.csv");
    EXPECT_EQ(column(faces, "face"), (std::vector<std::string>{"aisle-1-right", "aisle-1-left", "aisle-2-left"}));
    // Right-side sections face +z, so that the run from the aisle's start (-x) goes right to left.
    EXPECT_EQ(column(faces, "sections"),
              (std::vector<std::string>{"Shelves/Juice;Shelves/Fresh Milk", "Shelves/Bread", "Shelves/Tea"}));
    EXPECT_EQ(column(faces, "picture"), (std::vector<std::string>{"faces/aisle-1-right.png", "faces/aisle-1-left.png",
                                                                  "faces/aisle-2-left.png"}));
    EXPECT_EQ(column(faces, "heatmap"),
              (std::vector<std::string>{"faces/heatmap-aisle-1-right.png", "faces/heatmap-aisle-1-left.png",
                                        "faces/heatmap-aisle-2-left.png"}));
    const CsvRows aois = readCsv(out / "aois.csv");
    const std::vector<std::string> kinds = column(aois, "kind"), names = column(aois, "aoi");
    const auto numbers = [](const CsvRows& rows, const char* name) {
        std::vector<double> values;
        for (const std::string& field : column(rows, name)) values.push_back(std::stod(field));
        return values;
    };
    const std::vector<double> x = numbers(aois, "x"), width = numbers(aois, "width"), height = numbers(aois, "height");
    const std::vector<double> originX = numbers(faces, "origin_x"), rightX = numbers(faces, "right_x"),
                              faceWidth = numbers(faces, "width"), faceHeight = numbers(faces, "height");
    std::vector<std::string> areas;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] != "face") continue;
        const size_t f = areas.size();
        areas.push_back(names[i]);
        if (f >= faceWidth.size()) continue;
        SCOPED_TRACE(names[i]);
        // The faces run along x; the area's box holds the gondolas' end boards too.
        EXPECT_NEAR(x[i], originX[f] + rightX[f] * faceWidth[f] / 2, 0.05);
        EXPECT_NEAR(width[i], faceWidth[f], 0.1);
        EXPECT_NEAR(height[i], faceHeight[f], 0.05);
    }
    EXPECT_EQ(areas,
              (std::vector<std::string>{"Shelves/aisle-1-right", "Shelves/aisle-1-left", "Shelves/aisle-2-left"}));
    EXPECT_DOUBLE_EQ(faceWidth.at(0), 2 * faceWidth.at(1)) << "two sections of one bay each against one";
    std::set<std::string> pictures;
    for (const std::string& file : column(faces, "picture")) {
        const codec::Image picture = readImageOrFail(out / file);
        pictures.insert(std::string(picture.pixels.begin(), picture.pixels.end()));
        EXPECT_NE(run.out.find(file), std::string::npos) << "the results listing names " << file;
    }
    EXPECT_EQ(pictures.size(), 3u) << "each face is drawn from its own sections";
}

}  // namespace
