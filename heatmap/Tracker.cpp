#include "heatmap/Tracker.h"

#include <exception>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "heatmap/HeatmapLogTexts.h"
#include "heatmap/StringUtility.h"

namespace heatmap {

void Tracker::LogPosition(const engine::Vec3& position) { points.push_back(position); }

void Tracker::start() { logSplit = 1.0f / logsPerSecond; }

void Tracker::frame() {
    timer += static_cast<float>(time().deltaTime());
    if (timer > logSplit) {
        // The overshoot is dropped: each interval starts afresh at a frame boundary.
        timer = 0.0f;
        LogPosition(transform().position());
    }
}

void Tracker::disabled() {
    // The samples stay in memory whatever happens, so the next disable writes them again.
    try {
        StringUtility::Vector3ArrayToTextAsset(points, HeatmapTextAssetPath);
    } catch (const std::exception& e) {
        log().error(fmt::format(log_texts::kPointFileNotWritten, e.what()), &object());
    }
}

}  // namespace heatmap
