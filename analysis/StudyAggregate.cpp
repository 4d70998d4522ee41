#include "analysis/StudyAggregate.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <system_error>
#include <variant>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "analysis/DwellMap.h"
#include "analysis/ParticipantGroup.h"
#include "analysis/StudyPictures.h"
#include "analysis/StudyTables.h"
#include "codec/AtomicFile.h"
#include "codec/ImageFile.h"
#include "records/ResultsFiles.h"
#include "session/run/ResultsFolder.h"
#include "session/run/StudyLabels.h"
#include "util/ThreadPool.h"

namespace analysis {

namespace {

using session::ExitCode;

constexpr engine::render::PixelSize kPlainBackground{1024, 512};  // without a visit's background.png

// The participant folders under the inputs; none after an error on `err` when an input is no folder.
std::optional<std::vector<std::filesystem::path>> participantFolders(const std::vector<std::filesystem::path>& inputs,
                                                                     std::ostream& err) {
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& input : inputs) {
        std::error_code error;
        if (!std::filesystem::is_directory(input, error)) {
            fmt::print(err, "[error] {}: not a folder\n", input.string());
            return std::nullopt;
        }
        if (isParticipantFolder(input)) {
            folders.push_back(input);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(input, error))
            if (entry.is_directory() && isParticipantFolder(entry.path())) folders.push_back(entry.path());
        if (error) {
            fmt::print(err, "[error] {}: cannot be listed: {}\n", input.string(), error.message());
            return std::nullopt;
        }
    }
    return folders;
}

// Runs work(i) for every index below count, once each, on `threads` threads, the caller one of them.
void forEachOn(unsigned threads, size_t count, const std::function<void(size_t)>& work) {
    util::ThreadPool(static_cast<int>(std::max(threads, 1u)) - 1).forEach(count, work);
}

// The visits that could be read, sorted by participant and condition; a warning for every other.
std::vector<Participant> readVisits(const std::vector<std::filesystem::path>& folders, unsigned threads,
                                    std::ostream& err) {
    std::vector<std::optional<codec::Result<Participant>>> read(folders.size());
    forEachOn(threads, folders.size(), [&](size_t i) { read[i] = readParticipant(folders[i]); });
    std::vector<Participant> visits;
    for (size_t i = 0; i < folders.size(); ++i) {
        if (*read[i])
            visits.push_back(std::move(*read[i]).value());
        else
            fmt::print(err, "[warning] {}: left out: {}\n", folders[i].string(), read[i]->error().message());
    }
    std::sort(visits.begin(), visits.end(), [](const Participant& a, const Participant& b) {
        return std::tie(a.name, a.condition) < std::tie(b.name, b.condition);
    });
    return visits;
}

const Participant* duplicateOf(const std::vector<Participant>& visits) {
    for (size_t i = 1; i < visits.size(); ++i)
        if (visits[i].name == visits[i - 1].name && visits[i].condition == visits[i - 1].condition) return &visits[i];
    return nullptr;
}

std::string suffix(const std::string& label) {
    return label.empty() ? std::string() : "-" + session::folderLabel(label);
}

// A condition's pictures never take everyone's name, also for visits without a condition.
std::string groupSuffix(const ParticipantGroup& group) {
    if (group.everyone) return {};
    return group.condition.empty() ? "-no-condition" : suffix(group.condition);
}

std::string pictureName(VisitMode mode) { return mode == VisitMode::Store ? "floor" : "shelf"; }

// The first visit's background.png of the mode (in visit order), or a plain white picture.
codec::Image backgroundOf(const std::vector<Participant>& visits, VisitMode mode, std::ostream& err) {
    for (const Participant& visit : visits) {
        if (visit.mode != mode) continue;
        codec::Result<codec::Image> image = codec::readImage(visit.folder / records::kBackgroundFile);
        if (image) return std::move(image).value();
    }
    fmt::print(err, "[warning] no visit has a readable {}: the {} pictures lie on white\n", records::kBackgroundFile,
               pictureName(mode));
    codec::Image plain(kPlainBackground.width, kPlainBackground.height);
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

Backgrounds backgroundsOf(const std::vector<Participant>& visits, std::ostream& err) {
    Backgrounds backgrounds;
    if (hasMode(visits, VisitMode::Store)) backgrounds.store = backgroundOf(visits, VisitMode::Store, err);
    if (hasMode(visits, VisitMode::Shelf)) backgrounds.shelf = backgroundOf(visits, VisitMode::Shelf, err);
    return backgrounds;
}

struct Writer {
    const std::filesystem::path& out;
    std::ostream& print;
    std::vector<std::string> failures;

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
        result(name, codec::writeImage(picture, out / name));
    }
};

std::vector<const Participant*> inMode(const std::vector<const Participant*>& members, VisitMode mode) {
    std::vector<const Participant*> chosen;
    for (const Participant* p : members)
        if (p->mode == mode) chosen.push_back(p);
    return chosen;
}

std::string countedTitle(const ParticipantGroup& group, size_t count) {
    return fmt::format("{}, {} {}", groupTitle(group), count, count == 1 ? "visit" : "visits");
}

// The heatmaps and route overlays of one picture, everyone's and, by condition, each group's on one scale.
void writeGroupPictures(Writer& writer, const std::vector<Participant>& visits, VisitMode mode, bool byCondition,
                        const codec::Image& background, const PictureStyle& style) {
    std::vector<ParticipantGroup> groups = groupsOf(visits, false);
    if (byCondition)
        for (ParticipantGroup& group : groupsOf(visits, true)) groups.push_back(std::move(group));
    std::vector<DwellMap> maps;
    float top = 0.0f;
    for (const ParticipantGroup& group : groups) {
        maps.push_back(dwellMap(group.members, mode, {background.width, background.height}));
        top = std::max(top, maps.back().max());
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        const std::vector<const Participant*> members = inMode(groups[i].members, mode);
        if (members.empty()) continue;
        const std::string name = pictureName(mode) + groupSuffix(groups[i]);
        const std::string title = countedTitle(groups[i], members.size());
        writer.image("heatmap-" + name + ".png",
                     heatmapPicture(background, maps[i], top, dwellUnit(mode), title, style));
        writer.image("routes-" + name + ".png", routePicture(background, members, title, style));
    }
}

// paths/NAME[-CONDITION].png per visit; labels that are made the same for a file name get -2, -3, ...
std::vector<std::filesystem::path> pathNames(const std::vector<Participant>& visits) {
    std::vector<std::filesystem::path> names;
    std::set<std::string> taken;
    for (const Participant& visit : visits) {
        const std::string stem = session::folderLabel(visit.name) + suffix(visit.condition);
        std::string name = stem;
        for (int n = 2; !taken.insert(name).second; ++n) name = stem + "-" + std::to_string(n);
        names.push_back(std::filesystem::path("paths") / (name + ".png"));
    }
    return names;
}

void writeVisitPaths(Writer& writer, const std::vector<Participant>& visits, const Backgrounds& backgrounds,
                     const PictureStyle& style, unsigned threads) {
    std::error_code error;
    std::filesystem::create_directories(writer.out / "paths", error);
    std::vector<codec::Status> written(visits.size());
    const std::vector<std::filesystem::path> names = pathNames(visits);
    forEachOn(threads, visits.size(), [&](size_t i) {
        const Participant& visit = visits[i];
        const std::string title = visit.condition.empty() ? visit.name : visit.name + ", condition " + visit.condition;
        try {
            written[i] = codec::writeImage(routePicture(*backgrounds.of(visit.mode), {&visit}, title, style),
                                           writer.out / names[i]);
        } catch (const std::exception& e) {
            written[i] = codec::FileError{(writer.out / names[i]).string(), e.what()};
        }
    });
    for (size_t i = 0; i < visits.size(); ++i) writer.result(names[i], written[i]);
}

}  // namespace

