// `aisle capture SCENE ...`: panoramas taken headless by pressing the capture controller's keys, in the bundled
// store and in a small room of the test's own whose directions have colours of their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "codec/Image.h"
#include "session/ScenesDirectory.h"
#include "tests/FileText.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"

namespace {

namespace fs = std::filesystem;

// A panorama is half as high as it is wide, so one picture is 64 × 32 and a stereo pair, one above
// the other, is 64 × 64.
constexpr int kWidth = 64;

// A camera tagged MainCamera with a green background that turns with the head, a blue wall in front of it, and a
// second camera with a red background.
constexpr const char* kRoom = R"({"objects": [
    {"name": "Head", "tag": "MainCamera",
     "components": [{"type": "Camera", "backgroundColor": "#00ff00"}, {"type": "HeadTracking"}]},
    {"name": "Side", "components": [{"type": "Camera", "backgroundColor": "#ff0000", "depth": -1}]},
    {"name": "Wall", "position": [0, 0, 5], "scale": [20, 20, 1],
     "components": [{"type": "MeshRenderer", "mesh": "Cube", "shader": "unlit_color", "color": "#0000ff"}]}]})";

// The same room whose own controller has no camera to capture.
constexpr const char* kUnaimed = R"({"objects": [
    {"name": "Head", "tag": "MainCamera",
     "components": [{"type": "Camera"}, {"type": "Quor360VRCamera", "captureFileName": "Unaimed"}]}]})";

// A participant's rig in a room: the head sees a low blue wall ahead and a low red one to its right (+x) on a
// grey floor, and carries a yellow dot before its eyes and a yellow cart below them; the head is pitched and
// rolled.
constexpr const char* kRig = R"({"objects": [
    {"name": "Player", "tag": "Player", "children": [
      {"name": "Head", "tag": "MainCamera", "rotation": [25, 0, 10],
       "components": [{"type": "Camera", "backgroundColor": "#00ff00", "farClipPlane": 5000}],
       "children": [{"name": "Dot", "position": [0, 0, 1], "scale": [0.05, 0.05, 0.05],
                     "components": [{"type": "MeshRenderer", "mesh": "Cube", "shader": "unlit_color",
                                     "color": "#ffff00"}]}]},
      {"name": "Cart", "position": [0, -1, 1], "scale": [0.8, 0.5, 1],
       "components": [{"type": "MeshRenderer", "mesh": "Cube", "shader": "unlit_color", "color": "#ffff00"}]}]},
    {"name": "Wall", "position": [0, -1.25, 5], "scale": [4, 1.5, 1],
     "components": [{"type": "MeshRenderer", "mesh": "Cube", "shader": "unlit_color", "color": "#0000ff"}]},
    {"name": "Side", "position": [5, -1.25, 0], "scale": [1, 1.5, 4],
     "components": [{"type": "MeshRenderer", "mesh": "Cube", "shader": "unlit_color", "color": "#ff0000"}]},
    {"name": "Floor", "position": [0, -2, 0], "scale": [2000, 1, 2000],
     "components": [{"type": "MeshRenderer", "mesh": "Plane", "shader": "unlit_color", "color": "#808080"}]}]})";

struct Rgb {
    int r, g, b;
};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGrey{128, 128, 128};

// A pixel is four bytes in the order blue, green, red, alpha, so red is read from index 2. Each
// channel may be off by 2 to allow for rounding. The point must lie inside the image; it is not
// checked here.
bool near(const codec::Image& image, int x, int y, Rgb expected) {
    const uint8_t* bgra = image.row(y) + 4 * x;
    return std::abs(bgra[2] - expected.r) <= 2 && std::abs(bgra[1] - expected.g) <= 2 &&
           std::abs(bgra[0] - expected.b) <= 2;
}

class CaptureCommand : public ::testing::Test {
protected:
    ScratchFolder scratch{"capture-command"};
    // Read while the members are set up, before the constructor's body changes the current folder.
    fs::path previousFolder = fs::current_path();

    CaptureCommand() {
        fs::current_path(scratch.path());  // where QuorCaptureFiles lands
        std::ofstream("Room.json") << kRoom;
        std::ofstream("Unaimed.json") << kUnaimed;
        std::ofstream("Rig.json") << kRig;
        std::ofstream("turn.visit") << "fps 10\nturn 180 0 1\nwait 2\n";
        std::ofstream("leave.visit") << "fps 30\nwait 0.6\nkey Escape\nwait 2\n";  // the store's back key: to the menu
    }
    ~CaptureCommand() override { fs::current_path(previousFolder); }

