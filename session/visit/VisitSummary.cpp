#include "session/visit/VisitSummary.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "codec/Sha256.h"
#include "codec/Utf8Text.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "session/ProgramVersion.h"
#include "store/Cents.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

using Json = nlohmann::ordered_json;

Json text(std::string_view value) { return codec::validUtf8(value); }
Json label(const std::string& value) { return value.empty() ? Json(nullptr) : text(value); }
Json digest(const std::string& sha256) { return sha256.empty() ? Json(nullptr) : Json(sha256); }
double milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

Json cartEventJson(const CartEvent& event) {
    return {{"time", milliseconds(event.seconds)},
            {"event", event.bought ? "bought" : "removed"},
            {"name", text(event.name)},
            {"price", store::centsAmount(event.priceCents)},
            {"index", event.index}};
}

// Far beyond a scene file; the loader has read the file already.
constexpr uint64_t kLargestHashedScene = uint64_t{1} << 30;

// The file's digest, or empty when it cannot be read.
std::string fileSha256(const std::filesystem::path& file) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kLargestHashedScene);
    return bytes ? codec::sha256Hex(bytes.value()) : std::string();
}

}  // namespace

VisitSummary startSummary(std::string scene, std::string script, const StudyLabels& labels, const engine::Scene& loaded,
                          const WallTime& start) {
    VisitSummary summary;
    summary.scene = std::move(scene);
    summary.script = std::move(script);
    summary.labels = labels;
    summary.started = isoTime(start);
    summary.sceneFile = loaded.file().string();
    summary.sceneSha256 = fileSha256(loaded.file());
    for (const std::filesystem::path& source : loaded.sourceFiles())
        summary.sceneSources.push_back({source.string(), fileSha256(source)});
    summary.version = programVersion();
    return summary;
}

std::string itemName(std::string_view objectName) {
    while (objectName.ends_with(kCloneSuffix)) objectName.remove_suffix(kCloneSuffix.size());
    return std::string(objectName);
}

CartSummary summarizeCart(const store::shoppingCart& cart) {
    CartSummary summary;
    summary.lineal = cart.isLineal;
    summary.totalCents = cart.totalCents();
    summary.checkout = cart.checkoutState();
    summary.samples = cart.samples().size();
    for (size_t i = 0; i < cart.items().size(); ++i) {
        const engine::SceneObject* clone = cart.items()[i].get();
        summary.items.push_back({clone ? itemName(clone->name()) : std::string(), store::toCents(cart.prices().at(i))});
    }
    return summary;
}

const char* checkoutName(Checkout checkout) {
    switch (checkout) {
        case Checkout::Shopping: return "shopping";
        case Checkout::AtTill: return "till";
        case Checkout::Finished: return "finished";
    }
    return "shopping";
}

const char* endName(VisitEnd end) {
    switch (end) {
        case VisitEnd::Running: return "running";
        case VisitEnd::Finished: return "finished";
        case VisitEnd::Quit: return "quit";
        case VisitEnd::BackKey: return "back key";
        case VisitEnd::Killed: return "killed";
        case VisitEnd::Failed: return "failed";
    }
    return "running";
}

std::string visitJson(const VisitSummary& summary) {
    Json json;
    json["scene"] = text(summary.scene);
    json["script"] = text(summary.script);
    json["fps"] = summary.fps;
    json["frames"] = summary.frames;
    json["seconds"] = summary.seconds;
    const CartSummary empty;
    const CartSummary& cart = summary.cart ? *summary.cart : empty;
    json["mode"] = summary.cart ? Json(cart.lineal ? "shelf" : "store") : nullptr;
    json["items"] = Json::array();
    for (const VisitItem& item : cart.items)
        json["items"].push_back({{"name", text(item.name)}, {"price", store::centsAmount(item.priceCents)}});
    json["itemCount"] = cart.items.size();
    json["totalPrice"] = store::centsAmount(cart.totalCents);
    json["checkout"] = summary.cart ? Json(checkoutName(cart.checkout)) : nullptr;
    json["samples"] = cart.samples;
    json["warnings"] = summary.warnings;
    json["errors"] = summary.errors;
    json["participant"] = label(summary.labels.participant);
    json["condition"] = label(summary.labels.condition);
    json["study"] = label(summary.labels.study);
    json["started"] = summary.started;
    json["sceneFile"] = text(summary.sceneFile);
    json["sceneSha256"] = digest(summary.sceneSha256);
    json["sceneSources"] = Json::array();
    for (const SourceFile& source : summary.sceneSources)
        json["sceneSources"].push_back({{"file", text(source.file)}, {"sha256", digest(source.sha256)}});
    json["version"] = summary.version;
    json["end"] = endName(summary.end);
    json["cartEvents"] = Json::array();
    for (const CartEvent& event : summary.cartEvents) json["cartEvents"].push_back(cartEventJson(event));
    if (summary.sampleRate) json["sampleRate"] = *summary.sampleRate;
    for (const Resumption& resume : summary.resumed)
        json["resumed"].push_back({{"frame", resume.frame}, {"time", milliseconds(resume.seconds)}, {"at", resume.at}});
    // Every text went through text() already; replacing what is still not UTF-8 keeps a missed one from
    // throwing out of the write.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace session
