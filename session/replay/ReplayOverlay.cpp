/*
 * Gathers what one moment of a replay has to show and paints it onto a finished picture of the
 * scene. replayMoment reads the gaze ray and the cart from the world and the fixation from the
 * visit's records, and paint later works from that copy and a camera alone. The timeline is
 * separate: paintTimeline draws it and timelineTime turns a position on it back into a time, both
 * using the same margin so that they agree.
 */
#include "session/replay/ReplayOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/paint/CodePoints.h"
#include "engine/paint/Pen.h"
#include "engine/render/Camera.h"
#include "platform/EventSystem.h"
#include "records/Cents.h"
#include "session/replay/RecordedVisit.h"
#include "session/visit/VisitSummary.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

using engine::Color;
using engine::render::Canvas;
using engine::render::CanvasBox;

constexpr size_t kCartLines = 12;  // items listed before the rest are counted
constexpr Color kPanel{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kText = Color::white();
constexpr Color kMark{1.0f, 0.85f, 0.0f, 1.0f};
constexpr Color kMarkEdge{0.0f, 0.0f, 0.0f, 0.8f};

std::string money(std::int64_t cents) { return fmt::format("{:.2f}", records::centsAmount(cents)); }

// A scene without a cart gives no lines, and panel then paints nothing; an empty cart still gets
// its heading.
std::vector<std::string> cartLines(const engine::Scene& scene) {
    const auto* cart = scene.findComponent<store::shoppingCart>();
    if (!cart) return {};
    const CartSummary summary = summarizeCart(*cart);
    std::vector<std::string> lines{fmt::format("cart: {} item{}, {}", summary.items.size(),
                                               summary.items.size() == 1 ? "" : "s", money(summary.totalCents))};
    for (size_t i = 0; i < summary.items.size() && i < kCartLines; ++i)
        lines.push_back(fmt::format("{}  {}", summary.items[i].name, money(summary.items[i].priceCents)));
    // With 15 items the list holds the heading, 12 items and "... 3 more"; the heading still
    // counts and totals all 15.
    if (summary.items.size() > kCartLines)
        lines.push_back(fmt::format("... {} more", summary.items.size() - kCartLines));
    return lines;
}

// Shows how far into the fixation the moment is, not the fixation's full length: one that began at
// 3.10 s reads 0.42 s at 3.52 s. Object and AOI are each left out when empty.
std::string fixationLine(const RecordedVisit& visit, double time) {
    const records::FixationRow* fixation = visit.fixationAt(time);
    if (!fixation) return {};
    std::string line = fmt::format("fixation {:.2f} s", time - fixation->start);
    if (!fixation->object.empty()) line += " on " + fixation->object;
    if (!fixation->aoi.empty()) line += ", AOI " + fixation->aoi;
    return line;
}

// A point of the world as a canvas pixel (top-left, y down); none behind the camera.
std::optional<engine::Vec2> canvasPoint(const engine::render::Camera& camera, const Canvas& canvas,
                                        const engine::Vec3& world) {
    const engine::Vec3 screen = camera.worldToScreenPoint(world);
    if (screen.z <= 0.0f) return std::nullopt;
    // Screen y grows upwards and canvas y downwards: on a canvas 720 high, screen y 700 becomes
    // 20.
    return engine::Vec2(screen.x, static_cast<float>(canvas.size().height) - screen.y);
}

// A ring of radius r and width w about c, its edges smoothed over a pixel.
void ring(Canvas& canvas, engine::Vec2 c, float r, float w, Color color) {
    // Only the ring's bounding box is visited, cut to the canvas. A ring wholly outside leaves the
    // first bound above the last, so the loops do not run.
    const int x0 = std::max(0, static_cast<int>(c.x - r - w - 1));
    const int x1 = std::min(canvas.size().width - 1, static_cast<int>(c.x + r + w + 1));
    const int y0 = std::max(0, static_cast<int>(c.y - r - w - 1));
    const int y1 = std::min(canvas.size().height - 1, static_cast<int>(c.y + r + w + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c.x, static_cast<float>(y) + 0.5f - c.y);
            // Full within w / 2 - 0.5 of the radius and gone at w / 2 + 0.5. For w = 3 that is
            // solid up to 1 pixel either side of r, fading to nothing at 2. Distances are taken
            // from pixel centres, hence the 0.5 added to x and y above.
            const float coverage = std::clamp(w / 2.0f + 0.5f - std::abs(d - r), 0.0f, 1.0f);
            if (coverage > 0.0f) canvas.blend(x, y, color, coverage);
        }
}

// A line of width w from a to b, drawn as discs a pixel apart.
void line(Canvas& canvas, engine::Vec2 a, engine::Vec2 b, float w, Color color) {
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // The cap bounds the work when an end projects far off the canvas; past 4096 pixels the marks
    // simply lie further apart.
    const int steps = std::min(4096, static_cast<int>(length));
    for (int i = 0; i <= steps; ++i) {
        // Ends less than a pixel apart give no steps, and t stays 0 rather than dividing 0 by 0,
        // which leaves a single mark at a.
        const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
        const engine::Vec2 p = a + (b - a) * t;
        canvas.fill({p.x - w / 2.0f, p.y - w / 2.0f, w, w}, color);
    }
}

// Lines of text in a dark panel whose top edge is at `top`, left-aligned at `left` or right-aligned at `right`.
void panel(Canvas& canvas, const engine::render::FontAtlas& font, const std::vector<std::string>& lines, float em,
           float top, float left, bool alignRight) {
    if (lines.empty()) return;
    const engine::render::Pen pen(font, em);
    const float margin = em * 0.4f;
    float width = 0.0f;
    std::vector<std::u32string> texts;
    // All lines are decoded and measured before anything is painted, because the panel lies under
    // the text and must be as wide as the longest line.
    for (const std::string& text : lines) {
        texts.push_back(engine::render::decodeUtf8(text));
        width = std::max(width, pen.width(texts.back()));
    }
    // With alignRight, left holds the panel's right edge. For em 20 the margin is 8, so text 100
    // wide against an edge at 630 puts the panel at 630 - 100 - 16 = 514.
    const float x = alignRight ? left - width - 2.0f * margin : left;
    canvas.blend(CanvasBox{x, top, width + 2.0f * margin, pen.lineHeight() * static_cast<float>(lines.size()) + margin},
                 kPanel, 1.0f);
    float baseline = top + margin / 2.0f + pen.ascender();
    for (const std::u32string& text : texts) {
        pen.draw(canvas, text, x + margin, baseline, kText);
        baseline += pen.lineHeight();
    }
}

Color tickColor(const std::string& event) {
    if (event == "gaze_enter") return {0.35f, 0.85f, 0.35f, 1.0f};
    if (event == "section_jump_start") return {0.35f, 0.6f, 1.0f, 1.0f};
    if (event == "bought") return kMark;
    if (event == "removed") return {1.0f, 0.45f, 0.2f, 1.0f};
    if (event == "checkout" || event == "finish") return {0.9f, 0.4f, 0.95f, 1.0f};
    // Kinds of event not named above still get a tick, in grey.
    return {0.8f, 0.8f, 0.8f, 1.0f};
}

// Shared by paintTimeline and timelineTime; a margin changed in only one of them would make a
// picked time differ from the drawn one.
float barMargin(int width) { return static_cast<float>(width) / 40.0f; }

}  // namespace

