/*
 * Puts a study's visits together into tables, heatmaps, route plots and a report in one output
 * folder. aggregateStudy() reads the visits, turns away an empty, doubled or incomplete set,
 * claims the folder, and then writes the tables, the pictures and last the report, which can link
 * just the pictures that were written. One Writer goes through all these steps, printing the files
 * made and gathering the failures, so a file that fails does not stop the others and the exit code
 * is settled at the end. The route plots are drawn on several threads; their outcomes reach the
 * Writer after the threads are done.
 */
#include "analysis/StudyAggregate.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <variant>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "analysis/DwellMap.h"
#include "analysis/ParticipantGroup.h"
#include "analysis/ProtocolTables.h"
#include "analysis/SessionFolder.h"
#include "analysis/StudyCompleteness.h"
#include "analysis/StudyPictures.h"
#include "analysis/StudyReport.h"
#include "analysis/StudyTables.h"
#include "codec/AtomicFile.h"
#include "codec/EchoText.h"
#include "codec/ImageFile.h"
#include "codec/PngEncoder.h"
#include "records/ResponsesCsv.h"
#include "records/ResultsFiles.h"
#include "records/StudyManifest.h"
#include "records/TrialsCsv.h"
#include "session/run/ResultsFolder.h"
#include "session/run/StudyLabels.h"
#include "util/ThreadPool.h"

namespace analysis {

namespace {

using session::ExitCode;

constexpr engine::render::PixelSize kPlainBackground{1024, 512};  // without a visit's background.png
constexpr size_t kNamedAbsent = 3;  // the absent visits a picture's caption names; the rest are counted

// Runs work(i) for every index below count, once each, on `threads` threads, the caller one of them.
void forEachOn(unsigned threads, size_t count, const std::function<void(size_t)>& work) {
    // The caller works too, so the pool gets one thread fewer: 4 threads make a pool of 3, and 0
    // is taken as 1 and makes a pool of 0.
    util::ThreadPool(static_cast<int>(std::max(threads, 1u)) - 1).forEach(count, work);
}

// Compares neighbours only, so the visits must come in an order that puts equal name, session and
// condition side by side. Returns the second of the pair, or null; with no visit or one the loop
// does not run.
const Participant* duplicateOf(const std::vector<Participant>& visits) {
    for (size_t i = 1; i < visits.size(); ++i)
        if (std::tie(visits[i].name, visits[i].session, visits[i].condition) ==
            std::tie(visits[i - 1].name, visits[i - 1].session, visits[i - 1].condition))
            return &visits[i];
    return nullptr;
}

// The study's visits that are not in the aggregate (missing, killed, failed), of the group's condition.
std::vector<const StudyVisitProblem*> absentFrom(const ParticipantGroup& group,
                                                 const std::vector<StudyVisitProblem>& problems) {
    std::vector<const StudyVisitProblem*> absent;
    // A visit with warnings is part of the aggregate and so is not absent. Everyone's group takes
    // the problems of all conditions.
    for (const StudyVisitProblem& problem : problems)
        if (problem.state != VisitState::Warnings && (group.everyone || problem.condition == group.condition))
            absent.push_back(&problem);
    return absent;
}

// An empty label gives nothing at all, so a name without a condition does not end in a dash.
std::string suffix(const std::string& label) {
    return label.empty() ? std::string() : "-" + session::folderLabel(label);
}

// A condition's pictures never take everyone's name, also for visits without a condition.
std::string groupSuffix(const ParticipantGroup& group) {
    if (group.everyone) return {};
    // Everyone's floor heatmap is heatmap-floor.png, that of the visits without a condition
    // heatmap-floor-no-condition.png; with an empty suffix here the second would overwrite the
    // first.
    return group.condition.empty() ? "-no-condition" : suffix(group.condition);
}

// Part of the file names that writeGroupPictures() writes and writeReport() looks up again.
std::string pictureName(VisitMode mode) { return mode == VisitMode::Store ? "floor" : "shelf"; }

// The first visit's background.png of the mode (in visit order), or a plain white picture.
codec::Image backgroundOf(const std::vector<Participant>& visits, VisitMode mode, std::ostream& err) {
    for (const Participant& visit : visits) {
        if (visit.mode != mode) continue;
        // A picture that cannot be read is passed over without a word and the next visit of the
        // mode is tried; the warning comes when none is left.
        codec::Result<codec::Image> image = codec::readImage(visit.folder / records::kBackgroundFile);
        if (image) return std::move(image).value();
    }
    fmt::print(err, "[warning] no visit has a readable {}: the {} pictures lie on white\n", records::kBackgroundFile,
               pictureName(mode));
    codec::Image plain(kPlainBackground.width, kPlainBackground.height);
    // Fills every byte, so all channels of all pixels are at their highest value.
    std::fill(plain.pixels.begin(), plain.pixels.end(), uint8_t{255});
    return plain;
}

bool hasMode(const std::vector<Participant>& visits, VisitMode mode) {
    return std::any_of(visits.begin(), visits.end(), [mode](const Participant& p) { return p.mode == mode; });
}

// The picture of each mode that the visits have, read once.
struct Backgrounds {
    std::optional<codec::Image> store;
    std::optional<codec::Image> shelf;

