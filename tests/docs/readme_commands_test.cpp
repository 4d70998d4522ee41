// Every `aisle` command the README shows, run as its reader runs it (see ReadmeCommands.h for which lines
// count as commands):
//
// - A synopsis, and every `play` line (it needs a window and a person at it), is held against its
//   command's --help: that exits 0 and names every --option the line shows.
// - Any other command runs through the shell, with the aisle program built here, in a scratch folder
//   of its block after the block's earlier commands. The folder holds what a reader at the repository
//   root has (scenes/ and visits/ linked in, the clone's other folders and files as placeholders, so
//   that an output onto one of them fails) and the files the README's examples assume: scripts/a/ and
//   scripts/b/ (a short visit each), two participants' scripts in scripts/, plans/A.csv and plans/B.csv (the store's
//   planogram) and my-scene.json (a scene with a camera Lobby/Camera).
// - Captures are made small, so the whole page runs in seconds: --width 256 in place of any width, a
//   sequence of at most 3 frames, a stereo still from 16 circle points.
// - A command must exit 0 and write at least one picture, and every picture it writes (PNG or JPEG,
//   new or changed in the folder) must show something: at least 32 distinct colours and a luminance
//   standard deviation of at least 5 (of 255). A WAV it writes holds sound after its header.
// - A Python or R block runs after the block of commands before it, in that block's folder, and must
//   exit 0. It is skipped, saying why, on a machine without its interpreter or a module it imports.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/ImageFile.h"
#include "tests/CommandOutput.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/docs/ReadmeCommands.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = AISLE_SOURCE_DIR;

constexpr int kCaptureWidth = 256;
constexpr int kLongestSequence = 3;
constexpr const char* kCirclePoints = "16";
constexpr size_t kLeastColours = 32;
constexpr double kLeastDeviation = 5.0;
constexpr uintmax_t kWavHeaderBytes = 44;

constexpr const char* kShortVisit = "fps 30\nwait 0.5\nwalk 1\nturn 90 0 0.5\nwalk 1\nwait 0.5\n";
constexpr const char* kMyScene = R"({"objects": [
    {"name": "Sun", "rotation": [50, -30, 0],
     "components": [{"type": "Light", "lightType": "Directional", "color": "#fff4e0", "intensity": 1.0}]},
    {"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": "Plane", "color": "#8a8f96"}]},
    {"name": "Head", "tag": "MainCamera", "position": [0, 1.7, -4], "components": [{"type": "Camera"}]},
    {"name": "Lobby", "position": [2, 1.5, 0],
     "children": [{"name": "Camera", "components": [{"type": "Camera", "backgroundColor": "#304c78"}]}]},
    {"name": "Red", "position": [0, 0.5, 2], "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": "#d23c3c"}]},
    {"name": "Green", "position": [4, 0.5, 0], "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": "#3cd23c"}]}]})";

// `command` through the shell in `folder`, its standard error joined to its output.
Ran shell(const fs::path& folder, const std::string& command) {
    return runCommand("cd '" + folder.string() + "' && " + command);
}

// The command's words after the program: "study run" and "study aggregate" are two.
std::vector<std::string> subcommand(const std::vector<std::string>& words) {
    if (words.size() > 2 && words[1] == "study") return {words[1], words[2]};
    if (words.size() > 1) return {words[1]};
    return {};
}

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

// The command as the test runs it: this build's program, and a capture made small.
std::string runnable(std::vector<std::string> words) {
    words[0] = AISLE_PROGRAM;
    if (words.size() < 2 || words[1] != "capture") return joined(words);
    std::vector<std::string> small;
    for (size_t i = 0; i < words.size(); ++i) {
        if ((words[i] == "--width" || words[i] == "--circle-points") && i + 1 < words.size()) {
            ++i;
            continue;
        }
        small.push_back(words[i]);
        if (words[i] == "--sequence" && i + 1 < words.size())
            small.push_back(std::to_string(std::min(std::stoi(words[++i]), kLongestSequence)));
        if (words[i] == "--stereo") small.insert(small.end(), {"--circle-points", kCirclePoints});
    }
    small.insert(small.end(), {"--width", std::to_string(kCaptureWidth)});
    return joined(small);
}

