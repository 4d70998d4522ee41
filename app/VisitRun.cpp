#include "app/VisitRun.h"

#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "app/AppTypes.h"
#include "app/HeadlessContext.h"
#include "app/LockstepAudio.h"
#include "app/LogFile.h"
#include "app/LogPrinter.h"
#include "app/VisitHeatmap.h"
#include "app/VisitSummary.h"
#include "app/visit/VisitPlayer.h"
#include "app/visit/VisitScript.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "heatmap/StringUtility.h"
#include "codec/AtomicFile.h"
#include "codec/ImageFile.h"
#include "store/shoppingCart.h"

namespace app {

namespace {

constexpr int kDefaultFps = 30;
constexpr const char* kPointsFile = "points.txt";
constexpr const char* kHeatmapFile = "heatmap.png";
constexpr const char* kSummaryFile = "visit.json";
constexpr const char* kLogFile = "log.txt";

// An absent folder is made; an empty one is taken; anything else is refused, so what an earlier
// visit recorded is never written over. Returns why the folder cannot take the results.
std::optional<std::pair<ExitCode, std::string>> prepareFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status))
            return std::pair{ExitCode::BadCommandLine, fmt::format("{}: not a folder", folder.string())};
        const bool empty = std::filesystem::is_empty(folder, error);
        if (error)
            return std::pair{ExitCode::OutputFailed,
                             fmt::format("{}: the folder cannot be read: {}", folder.string(), error.message())};
        if (!empty)
            return std::pair{ExitCode::BadCommandLine,
                             fmt::format("{}: the folder holds files already; results are never written over",
                                         folder.string())};
        return std::nullopt;
    }
    if (!std::filesystem::create_directories(folder, error) && error)
        return std::pair{ExitCode::OutputFailed,
                         fmt::format("{}: the folder cannot be made: {}", folder.string(), error.message())};
    return std::nullopt;
}

void collectCarts(engine::SceneObject& object, std::vector<store::shoppingCart*>& carts) {
    for (store::shoppingCart* cart : object.getComponents<store::shoppingCart>()) carts.push_back(cart);
    for (engine::Transform* child : object.transform().children()) collectCarts(child->object(), carts);
}

// Every cart of the scene, active or not, in scene order.
std::vector<store::shoppingCart*> cartsOf(const engine::Scene& scene) {
    std::vector<store::shoppingCart*> carts;
    for (engine::SceneObject* root : scene.roots()) collectCarts(*root, carts);
    return carts;
}

// Keeps what the scene's first cart has recorded, after every frame, so a cart that goes with its
// scene (the back key leaves for the menu) does not take the visit's samples, nor the picture they
// lie on, with it. Samples are only ever appended, so keeping them costs the new ones alone.
class CartRecord {
public:
    explicit CartRecord(store::shoppingCart* cart) : cart_(cart) {}

    void update() {
        const store::shoppingCart* cart = cart_.get();
        if (!cart) return;
        const std::vector<engine::Vec3>& samples = cart->samples();
        if (samples.size() < points_.size()) points_.clear();
        points_.insert(points_.end(), samples.begin() + static_cast<std::ptrdiff_t>(points_.size()), samples.end());
        summary_ = summarizeCart(*cart);
        pointRadius_ = cart->pointRadius;
        background_ = heatmapBackground(*cart);
    }
    store::shoppingCart* cart() const { return cart_.get(); }        // null once gone
    const std::optional<CartSummary>& summary() const { return summary_; }  // none without a cart
    const std::vector<engine::Vec3>& points() const { return points_; }
    int pointRadius() const { return pointRadius_; }
    const engine::render::Texture* background() const { return background_.get(); }  // null: white

private:
    engine::Ref<store::shoppingCart> cart_;
    std::optional<CartSummary> summary_;
    std::vector<engine::Vec3> points_;
    int pointRadius_ = 1;  // without a cart there are no samples to stamp
    std::shared_ptr<engine::render::Texture> background_;
};

// What the visit leaves, taken from the world before it is torn down.
struct VisitOutcome {
    RunReport run;
    std::optional<CartSummary> cart;
    std::vector<engine::Vec3> points;
    codec::Image heatmap;
};

// The frames played and their summed time. The sum carries its rounding error along (Neumaier), so
// 67 frames of 0.1 s come to 6.7 s rather than 6.699999999999992 s.
struct Playback {
    uint64_t frames = 0;
    double sum = 0.0;
    double carried = 0.0;

    void add(double frameSeconds) {
        const double next = sum + frameSeconds;
        carried += std::abs(sum) >= std::abs(frameSeconds) ? (sum - next) + frameSeconds : (frameSeconds - next) + sum;
        sum = next;
        ++frames;
    }
    double seconds() const { return sum + carried; }
};

Playback play(engine::World& world, LockstepAudio& audio, CartRecord& cart, visit::VisitScript script, int fps) {
    auto player = std::make_unique<visit::VisitPlayer>(world, std::move(script), fps);
    visit::VisitPlayer& visit = *player;
    world.input().setSource(std::move(player));
    Playback playback;
    try {
        cart.update();
        while (!visit.finished() && !world.quitRequested()) {
            const double frameSeconds = visit.nextFrameSeconds();
            world.step(frameSeconds);
            audio.advance(frameSeconds);
            playback.add(frameSeconds);
            cart.update();
        }
    } catch (const std::exception& e) {
        // The visit stops here, and what it recorded so far is still kept.
        world.log().error(fmt::format("the visit stopped at frame {}: {}", playback.frames + 1, e.what()));
    }
    return playback;
}

