#pragma once
// Records where its own object goes: one sample of the world position every `logSplit` scaled
// seconds while enabled, and the whole record written as a point file (StringUtility.h) each time
// the component is disabled. The list is never cleared, so every write holds all samples so far.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace heatmap {

class Tracker : public engine::Component {
public:
    float logsPerSecond = 1.0f;
    std::vector<engine::Vec3> points;  // the samples, oldest first
    std::string HeatmapTextAssetPath = "Assets/PlayerPoints.txt";

    void LogPosition(const engine::Vec3& position);  // appends one sample

protected:
    void start() override;     // logSplit from logsPerSecond
    void frame() override;     // samples once a full interval has passed
    void disabled() override;  // writes the file; a failure is one error

private:
    float logSplit = 1.0f;
    float timer = 0.0f;
};

}  // namespace heatmap