// The --options a command line names, without brackets, values or alternatives.
std::vector<std::string> optionsNamed(const std::string& command) {
    std::vector<std::string> options;
    for (std::string word : readme::words(command)) {
        if (!word.empty() && word[0] == '[') word.erase(0, 1);
        if (word.rfind("--", 0) != 0) continue;
        options.push_back(word.substr(0, word.find_first_of("]=|")));
    }
    return options;
}

bool names(const std::string& help, const std::string& option) {
    for (size_t at = help.find(option); at != std::string::npos; at = help.find(option, at + 1)) {
        const char next = at + option.size() < help.size() ? help[at + option.size()] : ' ';
        if (!std::isalnum(static_cast<unsigned char>(next)) && next != '-') return true;
    }
    return false;
}

void checkAgainstHelp(const std::string& command) {
    const std::vector<std::string> words = readme::words(command);
    const std::string help = joined(subcommand(words)) + " --help";
    const Ran ran = shell(kSource, std::string(AISLE_PROGRAM) + " " + help);
    ASSERT_EQ(ran.code, 0) << help << "\n" << ran.out;
    for (const std::string& option : optionsNamed(command))
        EXPECT_TRUE(names(ran.out, option)) << "`aisle " << help << "` does not name " << option;
}

// The names a fresh clone leaves out: what .gitignore names at the top (`build/`, `results/`, ...).
std::set<std::string> ignoredNames() {
    std::set<std::string> names;
    std::istringstream lines(fileText(kSource / ".gitignore"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') names.insert(line.substr(0, line.find('/')));
    return names;
}

// The rest of a fresh clone's top level, as placeholders: a command whose output would land on one of
// its folders or files (`--out demo` at the repository root) fails here as it does there.
void standInForTheClone(const fs::path& folder) {
    const std::set<std::string> ignored = ignoredNames();
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.' || ignored.count(name) || fs::exists(folder / name)) continue;
        if (entry.is_directory()) {
            fs::create_directory(folder / name);
            std::ofstream(folder / name / "from-the-source-tree");
        } else {
            std::ofstream(folder / name) << "from the source tree\n";
        }
    }
}

// What a reader of the README has at hand, and the files its examples assume.
void furnish(const fs::path& folder) {
    fs::create_directory_symlink(kSource / "scenes", folder / "scenes");
    fs::create_directory_symlink(kSource / "visits", folder / "visits");
    for (const char* condition : {"a", "b"}) {
        fs::create_directories(folder / "scripts" / condition);
        std::ofstream(folder / "scripts" / condition / (std::string(condition) + "1.visit")) << kShortVisit;
    }
    // The within-subject examples play the same participants under each condition.
    for (const char* participant : {"P01.visit", "P02.visit"})
        std::ofstream(folder / "scripts" / participant) << kShortVisit;
    fs::create_directories(folder / "plans");
    for (const char* plan : {"A.csv", "B.csv"})
        fs::copy_file(kSource / "scenes/planograms/Store.csv", folder / "plans" / plan);
    std::ofstream(folder / "my-scene.json") << kMyScene;
    standInForTheClone(folder);
}

using Snapshot = std::map<fs::path, fs::file_time_type>;

Snapshot filesIn(const fs::path& folder) {
    Snapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink()) files[entry.path()] = entry.last_write_time();
    return files;
}

std::vector<fs::path> written(const Snapshot& before, const Snapshot& after) {
    std::vector<fs::path> files;
    for (const auto& [file, time] : after)
        if (const auto was = before.find(file); was == before.end() || was->second != time) files.push_back(file);
    return files;
}