ExitCode aggregateStudy(const AggregateOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<std::vector<std::filesystem::path>> folders = participantFolders(options.inputs, err);
    if (!folders) return ExitCode::LoadFailed;
    const std::vector<Participant> visits = readVisits(*folders, options.threads, err);
    if (visits.empty()) {
        fmt::print(err, "[error] no visit to aggregate in the folders given\n");
        return ExitCode::LoadFailed;
    }
    if (const Participant* twice = duplicateOf(visits)) {
        fmt::print(err, "[error] {}: participant \"{}\" (condition \"{}\") is there twice\n", twice->folder.string(),
                   twice->name, twice->condition);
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
    Writer writer{options.out, out, {}};
    writer.text("products.csv", productsCsv(groupsOf(visits, options.byCondition), options.byCondition));
    writer.text("visits.csv", visitsCsv(visits));
    const PictureStyle style{options.colors, options.font};
    const Backgrounds backgrounds = backgroundsOf(visits, err);
    try {
        for (VisitMode mode : {VisitMode::Store, VisitMode::Shelf})
            if (const std::optional<codec::Image>& background = backgrounds.of(mode))
                writeGroupPictures(writer, visits, mode, options.byCondition, *background, style);
        writeVisitPaths(writer, visits, backgrounds, style, options.threads);
    } catch (const std::exception& e) {
        writer.failures.push_back(fmt::format("the pictures could not be drawn: {}", e.what()));
    }
    for (const std::string& failure : writer.failures) fmt::print(err, "[error] {}\n", failure);
    return writer.failures.empty() ? ExitCode::Ok : ExitCode::OutputFailed;
}

}  // namespace analysis
