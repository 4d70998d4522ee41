// The gondola faces a store-mode visit draws (session/visit/ShelfFaces.h), listed in shelf-faces.csv and read
// back with Python's csv module.

#include <gtest/gtest.h>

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

// Two sections whose names make the same file name each keep their own pictures.
TEST_F(ShelfFaces, EveryFaceHasItsOwnPicturesEvenWhenTheirNamesMakeTheSameFileName) {
    const fs::path plan = scratch.path() / "plan.csv";
    std::ofstream(plan)
        << "section,aisle,side,shelf,position,facings,brand,name,amount,price,kind,width,height,depth,colour,object\n"
           "Fresh Milk,1,right,1,1,4,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4,WholeMilk\n"
           "Fresh_Milk,1,right,1,1,4,Dairy Hill,Oat Drink,1 L,1.99,box,0.09,0.24,0.09,#c8a040,OatDrink\n";
    const fs::path script = scratch.path() / "stay.visit";
    std::ofstream(script) << "fps 30\nwait 0.5\n";
    const fs::path out = scratch.path() / "visit";
    const Outcome run =
        runAisle({"run", "Store", "--planogram", plan.string(), "--visit", script.string(), "--out", out.string()});
    ASSERT_EQ(run.code, 0) << run.out << run.err;

    const CsvRows faces = readCsv(out / "shelf-faces.csv");
    EXPECT_EQ(column(faces, "face"), (std::vector<std::string>{"Fresh Milk", "Fresh_Milk"}));
    EXPECT_EQ(column(faces, "picture"), (std::vector<std::string>{"face-Fresh_Milk.png", "face-Fresh_Milk-2.png"}));
    EXPECT_EQ(column(faces, "heatmap"),
              (std::vector<std::string>{"heatmap-face-Fresh_Milk.png", "heatmap-face-Fresh_Milk-2.png"}));
    std::set<std::string> pictures;
    for (const std::string& file : column(faces, "picture")) {
        const codec::Image picture = readImageOrFail(out / file);
        pictures.insert(std::string(picture.pixels.begin(), picture.pixels.end()));
        EXPECT_NE(run.out.find(file), std::string::npos) << "the results listing names " << file;
    }
    EXPECT_EQ(pictures.size(), 2u) << "each face is drawn from its own section";
}

}  // namespace
