/*
 * Turns a visit's summary into JSON text and back, and loads one from a visit's folder.
 * visitKeys() is run with a key writer over a const visit or with a key reader over a fresh one,
 * so a key added there is both written and read. Nested lists and objects hand their own keys to a
 * lambda in the same way. On the reading side, file errors, malformed text and JSON exceptions all
 * come back as a FileError.
 */
#include "records/VisitJson.h"

#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "records/JsonKeys.h"

namespace records {

namespace {

using Json = nlohmann::ordered_json;

// visit.json's keys, in the order they are written: the one list the writer and the reader walk.
template <class Keys, class Visit>
void visitKeys(Keys& keys, Visit& v) {
    // The order of these calls is the order in the file, since ordered_json keeps keys as they
    // were inserted.
    keys.text("scene", v.scene);
    keys.text("script", v.script);
    keys.number("fps", v.fps);
    keys.number("frames", v.frames);
    // Rounding loses what lies below a millisecond: 1.23456 s is written as 1.235, so a visit read
    // back may differ from the one written under operator==.
    keys.milliseconds("seconds", v.seconds);
    keys.label("mode", v.mode);
    keys.list("items", v.items, WhenEmpty::Written, [](auto& item, auto& i) {
        item.text("name", i.name);
        // The field holds whole cents while the key holds the amount: 1250 cents stand for 12.5.
        item.money("price", i.priceCents);
    });
    keys.number("itemCount", v.itemCount);
    keys.money("totalPrice", v.totalCents);
    keys.label("checkout", v.checkout);
    keys.number("samples", v.samples);
    keys.number("warnings", v.warnings);
    keys.number("errors", v.errors);
    keys.label("participant", v.participant);
    keys.label("condition", v.condition);
    keys.label("study", v.study);
    keys.text("started", v.started);
    keys.text("sceneFile", v.sceneFile);
    keys.label("sceneSha256", v.sceneSha256);
    keys.list("sceneSources", v.sceneSources, WhenEmpty::Written, [](auto& source, auto& s) {
        source.text("file", s.file);
        source.label("sha256", s.sha256);
    });
    keys.text("version", v.version);
    keys.text("end", v.end);
    keys.list("cartEvents", v.cartEvents, WhenEmpty::Written, [](auto& event, auto& e) {
        event.milliseconds("time", e.time);
        event.text("event", e.event);
        event.text("name", e.name);
        event.money("price", e.priceCents);
        event.number("index", e.index);
    });
    keys.optional("sampleRate", v.sampleRate);
    // Unlike the lists above, this one is left out of the file when empty, so a visit that was
    // never resumed has no "resumed" key.
    keys.list("resumed", v.resumed, WhenEmpty::Left, [](auto& resume, auto& r) {
        resume.number("frame", r.frame);
        resume.milliseconds("time", r.time);
        resume.text("at", r.at);
    });
    // The object is there only when eyeGaze is set; its absence tells a reader that the gaze was
    // the head's.
    keys.object("eyeGaze", v.eyeGaze, [](auto& eyes, auto& e) {
        eyes.text("file", e.file);
        eyes.label("sha256", e.sha256);
        eyes.number("offset", e.offset);
        eyes.number("samples", e.samples);
        eyes.number("framesWithoutGaze", e.framesWithoutGaze);
        eyes.list("gaps", e.gaps, WhenEmpty::Written, [](auto& gap, auto& g) {
            gap.milliseconds("start", g.start);
            gap.milliseconds("end", g.end);
        });
    });
}

}  // namespace

std::string visitJsonText(const VisitJson& visit) {
    Json json = Json::object();
    JsonKeyWriter writer(json);
    visitKeys(writer, visit);
    // Every text went through validUtf8() already; replacing what is still not UTF-8 keeps a missed one
    // from throwing out of the write.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

codec::Result<VisitJson> parseVisitJson(std::string_view text, const std::string& name) {
    // Exceptions are off for the parse alone, so malformed text shows as a discarded value; those
    // thrown while the keys are walked are caught below.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return codec::FileError{name, "not a JSON object"};
    try {
        VisitJson visit;
        JsonKeyReader reader(json);
        visitKeys(reader, visit);
        // Reached only when the whole walk passed, so a partly filled visit is never returned.
        return visit;
    } catch (const Json::exception& e) {
        return codec::FileError{name, e.what()};
    }
}

codec::Result<VisitJson> readVisitJson(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / VisitJson::kFile;
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, VisitJson::kMaxFileBytes);
    if (!bytes) return bytes.error();
    const std::vector<uint8_t>& b = bytes.value();
    // The file's path serves as the error's subject, and the view stays valid because `bytes`
    // lives until the return.
    return parseVisitJson(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), file.string());
}

}  // namespace records
