/*
 * Plays a replay interactively in one loop on the calling thread. Each pass handles the waiting
 * events, flies the free camera, moves the visit's time on and then shows the frame that time
 * falls in. Keys and clicks change only the viewer's own state; show() alone brings the replay to
 * the right frame, paints it and puts it in the window. The dirty_ flag ties the two halves
 * together: whatever alters the picture without changing the frame must set it, or the window
 * keeps the old picture.
 */
#include "session/replay/ReplayViewer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "session/replay/Replay.h"
#include "session/replay/ReplayPainter.h"
#include "session/replay/ReplayWindow.h"
#include "session/visit/VisitHeatmap.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

constexpr double kSlowest = 0.25;
constexpr double kFastest = 16.0;
constexpr double kJumpSeconds = 5.0;
constexpr float kFlySpeed = 2.0f;       // metres a second of the wall clock
constexpr float kTurnPerPixel = 0.25f;  // degrees
constexpr Uint32 kIdleMilliseconds = 10;
constexpr int kHeatmapShare = 3;  // the heatmap inset is a third of the picture across and up

// `inset` scaled down by `share` into the bottom-left corner of `picture`, `above` pixels over its bottom edge.
void drawInset(codec::Image& picture, const codec::Image& inset, int share, int above) {
    // Integer division rounds down: a 1280 x 720 picture with a share of 3 gets an inset of 426 x
    // 240. One that is empty or does not fit is left out, which also keeps the divisions below
    // from dividing by zero.
    const int width = picture.width / share;
    const int height = picture.height / share;
    const int top = picture.height - above - height;
    if (inset.empty() || width <= 0 || height <= 0 || top < 0) return;
    for (int y = 0; y < height; ++y) {
        // Nearest pixel, no smoothing. As y stays below height, the source row stays inside the
        // inset: with 720 rows shrunk to 240, y = 239 reads row 717.
        const uint8_t* from = inset.row(y * inset.height / height);
        uint8_t* to = picture.row(top + y);
        for (int x = 0; x < width; ++x)
            std::copy_n(from + static_cast<size_t>(x * inset.width / width) * 4, 4, to + static_cast<size_t>(x) * 4);
    }
}

const char* viewName(ReplayView view) {
    switch (view) {
        case ReplayView::Participant: return "participant";
        case ReplayView::Overview: return "overview";
        case ReplayView::Free: return "free camera";
    }
    return "";
}

class Viewer {
public:
    Viewer(Replay& replay, ReplayPainter& painter, ReplayWindow& window, ReplayView view)
        : replay_(replay), painter_(painter), window_(window), view_(view) {}

    RunStatus run() {
        double last = clock_.now();
        while (!closed_) {
            const double now = clock_.now();
            const double wall = now - last;
            last = now;
            // Events come before the time moves, so a pause or a seek counts in this same pass.
            // Polling also refreshes the keyboard state that fly() reads.
            handleEvents();
            fly(static_cast<float>(wall));
            // Wall time times speed gives visit time: a pass of 0.02 s at speed 4 moves the visit
            // on by 0.08 s.
            if (playing_) advance(wall * speed_);
            if (RunStatus shown = show(); !shown) return shown;
            SDL_Delay(kIdleMilliseconds);
        }
        return {};
    }

private:
    const RecordedVisit& visit() const { return replay_.visit(); }

    // Leaves dirty_ alone, because show() notices a new frame by itself; time that passes within
    // one frame costs no painting.
    void advance(double seconds) {
        time_ = std::min(time_ + seconds, visit().seconds());
        if (time_ >= visit().seconds()) playing_ = false;
    }
    // Any target is allowed, as it is clamped to the visit: five seconds back from 3 s lands on 0.
    // Whether the replay plays is left as it was.
    void seek(double seconds) {
        time_ = std::clamp(seconds, 0.0, visit().seconds());
        dirty_ = true;
    }
    void stepFrames(int by) {
        playing_ = false;
        const size_t now = visit().frameAt(time_);
        // Steps stop at both ends: with 100 frames, one on from 99 stays at 99, and one back from
        // 0 stays at 0. With no frames the subtraction wraps round, but the check below then
        // leaves the result unused.
        const size_t next = by > 0 ? std::min(now + 1, visit().frameEnds.size() - 1) : (now == 0 ? 0 : now - 1);
        if (!visit().frameEnds.empty()) seek(visit().frameEnds[next]);
    }