ReplayMoment replayMoment(engine::World& world, const RecordedVisit& visit, size_t frame, double time) {
    ReplayMoment moment{.time = time, .length = visit.seconds(), .frame = frame};
    if (const auto* system = world.scene().findComponent<platform::EventSystem>()) {
        const platform::RaycastResult& gaze = system->gazeRaycast();
        // A ray can be cast and meet nothing, so head may be set without hit; paint marks nothing
        // in that case.
        if (gaze.cast) moment.head = gaze.ray.origin;
        if (gaze.hit()) moment.hit = gaze.worldPosition;
    }
    moment.fixation = fixationLine(visit, time);
    moment.cart = cartLines(world.scene());
    return moment;
}

float ReplayOverlay::timelineHeight(int pictureHeight) {
    // A picture 720 high gets a strip of 40 pixels; below 216 the minimum of 12 takes over.
    return std::max(12.0f, static_cast<float>(pictureHeight) / 18.0f);
}

std::optional<double> ReplayOverlay::timelineTime(float x, int width, double length) {
    const float margin = barMargin(width);
    const float span = static_cast<float>(width) - 2.0f * margin;
    // The span test also keeps a picture of no width from reaching the division below.
    if (x < margin || x > margin + span || span <= 0.0f) return std::nullopt;
    // In a picture 800 wide the margin is 20 and the bar 760, so x = 400 is halfway: 30 s of a 60
    // s visit.
    return static_cast<double>((x - margin) / span) * length;
}

