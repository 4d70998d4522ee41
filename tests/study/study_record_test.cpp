// study/StudyRecord.h in a world stepped by hand: a disk that fills mid-way is one error on the log, and
// each sample has the head pose its frame was drawn with.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/MonoViewSource.h"
#include "platform/HeadTracking.h"
#include "study/StudyRecord.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/render/SceneRenderTest.h"
#include "tests/study/CsvTable.h"
#include "tests/study/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

// Forty-five frames bring a first batch of samples to the disk. A size limit equal to what
// samples.csv then holds makes it fail to grow for ninety more frames, about three seconds and so
// time for more than one flush. A single error in the log shows that later flushes do not report
// the same failure again.
TEST(StudyRecord, ADiskThatFillsMidWayIsOneErrorAndKeepsWhatWasWritten) {
    ScratchFolder scratch("study-full");
    engine::World world({.consoleLog = false});
    engine::LogCapture log(world.log());
    auto files = study::StudyFiles::open(scratch.path());
    ASSERT_TRUE(files) << files.error().message();
    study::StudyRecord record(world, std::move(files).value());
    for (int frame = 0; frame < 45; ++frame) {
        world.step(1.0 / 30.0);
        record.frameEnded();
    }
    // This is the size on the disk, not that of all samples taken so far: those of frames 32 to 45
    // are not written yet, so the file ends with sample 31.
    const auto kept = fs::file_size(scratch.path() / "samples.csv");
    {
        // The limit is scoped to this block: the ninety frames run under it, while finish and the
        // reads below come after it.
        const FileSizeLimit full(kept);
        for (int frame = 0; frame < 90; ++frame) {
            world.step(1.0 / 30.0);
            record.frameEnded();
        }
    }
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u) << "samples.csv fails once; events.csv never grew";
    record.finish("end");
    // Even with room again, finish adds nothing to samples.csv, so the file stops at the last
    // sample flushed before the failure instead of going on after a gap. events.csv is separate
    // and still gets its closing row.
    EXPECT_EQ(fs::file_size(scratch.path() / "samples.csv"), kept);
    // The first flush comes at frame 31: thirty 1/30 s frame times sum to a hair under a second.
    EXPECT_EQ(readCsv(scratch.path() / "samples.csv").size(), 1u + 32u) << "the header and samples 0 to 31";
    EXPECT_EQ(column(readCsv(scratch.path() / "events.csv"), "event"),
              (std::vector<std::string>{"scene_entered", "end"}));
}