    const std::optional<codec::Image>& of(VisitMode mode) const { return mode == VisitMode::Store ? store : shelf; }
};

// A mode that no visit has stays without a picture and brings no warning; aggregateStudy() then
// draws nothing for it. A mode that some visit has always gets one, if only the white one, and
// writeVisitPaths() relies on that.
Backgrounds backgroundsOf(const std::vector<Participant>& visits, std::ostream& err) {
    Backgrounds backgrounds;
    if (hasMode(visits, VisitMode::Store)) backgrounds.store = backgroundOf(visits, VisitMode::Store, err);
    if (hasMode(visits, VisitMode::Shelf)) backgrounds.shelf = backgroundOf(visits, VisitMode::Shelf, err);
    return backgrounds;
}

// Has references to the output path and stream, which must outlive it. It has no lock, so it is to
// be used from one thread at a time.
struct Writer {
    const std::filesystem::path& out;
    std::ostream& print;
    std::vector<std::string> failures;
    std::vector<ReportPicture> pictures;  // written

    // The one place where an outcome is told: a failure is kept for the end, a success printed at
    // once.
    void result(const std::filesystem::path& name, const codec::Status& written) {
        if (!written)
            failures.push_back(written.error().message());
        else
            fmt::print(print, "  {}\n", name.generic_string());
    }
    void text(const std::string& name, const std::string& content) {
        result(name, codec::AtomicFile::writeText(out / name, content));
    }
    void image(const std::filesystem::path& name, const codec::Image& picture) {
        const codec::Status written = codec::writeImage(picture, out / name);
        // Entered only when written, since writeReport() takes an entry here as proof that the
        // file is there.
        if (written) pictures.push_back({name, picture.width, picture.height});
        result(name, written);
    }
};

std::vector<const Participant*> inMode(const std::vector<const Participant*>& members, VisitMode mode) {
    std::vector<const Participant*> chosen;
    for (const Participant* p : members)
        if (p->mode == mode) chosen.push_back(p);
    return chosen;
}

// "condition A, 5 visits", and with visits of the study absent "...; not in it: P03 missing, P05 killed and 2 more".
std::string countedTitle(const ParticipantGroup& group, size_t count, const std::vector<StudyVisitProblem>& problems) {
    std::string title = fmt::format("{}, {} {}", groupTitle(group), count, count == 1 ? "visit" : "visits");
    const std::vector<const StudyVisitProblem*> absent = absentFrom(group, problems);
    // Up to three absent visits are named and the rest counted: with five absent the title names
    // three and ends in "and 2 more".
    for (size_t i = 0; i < std::min(absent.size(), kNamedAbsent); ++i)
        title += fmt::format("{}{} {}", i == 0 ? "; not in it: " : ", ", absent[i]->participant,
                             stateName(absent[i]->state));
    if (absent.size() > kNamedAbsent) title += fmt::format(" and {} more", absent.size() - kNamedAbsent);
    return title;
}

// The heatmaps and route overlays of one picture, everyone's and, by condition, each group's on one scale.
void writeGroupPictures(Writer& writer, const StudyContents& study, VisitMode mode, bool byCondition,
                        const codec::Image& background, const PictureStyle& style) {
    const std::vector<Participant>& visits = study.visits;
    // Everyone's group stands first, the conditions after it. The groups point into study.visits,
    // which must stay unchanged while they are used.
    std::vector<ParticipantGroup> groups = groupsOf(visits, false);
    if (byCondition)
        for (ParticipantGroup& group : groupsOf(visits, true)) groups.push_back(std::move(group));
    std::vector<DwellMap> maps;
    // The highest value over all the groups, needed before the first picture is drawn. With maxima
    // of 4, 2.5 and 3 all three are drawn against 4, so a colour means the same dwell in each.
    float top = 0.0f;
    for (const ParticipantGroup& group : groups) {
        maps.push_back(dwellMap(group.members, mode, {background.width, background.height}));
        top = std::max(top, maps.back().max());
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        const std::vector<const Participant*> members = inMode(groups[i].members, mode);
        // Skipped here and not when the maps are made, so that maps[i] stays the map of groups[i].
        // A condition with shelf visits alone thus gets no floor pictures.
        if (members.empty()) continue;
        const std::string name = pictureName(mode) + groupSuffix(groups[i]);
        const std::string title = countedTitle(groups[i], members.size(), study.problems);
        writer.image("heatmap-" + name + ".png",
                     heatmapPicture(background, maps[i], top, dwellUnit(mode), title, style));
        // Both pictures of a group share the name's ending and the title; the heatmap shows the
        // map, the routes are drawn from the members themselves.
        writer.image("routes-" + name + ".png", routePicture(background, members, title, style));
    }
}

// The gondola faces the store-mode visits saw, by name, in the order the visits list them.
std::vector<std::string> faceNames(const std::vector<Participant>& visits) {
    std::vector<std::string> names;
    // Searched one by one and not kept in a set, which would lose the order of first sight.
    for (const Participant& visit : visits)
        for (const FaceTrack& face : visit.faces)
            if (std::find(names.begin(), names.end(), face.face.face) == names.end()) names.push_back(face.face.face);
    return names;
}

// Null when the visit has no track on the face; faceGroup() leaves such a visit out.
const FaceTrack* faceOf(const Participant& visit, const std::string& name) {
    for (const FaceTrack& face : visit.faces)
        if (face.face.face == name) return &face;
    return nullptr;
}

// Only a file beside the table or in its faces folder: its name is the visit's to give, not a path out of
// its folder.
std::filesystem::path facePicture(const FaceTrack& face) {
    const std::filesystem::path picture(face.face.picture);
    // A picture given as faces/a.png keeps its folder, while other/a.png comes down to a.png
    // beside the table.
    if (picture.parent_path() == records::kFacesFolder) return records::kFacesFolder / picture.filename();
    return picture.filename();
}

// One group's gaze on a face: its members that saw the face, and the picture of the first of them.
struct FaceGroup {
    std::vector<const FaceTrack*> tracks;
    std::vector<const Participant*> members;
    std::optional<codec::Image> background;
    DwellMap map;
};

// Without a readable picture the group comes back with its members but no background and an
// untouched map; writeFacePictures() tells this from a group that did not see the face by the
// members.
FaceGroup faceGroup(const ParticipantGroup& group, const std::string& name) {
    FaceGroup seen;
    for (const Participant* p : group.members)
        if (const FaceTrack* face = p->mode == VisitMode::Store ? faceOf(*p, name) : nullptr) {
            // Pushed in pairs: tracks[i] is the track of members[i], and the search for a picture
            // below joins that member's folder with that track's file name.
            seen.tracks.push_back(face);
            seen.members.push_back(p);
        }
    // Ends at the first picture that can be read, so a member whose file is gone does not cost the
    // group its heatmap.
    for (size_t i = 0; i < seen.tracks.size() && !seen.background; ++i) {
        if (codec::Result<codec::Image> image =
                codec::readImage(seen.members[i]->folder / facePicture(*seen.tracks[i])))
            seen.background = std::move(image).value();
    }
    if (!seen.background) return seen;
    std::vector<const std::vector<TrackPoint>*> tracks;
    for (const FaceTrack* face : seen.tracks) tracks.push_back(&face->track);
    const engine::render::PixelSize size{seen.background->width, seen.background->height};
    // The face's width and height come from the first member's row and stand for the whole group.
    const records::ShelfFaceRow& row = seen.tracks.front()->face;
    // The last argument is the area of one pixel: a face 2 m by 1 m on a picture of 1000 by 500
    // pixels gives 2 / 500000 = 0.000004 m². The cast makes the pixel count a double before it is
    // multiplied.
    seen.map = trackMap(tracks, size, row.width * row.height / (static_cast<double>(size.width) * size.height));
    return seen;
}

// faces/NAME/heatmap[-CONDITION].png (NAME made safe for a folder, with -2, -3, ... where two come out the
// same): each face's gaze, everyone's and by condition each group's, one scale
// per face across its groups.
void writeFacePictures(Writer& writer, const StudyContents& study, bool byCondition, const PictureStyle& style,
                       std::ostream& err) {
    std::vector<ParticipantGroup> groups = groupsOf(study.visits, false);
    if (byCondition)
        for (ParticipantGroup& group : groupsOf(study.visits, true)) groups.push_back(std::move(group));
    std::set<std::string> taken;
    for (const std::string& name : faceNames(study.visits)) {
        std::string label = session::folderLabel(name);
        // insert() fails on a label already used, so the number goes up until one is free: three
        // faces that all come out as Bay get Bay, Bay-2 and Bay-3.
        for (int n = 2; !taken.insert(label).second; ++n) label = session::folderLabel(name) + "-" + std::to_string(n);
        std::vector<FaceGroup> seen;
        float top = 0.0f;
        for (const ParticipantGroup& group : groups) {
            // One entry for every group, also for those that did not see the face, so that seen[i]
            // belongs to groups[i] in the drawing loop.
            seen.push_back(faceGroup(group, name));
            top = std::max(top, seen.back().map.max());
        }
        const std::filesystem::path folder = std::filesystem::path("faces") / label;
        std::error_code error;
        // The error is left to the image writes, which fail and are reported if the folder is not
        // there.
        std::filesystem::create_directories(writer.out / folder, error);
        for (size_t i = 0; i < groups.size(); ++i) {
            // A group that did not see the face is no fault and gets no message; one that saw it
            // but has no readable picture gets the warning.
            if (seen[i].members.empty()) continue;
            if (!seen[i].background) {
                fmt::print(err, "[warning] face \"{}\": no visit of {} has a readable picture of it\n",
                           codec::echo(name), groupTitle(groups[i]));
                continue;
            }
            const std::string title =
                fmt::format("{}: {}", name, countedTitle(groups[i], seen[i].members.size(), study.problems));
            writer.image(folder / ("heatmap" + groupSuffix(groups[i]) + ".png"),
                         heatmapPicture(*seen[i].background, seen[i].map, top, "s/m²", title, style));
        }
    }
}

// paths/NAME[-CONDITION].png per visit; labels that are made the same for a file name get -2, -3, ...
std::vector<std::filesystem::path> pathNames(const std::vector<Participant>& visits) {
    std::vector<std::filesystem::path> names;
    std::set<std::string> taken;
    // The numbers depend on the order of the visits. writeVisitPaths() and writeReport() both call
    // this with the same list and so get the same name for a visit.
    for (const Participant& visit : visits) {
        // Name P01, session A and condition B make P01-ses-A-B, where the labels need no change.
        const std::string stem = session::folderLabel(visit.name) +
                                 (visit.session.empty() ? "" : "-" + sessionFolder(visit.session)) +
                                 suffix(visit.condition);
        std::string name = stem;
        for (int n = 2; !taken.insert(name).second; ++n) name = stem + "-" + std::to_string(n);
        names.push_back(std::filesystem::path("paths") / (name + ".png"));
    }
    return names;
}

// Work counted on several threads into one progress line: "<verb> N of M <things>".
class Tally {
public:
    Tally(session::ProgressReporter& progress, const char* verb, const char* things)
        : progress_(progress), verb_(verb), things_(things) {}
    // Called from several threads at once; the lock keeps their calls to the reporter apart. The
    // second argument of show() is true for the last piece of work.
    void operator()(size_t done, size_t total) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const std::string text = fmt::format("{} {} of {} {}", verb_, done, total, things_);
        progress_.show(text, done == total);
    }

private:
    session::ProgressReporter& progress_;
    const char* verb_;
    const char* things_;
    std::mutex mutex_;
};

void writeVisitPaths(Writer& writer, const std::vector<Participant>& visits, const Backgrounds& backgrounds,
                     const PictureStyle& style, unsigned threads, session::ProgressReporter& progress) {
    Tally drawn(progress, "drew", "route plots");
    std::atomic<size_t> done = 0;
    std::error_code error;
    std::filesystem::create_directories(writer.out / "paths", error);
    // One slot for each visit, sized before the threads start: a thread writes just its own slot,
    // so no lock is needed.
    std::vector<codec::Status> written(visits.size());
    // Made before the work is shared out, since the numbering of equal names has to go through the
    // visits in order.
    const std::vector<std::filesystem::path> names = pathNames(visits);
    forEachOn(threads, visits.size(), [&](size_t i) {
        const Participant& visit = visits[i];
        const std::string title = visit.name + (visit.session.empty() ? "" : ", session " + visit.session) +
                                  (visit.condition.empty() ? "" : ", condition " + visit.condition);
        // An exception is caught inside the work and becomes this visit's failure, so the other
        // plots are still drawn and written.
        try {
            // The background is there for certain: backgroundsOf() makes one for each mode found
            // among these same visits.
            written[i] = codec::writePng(routePicture(*backgrounds.of(visit.mode), {&visit}, title, style),
                                         writer.out / names[i], {.compressionLevel = codec::kFastPngLevel});
        } catch (const std::exception& e) {
            written[i] = codec::FileError{(writer.out / names[i]).string(), e.what()};
        }
        drawn(++done, visits.size());
    });
    progress.finish();
    // Handed over after all the threads are done, because the Writer has no lock, and in visit
    // order, so the printed list does not depend on which plot was ready first.
    for (size_t i = 0; i < visits.size(); ++i) {
        // The size is entered as 0 by 0: for route plots writeReport() asks only whether the entry
        // is there and links the file by name.
        if (written[i]) writer.pictures.push_back({names[i], 0, 0});
        writer.result(names[i], written[i]);
    }
}

// Null when the picture was not written. The pointer goes into writer.pictures and holds until
// another picture is added.
const ReportPicture* writtenPicture(const Writer& writer, const std::filesystem::path& name) {
    for (const ReportPicture& picture : writer.pictures)
        if (picture.file == name) return &picture;
    return nullptr;
}

// report.html from the tables' text as written, with the pictures and route plots that were.
void writeReport(Writer& writer, const StudyContents& study, bool byCondition, std::string products,
                 std::string visitRows) {
    StudyReport report{writer.out, std::move(products), std::move(visitRows), byCondition,     {},
                       {},         study.problems,      study.manifested,     study.manifests, {}};
    for (const ParticipantGroup& group : groupsOf(study.visits, byCondition)) {
        // A reference into report.groups, good until the next group is added, which may move them;
        // it is used within this turn of the loop only.
        ReportGroup& column =
            report.groups.emplace_back(ReportGroup{group.everyone, group.condition, groupTitle(group), {}});
        // The name is put together just as writeGroupPictures() does it. A mode in which the group
        // has no written heatmap is left out of its column.
        for (VisitMode mode : {VisitMode::Store, VisitMode::Shelf})
            if (const ReportPicture* heatmap =
                    writtenPicture(writer, "heatmap-" + pictureName(mode) + groupSuffix(group) + ".png"))
                column.heatmaps.push_back(*heatmap);
    }
    const std::vector<std::filesystem::path> names = pathNames(study.visits);
    for (size_t i = 0; i < study.visits.size(); ++i) {
        const Participant& visit = study.visits[i];
        // A plot that failed leaves an empty path, so the visit keeps its place in the report
        // without a link to a missing file.
        report.visitLinks.push_back({visit.name, visit.session, visit.condition,
                                     writtenPicture(writer, names[i]) ? names[i] : std::filesystem::path(),
                                     visit.folder});
        report.versions.emplace_back(visit.condition, visit.version);
    }
    // The visits not in the aggregate follow the others, without a plot. Those with warnings are
    // already in from the loop above and would be there twice.
    for (const StudyVisitProblem& problem : study.problems)
        if (problem.state != VisitState::Warnings)
            report.visitLinks.push_back({problem.participant, problem.session, problem.condition, {}, problem.folder});
    const codec::Result<std::string> page = studyReportHtml(report);
    if (page)
        writer.text(kStudyReportFile, page.value());
    else
        writer.failures.push_back(page.error().message());
}

// Whether the aggregate may go on: a complete study, or an incomplete one with allowIncomplete; each
// visit at fault is listed.
bool acceptable(const StudyContents& study, bool allowIncomplete, std::ostream& err) {
    if (!study.manifested)
        fmt::print(err, "[warning] no {} among the folders given: the visits found are taken as the whole study\n",
                   records::StudyManifest::kFile);
    // The same faults are listed either way; allowIncomplete changes the level they are printed at
    // and whether the aggregate goes on.
    const char* level = allowIncomplete ? "warning" : "error";
    for (const StudyVisitProblem& problem : study.problems) fmt::print(err, "[{}] {}\n", level, problemText(problem));
    if (study.problems.empty() || allowIncomplete) return true;
    fmt::print(err,
               "[error] the study is incomplete: {} of its visits {} missing, killed, failed or with "
               "warnings; --allow-incomplete aggregates the others\n",
               study.problems.size(), study.problems.size() == 1 ? "is" : "are");
    return false;
}

}  // namespace

