#pragma once
// One visit, wherever its frames come from (a script, the window, a recording then the window): it claims
// the results folder, opens the study records, hears every frame, takes what the visit leaves and writes the
// results (VisitResults.h lists the files). A command only chooses the source of the frames (VisitSource.h)
// and hands it to run(), which opens the session and loads the scene between the visit's steps. Each step
// gives back a value naming why it could not be taken:
//
//   claim() / claimToResume()  the start's wall-clock moment (WallTime.h), and the folder, held while the
//                              visit lives
//   openRecords()              the study files started in it; a source opens them as early as it can, so a
//                              folder that cannot take them fails before a window opens
//   listen()                   the study record and the cart record hear the world from now on
//   summary(), writeStarted()  visit.json's start, written saying "running" and kept for the end
//   frameEnded()               after every frame, by whatever steps the frames (playVisit, LiveVisit)
//   finish()                   the outcome taken while the records still hear the world; the records go
//                              before the session closes that world, and the results are written and listed

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/paint/PixelRect.h"
#include "session/run/ResultsFolder.h"
#include "session/run/RunFailure.h"
#include "session/run/StudyLabels.h"
#include "session/run/WallTime.h"
#include "session/visit/ShelfFaces.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitSummary.h"
#include "study/StudyRecord.h"
#include "study/StudySettings.h"

namespace engine {
class World;
}

namespace session {

class CartRecord;
class Session;
class VisitSource;
struct Playback;

class Visit {
public:
    // The visit of `scene` with the source's frames, its results written; the errors its log holds, or why
    // it could not go on. `heatmapSize` is the heatmap's without a main camera. SIGINT and SIGTERM are
    // heard from the claim to the claim's release (InterruptSignal.h): they end the frames, never the writing.
    // Memory that runs out is OutOfMemory, the visit "failed" once it began (OutOfMemory.h).
    static RunResult<int> run(VisitSource& source, const std::string& scene, engine::render::PixelSize heatmapSize,
                              std::ostream& out, std::ostream& err);

    // A new visit's: the folder given, absent or empty, or else a new one under results/ (visitFolderName()).
    static RunResult<Visit> claim(const std::filesystem::path& given, std::string_view scene,
                                  const StudyLabels& labels);
    static RunResult<Visit> claimToResume(const std::filesystem::path& folder);  // a dead visit's, as it is
    Visit(Visit&&) noexcept;
    Visit& operator=(Visit&&) = delete;
    ~Visit();

    const WallTime& start() const { return start_; }  // now, or AISLE_FIXED_TIME's moment
    const std::filesystem::path& folder() const { return folder_.path(); }
    RunStatus openRecords();  // BadCommandLine when the folder cannot take the study files
    // The records hear `world` from now on; the study files are open.
    void listen(engine::World& world, const study::StudySettings& settings);
    study::StudyRecord& study() { return *study_; }  // while listening
    std::optional<CartSummary> cartSummary() const;  // the cart followed so far; none without one
    VisitSummary& summary() { return summary_; }     // visit.json's start, written by writeStarted() and at the end
    RunStatus writeStarted();                        // visit.json saying "running"; OutputFailed when it cannot be
    void frameEnded();  // the study record hears the frame; a scene it entered has its carts followed
    // The outcome of `playback`, the session closed, the results written and listed on `out`; OutputFailed
    // naming each file that could not be written. `size` is the heatmap's without a main camera.
    RunResult<VisitOutcome> finish(Session& session, const Playback& playback, engine::render::PixelSize size,
                                   std::ostream& out);

private:
    Visit(const WallTime& start, ResultsFolder folder);
    void drawFaces();
    RunResult<int> runClaimed(VisitSource& source, const std::string& scene, engine::render::PixelSize heatmapSize,
                              std::ostream& out, std::ostream& err);  // run() once the folder is claimed
    void unlisten();  // the records hear no more and are closed, what they recorded kept
    // Memory ran out: a visit that began and whose results were not written says "failed" in visit.json.
    void endFailed(std::ostream& err);
    static RunResult<Visit> claimed(const WallTime& start, std::variant<ResultsFolder, FolderProblem> claim);

    WallTime start_;
    ResultsFolder folder_;
    std::optional<study::StudyFiles> files_;  // opened, until the study record takes them
    engine::World* world_ = nullptr;          // while listening
    double sampleRate_ = 0.0;                 // samples.csv's rows per second; 0: one a frame
    std::vector<ShelfFace> faces_;            // drawn at the first store-mode scene's first frame
    bool facesDue_ = true;                    // a scene to look for faces in, at its first frame's end
    std::unique_ptr<study::StudyRecord> study_;
    std::unique_ptr<CartRecord> carts_;
    VisitSummary summary_;
    bool ended_ = false;  // the results are written
};

}  // namespace session