// The expected rows include the sample taken on opening, at time 0. Sixty frames of 1/60 s make
// one second, so 30 Hz gives 1 + 30 = 31 rows and rate 0 gives 1 + 60 = 61. A rate of 100 also
// gives 61, because a frame yields one sample at most.
TEST(StudyRecord, SamplesComeAtTheirRateOrEveryFrame) {
    const struct {
        const char* name;
        double rate;
        size_t rows;  // after the header, for 60 frames of 1/60 s
    } cases[] = {
        {"30 Hz: every other frame, from time 0", 30.0, 31},
        {"every frame", 0.0, 61},
        {"a rate above the frame rate: once a frame", 100.0, 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch("study-rate");
        engine::World world({.consoleLog = false});
        auto files = study::StudyFiles::open(scratch.path());
        ASSERT_TRUE(files);
        study::StudyRecord record(world, std::move(files).value(), {.sampleRate = c.rate});
        for (int frame = 0; frame < 60; ++frame) {
            world.step(1.0 / 60.0);
            record.frameEnded();
        }
        // Samples reach the file in batches, so the rows can be counted only once finish has
        // written the remaining ones.
        record.finish("end");
        EXPECT_EQ(readCsv(scratch.path() / "samples.csv").size(), 1 + c.rows);
    }
}

// Both areas get a row, in the order of the settings, and both count 0 entries because there is no
// gaze. The rows alone cannot tell a misspelt object from one that nobody looked at; the warning
// does.
TEST(StudyRecord, AStudyAreaWhoseObjectNoSceneHadIsAWarningAndARowOfNothing) {
    ScratchFolder scratch("study-aoi-missing");
    engine::World world({.consoleLog = false});
    engine::LogCapture log(world.log());
    world.scene().createObject("Here");
    auto files = study::StudyFiles::open(scratch.path());
    ASSERT_TRUE(files);
    const study::StudySettings settings{
        .aois = {{"here", "Here", std::nullopt}, {"gone", "Shelves/Gone", std::nullopt}}};
    study::StudyRecord record(world, std::move(files).value(), settings);
    world.step(1.0 / 30.0);
    record.frameEnded();
    record.finish("end");
    EXPECT_EQ(log.texts(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "area of interest \"gone\": no scene of the visit has the object \"Shelves/Gone\""}));
    const CsvRows aois = readCsv(scratch.path() / "aois.csv");
    EXPECT_EQ(column(aois, "aoi"), (std::vector<std::string>{"here", "gone"}));
    EXPECT_EQ(column(aois, "entries"), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(readCsv(scratch.path() / "fixations.csv").size(), 1u) << "no gaze, no fixation: the header alone";
}

// The desktop's views, and the world pose of each view of the main camera as the renderer asks for it.
struct WatchedViews final : engine::render::ViewSource {
    // Not owned: the vector belongs to the test, while the renderer takes over this source. It
    // must be set before the first head view is asked for, since views() dereferences it
    // unchecked.
    std::vector<engine::render::Pose>* shown = nullptr;
    std::vector<engine::render::EyeView> views(const engine::render::Camera& camera, bool head) override {
        auto views = engine::render::MonoViewSource().views(camera, head);
        // The pose is read while the frame is being drawn, so it includes any turn the camera made
        // earlier in that frame. Views asked for without the head are passed on unrecorded.
        if (head) shown->push_back(camera.pose().then(views.front().fromHead));
        return views;
    }
};

struct StudyRecordHeadPose : SceneRenderTest {};

// The rig walks and the head turns every frame; the head tracking turns the camera just before it
// is drawn, and the sample after the frame must have that pose, not the one the frame began with.
TEST_F(StudyRecordHeadPose, EachSampleHasTheHeadPoseItsFrameWasDrawnWith) {
    ScratchFolder scratch("study-head");
    engine::SceneObject& rig = scene().createObject("Player");
    engine::render::Camera& head = addCamera(engine::Vec3(0.0f, 1.6f, 0.0f), engine::Vec3(0.0f, 1.6f, 1.0f));
    // As a child of the rig, the camera has a world pose that combines the rig's walk with the
    // head's turn, and the samples must show both.
    head.object().transform().setParent(&rig.transform());
    head.object().addComponent<platform::HeadTracking>();
    std::vector<engine::render::Pose> shown;
    auto views = std::make_unique<WatchedViews>();
    views->shown = &shown;
    renderer.setViewSource(std::move(views));
    auto input = std::make_unique<engine::ScriptedInput>();
    constexpr int kFrames = 6;
    for (int i = 0; i < kFrames; ++i) {
        engine::InputState state;
        // Each frame has its own pose, up to pitch -20 and yaw 75 degrees at i = 5. Yaw grows by
        // 15 degrees a frame, far more than the tolerance below, so a sample that lags by one
        // frame fails.
        state.headPose =
            engine::quatFromEuler(engine::Vec3(-4.0f * static_cast<float>(i), 15.0f * static_cast<float>(i), 0.0f));
        input->push(state);
    }
    world.input().setSource(std::move(input));
    auto files = study::StudyFiles::open(scratch.path());
    ASSERT_TRUE(files);
    study::StudyRecord record(world, std::move(files).value(), {.sampleRate = 0.0});
    for (int i = 0; i < kFrames; ++i) {
        // The order matters: the rig moves, the frame is drawn and adds its pose to shown, and
        // only then does frameEnded take the sample to compare with it.
        rig.transform().setPosition(engine::Vec3(0.25f * static_cast<float>(i), 0.0f, 0.5f * static_cast<float>(i)));
        frame();
        record.frameEnded();
    }
    record.finish("end");
    const CsvRows samples = readCsv(scratch.path() / "samples.csv");
    // Both sizes are asserted because the code below drops the first sample and then indexes by
    // frame: 8 rows less the header and the opening sample leave 6, one for each pose in shown.
    ASSERT_EQ(shown.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(samples.size(), 2u + kFrames) << "the header, the sample on opening, one for each frame";
    const auto numbers = [&](const char* name) {
        std::vector<float> values;
        for (const std::string& text : column(samples, name)) values.push_back(std::stof(text));
        values.erase(values.begin());  // the sample on opening, before the first frame
        return values;
    };
    const std::vector<float> x = numbers("x"), y = numbers("y"), z = numbers("z");
    const std::vector<float> yaw = numbers("yaw"), pitch = numbers("pitch");
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const engine::Vec3 angles = engine::eulerFromQuat(shown[i].rotation);
        EXPECT_NEAR(x[i], shown[i].position.x, 5e-4f);
        EXPECT_NEAR(y[i], shown[i].position.y, 5e-4f);
        EXPECT_NEAR(z[i], shown[i].position.z, 5e-4f);
        EXPECT_NEAR(yaw[i], angles.y, 5e-3f);
        // The pitch column is signed, while the angle from the quaternion may come out above 180:
        // 356 becomes -4 before the comparison. Yaw stays between 0 and 75 here and needs no such
        // step.
        EXPECT_NEAR(pitch[i], angles.x > 180.0f ? angles.x - 360.0f : angles.x, 5e-3f);
    }
    // Had the head kept still, a stale rotation would pass every check above.
    EXPECT_NE(shown.front().rotation, shown.back().rotation) << "the head did turn";
}

}  // namespace