ExitCode aggregateStudy(const AggregateOptions& options, std::ostream& out, std::ostream& err) {
    session::ProgressReporter progress(err, options.progress);
    Tally read(progress, "read", "visit folders");
    // A Tally has a mutex and cannot be copied, so the callback holds it by reference.
    const std::optional<StudyContents> study =
        studyContents(options.inputs, options.threads, err, [&](size_t done, size_t total) { read(done, total); });
    progress.finish();
    if (!study) return ExitCode::LoadFailed;
    const std::vector<Participant>& visits = study->visits;
    if (visits.empty()) {
        // Each visit that could not be read says why, so that "no visit" is never all the user learns.
        for (const StudyVisitProblem& problem : study->problems) fmt::print(err, "[error] {}\n", problemText(problem));
        fmt::print(err, "[error] no visit to aggregate in the folders given\n");
        return ExitCode::LoadFailed;
    }
    // Two visits with the same name, session and condition would count one participant twice, so
    // the aggregate ends before anything is written.
    if (const Participant* twice = duplicateOf(visits)) {
        fmt::print(err, "[error] {}: participant \"{}\" (session \"{}\", condition \"{}\") is there twice\n",
                   codec::echo(twice->folder.string()), codec::echo(twice->name), codec::echo(twice->session),
                   codec::echo(twice->condition));
        return ExitCode::LoadFailed;
    }
    if (!acceptable(*study, options.allowIncomplete, err)) return ExitCode::RunErrors;
    // Read before the folder is claimed: a participant's table that cannot be read ends the run
    // with the output folder untouched.
    const codec::Result<ProtocolTables> protocol = protocolTables(visits);
    if (!protocol) {
        fmt::print(err, "[error] {}\n", protocol.error().message());
        return ExitCode::LoadFailed;
    }
    // Held to the end, so that two aggregates never write into one folder.
    const std::variant<session::ResultsFolder, session::FolderProblem> claim =
        session::ResultsFolder::claim(options.out);
    if (const auto* problem = std::get_if<session::FolderProblem>(&claim)) {
        fmt::print(err, "[error] {}\n", problem->message);
        return problem->code;
    }
    fmt::print(out, "aggregate of {} visits: {}\n", visits.size(), options.out.string());
    Writer writer{options.out, out, {}, {}};
    // Both texts are kept, since they go into the files and again into the report, which so shows
    // the same rows as the tables.
    const std::string products = productsCsv(groupsOf(visits, options.byCondition), options.byCondition);
    const std::string visitRows = visitsCsv(visits, study->problems);
    writer.text("products.csv", products);
    writer.text("aois.csv", aoisCsv(groupsOf(visits, options.byCondition), options.byCondition));
    writer.text("visits.csv", visitRows);
    // Visits without protocol tables get neither file; otherwise both are written, the responses
    // also when they have no rows.
    if (!protocol.value().trials.empty()) {
        writer.text(records::kTrials.file, protocol.value().trials);
        writer.text(records::kResponses.file, protocol.value().responses);
    }
    const Backgrounds backgrounds = backgroundsOf(visits, err);
    // An exception here, from making the style as from drawing, becomes one more failure. The
    // tables are already written, and the report is still made with the pictures finished by then.
    try {
        const PictureStyle style = pictureStyle(options.colors, options.font);
        for (VisitMode mode : {VisitMode::Store, VisitMode::Shelf})
            if (const std::optional<codec::Image>& background = backgrounds.of(mode))
                writeGroupPictures(writer, *study, mode, options.byCondition, *background, style);
        writeFacePictures(writer, *study, options.byCondition, style, err);
        writeVisitPaths(writer, visits, backgrounds, style, options.threads, progress);
    } catch (const std::exception& e) {
        writer.failures.push_back(fmt::format("the pictures could not be drawn: {}", e.what()));
    }
    // Has to come after the pictures, as it looks up in the Writer which of them were written.
    if (options.report) writeReport(writer, *study, options.byCondition, products, visitRows);
    for (const std::string& failure : writer.failures) fmt::print(err, "[error] {}\n", failure);
    // One failed file is enough for OutputFailed, though the files that were written stay.
    return writer.failures.empty() ? ExitCode::Ok : ExitCode::OutputFailed;
}

}  // namespace analysis
