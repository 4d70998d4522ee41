#pragma once
// visit.json, what a visit comes to, as its file holds it: the keys in the order they are written, each
// field below standing for the key of its name (where the two differ, the comment names the key). The
// keys are declared once, in VisitJson.cpp's visitKeys(), which both the writer and the reader walk.
//
// Written 2-space indented with a final line feed; text that is not valid UTF-8 with its invalid bytes
// escaped (codec/Utf8Text.h); an empty label, mode, checkout or digest as null; money as the amount its
// cents make; the visit's seconds and the times of cart events and resumes rounded to the millisecond.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/Result.h"

namespace records {

struct VisitJson {
    static constexpr const char* kFile = "visit.json";
    // A summary lists each purchase and removal; a larger file is no visit's and is refused unread.
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;

    struct Item {
        std::string name{};
        std::int64_t priceCents = 0;  // "price"
        bool operator==(const Item&) const = default;
    };
    struct Source {
        std::string file{};
        std::string sha256{};  // null when empty
        bool operator==(const Source&) const = default;
    };
    struct CartEvent {
        double time = 0.0;
        std::string event{};  // "bought" or "removed"
        std::string name{};
        std::int64_t priceCents = 0;  // "price"
        int index = 0;
        bool operator==(const CartEvent&) const = default;
    };
    struct Gap {  // a stretch of the visit without gaze
        double start = 0.0;
        double end = 0.0;
        bool operator==(const Gap&) const = default;
    };
    struct EyeGaze {  // the eye tracker's samples the visit's gaze was cast with
        std::string file{};
        std::string sha256{};  // null when empty
        double offset = 0.0;   // seconds added to the file's times
        std::uint64_t samples = 0;
        std::uint64_t framesWithoutGaze = 0;
        std::vector<Gap> gaps{};
        bool operator==(const EyeGaze&) const = default;
    };
    struct Resume {
        std::uint64_t frame = 0;
        double time = 0.0;
        std::string at{};
        bool operator==(const Resume&) const = default;
    };

    std::string scene{};
    std::string script{};
    int fps = 0;
    std::uint64_t frames = 0;
    double seconds = 0.0;
    std::string mode{};  // "shelf" or "store"; null without a cart
    std::vector<Item> items{};
    std::uint64_t itemCount = 0;
    std::int64_t totalCents = 0;  // "totalPrice"
    std::string checkout{};       // null without a cart
    std::uint64_t samples = 0;
    int warnings = 0;
    int errors = 0;
    std::string participant{};  // the study's labels, null when empty
    std::string condition{};
    std::string study{};
    std::string started{};
    std::string sceneFile{};
    std::string sceneSha256{};
    std::vector<Source> sceneSources{};  // read as none from a file without the key
    std::string version{};
    std::string end{};
    std::vector<CartEvent> cartEvents{};
    std::optional<double> sampleRate{};  // written when set
    std::vector<Resume> resumed{};       // written when there is one
    std::optional<EyeGaze> eyeGaze{};    // written when the gaze was an eye tracker's, else it was the head's

    bool operator==(const VisitJson&) const = default;
};

std::string visitJsonText(const VisitJson& visit);  // the file's text
// The visit that text holds; `name` is the subject of the FileError saying which key is missing or mistyped.
codec::Result<VisitJson> parseVisitJson(std::string_view text, const std::string& name);
codec::Result<VisitJson> readVisitJson(const std::filesystem::path& folder);  // the folder's visit.json

}  // namespace records