    // The bundled scenes folder gives the room its shaders.
    static Outcome capture(std::vector<std::string> args) {
        args.insert(args.begin(), "capture");
        args.insert(args.end(), {"--width", std::to_string(kWidth), "--scenes", session::bundledScenesDirectory()});
        return runAisle(args);
    }
    // The sample frames a WAV file's header says it holds, checked against the file's length.
    static uint32_t soundTrackFrames(const fs::path& track) {
        std::ifstream wav(track, std::ios::binary);
        char header[44] = {};
        if (!wav.read(header, sizeof header)) return 0;
        uint32_t dataBytes = 0;
        std::memcpy(&dataBytes, header + 40, sizeof dataBytes);
        EXPECT_EQ(fs::file_size(track), 44u + dataBytes);
        return dataBytes / 4;
    }
    // The one panorama a capture into `folder` with `args` saves.
    static codec::Image panorama(const std::string& folder, std::vector<std::string> args) {
        args.insert(args.end(), {"--out", folder});
        const Outcome run = capture(args);
        EXPECT_EQ(run.code, 0) << run.err;
        const std::vector<fs::path> files = filesIn(folder);
        if (files.size() != 1) {
            ADD_FAILURE() << folder << ": " << files.size() << " files";
            return {};
        }
        return readImageOrFail(files[0]);
    }
    static std::vector<fs::path> filesIn(const fs::path& folder) {
        std::vector<fs::path> files;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(CaptureCommand, AStillOfTheStoreIsSavedWhereAndAsItsControllerNamesIt) {
    const Outcome run = capture({"Store"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<fs::path> files = filesIn("QuorCaptureFiles");
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // The name carries the time of the capture down to the millisecond, which the test cannot know
    // beforehand, so only its form is checked.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Store_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d-\d{3}\.png)"))) << name;
    // No --out is given, so the folder is the one the scene's controller names. It is printed with
    // its own slash at the end, and the line for the file adds another, hence the two.
    EXPECT_NE(run.out.find("wrote QuorCaptureFiles//" + name +
                           "\nCaptured 1 panorama (64 × 32) of Store into "
                           "QuorCaptureFiles/ in "),
              std::string::npos)
        << run.out;
    const codec::Image image = readImageOrFail(files[0]);
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kWidth / 2);
}

TEST_F(CaptureCommand, ASequenceSavesOneNumberedPanoramaPerFrame) {
    const Outcome run = capture({"Store", "--sequence", "3", "--fps", "10", "--format", "jpg", "--out", "frames/"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<fs::path> files = filesIn("frames");
    ASSERT_EQ(files.size(), 3u);
    for (int frame = 0; frame < 3; ++frame) {
        const std::string ending = "_00000" + std::to_string(frame) + ".jpg";
        const std::string name = files[frame].filename().string();
        EXPECT_TRUE(name.starts_with("Store_") && name.ends_with(ending)) << name;
        EXPECT_NE(run.out.find("wrote frames/" + name + "\n"), std::string::npos) << run.out;
    }
    EXPECT_NE(run.out.find("Captured 3 panoramas (64 × 32) of Store into frames in "), std::string::npos) << run.out;
    // Not a terminal: plain progress lines, the first and the last.
    EXPECT_EQ(run.err, "captured 1 of 3 frames\ncaptured 3 of 3 frames\n");
}

TEST_F(CaptureCommand, AStillShowsItsViewsRenderedAndQuietShowsNothing) {
    const Outcome still = capture({"Store", "--out", "still/"});
    ASSERT_EQ(still.code, 0) << still.err;
    EXPECT_TRUE(still.err.starts_with("rendered 1 of ")) << still.err;
    EXPECT_TRUE(still.err.ends_with(" views\n")) << still.err;
    const Outcome quiet = capture({"Store", "--sequence", "3", "--out", "quiet/", "--quiet"});
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(filesIn("quiet").size(), 3u);
    EXPECT_EQ(quiet.out + quiet.err, "");
}

TEST_F(CaptureCommand, ASequenceWithAudioHasASoundTrackExactlyAsLongAsItsFrames) {
    const struct {
        const char* name;
        int frames, fps;
        uint32_t sampleFrames;  // frames x 44100 / fps, to the nearest
    } cases[] = {
        {"six at 10 a second", 6, 10, 26460},
        {"seven at 24: half a sample rounds up", 7, 24, 12863},
        {"forty at 30, not a whole number of mixer blocks", 40, 30, 58800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = capture({"Store", "--sequence", std::to_string(c.frames), "--fps", std::to_string(c.fps),
                                     "--audio", "--out", c.name});
        ASSERT_EQ(run.code, 0) << run.err;
        const std::vector<fs::path> files = filesIn(c.name);
        ASSERT_EQ(files.size(), size_t(c.frames) + 1) << "the frames and the sound track";
        const fs::path& track = files.back();
        EXPECT_TRUE(track.filename().string().ends_with("_audio.wav")) << track;
        EXPECT_NE(run.out.find("wrote " + (fs::path(c.name) / track.filename()).string() + "\n"), std::string::npos)
            << run.out;
        EXPECT_EQ(soundTrackFrames(track), c.sampleFrames);
    }
}

// The visit leaves the store for the menu while the sequence runs: the frames taken till then are summed up as
// any others are, with their whole sound track, and the run says that fewer were saved than asked.
TEST_F(CaptureCommand, ASequenceEndedByASceneChangeIsSummedUpWithItsSizeAndFolder) {
    const Outcome run =
        capture({"Store", "--sequence", "60", "--fps", "30", "--visit", "leave.visit", "--audio", "--out", "left"});
    const std::vector<fs::path> files = filesIn("left");
    ASSERT_TRUE(!files.empty() && files.back().string().ends_with("_audio.wav"));
    const size_t frames = files.size() - 1;
    ASSERT_GT(frames, 0u);
    ASSERT_LT(frames, 60u) << "the scene change ends the sequence";
    EXPECT_NE(run.out.find(fmt::format("Captured {} panoramas (64 × 32) of Store into left in ", frames)),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find(fmt::format("the capture saved {} of 60 panoramas", frames)), std::string::npos) << run.err;
    EXPECT_EQ(soundTrackFrames(files.back()), frames * 1470u) << "the sound of every frame taken, the last one too";
}

// The demo visit reaches Finish, whose cart saves the visit's samples, before the moment asked.
TEST_F(CaptureCommand, ACaptureDuringAVisitWritesOnlyIntoItsFolder) {
    const std::string visit = (session::bundledScenesDirectory().parent_path() / "visits/demo-store.visit").string();
    for (const char* folder : {"", "shots"}) {
        SCOPED_TRACE(*folder ? "--out shots" : "the controller's folder");
        std::vector<std::string> args{"Store", "--visit", visit, "--at", "60"};
        if (*folder) args.insert(args.end(), {"--out", folder});
        const Outcome run = capture(args);
        ASSERT_EQ(run.code, 0) << run.err;
        const fs::path written = *folder ? fs::path(folder) : fs::path("QuorCaptureFiles");
        EXPECT_TRUE(fs::is_regular_file(written / "PlayerPoints.txt")) << "the cart's samples, beside the panorama";
        EXPECT_FALSE(fs::exists("Assets")) << "nothing in the working folder";
        fs::remove_all(written);
    }
}

TEST_F(CaptureCommand, AStereoStillStacksTheEyesInOneSquarePicture) {
    const Outcome run = capture({"Room.json", "--stereo", "--circle-points", "8", "--ipd", "0.1", "--out", "eyes"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<fs::path> files = filesIn("eyes");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(run.out.find("Captured 1 panorama (64 × 64) of Room into eyes in "), std::string::npos) << run.out;
    const codec::Image image = readImageOrFail(files[0]);
    ASSERT_EQ(image.height, kWidth);
    const std::string bytes = fileText(files[0]);
    for (const std::string attribute :
         {"GPano:FullPanoHeightPixels=\"32\"", "GPano:CroppedAreaImageHeightPixels=\"32\"",
          "GSpherical:StereoMode=\"top-bottom\""})
        EXPECT_NE(bytes.find(attribute), std::string::npos) << "one eye's panorama, marked stereo: " << attribute;
    for (const int eyeTop : {0, kWidth / 2}) {
        EXPECT_TRUE(near(image, kWidth / 2, eyeTop, kGreen)) << "the sky of the eye from row " << eyeTop;
        EXPECT_TRUE(near(image, kWidth / 2, eyeTop + kWidth / 4, kBlue)) << "the wall of the eye from row " << eyeTop;
    }
}

TEST_F(CaptureCommand, ASceneWithoutAControllerIsCapturedFromTheCameraAndMomentAsked) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Rgb up;       // the top row: the background of the camera captured
        Rgb forward;  // the middle of the picture: where the head looks
    };
    // The top row tells which camera was used, by its background, and the middle tells which way
    // it looked. After the half turn the wall is behind the head, so the middle turns green as
    // well.
    const Case cases[] = {
        {"the main camera at once", {}, kGreen, kBlue},
        {"the camera named", {"--camera", "Side"}, kRed, kBlue},
        {"the head turned round by the visit", {"--visit", "turn.visit", "--at", "1.5"}, kGreen, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes to a folder named after it, so the single file found there cannot come
        // from an earlier case.
        std::vector<std::string> args{"Room.json", "--out", c.name};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = capture(args);
        ASSERT_EQ(run.code, 0) << run.err;
        const std::vector<fs::path> files = filesIn(c.name);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files[0].filename().string().starts_with("Room_")) << files[0];
        const codec::Image image = readImageOrFail(files[0]);
        ASSERT_EQ(image.width, kWidth);
        EXPECT_TRUE(near(image, kWidth / 2, 0, c.up));
        // A quarter of the width is half of the height, row 16 of 32: the horizon.
        EXPECT_TRUE(near(image, kWidth / 2, kWidth / 4, c.forward));
    }
}

// Without the participant interface the panorama is the plain one but where the rig's dot and cart were:
// there it shows what lies behind them.
TEST_F(CaptureCommand, HidingTheOverlayChangesOnlyThePixelsOfTheOverlay) {
    const codec::Image plain = panorama("plain", {"Rig.json"});
    const codec::Image hidden = panorama("hidden", {"Rig.json", "--hide-overlay"});
    ASSERT_EQ(plain.width, kWidth);
    ASSERT_EQ(hidden.width, kWidth);
    // Yellow over anything else in the room, even blended at an edge, adds red and green or takes blue.
    const auto yellowness = [](const uint8_t* bgra) { return bgra[2] + bgra[1] - 2 * bgra[0]; };
    int changed = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const uint8_t* p = plain.row(y) + 4 * x;
            const uint8_t* h = hidden.row(y) + 4 * x;
            EXPECT_FALSE(near(hidden, x, y, kYellow)) << "overlay left at " << x << "," << y;
            if (std::equal(p, p + 3, h)) continue;
            ++changed;
            EXPECT_GT(yellowness(p), yellowness(h)) << "a change outside the overlay at " << x << "," << y;
        }
    EXPECT_GT(changed, 0) << "the overlay was in the picture";
}

// The head is pitched by 25 degrees and rolled by 10: a level panorama has the floor's horizon on one row.
TEST_F(CaptureCommand, ALevelPanoramaHasAStraightHorizonFromAPitchedHead) {
    const auto horizonRows = [](const codec::Image& image) {
        std::vector<int> rows;  // per column, the first row from the top that is not the sky
        for (int x = 0; x < image.width; ++x) {
            int y = 0;
            while (y < image.height && near(image, x, y, kGreen)) ++y;
            rows.push_back(y);
        }
        return rows;
    };
    const std::vector<int> tilted = horizonRows(panorama("tilted", {"Rig.json", "--hide-overlay"}));
    const std::vector<int> level = horizonRows(panorama("level", {"Rig.json", "--hide-overlay", "--level"}));
    const auto [tiltedLow, tiltedHigh] = std::minmax_element(tilted.begin(), tilted.end());
    EXPECT_GT(*tiltedHigh - *tiltedLow, 4) << "the head's pitch tilts a plain panorama";
    const auto [levelLow, levelHigh] = std::minmax_element(level.begin(), level.end());
    EXPECT_LE(*levelHigh - *levelLow, 1) << "the horizon of a level one is straight";
    EXPECT_NEAR(*levelLow, kWidth / 4, 1) << "and halfway down the picture";
}

TEST_F(CaptureCommand, APoseTakesThePanoramaFromItsPositionAndYaw) {
    const struct {
        const char* name;
        const char* pose;
        Rgb ahead;  // in the middle of the picture, a little below the horizon
    } cases[] = {
        {"the head's place, turned right", "0,0,0,90", kRed},
        {"beyond the red wall, turned right", "10,0,0,90", kGrey},
        {"the head's place, facing the blue wall", "0,0,0,0", kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const codec::Image image = panorama(c.name, {"Rig.json", "--hide-overlay", "--pose", c.pose});
        ASSERT_EQ(image.width, kWidth);
        EXPECT_TRUE(near(image, kWidth / 2, kWidth / 4 + 2, c.ahead));
    }
}

// Names and sub-folders from a scene stay inside the capture folder, --out or not: the run refuses them before its
// first frame, naming the scene and the value, and writes nothing anywhere.
TEST_F(CaptureCommand, ASceneNameThatLeavesTheCaptureFolderIsRefusedEvenWithOut) {
    const fs::path outside = scratch.path().parent_path() / "aisle-capture-escaped";
    const struct {
        const char* name;
        const char* controller;  // the controller's settings besides its camera
        const char* recorder;    // the audio recorder's settings, each after a comma
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {"a sub-folder up and out",
         R"("saveImagePath": "../../aisle-capture-escaped")",
         "",
         {},
         R"(saveImagePath "../../aisle-capture-escaped")"},
        {"an absolute sub-folder",
         R"("saveImagePath": "/tmp/aisle-capture-escaped")",
         "",
         {},
         R"(saveImagePath "/tmp/aisle-capture-escaped")"},
        {"a name up and out",
         R"("captureFileName": "../../aisle-capture-escaped")",
         "",
         {"--out", "frames"},
         R"(captureFileName "../../aisle-capture-escaped")"},
        {"a sub-folder, with --out",
         R"("saveImagePath": "a/../../../aisle-capture-escaped")",
         "",
         {"--out", "frames"},
         R"(saveImagePath "a/../../../aisle-capture-escaped")"},
        {"a sound track's name",
         R"("captureFileName": "Room")",
         R"(, "fileName": "/../../../aisle-capture-escaped.wav")",
         {"--sequence", "2", "--audio", "--out", "frames"},
         R"(fileName "/../../../aisle-capture-escaped.wav")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream("Named.json") << fmt::format(R"({{"objects": [
            {{"name": "Head", "tag": "MainCamera",
              "components": [{{"type": "Camera"}}, {{"type": "AudioListener"}},
                             {{"type": "QuorAudioCapture"{}}},
                             {{"type": "Quor360VRCamera", "targetCamera": "Head", {}}}]}}]}})",
                                                   c.recorder, c.controller);
        std::vector<std::string> args = {"Named.json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = capture(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("[error] scene Named: ")) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists("QuorCaptureFiles"));
        EXPECT_FALSE(fs::exists("frames"));
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(outside.string() + ".wav"));
    EXPECT_FALSE(fs::exists("/tmp/aisle-capture-escaped"));
}

TEST_F(CaptureCommand, WhatCannotBeCapturedIsOneErrorAndItsExitCode) {
    std::ofstream("taken") << "a file where the folder should be";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* error;  // in the one line on the error stream
    };
    const Case cases[] = {
        {"an unknown format", {"Room.json", "--format", "gif"}, 2, "--format"},
        {"a frame rate without a sequence", {"Room.json", "--fps", "10"}, 2, "--fps"},
        {"circle points without stereo", {"Room.json", "--circle-points", "8"}, 2, "--circle-points"},
        {"a stereo sequence", {"Room.json", "--stereo", "--sequence", "3"}, 2, "--stereo"},
        {"audio without a sequence", {"Room.json", "--audio"}, 2, "--audio"},
        {"audio without a listener", {"Room.json", "--sequence", "2", "--audio"}, 2, "has no audio listener"},
        {"a path to no object",
         {"Room.json", "--camera", "Nowhere"},
         2,
         "--camera Nowhere: scene Room has no object Nowhere"},
        {"an object without a camera",
         {"Room.json", "--camera", "Wall"},
         2,
         "--camera Wall: the object Wall of scene Room has no camera"},
        {"a pose with a pitch", {"Room.json", "--pose", "0,1.6,0,90,10"}, 2, "X,Y,Z,YAW of four numbers"},
        {"a pose of three numbers", {"Room.json", "--pose", "0,1.6,0"}, 2, "--pose"},
        {"a folder that cannot be made", {"Room.json", "--out", "taken/frames"}, 4, "taken/frames"},
        {"a controller with nothing to capture", {"Unaimed.json"}, 3, "the capture saved 0 of 1 panorama"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = capture(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("Captured"), std::string::npos) << run.out;
    }
    EXPECT_TRUE(filesIn("QuorCaptureFiles").empty());
}

}  // namespace
