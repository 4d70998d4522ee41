#pragma once
// One participant's visit as the analysis reads it back from its results folder, through the records'
// declarations (records/): visit.json for the labels and totals, products.csv for the looks, aois.csv for
// the areas of interest (none in a folder written before it), events.csv for purchases and carries, and
// the visit's track over its picture:
//
// - store mode: the head's floor position from samples.csv, placed on the floor plan as the cart places
//   its samples (records/SampleMapping.h); each row stands for the time until the next one, the last for
//   the time until the visit's end, and so does its floor place (samples.csv's `place`);
// - shelf mode: the cart's gaze samples on the shelf from points.txt (pixels of heatmap.png), each
//   standing for the shelf sampler's interval, timed by the gaze's time on the shelves in samples.csv.
//
// - a gondola face (store mode): the gaze's hits on it in samples.csv, placed on it by its row in
//   shelf-faces.csv, each standing for the time until the next row.
//
// Only visits that ended ("finished", "quit" or "back key") are read; any other is refused with why, and so is a
// record cut short (an events.csv without its last event, a samples.csv without rows) and a head or a gaze
// point too far out to place on the picture (beyond a float; the way there would be no finite number of metres).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codec/Result.h"
#include "records/AoisCsv.h"
#include "records/ProductsCsv.h"
#include "records/ShelfFacesCsv.h"

namespace analysis {

enum class VisitMode { Store, Shelf };

inline constexpr double kShelfSampleSeconds = 0.1;  // the shelf gaze sampler's interval (linealRaycast's timeLapse)

struct TrackPoint {
    double time = 0.0;     // seconds since the visit began
    double seconds = 0.0;  // the time it stands for
    float u = 0.0f;        // across the picture, 0 at the left edge, 1 at the right
    float v = 0.0f;        // up the picture, 0 at the bottom edge, 1 at the top
};

// A stretch of the visit's time, from `start` up to `end`; one where both are the same holds that moment.
struct TimeSpan {
    double start = 0.0;
    double end = 0.0;
    bool holds(double time) const { return time >= start && (time < end || time == start); }
};

struct PlaceTime {
    std::string place;  // a section's name or records::kTillPlace
    double seconds = 0.0;
};

// The gaze on one gondola face of a store-mode visit (records/ShelfFacesCsv.h): each sample whose gaze met
// the face, standing for the time until the next sample.
struct FaceTrack {
    records::ShelfFaceRow face;
    std::vector<TrackPoint> track;
};

struct Participant {
    std::string name;     // visit.json's participant label, or the participant folder's name without one
    std::string session;  // of a session's folder (SessionFolder.h), else ""
    std::string condition;
    std::string study;
    std::string version;  // of the program that recorded it, visit.json's
    std::filesystem::path folder;
    VisitMode mode = VisitMode::Store;
    double seconds = 0.0;  // the visit's length
    int warnings = 0;      // on its log
    int items = 0;
    std::int64_t totalCents = 0;
    double walkedMetres = 0.0;      // the head's way over the floor (its x and z) on foot
    double carriedMetres = 0.0;     // and while carried: section jumps' glides, the ride to the till, scene entries
    std::vector<TimeSpan> carried;  // when the visit was carried, from events.csv
    std::vector<records::ProductRow> products;         // its products.csv
    std::optional<std::vector<records::AoiRow>> aois;  // its aois.csv; none without one
    std::vector<TrackPoint> track;
    std::vector<double> purchases;  // when each item was bought
    // The time over each floor place, in the order first stood on, walking and carries alike; none in shelf
    // mode and for a samples.csv written before it had the place column.
    std::optional<std::vector<PlaceTime>> placeTimes;
    std::vector<FaceTrack> faces;  // store mode: its shelf-faces.csv's, in order; none in a visit without one
};

// Holds a visit.json, of any kind: one that is no regular file is a visit that cannot be read, not no visit.
bool isParticipantFolder(const std::filesystem::path& folder);
// The visit of that folder; a FileError naming the file at fault and why.
codec::Result<Participant> readParticipant(const std::filesystem::path& folder);

}  // namespace analysis