    void handleEvents() {
        SDL_Event event;
        while (window_.poll(event)) {
            if (event.type == SDL_QUIT) closed_ = true;
            if (event.type == SDL_KEYDOWN) key(event.key.keysym.sym);
            if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
                click(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) dragging_ = false;
            // click() starts a drag only off the timeline, so pressing there and moving does not
            // turn the camera. A move of 40 pixels turns it by 10 degrees; the pitch stops short
            // of straight up or down.
            if (event.type == SDL_MOUSEMOTION && dragging_ && view_ == ReplayView::Free) {
                free_.yaw += static_cast<float>(event.motion.xrel) * kTurnPerPixel;
                free_.pitch =
                    std::clamp(free_.pitch + static_cast<float>(event.motion.yrel) * kTurnPerPixel, -89.0f, 89.0f);
                dirty_ = true;
            }
        }
    }

    void key(SDL_Keycode code) {
        switch (code) {
            case SDLK_ESCAPE: closed_ = true; break;
            case SDLK_SPACE:
                // At the end of the visit Space cannot start playing; a seek back has to come
                // first.
                playing_ = !playing_ && time_ < visit().seconds();
                dirty_ = true;
                break;
            case SDLK_RIGHT: stepFrames(1); break;
            case SDLK_LEFT: stepFrames(-1); break;
            case SDLK_UP: seek(time_ + kJumpSeconds); break;
            case SDLK_DOWN: seek(time_ - kJumpSeconds); break;
            case SDLK_HOME: seek(0.0); break;
            case SDLK_n:
                if (const std::optional<double> next = visit().nextEvent(time_)) seek(*next);
                break;
            case SDLK_RIGHTBRACKET:
                // Doubling and halving powers of two is exact, so the same number of presses the
                // other way returns to precisely 1, unless a limit was hit between.
                speed_ = std::min(kFastest, speed_ * 2.0);
                dirty_ = true;
                break;
            case SDLK_LEFTBRACKET:
                speed_ = std::max(kSlowest, speed_ / 2.0);
                dirty_ = true;
                break;
            case SDLK_v: nextView(); break;
            case SDLK_h:
                heatmapShown_ = !heatmapShown_;
                dirty_ = true;
                break;
            default: break;
        }
    }

    void nextView() {
        view_ = view_ == ReplayView::Participant ? ReplayView::Overview
                : view_ == ReplayView::Overview  ? ReplayView::Free
                                                 : ReplayView::Participant;
        // Each switch to the free camera starts it again from the overview's place for the current
        // head, dropping where it was flown before. Without a main camera it keeps its last pose.
        if (view_ == ReplayView::Free)
            if (const engine::render::Camera* main = engine::render::Camera::main(replay_.session().world().scene()))
                free_ = ReplayPainter::overviewPose(main->transform().position(), main->transform().forward());
        dirty_ = true;
    }

    void click(int x, int y) {
        // The strip is measured on the picture last painted, which is the one the user clicked on.
        // A click in it never starts a drag, even when it gives no time to seek to.
        const codec::Image& shown = picture_;
        const float strip = ReplayOverlay::timelineHeight(shown.height);
        if (static_cast<float>(y) >= static_cast<float>(shown.height) - strip) {
            if (const auto t = ReplayOverlay::timelineTime(static_cast<float>(x), shown.width, visit().seconds()))
                seek(*t);
            return;
        }
        dragging_ = true;
    }