bool isPicture(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// The picture's distinct colours and luminance deviation, or a failure naming it.
void expectContent(const fs::path& file) {
    const codec::Result<codec::Image> read = codec::readImage(file);
    ASSERT_TRUE(read) << read.error().message();
    const codec::Image& image = read.value();
    std::set<uint32_t> colours;
    double sum = 0.0;
    double squares = 0.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.row(y) + 4 * x;  // BGRA
            colours.insert(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16);
            const double luminance = 0.0722 * p[0] + 0.7152 * p[1] + 0.2126 * p[2];
            sum += luminance;
            squares += luminance * luminance;
        }
    const double count = static_cast<double>(image.width) * image.height;
    const double mean = sum / count;
    const double deviation = std::sqrt(std::max(0.0, squares / count - mean * mean));
    EXPECT_GE(colours.size(), kLeastColours) << file << " is nearly one flat colour";
    EXPECT_GE(deviation, kLeastDeviation) << file << " is nearly one flat colour";
}

void runInFolder(const fs::path& folder, const std::string& command) {
    const Snapshot before = filesIn(folder);
    const std::string line = runnable(readme::words(command));
    const Ran ran = shell(folder, line);
    ASSERT_EQ(ran.code, 0) << line << "\n" << ran.out;
    const std::vector<fs::path> files = written(before, filesIn(folder));
    size_t pictures = 0;
    for (const fs::path& file : files) {
        if (isPicture(file)) {
            ++pictures;
            SCOPED_TRACE(file.string());
            expectContent(file);
        }
        if (file.extension() == ".wav") {
            EXPECT_GT(fs::file_size(file), kWavHeaderBytes) << file << " holds no sound";
        }
    }
    EXPECT_GT(pictures, 0u) << line << " wrote no picture\n" << ran.out;
}

void runBlock(const fs::path& folder, const ReadmeBlock& block) {
    for (const std::string& command : block.commands) {
        SCOPED_TRACE(command);
        const std::vector<std::string> words = readme::words(command);
        if (readme::isSynopsis(command) || subcommand(words) == std::vector<std::string>{"play"})
            checkAgainstHelp(command);
        else
            runInFolder(folder, command);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The module a Python line imports (`import csv`, `import pandas as pd`, `from a import b`), or "".
std::string importedModule(const std::string& line) {
    const std::vector<std::string> words = readme::words(line);
    if (words.size() < 2 || (words[0] != "import" && words[0] != "from")) return {};
    return words[1].substr(0, words[1].find('.'));
}

// What the script needs that this machine lacks, or "" when it has everything.
std::string missingFor(const ReadmeScript& script) {
    if (script.language == "r") return shell(kSource, "Rscript --version").code == 0 ? "" : "Rscript";
    std::istringstream lines(script.text);
    for (std::string line; std::getline(lines, line);) {
        const std::string module = importedModule(line);
        if (!module.empty() && shell(kSource, "python3 -c 'import " + module + "'").code != 0)
            return "Python module " + module;
    }
    return {};
}

const std::string& readmePage() {
    static const std::string page = fileText(kSource / "README.md");
    return page;
}

std::vector<ReadmeBlock> readmeBlocks() { return readme::blocks(readmePage()); }

class ReadmeCommands : public ::testing::TestWithParam<ReadmeBlock> {};
class ReadmeScripts : public ::testing::TestWithParam<ReadmeScript> {};

}  // namespace

TEST_P(ReadmeCommands, RunAsShown) {
    ScratchFolder folder("readme-" + std::to_string(GetParam().line));
    furnish(folder.path());
    runBlock(folder.path(), GetParam());
}

TEST_P(ReadmeScripts, ReadTheResultsAsShown) {
    const ReadmeScript& script = GetParam();
    if (const std::string missing = missingFor(script); !missing.empty())
        GTEST_SKIP() << "this machine has no " << missing;
    ScratchFolder folder("readme-script-" + std::to_string(script.line));
    furnish(folder.path());
    runBlock(folder.path(), script.after);
    if (HasFatalFailure()) return;
    const std::string file = script.language == "r" ? "readme.R" : "readme.py";
    std::ofstream(folder.path() / file) << script.text;
    const Ran ran = shell(folder.path(), (script.language == "r" ? "Rscript " : "python3 ") + file);
    EXPECT_EQ(ran.code, 0) << script.text << "\n" << ran.out;
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeCommands, ::testing::ValuesIn(readmeBlocks()),
                         [](const ::testing::TestParamInfo<ReadmeBlock>& test) {
                             std::string name;
                             for (const char c : test.param.section)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name + "_line" + std::to_string(test.param.line);
                         });

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeScripts, ::testing::ValuesIn(readme::scripts(readmePage())),
                         [](const ::testing::TestParamInfo<ReadmeScript>& test) {
                             return test.param.language + "_line" + std::to_string(test.param.line);
                         });

