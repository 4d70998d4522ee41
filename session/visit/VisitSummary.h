#pragma once
// What a visit comes to, for the results' visit.json (records/VisitJson.h declares the file): the run's
// counts and, from the scene's cart, what was bought, the mode and how far checkout went; the study's
// labels, when it started, the scene file's digest, the program's version, how the visit ended, and the
// purchases and removals in order with their times. Prices and the total are kept in cents.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/VisitJson.h"
#include "session/run/StudyLabels.h"
#include "session/run/WallTime.h"
#include "store/shoppingCart.h"

namespace engine {
class Scene;
}

namespace session {

using Checkout = store::shoppingCart::Checkout;

struct VisitItem {
    std::string name;             // the bought object's name
    std::int64_t priceCents = 0;  // its price, rounded to the cent
};

// How the visit ended; Running until it has.
enum class VisitEnd {
    Running,
    Finished,  // the script played to its end
    Quit,      // the scene quit the program
    BackKey,   // the back key quit the program, or left the visit's scene for good
    Killed,    // an interrupt or termination signal ended it
    Failed,    // a frame failed (an error on the log says why)
};

// A purchase or a removal, as the cart reported it.
struct CartEvent {
    double seconds = 0.0;  // simulated seconds since the visit began
    bool bought = true;    // else removed
    std::string name;      // the item's name, without its clone suffixes
    std::int64_t priceCents = 0;
    int index = 0;  // its index in the cart's lists (before the removal, for a removal)
};

// A file the scene was built from besides its own, such as its planogram.
struct SourceFile {
    std::string file;    // as the scene read it
    std::string sha256;  // its bytes' digest; empty when it could not be read
};

// A resume of a visit that died: where its recording went on live (see VisitResume.h).
struct Resumption {
    uint64_t frame = 0;    // the frames replayed: the visit went on live after this one
    double seconds = 0.0;  // simulated seconds then
    std::string at;        // the wall-clock moment of the resume, ISO 8601 (WallTime.h)
};

// The cart's part of the summary; absent without a cart.
struct CartSummary {
    bool lineal = true;            // shelf mode, else store mode
    std::vector<VisitItem> items;  // in purchase order
    std::int64_t totalCents = 0;   // the cart's exact total
    Checkout checkout = Checkout::Shopping;
    size_t samples = 0;
};

struct VisitSummary {
    std::string scene;   // as given
    std::string script;  // as given
    int fps = 0;
    uint64_t frames = 0;
    double seconds = 0.0;  // the sum of the frame times
    std::optional<CartSummary> cart;
    int warnings = 0;
    int errors = 0;
    StudyLabels labels;                    // an empty label is written as null
    std::string started;                   // ISO 8601 (WallTime.h)
    std::string sceneFile;                 // the file the scene was loaded from
    std::string sceneSha256;               // its bytes' digest; empty when it could not be read
    std::vector<SourceFile> sceneSources;  // the files the scene was built from besides its own (a planogram)
    std::string version;                   // the program's
    VisitEnd end = VisitEnd::Running;
    std::vector<CartEvent> cartEvents;  // in the order they came
    std::optional<double> sampleRate;   // samples.csv's rate, for a live visit's resume; written when set
    std::vector<Resumption> resumed;    // every resume, in order; written when there is one
    std::optional<records::VisitJson::EyeGaze> eyeGaze;  // the eye tracker's samples, when the gaze was cast with them
};

// The summary before the first frame, saying Running: the scene and script as given, the labels, the
// start, the loaded scene's file and its digest, the program's version.
VisitSummary startSummary(std::string scene, std::string script, const StudyLabels& labels, const engine::Scene& loaded,
                          const WallTime& start);
std::string fileSha256(const std::filesystem::path& file);  // the file's digest; empty when it cannot be read
std::string itemName(std::string_view objectName);          // without its trailing "(Clone)" suffixes
CartSummary summarizeCart(const store::shoppingCart& cart);
const char* checkoutName(Checkout checkout);  // "shopping", "till", "finished"
const char* endName(VisitEnd end);            // "running", "finished", "quit", "back key", "killed", "failed"
records::VisitJson visitRecord(const VisitSummary& summary);  // what visit.json holds of it
std::string visitJson(const VisitSummary& summary);           // visit.json's text (records/VisitJson.h)

}  // namespace session
