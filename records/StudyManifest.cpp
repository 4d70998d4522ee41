/*
 * Turns a study manifest into JSON text and back, and loads one from a study's folder. Both
 * directions pass through manifestKeys(), with a key writer or a key reader as its first argument,
 * so the two cannot drift apart in key names or order. Reading goes from the file's bytes to
 * parseStudyManifest(), and failures come back as a FileError rather than as a JSON exception.
 */
#include "records/StudyManifest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "records/JsonKeys.h"

namespace records {

namespace {

using Json = nlohmann::ordered_json;

// study.json's keys, in the order they are written: the one list the writer and the reader walk.
template <class Keys, class Manifest>
void manifestKeys(Keys& keys, Manifest& m) {
    keys.number("format", m.format);
    keys.optionalText("protocol", m.protocol.file);
    keys.optionalText("protocolSha256", m.protocol.sha256);
    // The lambda's parameters are generic because the writer walks a const manifest and the reader
    // a mutable one; naming StudyManifest::Visit& here would not compile for the writer.
    keys.list("visits", m.visits, WhenEmpty::Written, [](auto& visit, auto& v) {
        visit.text("folder", v.folder);
        visit.text("participant", v.participant);
        visit.label("session", v.session);
        visit.label("condition", v.condition);
        visit.label("study", v.study);
        visit.text("script", v.script);
        visit.text("scriptSha256", v.scriptSha256);
        visit.text("scene", v.scene);
        visit.text("sceneFile", v.sceneFile);
        visit.label("sceneSha256", v.sceneSha256);
        visit.label("planogram", v.planogram);
        visit.label("planogramSha256", v.planogramSha256);
        visit.text("version", v.version);
        visit.number("shard", v.shard);
        visit.number("shards", v.shards);
    });
}

}  // namespace

std::string studyManifestText(const StudyManifest& manifest) {
    Json json = Json::object();
    JsonKeyWriter writer(json);
    manifestKeys(writer, manifest);
    // The replace handler puts U+FFFD for bytes that are not UTF-8, where the default handler
    // would throw out of the write.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

codec::Result<StudyManifest> parseStudyManifest(std::string_view text, const std::string& name) {
    // With exceptions off, malformed text gives a discarded value, which the next line turns into
    // an error along with valid JSON that is an array or a number.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return codec::FileError{name, "not a JSON object"};
    try {
        StudyManifest manifest;
        JsonKeyReader reader(json);
        manifestKeys(reader, manifest);
        // Compared only after the whole walk, so a key that fails to read is reported before a
        // differing format.
        if (manifest.format != StudyManifest::kFormat)
            return codec::FileError{name, fmt::format("a study manifest of format {}, not {}", manifest.format,
                                                      StudyManifest::kFormat)};
        return manifest;
    } catch (const Json::exception& e) {
        return codec::FileError{name, e.what()};
    }
}

codec::Result<StudyManifest> readStudyManifest(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / StudyManifest::kFile;
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, StudyManifest::kMaxFileBytes);
    if (!bytes) return bytes.error();
    const std::vector<uint8_t>& b = bytes.value();
    // The view borrows the bytes held by `bytes`, which outlives the call.
    return parseStudyManifest(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), file.string());
}

}  // namespace records