VisitOutcome outcome(engine::World& world, const Playback& playback, const CartRecord& record,
                     engine::render::PixelSize size) {
    VisitOutcome result;
    result.run = {world.scene().name(), playback.frames, playback.seconds(), world.scene().objectCount(),
                  world.quitRequested()};
    result.cart = record.summary();
    result.points = record.points();
    try {
        store::shoppingCart* cart = record.cart();
        result.heatmap = cart ? visitHeatmap(world, *cart, size)
                              : heatmapOver(record.points(), heatmapSize(world, size), record.pointRadius(),
                                            record.background());
    } catch (const std::exception& e) {
        world.log().error(fmt::format("{}: the heatmap could not be drawn: {}", kHeatmapFile, e.what()));
    }
    return result;
}

// Each result goes whole under its name or not at all. One that cannot be written does not keep the
// others from being written: each failure is one line naming its file.
std::vector<std::string> writeResults(const VisitRunOptions& options, const VisitOutcome& visit,
                                      const std::string& json, const LogFile& log) {
    std::vector<std::string> failures;
    const auto attempt = [&](const char* name, const auto& write) {
        if (const codec::Status written = write(options.out / name); !written)
            failures.push_back(written.error().message());
    };
    const auto writeText = [](const std::filesystem::path& file, std::string_view text) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        return codec::AtomicFile::writeAll(file, std::span(bytes, text.size()));
    };
    attempt(kPointsFile, [&](const std::filesystem::path& file) {
        // The cart's Finish saved them already when it ran: that file stays as the cart wrote it.
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored)) return codec::Status();
        return writeText(file, heatmap::StringUtility::StringWithVector3Array(visit.points));
    });
    attempt(kHeatmapFile, [&](const std::filesystem::path& file) {
        return visit.heatmap.empty() ? codec::Status() : codec::writeImage(visit.heatmap, file);
    });
    attempt(kSummaryFile, [&](const std::filesystem::path& file) { return writeText(file, json); });
    attempt(kLogFile, [&](const std::filesystem::path& file) { return log.save(file); });
    return failures;
}

void printResults(std::ostream& out, const VisitRunOptions& options, const VisitOutcome& visit, const LogFile& log) {
    fmt::print(out, "results: {}\n", options.out.string());
    fmt::print(out, "  {}   {} samples\n", kPointsFile, visit.points.size());
    if (!visit.heatmap.empty()) fmt::print(out, "  {}  {}x{}\n", kHeatmapFile, visit.heatmap.width, visit.heatmap.height);
    if (visit.cart)
        fmt::print(out, "  {}   {} {}, total {}, {}\n", kSummaryFile, visit.cart->items.size(),
                   visit.cart->items.size() == 1 ? "item" : "items", visit.cart->totalPrice,
                   checkoutName(visit.cart->checkout));
    else
        fmt::print(out, "  {}   no cart in the scene\n", kSummaryFile);
    fmt::print(out, "  {}      {} lines\n", kLogFile, log.lines());
}

}  // namespace

ExitCode runVisit(const VisitRunOptions& options, std::ostream& out, std::ostream& err) {
    if (auto problem = prepareFolder(options.out)) {
        fmt::print(err, "[error] {}\n", problem->second);
        return problem->first;
    }
    LogPrinter printer(out, err);
    LogFile logFile;
    const auto context = headlessContext(options.width, options.height, "visit", err);
    if (!context) return ExitCode::OutputFailed;
    std::optional<VisitOutcome> visit;
    int fps = kDefaultFps;
    {
        engine::World world({.scenesDirectory = options.scenesDirectory, .consoleLog = false});
        world.log().addSink(printer);
        world.log().addSink(logFile);
        registerAppTypes(world.types());
        engine::render::Renderer renderer(world, *context);
        renderer.drawFrames = false;
        LockstepAudio audio(world);
        if (!world.scenes().loadScene(options.scene)) return ExitCode::LoadFailed;
        std::optional<visit::VisitScript> script;
        try {
            script = visit::VisitScript::load(options.script);
            script->checkObjects(world.scene());
        } catch (const visit::VisitScriptError& e) {
            fmt::print(err, "[error] {}\n", e.what());
            return ExitCode::LoadFailed;
        }
        fps = options.fps.value_or(script->fps().value_or(kDefaultFps));
        const std::vector<store::shoppingCart*> carts = cartsOf(world.scene());
        for (store::shoppingCart* cart : carts) cart->pointFilePath = (options.out / kPointsFile).string();
        CartRecord record(carts.empty() ? nullptr : carts.front());
        const Playback playback = play(world, audio, record, std::move(*script), fps);
        visit = outcome(world, playback, record, {options.width, options.height});
        // Leaving the scope tears the scene down; what its components log on the way out is printed,
        // counted and kept before the results are written.
    }
    const VisitSummary summary{.scene = options.scene, .script = options.script.string(), .fps = fps,
                               .frames = visit->run.frames, .seconds = visit->run.simulatedSeconds, .cart = visit->cart,
                               .warnings = printer.warnings(), .errors = printer.errors()};
    const std::vector<std::string> failures = writeResults(options, *visit, visitJson(summary), logFile);
    for (const std::string& failure : failures) fmt::print(err, "[error] {}\n", failure);
    if (!failures.empty()) return ExitCode::OutputFailed;
    printResults(out, options, *visit, logFile);
    printRunSummary(out, visit->run, printer);
    return printer.errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace app
