#pragma once
// What a replay's picture shows over the scene, painted on the CPU: the gaze ray's hit marked by a ring
// (and, seen from outside the head, the ray itself from the head), a panel at the top left with the visit's
// time, the frame and the current fixation with its object and areas of interest (when fixations.csv is
// there), and one at the top right with the cart's contents and total. Sizes follow the picture's height,
// so a small video stays legible.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/paint/Canvas.h"
#include "engine/paint/FontAtlas.h"

namespace engine {
class World;
}

namespace engine::render {
class Camera;
}

namespace session {

struct RecordedVisit;

// What the overlay shows of one moment, gathered from the world and the visit's records.
struct ReplayMoment {
    double time = 0.0;                   // the visit's
    double length = 0.0;                 // the recording's
    size_t frame = 0;                    // 1-based, as events.csv counts
    std::optional<engine::Vec3> head{};  // the gaze ray's origin
    std::optional<engine::Vec3> hit{};   // where the gaze ray meets the scene
    std::string fixation{};              // "fixation 0.42 s on OBJECT, AOI NAMES"; empty for none
    std::vector<std::string> cart{};     // the heading line, then an item a line
};

// The moment after `frame` recorded frames ending at `time`, read from the world and the records.
ReplayMoment replayMoment(engine::World& world, const RecordedVisit& visit, size_t frame, double time);

class ReplayOverlay {
public:
    explicit ReplayOverlay(const std::filesystem::path& font);  // RenderError naming a font that cannot be read
    // The moment painted over `canvas`, the scene in it seen by `camera` (its pixels the canvas's).
    void paint(engine::render::Canvas& canvas, const engine::render::Camera& camera, const ReplayMoment& moment,
               bool showRay) const;
    // The visit's timeline in a strip along the bottom: its events (RecordedVisit.h) as ticks coloured by
    // kind, and the moment as a white line.
    void paintTimeline(engine::render::Canvas& canvas, const RecordedVisit& visit, double time) const;
    // The visit's time at x pixels from the left of a picture `width` wide; none off the bar (its ends).
    static std::optional<double> timelineTime(float x, int width, double length);
    static float timelineHeight(int pictureHeight);  // the strip's, in pixels

private:
    engine::render::FontAtlas font_;
};

}  // namespace session
