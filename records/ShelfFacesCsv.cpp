/*
 * Joins a face's section paths into one text field and places gaze samples on the face.
 * faceTrack() splits that field again, keeps the samples whose gazed object lies below one of the
 * sections, and projects each hit point onto the face's right and up vectors.
 */
#include "records/ShelfFacesCsv.h"

#include <algorithm>
#include <string>

namespace records {

namespace {

// Each path with a '/' after it, for telling what lies below it.
std::vector<std::string> splitSections(const std::string& joined) {
    std::vector<std::string> paths;
    size_t from = 0;
    while (from <= joined.size()) {
        size_t at = joined.find(kSectionsSeparator, from);
        if (at == std::string::npos) at = joined.size();
        // The closing '/' keeps "aisle/bay-1" from matching "aisle/bay-10/can". Empty pieces, as
        // in "a;;b", are dropped.
        if (at > from) paths.push_back(joined.substr(from, at - from) + "/");
        from = at + 1;
    }
    return paths;
}

}  // namespace

std::string joinSections(const std::vector<std::string>& paths) {
    std::string joined;
    for (const std::string& path : paths) {
        if (!joined.empty()) joined += kSectionsSeparator;
        joined += path;
    }
    return joined;
}

std::vector<FacePoint> faceTrack(const ShelfFaceRow& face, const std::vector<SampleRow>& samples, double end) {
    std::vector<FacePoint> track;
    // Negated comparisons turn away a NaN size as well as zero and negative ones, before the
    // divisions below.
    if (!(face.width > 0.0) || !(face.height > 0.0)) return track;
    const std::vector<std::string> below = splitSections(face.sections);
    const auto onFace = [&](const std::string& object) {
        return std::any_of(below.begin(), below.end(), [&](const std::string& b) { return object.starts_with(b); });
    };
    for (size_t row = 0; row < samples.size(); ++row) {
        const SampleRow& s = samples[row];
        if (!onFace(s.gazeObject) || !s.gazeX || !s.gazeY || !s.gazeZ) continue;
        const double dx = *s.gazeX - face.originX, dy = *s.gazeY - face.originY, dz = *s.gazeZ - face.originZ;
        // With a unit vector the dot product is metres along the face: 0.5 m to the right on a
        // face 2 m wide gives u = 0.25.
        const double u = (dx * face.rightX + dy * face.rightY + dz * face.rightZ) / face.width;
        const double v = (dx * face.upX + dy * face.upY + dz * face.upZ) / face.height;
        if (u < 0.0 || u > 1.0 || v < 0.0 || v > 1.0) continue;
        // The next row ends this sample's time even when its own gaze is off the face: rows at 1.0
        // s and 1.5 s give the first 0.5 s.
        const double until = row + 1 < samples.size() ? samples[row + 1].time : end;
        track.push_back({s.time, std::max(0.0, until - s.time), static_cast<float>(u), static_cast<float>(v)});
    }
    return track;
}

}  // namespace records
