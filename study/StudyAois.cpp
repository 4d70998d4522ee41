/*
 * Reads the areas of interest row by row and turns each into an object or a box, checking it on
 * the way. The first row at fault ends the reading with an error that names it, so a caller gets
 * the whole list or none of it. boxOf() judges the six box fields by themselves; readStudyAois()
 * then weighs the box against the object.
 */
#include "study/StudyAois.h"

#include <array>
#include <set>

#include <fmt/format.h>

#include "engine/JsonText.h"
#include "records/StudyAoisCsv.h"

namespace study {

namespace {

// The row's box, or the reason it is not one; none when it has no box fields at all.
std::optional<std::string> boxOf(const records::StudyAoiRow& row, std::optional<engine::Bounds>& box) {
    const std::array fields{row.xMin, row.yMin, row.zMin, row.xMax, row.yMax, row.zMax};
    size_t given = 0;
    for (const std::optional<double>& field : fields) given += field ? 1 : 0;
    if (given == 0) return std::nullopt;
    // From here some fields are given: one to five are a fault, and all six make the dereferences
    // below valid.
    if (given < fields.size()) return "a box needs all of x_min, y_min, z_min, x_max, y_max and z_max";
    const engine::Vec3 lo(*row.xMin, *row.yMin, *row.zMin);
    const engine::Vec3 hi(*row.xMax, *row.yMax, *row.zMax);
    // Equal bounds pass, so a box may be flat along an axis.
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return "the box's minimum lies above its maximum";
    box = engine::Bounds::fromMinMax(lo, hi);
    return std::nullopt;
}

}  // namespace

codec::Result<std::vector<StudyAoi>> readStudyAois(const std::filesystem::path& file) {
    codec::Result<std::vector<records::StudyAoiRow>> rows = records::readRecordFile(file, records::kStudyAois);
    if (!rows) return rows.error();
    std::vector<StudyAoi> aois;
    std::set<std::string> names;
    for (size_t i = 0; i < rows.value().size(); ++i) {
        const records::StudyAoiRow& row = rows.value()[i];
        const auto fault = [&](std::string_view why) {
            // The header is row 1 and i counts from 0, so the first area is row 2, as a
            // spreadsheet shows it.
            return codec::FileError{file.string(), fmt::format("row {}: {}", i + 2, why)};
        };
        if (row.aoi.empty()) return fault("the area has no name (aoi)");
        if (!names.insert(row.aoi).second) return fault(fmt::format("{} is named twice", engine::quote(row.aoi)));
        std::optional<engine::Bounds> box;
        // An empty reason covers two cases: box was filled, or the row has no box fields. The two
        // tests below tell them apart by box.
        if (std::optional<std::string> why = boxOf(row, box)) return fault(*why);
        if (box && !row.object.empty()) return fault("an area is an object or a box, not both");
        if (!box && row.object.empty()) return fault("the area needs an object or a box");
        aois.push_back({row.aoi, row.object, box});
    }
    return aois;
}

}  // namespace study