    void fly(float wall) {
        if (view_ != ReplayView::Free) return;
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        const engine::Quat turn = shotRotation(free_);
        engine::Vec3 move(0.0f);
        // Opposite keys cancel out, since each difference is 1, 0 or -1. W, S, A and D follow the
        // camera's turn; E and Q go along the world's vertical whatever the pitch.
        move += turn * engine::Vec3(0, 0, 1) * static_cast<float>(keys[SDL_SCANCODE_W] - keys[SDL_SCANCODE_S]);
        move += turn * engine::Vec3(1, 0, 0) * static_cast<float>(keys[SDL_SCANCODE_D] - keys[SDL_SCANCODE_A]);
        move += engine::Vec3(0, 1, 0) * static_cast<float>(keys[SDL_SCANCODE_E] - keys[SDL_SCANCODE_Q]);
        // Normalizing a zero vector would put NaN into the position. Normalizing the rest keeps
        // two keys together no faster than one: 0.02 s moves 0.04 m either way.
        if (glm::length(move) < 1e-4f) return;
        free_.position += glm::normalize(move) * kFlySpeed * wall;
        dirty_ = true;
    }

    // The picture of the moment, painted again when the frame, the view or the viewer's state has changed. Every
    // frame reached is drawn, so the participant's view is there whichever view was shown before.
    RunStatus show() {
        const size_t frame = visit().frameAt(time_);
        // played() is a count and frame an index, so frame 9 is the one on show when played() is
        // 10.
        if (!dirty_ && frame + 1 == replay_.played()) return {};
        if (RunStatus played = replay_.playTo(frame, true); !played) return played;
        try {
            // A failure to paint becomes a RunFailure, which ends run() and reaches the caller
            // instead of an exception.
            picture_ = painter_.paint(replay_, view_, free_, true);
        } catch (const std::exception& e) {
            return RunFailure{ExitCode::OutputFailed, fmt::format("replay: frame {}: {}", replay_.played(), e.what())};
        }
        // Comes after painting, as heatmap() takes its size from picture_ and a fresh paint would
        // cover the inset.
        if (heatmapShown_)
            drawInset(picture_, heatmap(), kHeatmapShare,
                      static_cast<int>(ReplayOverlay::timelineHeight(picture_.height)));
        dirty_ = false;
        window_.show(picture_);
        window_.setTitle(
            fmt::format("Aisle replay: {}, {} x{}", viewName(view_), playing_ ? "playing" : "paused", speed_));
        return {};
    }

    // The cart's heatmap so far, drawn again when it has new samples or the replay went back.
    const codec::Image& heatmap() {
        engine::World& world = replay_.session().world();
        store::shoppingCart* cart = world.scene().findComponent<store::shoppingCart>();
        // With no cart the cached image is emptied, and drawInset() then draws nothing.
        if (!cart) return heatmap_ = {};
        if (cart->samples().size() != heatmapSamples_ || heatmap_.empty()) {
            heatmap_ = visitHeatmap(world, *cart, {picture_.width, picture_.height});
            heatmapSamples_ = cart->samples().size();
        }
        return heatmap_;
    }

    // All three are borrowed and must outlive the viewer, which lives as long as the viewReplay()
    // call.
    Replay& replay_;
    ReplayPainter& painter_;
    ReplayWindow& window_;
    engine::SteadyClock clock_;
    // Seconds of the visit, kept from 0 to its length by advance() and seek().
    double time_ = 0.0;
    double speed_ = 1.0;
    bool playing_ = true;
    bool closed_ = false;
    bool dirty_ = true;  // the picture must be painted again
    bool dragging_ = false;
    ReplayView view_;
    ShotPose free_;
    codec::Image picture_;
    bool heatmapShown_ = false;
    codec::Image heatmap_;
    size_t heatmapSamples_ = 0;
};

}  // namespace

RunStatus viewReplay(Replay& replay, ReplayPainter& painter, ReplayWindow& window, ReplayView view) {
    return Viewer(replay, painter, window, view).run();
}

}  // namespace session