TEST(ReadmeCommandLines, AreFoundAsTheReaderReadsThem) {
    const std::string page =
        "# Top\n"
        "```sh\n"
        "./dev run     # not aisle\n"
        "build/default/app/aisle run SCENE [--seconds S]      # a synopsis\n"
        "                                  [--planogram FILE] # that wraps\n"
        "                                                     # and a comment alone\n"
        "aisle study run --scene Store a.visit \\\n"
        "      --out study\n"
        "ffmpeg -i aisle\n"
        "```\n"
        "## Cluster\n"
        "```sh\n"
        "#SBATCH --array=0-9\n"
        "aisle study run --shard \"${SLURM_ARRAY_TASK_ID}/10\"\n"
        "```\n"
        "```\n"
        "build/default/app/aisle shot Store --out a.png   # a command to run\n"
        "```\n";
    const std::vector<ReadmeBlock> blocks = readme::blocks(page);
    ASSERT_EQ(blocks.size(), 2u) << "the job script's block is left out";
    EXPECT_EQ(blocks[0].section, "Top");
    EXPECT_EQ(blocks[0].line, 2);
    EXPECT_EQ(blocks[0].commands,
              (std::vector<std::string>{"build/default/app/aisle run SCENE [--seconds S] [--planogram FILE]",
                                        "aisle study run --scene Store a.visit --out study"}));
    EXPECT_EQ(blocks[1].section, "Cluster");
    EXPECT_EQ(blocks[1].commands, std::vector<std::string>{"build/default/app/aisle shot Store --out a.png"});
    EXPECT_TRUE(readme::isSynopsis(blocks[0].commands[0]));
    EXPECT_FALSE(readme::isSynopsis(blocks[0].commands[1]));
    EXPECT_TRUE(readme::isSynopsis("aisle play SCENE --resume DIR"));
    EXPECT_FALSE(readme::isSynopsis("aisle shot Store --out plan.png --from FloorPlanCamera"));
}

TEST(ReadmeCommandLines, TheReadmeShowsCommandsToRun) {
    size_t runnable = 0;
    for (const ReadmeBlock& block : readmeBlocks())
        for (const std::string& command : block.commands) {
            runnable += readme::isSynopsis(command) ? 0 : 1;
            EXPECT_EQ(command.rfind("aisle ", 0), 0u)
                << "README.md:" << block.line << " calls the program otherwise than "
                << "`aisle`, as the page does: " << command;
        }
    EXPECT_GE(runnable, 10u) << "the README's examples are found";
}

TEST(ReadmeCommandLines, ScriptsReadWhatTheCommandsBeforeThemWrote) {
    const std::string page =
        "# Start\n"
        "```python\n"
        "print('no command before it')\n"
        "```\n"
        "```sh\n"
        "aisle run Store --visit visits/demo-store.visit --out demo\n"
        "```\n"
        "## Tables\n"
        "```python\n"
        "import csv\n"
        "```\n"
        "```r\n"
        "read.csv(\"demo/events.csv\")\n"
        "```\n"
        "```json\n"
        "{}\n"
        "```\n";
    const std::vector<ReadmeScript> scripts = readme::scripts(page);
    ASSERT_EQ(scripts.size(), 2u) << "a script with no commands before it, and other blocks, are left out";
    EXPECT_EQ(scripts[0].language, "python");
    EXPECT_EQ(scripts[0].line, 9);
    EXPECT_EQ(scripts[0].text, "import csv\n");
    EXPECT_EQ(scripts[1].language, "r");
    for (const ReadmeScript& script : scripts) {
        EXPECT_EQ(script.after.line, 5);
        EXPECT_EQ(script.after.commands,
                  std::vector<std::string>{"aisle run Store --visit visits/demo-store.visit --out demo"});
    }
}
