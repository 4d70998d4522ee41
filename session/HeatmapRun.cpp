#include "session/HeatmapRun.h"

#include <exception>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "codec/EchoText.h"
#include "codec/FileBytes.h"
#include "codec/ImageCompose.h"
#include "codec/ImageFile.h"
#include "engine/paint/ImagePixels.h"
#include "heatmap/HeatmapImage.h"
#include "heatmap/HeatmapLegend.h"
#include "heatmap/PointFileReader.h"
#include "heatmap/StringUtility.h"
#include "records/ResultsFiles.h"

namespace session {

namespace {

codec::Result<std::string> fileText(const std::filesystem::path& file) {
    codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, records::kMaxPointsFileBytes);
    if (!bytes) return bytes.error();
    return std::string(bytes.value().begin(), bytes.value().end());
}

// See the header: a visit's points are pixels of its heatmap.png, whatever the size of its background.png.
engine::render::PixelSize pictureSize(const HeatmapOptions& options, const std::optional<codec::Image>& background) {
    if (options.size) return *options.size;
    if (!background) return HeatmapOptions::kDefaultSize;
    const std::filesystem::path visitHeatmap = options.points.parent_path() / records::kHeatmapFile;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(visitHeatmap, ignored))
        if (const codec::Result<codec::Image> drawn = codec::readImage(visitHeatmap))
            return {drawn.value().width, drawn.value().height};
    return {background->width, background->height};
}

codec::Image picture(const HeatmapOptions& options, const std::vector<engine::Vec3>& points,
                     const std::optional<codec::Image>& background) {
    const engine::render::PixelSize size = pictureSize(options, background);
    codec::Image heat = engine::render::imageFromPixels(heatmap::heatmapImage(points, size, options.radius));
    if (!background) return heat;
    codec::Image under = codec::scaledImage(*background, size.width, size.height);
    codec::drawOver(under, heat);
    return under;
}

}  // namespace

ExitCode runHeatmap(const HeatmapOptions& options, std::ostream& out, std::ostream& err) {
    if (const codec::Status named = codec::checkImageName(options.out); !named) {
        fmt::print(err, "[error] {}\n", named.error().message());
        return ExitCode::OutputFailed;
    }
    const codec::Result<std::string> text = fileText(options.points);
    if (!text) {
        fmt::print(err, "[error] {}: the point file cannot be read: {}\n", codec::echo(text.error().subject),
                   text.error().reason);
        return ExitCode::LoadFailed;
    }
    std::vector<engine::Vec3> points;
    std::optional<codec::Image> background;
    try {
        points = heatmap::readPointFile(text.value());
    } catch (const heatmap::PointFileError& e) {
        fmt::print(err, "[error] {}: {}\n", options.points.string(), e.what());
        return ExitCode::LoadFailed;
    } catch (const std::bad_alloc&) {
        throw;  // the command line says it, once
    } catch (const std::exception& e) {
        fmt::print(err, "[error] {}\n", e.what());
        return ExitCode::LoadFailed;
    }
    if (!options.background.empty()) {
        codec::Result<codec::Image> read = codec::readImage(options.background);
        if (!read) {
            fmt::print(err, "[error] {}\n", read.error().message());
            return ExitCode::LoadFailed;
        }
        background = std::move(read).value();
    }
    int width = 0;
    int height = 0;
    try {
        codec::Image image = picture(options, points, background);
        if (options.legend) heatmap::drawLegend(image, options.font, {1.0, heatmap::pointsCaption(options.radius)});
        width = image.width;
        height = image.height;
        if (const codec::Status written = codec::writeImage(image, options.out); !written) {
            fmt::print(err, "[error] {}\n", written.error().message());
            return ExitCode::OutputFailed;
        }
    } catch (const std::bad_alloc&) {
        throw;  // the command line says it, once
    } catch (const std::exception& e) {
        fmt::print(err, "[error] {}\n", e.what());
        return ExitCode::OutputFailed;
    }
    fmt::print(out, "wrote {} ({}x{}, {} points)\n", codec::echo(options.out.string()), width, height, points.size());
    return ExitCode::Ok;
}

}  // namespace session
