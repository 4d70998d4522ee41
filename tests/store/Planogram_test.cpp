// The planogram reader: one error per bad line naming the file, the line and the column; the good
// lines' values; and the layout that turns the rows into shelves.

#include "store/Planogram.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/RenderTypes.h"
#include "store/PlanogramLayout.h"
#include "store/StoreTypes.h"
#include "tests/LoadScene.h"
#include "tests/ScratchFolder.h"

using store::Planogram;
using store::PlanogramRow;

namespace {

// The fifteen columns that most of the tests share. The text ends in its line break, so a test
// that needs more columns puts their names in before that last character, and its rows then carry
// the extra fields at their end.
constexpr const char* kHeader =
    "section,aisle,side,shelf,position,facings,brand,name,amount,price,kind,width,height,depth,colour\n";
// A row that fits kHeader field by field. It takes position 1 on shelf 1 of section Milk and gets
// the object name WholeMilk, so a second copy below the same header is a duplicate. Its height of
// 0.24 m is what the shelf height tests below rely on.
constexpr const char* kGood = "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n";

// The text is handed over in memory, and the path is what the expected messages start with. A test
// that needs another path or an image root calls parsePlanogram itself.
Planogram parse(const std::string& text) { return store::parsePlanogram(text, "plans/Test.csv"); }

// One row takes the reader through the forms a spreadsheet may write: a UTF-8 byte order mark,
// CRLF line ends, a quoted comma and doubled quotes. The columns stand in another order than in
// kHeader, so a reader that went by position instead of by column name would fail here.
TEST(Planogram, AGoodLineGivesEveryValue) {
    const Planogram plan = parse(std::string("\xEF\xBB\xBF") +
                                 "name,section,aisle,side,shelf,position,facings,brand,amount,price,kind,width,height,"
                                 "depth,colour,text_colour,object,description\r\n"
                                 "\"Fruit & Nut, Muesli\",Cereals,2,left,3,4,4,Sunrise,750 g,10.5,box,0.19,0.28,0.07,"
                                 "#588157,#000000,,\"30% \"\"fruit\"\"\"\r\n");
    ASSERT_TRUE(plan.errors.empty()) << plan.errors.front();
    ASSERT_EQ(plan.rows.size(), 1u);
    const PlanogramRow& row = plan.rows[0];
    EXPECT_EQ(row.line, 2);
    EXPECT_EQ(row.section, "Cereals");
    EXPECT_EQ(row.aisle, 2);
    EXPECT_EQ(row.side, store::ShelfSide::Left);
    EXPECT_EQ(row.shelf, 3);
    EXPECT_EQ(row.position, 4);
    EXPECT_EQ(row.facings, 4);
    EXPECT_EQ(row.name, "Fruit & Nut, Muesli");
    // Prices are kept as whole cents: 10.5 has one decimal, which stands for tens of cents, so it
    // is 1050 and not 1005.
    EXPECT_EQ(row.priceCents, 1050);
    EXPECT_FLOAT_EQ(row.size.x, 0.19f);
    EXPECT_EQ(row.colour, "#588157");
    EXPECT_EQ(row.textColour, "#000000");
    EXPECT_EQ(row.object, "FruitNutMuesli");  // the name without spaces and punctuation
    EXPECT_EQ(row.description, "30% \"fruit\"");
}

TEST(Planogram, EveryBadLineIsOneErrorNamingTheFileLineAndColumn) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
    } cases[] = {
        {"an empty file", "", {"plans/Test.csv: the file is empty; the first line names the columns"}},
        {"a header alone", kHeader, {"plans/Test.csv: no products below the header"}},
        {"an unknown column", "section,aisle,colour,shade\n", {"plans/Test.csv:1: header: unknown column \"shade\""}},
        {"semicolons between the columns",
         "section;aisle;side;shelf\nMilk;1;right;1\n",
         {"plans/Test.csv:1: header: unknown column \"section;aisle;side;shelf\"; the file seems to separate its "
          "columns "
          "with semicolons, where a planogram takes commas (save it as CSV with ',' as the separator)"}},
        {"tabs between the columns",
         "section\taisle\tside\tshelf\nMilk\t1\tright\t1\n",
         {"plans/Test.csv:1: header: unknown column \"section\\taisle\\tside\\tshelf\"; the file seems to separate its "
          "columns with tabs, where a planogram takes commas (save it as CSV with ',' as the separator)"}},
        {"a missing column", "section,aisle\nMilk,1\n", {"plans/Test.csv:1: header: column \"side\" is missing"}},
        {"a price with a comma",
         std::string(kHeader) + "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,\"1,29\",box,0.09,0.24,0.09,#1f5fb4\n",
         {"plans/Test.csv:2: price: expected a price such as 1.29 ('.' and at most two decimals), found \"1,29\""}},
        {"three decimals",
         std::string(kHeader) + "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.299,box,0.09,0.24,0.09,#1f5fb4\n",
         {"plans/Test.csv:2: price: expected a price such as 1.29 ('.' and at most two decimals), found \"1.299\""}},
        {"no facings",
         std::string(kHeader) + "Milk,1,right,1,1,0,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n",
         {"plans/Test.csv:2: facings: expected a whole number from 1 to 1000, found \"0\""}},
        {"a side that is neither",
         std::string(kHeader) + "Milk,1,front,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n",
         {"plans/Test.csv:2: side: expected left or right, found \"front\""}},
        {"centimetres for metres",
         std::string(kHeader) + "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,9,24,9,#1f5fb4\n",
         {"plans/Test.csv:2: width: expected a size in metres above 0 and up to 2, found \"9\""}},
        {"a colour by name",
         std::string(kHeader) + "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,blue\n",
         {"plans/Test.csv:2: colour: expected a colour #rrggbb, found \"blue\""}},
        {"an unknown kind",
         std::string(kHeader) + "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,crate,0.09,0.24,0.09,#1f5fb4\n",
         {"plans/Test.csv:2: kind: expected box, tray, can, jar, bottle or bag, found \"crate\""}},
        {"a short line",
         std::string(kHeader) + "Milk,1,right\n",
         {"plans/Test.csv:2: 3 fields where the header has 15"}},
        {"no brand",
         std::string(kHeader) + "Milk,1,right,1,1,3,,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n",
         {"plans/Test.csv:2: brand: is empty, found \"\""}},
        {"two products in one place, and an object name twice",
         std::string(kHeader) + kGood +
             "Milk,1,right,1,1,3,Dairy Hill,Skimmed Milk,1 L,1.09,box,0.09,0.24,0.09,#1f5fb4\n" + kGood,
         {"plans/Test.csv:3: position: shelf 1 of section \"Milk\" has a product at 1 already",
          "plans/Test.csv:4: object: section \"Milk\" has a product \"WholeMilk\" already"}},
        {"a section in two aisles",
         std::string(kHeader) + kGood + "Milk,2,right,2,1,3,Dairy Hill,Oat Drink,1 L,1.99,box,0.09,0.24,0.09,#1f5fb4\n",
         {"plans/Test.csv:3: aisle: section \"Milk\" stands in aisle 1 on the right side already"}},
        {"a quote that does not close, after a bad line",
         std::string(kHeader) + "Milk,x,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n" +
             "Milk,1,right,1,2,3,\"Dairy Hill,Whole Milk\n",
         {"plans/Test.csv:2: aisle: expected a whole number from 1 to 1000, found \"x\"",
          "plans/Test.csv:3: a quoted field is not closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole lists are compared, so a second message for the same line, or messages in
        // another order, fail the case as well as a wrong text.
        EXPECT_EQ(parse(c.text).errors, c.errors);
    }
}

// What a UTF-8 CSV reader could not read back from the records is refused; a cell's tab and line breaks
// are text.
TEST(Planogram, TextTheRecordsCannotHoldIsRefusedWithTheLineAndColumn) {
    using namespace std::string_literals;
    // Puts brand and name into the row as they are, without quoting them. A value with a line
    // break must therefore bring its own quotes, as the last case does. Both are std::string so
    // that a NUL inside them is kept.
    const auto line = [](const std::string& brand, const std::string& name) {
        return std::string(kHeader) + "Milk,1,right,1,1,3," + brand + "," + name +
               ",1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n";
    };
    // The position in a message counts characters from 1, not bytes: in the C1 case the two-byte
    // letter is one character, so the control after four characters is number 5 although it starts
    // at the sixth byte. A NUL in a case needs the s suffix, since a plain literal would end
    // there.
    const struct {
        const char* name;
        std::string text;
        std::string error;  // empty: the line is good
    } cases[] = {
        {"an OSC sequence", line("Dairy\x1b]0;x\x07", "Milk"),
         "plans/Test.csv:2: brand: character 6 is a control character, found \"Dairy\\x1B]0;x\\x07\""},
        {"a NUL", line("Dairy", "Who\0le"s),
         "plans/Test.csv:2: name: character 4 is a control character, found "
         "\"Who\\x00le\""},
        {"a C1 control, after a two-byte character", line("Dairy", "M\u00eflk\u009b"),
         "plans/Test.csv:2: name: character 5 is a control character, found \"M\u00eflk\\x9B\""},
        {"DEL", line("Dairy\x7f", "Milk"),
         "plans/Test.csv:2: brand: character 6 is a control character, found "
         "\"Dairy\\x7F\""},
        {"Latin-1 for UTF-8", line("Caf\xe9", "Milk"),
         "plans/Test.csv:2: brand: character 4 is not UTF-8, found \"Caf\\xE9\""},
        {"a tab, a line break and UTF-8 are text", line("Caf\u00e9\tLait", "\"Whole\r\nMilk\""), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Planogram plan = parse(c.text);
        // A good line must give an empty list, not a list with one empty message, so the two cases
        // are built apart.
        EXPECT_EQ(plan.errors, c.error.empty() ? std::vector<std::string>() : std::vector<std::string>{c.error});
    }
}

// Messages may end up on a terminal, so text from the planogram, the path it was read from and the
// path in the layout must each come out with control characters written as \x escapes.
TEST(Planogram, ValuesInMessagesAreBoundedAndEscaped) {
    using namespace std::string_literals;
    // 1 << 20 is 1048576 bytes, the number the shortened message has to end with.
    const std::string huge(1 << 20, 'x');
    const Planogram big = parse(std::string(kHeader) + "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L," + huge +
                                ",box,0.09,0.24,0.09,#1f5fb4\n");
    ASSERT_EQ(big.errors.size(), 1u);
    // The bound covers the whole message, so the path, the column and the explanation have to fit
    // in it beside the shortened value.
    EXPECT_LT(big.errors[0].size(), 400u);
    EXPECT_TRUE(big.errors[0].ends_with("\u2026 (1048576 bytes)\"")) << big.errors[0];
    // The s suffix keeps the NUL in the column name; without it the text would stop after "sh" and
    // the rest of the name would never reach the reader.
    EXPECT_EQ(parse("section,sh\0ade\x1b[2J\n"s).errors,
              std::vector<std::string>{"plans/Test.csv:1: header: unknown column \"sh\\x00ade\\x1B[2J\""});
    EXPECT_EQ(store::parsePlanogram("", "plans/\x1b]0;T\x07.csv").errors,
              std::vector<std::string>{
                  "plans/\\x1B]0;T\\x07.csv: the file is empty; the first line names the columns"});
    store::PlanogramLayout layout;
    // The layout has a path of its own. The rows below are parsed under plans/Test.csv, yet the
    // message has to start with this one, which shows that planogramObjects takes the name from
    // the layout and only the line number from the row.
    layout.file = "plans/\x1b]0;T\x07.csv";
    // The shelves are 0.15 m apart, too little for the 0.24 m pack of kGood, which forces the one
    // error wanted here.
    layout.shelves = {0.45f, 0.6f};
    const std::vector<std::string> laidOut =
        store::planogramObjects(parse(std::string(kHeader) + kGood), layout).errors;
    ASSERT_EQ(laidOut.size(), 1u);
    EXPECT_TRUE(laidOut[0].starts_with("plans/\\x1B]0;T\\x07.csv:2: height: ")) << laidOut[0];
}

// The image names a file inside the root; a name that leads out is refused before anything is opened, so
// the message is the same whether or not such a file exists.
TEST(Planogram, AnImageStaysInsideItsRoot) {
    // Relative to the working directory, so the test has to run from the folder that holds tests.
    // The messages print the root as an absolute path even though the reader is given the relative
    // one.
    const std::filesystem::path root = std::filesystem::absolute("tests");
    // An image is looked up from the planogram's own folder, tests/render, while the root it must
    // stay in is tests, one level up. The header is cut one character short to drop its line
    // break, so that the image column can follow on the same line.
    const auto withImage = [&](const std::string& image) {
        const std::string header(kHeader, std::string_view(kHeader).size() - 1);
        return store::parsePlanogram(header +
                                         ",image\nMilk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,"
                                         "0.09,#1f5fb4," +
                                         image + "\n",
                                     "tests/render/Plan.csv", "tests");
    };
    const Planogram good = withImage("golden/lit_cube.png");
    ASSERT_TRUE(good.errors.empty()) << good.errors.front();
    EXPECT_EQ(good.rows[0].image, "tests/render/golden/lit_cube.png");
    // The path climbs out of the planogram's folder into tests and comes back, so it never passes
    // the root. A check that refused each ".." on sight would fail here.
    EXPECT_TRUE(withImage("../scenes/../render/golden/lit_cube.png").errors.empty()) << "\"..\" inside the root";

    const std::string outside = "leads outside " + root.string();
    // The first four cases are pairs of a file that is normally there and one that is not, with
    // the same wording for both. README.md is reached by three steps up from tests/render/golden,
    // one more than the root allows. The last name stays inside, so only there may the message
    // tell that the file is missing.
    const struct {
        const char* image;
        std::string error;
    } cases[] = {
        {"/etc/passwd", "image: /etc/passwd: an absolute path; name a file inside " + root.string()},
        {"/etc/no-such-file", "image: /etc/no-such-file: an absolute path; name a file inside " + root.string()},
        {"../../../../etc/passwd", "image: ../../../../etc/passwd: " + outside},
        {"../../../../etc/no-such-file", "image: ../../../../etc/no-such-file: " + outside},
        {"golden/../../../README.md", "image: golden/../../../README.md: " + outside},
        {"../..", "image: ../..: " + outside},
        {"golden/none.png", "image: no such file \"tests/render/golden/none.png\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(withImage(c.image).errors, std::vector<std::string>{"tests/render/Plan.csv:2: " + c.error});
    }
}

// The limits stop the reading at the first line past them, so a huge planogram is refused at once.
TEST(Planogram, TheLimitsAreCheckedWhileReading) {
    std::string products = kHeader;
    // The loop runs to the limit itself and so writes one product too many. Spreading them at 100
    // to a section makes 201 sections, well below the section limit, and the running number keeps
    // the object names apart, so no other error gets in the way.
    for (size_t i = 0; i <= store::kMaxPlanogramProducts; ++i)
        products += "S" + std::to_string(i / 100) + ",1,right,1," + std::to_string(i % 100 + 1) + ",1,B,N" +
                    std::to_string(i) + ",1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n";
    const Planogram many = parse(products);
    EXPECT_EQ(many.rows.size(), store::kMaxPlanogramProducts) << "the most products are a planogram";
    EXPECT_EQ(many.errors, std::vector<std::string>{"plans/Test.csv:20002: more than 20000 products, the most a "
                                                    "planogram may have"});

    std::string sections = kHeader;
    // Two sections too many, with one product each. They may all use position 1 and the name N,
    // because both are checked within a section.
    for (size_t i = 0; i < store::kMaxPlanogramSections + 2; ++i)
        sections += "S" + std::to_string(i) + ",1,right,1,1,1,B,N,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n";
    const std::string why = ": section: more than 2000 sections, the most a planogram may have";
    EXPECT_EQ(parse(sections).errors,
              (std::vector<std::string>{"plans/Test.csv:2002" + why, "plans/Test.csv:2003" + why}));

    // Past the lines reported one by one, one line counts the rest.
    std::string bad = kHeader;
    // Each line has 2 fields instead of 15 and so counts as one fault; five of them are past the
    // limit.
    for (size_t i = 0; i < store::kMaxPlanogramErrors + 5; ++i) bad += "Milk,x\n";
    const Planogram faulty = parse(bad);
    // The list may be one longer than the limit, since the line that counts the rest is added on
    // top. Code that sizes anything by kMaxPlanogramErrors has to allow for it.
    ASSERT_EQ(faulty.errors.size(), store::kMaxPlanogramErrors + 1);
    EXPECT_EQ(faulty.errors.back(), "plans/Test.csv: 5 more faulty lines");
}

// A scene's planogram file stays in the scenes folder, and is a regular file: a pipe would be read
// while the scene loads.
TEST(PlanogramSource, AScenesPlanogramIsARegularFileInsideTheScenesFolder) {
    engine::World world{{.consoleLog = false}};
    engine::registerEngineTypes(world.types());
    engine::render::registerRenderTypes(world.types());
    store::registerStoreTypes(world.types());
    // The messages print the folder as an absolute path without "." or ".." parts, so the expected
    // text is brought into the same form. It depends on the working directory.
    const std::string scenes = std::filesystem::absolute("scenes").lexically_normal().string();
    const ScratchFolder scratch("planogram-source");
    const std::filesystem::path pipe = scratch.path() / "Pipe.csv";
    // Nothing ever opens this pipe for writing, so a reader that simply opened it would block and
    // the test would hang instead of failing. The file type has to be checked before such an open.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string planogram;
        std::string error;
    } cases[] = {
        {"absolute", "/etc/passwd",
         "scenes/Evil.json: planogram: file: /etc/passwd: an absolute path; name a file "
         "inside " +
             scenes},
        {"out by ..", "../../../../etc/passwd",
         "scenes/Evil.json: planogram: file: ../../../../etc/passwd: leads "
         "outside " +
             scenes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The raw strings close around the path: /etc/passwd gives {"planogram": "/etc/passwd"}. A
        // path with a quote or backslash would need escaping first.
        EXPECT_EQ(loadScene(world, R"({"planogram": ")" + c.planogram + R"("})", "scenes/Evil.json"), c.error);
    }
    // A pipe is refused without waiting for a writer, here in a scene kept outside the scenes folder.
    std::ofstream(scratch.path() / "Piped.json") << R"({"planogram": "Pipe.csv"})";
    const std::string error =
        loadScene(world, R"({"planogram": "Pipe.csv"})", (scratch.path() / "Piped.json").string());
    // The message starts with the pipe's full path and not with the scene's name, so Pipe.csv was
    // found beside the scene, passed the folder check and was turned down by the reader.
    EXPECT_EQ(error, pipe.string() + ": cannot read the planogram: not a regular file");
}

// The label's columns: the content for the unit price, the promotion and the old price; each optional.
TEST(Planogram, TheLabelColumnsAreReadAndCheckedTogether) {
    // The names go in before the final line break, which makes 19 columns; a row without values
    // for the new ones still needs its commas.
    const std::string header =
        std::string(kHeader).insert(std::string(kHeader).size() - 1, ",unit_quantity,unit,promotion,old_price");
    // Ends in a comma, so what is added to it must be exactly four fields, that is, text with
    // three separating commas.
    const std::string stem = "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4,";
    const Planogram good = parse(header + stem + "1.5,l,2 for 1,1.59\n" +
                                 "Milk,1,right,1,2,1,Dairy Hill,Oat Drink,1 L,1.99,box,0.1,0.24,0.09,#c8a24a,,,,\n");
    ASSERT_TRUE(good.errors.empty()) << good.errors.front();
    EXPECT_EQ(good.rows[0].unitQuantity, 1.5);
    EXPECT_EQ(good.rows[0].unit, "l");
    EXPECT_EQ(good.rows[0].promotion, "2 for 1");
    EXPECT_EQ(good.rows[0].oldPriceCents, 159);
    // Zero stands for a content that was not given. A written 0 is refused, as a case below shows,
    // so the two cannot be confused and the unit price can be left out on zero.
    EXPECT_EQ(good.rows[1].unitQuantity, 0.0) << "all four may be empty";
    EXPECT_EQ(good.rows[1].oldPriceCents, 0);
    // Content and unit are only accepted as a pair, and the error names the empty one of the two.
    // The old price follows the same rule as the price, so its comma has to be quoted to reach
    // that check at all.
    const struct {
        const char* name;
        const char* fields;
        const char* error;
    } cases[] = {
        {"a content without its unit", "500,,,", "unit: is empty where unit_quantity is given"},
        {"a unit without its content", ",g,,", "unit_quantity: is empty where unit is given"},
        {"a unit of its own", "2,lb,,", "unit: expected g, kg, ml, cl, l or piece, found \"lb\""},
        {"no content", "0,g,,", "unit_quantity: expected a number above 0 and up to 1000000, found \"0\""},
        {"an old price with a comma", ",,,\"1,59\"",
         "old_price: expected a price such as 1.29 ('.' and at most two decimals), found \"1,59\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse(header + stem + c.fields + "\n").errors,
                  std::vector<std::string>{std::string("plans/Test.csv:2: ") + c.error});
    }
}

TEST(Planogram, AFileThatCannotBeReadIsOneError) {
    const Planogram plan = store::readPlanogram("no/such/Plan.csv");
    ASSERT_EQ(plan.errors.size(), 1u);
    // Only the start is fixed; what follows is the reason for the failure, which the test leaves
    // open.
    EXPECT_TRUE(plan.errors[0].starts_with("no/such/Plan.csv: cannot read the planogram: ")) << plan.errors[0];
}

// One section of two products on shelf 1 and one on shelf 2.
Planogram twoShelves() {
    // Both shelves have a product at position 1, which is allowed because positions are counted
    // per shelf. Shelf 1 is the fuller one and so decides how long the section has to be.
    return parse(std::string(kHeader) + kGood +
                 "Milk,1,right,1,2,2,Dairy Hill,Oat Drink,1 L,1.99,box,0.1,0.24,0.09,#c8a24a\n"
                 "Milk,1,right,2,1,1,Dairy Hill,Buttermilk,500 ml,0.89,box,0.07,0.16,0.07,#4a7db8\n");
}

// Looks at direct children only, so deeper objects take nested calls. The result points into the
// given JSON and must not outlive it. It is null when the name is missing, and calls that
// dereference it at once count on the object being there.
const engine::Json* child(const engine::Json& object, const std::string& name) {
    for (const engine::Json& c : object["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

TEST(PlanogramLayout, ASectionIsWholeBaysLongAndItsProductsStandPackedWithTheSpareLengthAtTheEnds) {
    store::PlanogramLayout layout;
    layout.file = "plans/Test.csv";
    // The length of a bay is set here so that the numbers below do not hang on the layout's
    // default.
    layout.bay = 1.0f;
    const engine::SceneSourceResult made = store::planogramObjects(twoShelves(), layout);
    ASSERT_TRUE(made.errors.empty()) << made.errors.front();
    ASSERT_EQ(made.objects.size(), 1u);
    const engine::Json& shelves = made.objects[0];
    EXPECT_EQ(shelves["name"], "Shelves");
    const engine::Json* milk = child(shelves, "Milk");
    ASSERT_NE(milk, nullptr);
    EXPECT_EQ((*milk)["template"], "Section");
    EXPECT_EQ((*milk)["rotation"], engine::Json::array({0, 180.0f, 0}));  // a right side faces +z
    // Shelf 1 needs 3 x 0.09 + 2 x 0.004 + 2 x 0.1 + 0.004 and a gap beside each: one bay of 1 m. Packed,
    // the two runs of 0.278 and 0.204 m stand 0.03 m apart in the middle: 0.244 m spare at either end.
    const engine::Json* whole = child(*milk, "WholeMilk");
    const engine::Json* oat = child(*milk, "OatDrink");
    ASSERT_TRUE(whole && oat);
    // A product's position is the middle of its run, measured from the middle of the section. The
    // run of 0.278 m adds half of itself, 0.139, which gives -0.117; the oat drink's adds 0.102
    // from the other end and gives 0.154. Between them remain 0.154 - 0.102 - (-0.117 + 0.139) =
    // 0.03 m.
    EXPECT_NEAR((*whole)["position"][0].get<float>(), -0.5f + 0.244f + 0.139f, 1e-4f);
    EXPECT_NEAR((*oat)["position"][0].get<float>(), 0.5f - 0.244f - 0.102f, 1e-4f);
    EXPECT_FLOAT_EQ((*whole)["position"][1].get<float>(), layout.shelves[0]);
    // Components are found by their place in the list: the collider is 0 and the pack is 1.
    // Putting another component before them breaks these lookups here and in the label test.
    const engine::Json& pack = (*whole)["components"][1];
    EXPECT_EQ(pack["facings"], 3);
    EXPECT_EQ(pack["shelfRow"], 1);
    EXPECT_EQ(pack["shelfColumn"], 1);
    EXPECT_NEAR((*whole)["components"][0]["size"][0].get<float>(), 0.278f, 1e-5f);  // the collider spans the facings
    EXPECT_NE(child(*whole, "PriceLabel"), nullptr);
}

// A label prints what the planogram gives for it, in the layout's money format; the price itself is the pack's.
TEST(PlanogramLayout, ALabelCarriesTheUnitPriceAndThePromotionInTheLayoutsCurrency) {
    const std::string header =
        std::string(kHeader).insert(std::string(kHeader).size() - 1, ",unit_quantity,unit,promotion,old_price");
    const Planogram plan =
        parse(header + "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4,1,l,-20%,1.59\n" +
              "Milk,1,right,1,2,2,Oat Valley,Oat Drink,1 L,1.99,box,0.1,0.24,0.09,#c8a24a,,,,\n");
    store::PlanogramLayout layout;
    layout.file = "plans/Test.csv";
    layout.locale = "de-DE";
    const engine::SceneSourceResult made = store::planogramObjects(plan, layout);
    ASSERT_TRUE(made.errors.empty()) << made.errors.front();
    const engine::Json& milk = *child(made.objects[0], "Milk");
    // A missing object gives "(none)", so a label that was not made shows up as a plain mismatch
    // rather than a null dereference.
    const auto text = [](const engine::Json* object) {
        return object ? (*object)["components"][0]["text"].get<std::string>() : std::string("(none)");
    };
    const engine::Json* promoted = child(*child(milk, "WholeMilk"), "PriceLabel");
    ASSERT_NE(promoted, nullptr);
    // The price divided by the content: 1.29 for 1 l. The comma and the euro sign behind the
    // number come from the de-DE locale.
    EXPECT_EQ(text(child(*promoted, "UnitPrice")), "1,29 \u20ac per l");
    // There are two objects of this name, one inside the other, and the text is on the inner one.
    // Promotion and old price share that one line.
    EXPECT_EQ(text(child(*child(*promoted, "Promotion"), "Promotion")), "-20%  was 1,59 \u20ac");
    EXPECT_EQ(text(child(*promoted, "Name")), "Whole Milk 1 L");
    EXPECT_EQ((*child(milk, "WholeMilk"))["components"][1]["locale"], "de-DE") << "the pack prints its price so";
    const engine::Json* plain = child(*child(milk, "OatDrink"), "PriceLabel");
    // The second row leaves its four label columns empty, and then the objects are not made at
    // all, rather than made with an empty text.
    EXPECT_EQ(child(*plain, "UnitPrice"), nullptr);
    EXPECT_EQ(child(*plain, "Promotion"), nullptr);
}

// A chilled section stands in an open chiller; the end caps of a side with offers carry their poster.
TEST(PlanogramLayout, ChilledSectionsHaveACanopyAndEndCapsShowTheirSidesOffers) {
    const std::string header = std::string(kHeader).insert(std::string(kHeader).size() - 1, ",promotion,old_price");
    // The right side has one offer of each sort, a promotion and an old price alone, so both must
    // count as offers. The left side of the same aisle has neither, which shows that offers are
    // gathered per side and not per aisle.
    const Planogram plan =
        parse(header + "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4,2 for 1,\n" +
              "Milk,1,right,1,2,2,Oat Valley,Oat Drink,1 L,1.99,box,0.1,0.24,0.09,#c8a24a,,2.49\n" +
              "Cereals,1,left,1,1,2,Sunrise,Corn Flakes,500 g,2.19,box,0.19,0.28,0.07,#e85d04,,\n");
    store::PlanogramLayout layout;
    layout.file = "plans/Test.csv";
    layout.locale = "en-US";
    // Sections are picked by the name they have in the planogram.
    layout.chilled = {"Milk"};
    const engine::SceneSourceResult made = store::planogramObjects(plan, layout);
    ASSERT_TRUE(made.errors.empty()) << made.errors.front();
    const engine::Json& shelves = made.objects[0];
    EXPECT_NE(child(*child(*child(shelves, "Milk"), "Shelf"), "Canopy"), nullptr);
    EXPECT_EQ(child(*child(*child(shelves, "Cereals"), "Shelf"), "Canopy"), nullptr);
    // Both ends of the side carry the same poster. The names are built from the aisle number, the
    // side and the end.
    for (const char* end : {"EndCap1RightStart", "EndCap1RightEnd"}) {
        SCOPED_TRACE(end);
        const engine::Json* offers = child(*child(shelves, end), "Offers");
        ASSERT_NE(offers, nullptr);
        EXPECT_EQ((*child(*offers, "Text"))["components"][0]["text"],
                  "Offers\n2 for 1: Whole Milk $1.29\nwas $2.49: Oat Drink $1.99");
    }
    EXPECT_EQ(child(*child(shelves, "EndCap1LeftStart"), "Offers"), nullptr) << "a side without offers";
}

// Another heading turns the whole store about the origin: every section stands where the unturned store
// has it, turned, and faces the turned way.
TEST(PlanogramLayout, AnAisleHeadingTurnsTheStoreAboutItsOrigin) {
    store::PlanogramLayout layout;
    layout.file = "plans/Test.csv";
    // Away from zero on purpose: with the origin at zero, a store turned about the world's centre
    // would pass just as well.
    layout.origin = {2.0f, 0.0f, -5.0f};
    const engine::SceneSourceResult straight = store::planogramObjects(twoShelves(), layout);
    layout.aisleHeading = 180.0f;  // the aisles run along -z
    const engine::SceneSourceResult turned = store::planogramObjects(twoShelves(), layout);
    ASSERT_TRUE(straight.errors.empty() && turned.errors.empty());
    EXPECT_FALSE(straight.objects[0].contains("rotation")) << "the usual heading leaves the root as it was";
    const engine::Json& root = turned.objects[0];
    // The root turns by the difference from the usual heading of 90, so 180 gives 90 degrees about
    // y.
    EXPECT_EQ(root["rotation"], engine::Json::array({0, 90.0f, 0}));
    const auto vec = [](const engine::Json& v) {
        return engine::Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    const engine::Quat turn = engine::quatFromEuler({0.0f, 90.0f, 0.0f});
    const engine::Vec3 before = vec((*child(straight.objects[0], "Milk"))["position"]);
    // The section's position is local to the root, so the root's turn and offset are applied by
    // hand. This turn takes (x, z) to (z, -x), so the origin (2, -5) would move to (-5, -2); if
    // the section keeps its local position, the root has to stand at (7, -3) to bring the origin
    // back.
    const engine::Vec3 after = vec(root["position"]) + turn * vec((*child(root, "Milk"))["position"]);
    const engine::Vec3 expected = layout.origin + turn * (before - layout.origin);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i], expected[i], 1e-5f) << i;
    const engine::Vec3 along = turn * engine::Vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(along.z, -1.0f, 1e-6f) << "what ran along +x runs along -z";
}

// The reader takes shelf 3 because it does not know the gondola, so this check belongs to the
// layout. Both rows are reported in one go, in the order of their lines. The room of 0.10 m in the
// message is less than the 0.15 m between the two shelf heights.
TEST(PlanogramLayout, APackTallerThanItsShelfOrAShelfTheGondolaLacksIsAnError) {
    store::PlanogramLayout layout;
    layout.file = "plans/Test.csv";
    layout.shelves = {0.45f, 0.6f};
    const Planogram plan = parse(std::string(kHeader) + kGood +
                                 "Milk,1,right,3,1,1,Dairy Hill,Buttermilk,500 ml,0.89,box,0.07,0.16,0.07,#4a7db8\n");
    EXPECT_EQ(store::planogramObjects(plan, layout).errors,
              (std::vector<std::string>{"plans/Test.csv:2: height: 0.24 m does not fit under the shelf above (0.10 m)",
                                        "plans/Test.csv:3: shelf: the gondola has 2 shelves, found \"3\""}));
}

}  // namespace
