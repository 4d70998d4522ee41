#include "records/ShelfFacesCsv.h"

#include <algorithm>

namespace records {

std::vector<FacePoint> faceTrack(const ShelfFaceRow& face, const std::vector<SampleRow>& samples, double end) {
    std::vector<FacePoint> track;
    if (!(face.width > 0.0) || !(face.height > 0.0)) return track;
    const std::string below = face.object + "/";
    for (size_t row = 0; row < samples.size(); ++row) {
        const SampleRow& s = samples[row];
        if (!s.gazeObject.starts_with(below) || !s.gazeX || !s.gazeY || !s.gazeZ) continue;
        const double dx = *s.gazeX - face.originX, dy = *s.gazeY - face.originY, dz = *s.gazeZ - face.originZ;
        const double u = (dx * face.rightX + dy * face.rightY + dz * face.rightZ) / face.width;
        const double v = (dx * face.upX + dy * face.upY + dz * face.upZ) / face.height;
        if (u < 0.0 || u > 1.0 || v < 0.0 || v > 1.0) continue;
        const double until = row + 1 < samples.size() ? samples[row + 1].time : end;
        track.push_back({s.time, std::max(0.0, until - s.time), static_cast<float>(u), static_cast<float>(v)});
    }
    return track;
}

}  // namespace records
