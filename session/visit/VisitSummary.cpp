/*
 * Gathers what a visit comes to and turns it into the record behind visit.json. startSummary()
 * fills in what is known before the first frame, and summarizeCart() copies the cart's state at
 * the moment it is called. visitRecord() then maps the summary to the record, with enums as words,
 * and visitJson() makes the text. Nothing here writes a file, so the same summary can be turned
 * into text again as the visit goes on.
 */
#include "session/visit/VisitSummary.h"

#include <cmath>
#include <utility>

#include "codec/FileBytes.h"
#include "codec/Sha256.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "records/Cents.h"
#include "session/ProgramVersion.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// Far beyond a scene file; the loader has read the file already.
constexpr uint64_t kLargestHashedScene = uint64_t{1} << 30;

}  // namespace

// Reads the whole file into memory, up to 1 GiB. A file that is larger or cannot be read gives an
// empty digest and no error, so a missing digest does not stop a visit.
std::string fileSha256(const std::filesystem::path& file) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kLargestHashedScene);
    return bytes ? codec::sha256Hex(bytes.value()) : std::string();
}

VisitSummary startSummary(std::string scene, std::string script, const StudyLabels& labels, const engine::Scene& loaded,
                          const WallTime& start) {
    // The end keeps its default, Running, so a visit.json written from this and never replaced
    // tells a later resume that the process died.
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

// Removes the suffix as often as it is repeated at the end: "Milk(Clone)(Clone)" becomes "Milk",
// while "Milk(Clone) 2" stays as it is.
std::string itemName(std::string_view objectName) {
    while (objectName.ends_with(kCloneSuffix)) objectName.remove_suffix(kCloneSuffix.size());
    return std::string(objectName);
}

CartSummary summarizeCart(const store::shoppingCart& cart) {
    CartSummary summary;
    summary.lineal = cart.isLineal;
    // Taken from the cart and not added up from the item prices below, which are each rounded to
    // the cent.
    summary.totalCents = cart.totalCents();
    summary.checkout = cart.checkoutState();
    summary.samples = cart.samples().size();
    // The cart keeps items and prices in two lists with matching indices, so both must be the same
    // length here.
    for (size_t i = 0; i < cart.items().size(); ++i) {
        // An item whose object is null is kept with an empty name, so its price and place in the
        // order are not lost.
        const engine::SceneObject* clone = cart.items()[i].get();
        summary.items.push_back(
            {clone ? itemName(clone->name()) : std::string(), records::toCents(cart.prices().at(i))});
    }
    return summary;
}

// Has no default case, so a compiler can warn when a new state is not named; the last return
// covers values outside the enum.
const char* checkoutName(Checkout checkout) {
    switch (checkout) {
        case Checkout::Shopping: return "shopping";
        case Checkout::AtTill: return "till";
        case Checkout::Finished: return "finished";
    }
    return "shopping";
}

// These words go into visit.json, and resuming depends on "running" and "killed", so changing them
// would affect existing results folders.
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

std::string visitJson(const VisitSummary& summary) { return records::visitJsonText(visitRecord(summary)); }

records::VisitJson visitRecord(const VisitSummary& summary) {
    // Designated initializers must follow the order in which the record declares its fields; keep
    // to it when adding one.
    records::VisitJson visit{.scene = summary.scene,
                             .script = summary.script,
                             .fps = summary.fps,
                             .frames = summary.frames,
                             .seconds = summary.seconds,
                             .warnings = summary.warnings,
                             .errors = summary.errors,
                             .participant = summary.labels.participant,
                             .condition = summary.labels.condition,
                             .study = summary.labels.study,
                             .started = summary.started,
                             .sceneFile = summary.sceneFile,
                             .sceneSha256 = summary.sceneSha256,
                             .version = summary.version,
                             .end = endName(summary.end),
                             .sampleRate = summary.sampleRate,
                             .eyeGaze = summary.eyeGaze};
    // Without a cart these fields keep the record's own defaults, which keeps a scene with no cart
    // apart from an empty cart, whose mode and checkout are set.
    if (summary.cart) {
        const CartSummary& cart = *summary.cart;
        visit.mode = cart.lineal ? "shelf" : "store";
        for (const VisitItem& item : cart.items) visit.items.push_back({item.name, item.priceCents});
        visit.itemCount = cart.items.size();
        visit.totalCents = cart.totalCents;
        visit.checkout = checkoutName(cart.checkout);
        visit.samples = cart.samples;
    }
    for (const SourceFile& source : summary.sceneSources) visit.sceneSources.push_back({source.file, source.sha256});
    // The order is kept, since each index refers to the cart's lists as they stood at that event.
    for (const CartEvent& event : summary.cartEvents)
        visit.cartEvents.push_back(
            {event.seconds, event.bought ? "bought" : "removed", event.name, event.priceCents, event.index});
    for (const Resumption& resume : summary.resumed) visit.resumed.push_back({resume.frame, resume.seconds, resume.at});
    return visit;
}

}  // namespace session
