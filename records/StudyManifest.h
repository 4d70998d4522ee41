#pragma once
// study.json, the manifest of a study's folder: every visit the study's runs planned, each with what it is
// played from, so that an aggregate can tell a complete study from one with visits missing. The keys are
// declared once, in StudyManifest.cpp's manifestKeys(), which both the writer and the reader walk.
//
// `aisle study run` adds its visits (analysis/StudyManifestFile.h); a visit is found by its folder, the
// participant's folder name under the study's folder, with "/ses-SESSION" when the run gave a session.
// Written 2-space indented with a final line feed, the visits in the byte order of their folders; an empty
// label, planogram or digest as null. A study folder played from a study file (protocol/StudyProtocolFile.h)
// names it and its SHA-256 under "protocol" and "protocolSha256".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "codec/Result.h"

namespace records {

struct StudyManifest {
    static constexpr const char* kFile = "study.json";
    static constexpr int kFormat = 1;  // "format": raised when a key changes meaning
    // A line per visit; a larger file is no study's and is refused unread.
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;

    struct Visit {
        std::string folder{};  // under the study's folder: "P01" or "P01/ses-A"
        std::string participant{};
        std::string session{};  // the labels, null when empty
        std::string condition{};
        std::string study{};
        std::string script{};  // as the run was given it
        std::string scriptSha256{};
        std::string scene{};  // as the run was given it
        std::string sceneFile{};
        std::string sceneSha256{};  // null when the file could not be read
        std::string planogram{};    // null for the scene's own
        std::string planogramSha256{};
        std::string version{};  // the program that added the visit
        int shard = 0;          // the run's shard: "shard" of "shards"
        int shards = 1;
        bool operator==(const Visit&) const = default;
    };

    struct Protocol {  // the study file a protocol run played; written when there is one
        std::string file{};
        std::string sha256{};
        bool operator==(const Protocol&) const = default;
    };

    int format = kFormat;
    Protocol protocol{};
    std::vector<Visit> visits{};

    bool operator==(const StudyManifest&) const = default;
};

std::string studyManifestText(const StudyManifest& manifest);  // the file's text
// The manifest that text holds; `name` is the subject of the FileError saying which key is missing or mistyped.
codec::Result<StudyManifest> parseStudyManifest(std::string_view text, const std::string& name);
// The folder's study.json; a FileError when it cannot be read or is no manifest.
codec::Result<StudyManifest> readStudyManifest(const std::filesystem::path& folder);

}  // namespace records