void ReplayOverlay::paintTimeline(Canvas& canvas, const RecordedVisit& visit, double time) const {
    const int width = canvas.size().width;
    const float strip = timelineHeight(canvas.size().height);
    const float top = static_cast<float>(canvas.size().height) - strip;
    const float margin = barMargin(width);
    const float span = static_cast<float>(width) - 2.0f * margin;
    // The floor keeps an empty visit from dividing by zero in at.
    const double length = std::max(visit.seconds(), 1e-9);
    // Times outside the visit are clamped to the bar's ends, so their ticks still show.
    const auto at = [&](double t) { return margin + span * static_cast<float>(std::clamp(t / length, 0.0, 1.0)); };
    canvas.blend(CanvasBox{0.0f, top, static_cast<float>(width), strip}, kPanel, 1.0f);
    canvas.fill({margin, top + strip * 0.45f, span, std::max(1.0f, strip * 0.1f)}, {0.6f, 0.6f, 0.6f, 1.0f});
    for (const records::EventRow& event : visit.events)
        canvas.fill({at(event.time) - 1.0f, top + strip * 0.2f, 2.0f, strip * 0.6f}, tickColor(event.event));
    // Painted last so that no tick covers the current moment.
    canvas.fill({at(time) - 1.5f, top, 3.0f, strip}, kText);
}

ReplayOverlay::ReplayOverlay(const std::filesystem::path& font) : font_(font) {}

void ReplayOverlay::paint(Canvas& canvas, const engine::render::Camera& camera, const ReplayMoment& moment,
                          bool showRay) const {
    const auto height = static_cast<float>(canvas.size().height);
    const float em = std::max(10.0f, height / 32.0f);
    if (moment.hit) {
        if (const auto hit = canvasPoint(camera, canvas, *moment.hit)) {
            // The ray needs both ends in front of the camera; with the head behind it, only the
            // ring is painted.
            if (showRay && moment.head)
                if (const auto head = canvasPoint(camera, canvas, *moment.head))
                    line(canvas, *head, *hit, std::max(1.5f, height / 360.0f), kMark);
            const float r = std::max(4.0f, height / 48.0f);
            // The dark ring goes first and is 2 pixels wider in all, so the yellow one over it
            // keeps a dark rim of a pixel on either side. At height 720 the radius is 15 and the
            // widths are 5 and 3.
            ring(canvas, *hit, r, std::max(2.5f, height / 240.0f) + 2.0f, kMarkEdge);
            ring(canvas, *hit, r, std::max(1.5f, height / 240.0f), kMark);
        }
    }
    std::vector<std::string> status{
        fmt::format("{:.2f} s / {:.2f} s   frame {}", moment.time, moment.length, moment.frame)};
    if (!moment.fixation.empty()) status.push_back(moment.fixation);
    const float inset = em * 0.5f;
    panel(canvas, font_, status, em, inset, inset, false);
    panel(canvas, font_, moment.cart, em * 0.8f, inset, static_cast<float>(canvas.size().width) - inset, true);
}

}  // namespace session
