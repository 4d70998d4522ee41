#include "records/VisitJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "codec/Utf8Text.h"
#include "records/Cents.h"

namespace records {

namespace {

using Json = nlohmann::ordered_json;

enum class WhenEmpty { Written, Left };  // a list with no entries: written as [], or the key left out

// visit.json's keys, in the order they are written: the one list the writer and the reader walk.
template <class Keys, class Visit>
void visitKeys(Keys& keys, Visit& v) {
    keys.text("scene", v.scene);
    keys.text("script", v.script);
    keys.number("fps", v.fps);
    keys.number("frames", v.frames);
    keys.milliseconds("seconds", v.seconds);
    keys.label("mode", v.mode);
    keys.list("items", v.items, WhenEmpty::Written, [](auto& item, auto& i) {
        item.text("name", i.name);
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
    keys.list("resumed", v.resumed, WhenEmpty::Left, [](auto& resume, auto& r) {
        resume.number("frame", r.frame);
        resume.milliseconds("time", r.time);
        resume.text("at", r.at);
    });
}

class Writer {
public:
    explicit Writer(Json& json) : json_(json) {}

    void text(const char* key, const std::string& value) { json_[key] = codec::validUtf8(value); }
    void label(const char* key, const std::string& value) {
        json_[key] = value.empty() ? Json(nullptr) : Json(codec::validUtf8(value));
    }
    template <class T>
    void number(const char* key, T value) {
        json_[key] = value;
    }
    void money(const char* key, std::int64_t cents) { json_[key] = centsAmount(cents); }
    void milliseconds(const char* key, double seconds) { json_[key] = std::round(seconds * 1000.0) / 1000.0; }
    void optional(const char* key, const std::optional<double>& value) {
        if (value) json_[key] = *value;
    }
    template <class Entry, class Keys>
    void list(const char* key, const std::vector<Entry>& entries, WhenEmpty empty, Keys keys) {
        if (entries.empty() && empty == WhenEmpty::Left) return;
        Json& list = json_[key] = Json::array();
        for (const Entry& entry : entries) {
            Json one = Json::object();
            Writer writer(one);
            keys(writer, entry);
            list.push_back(std::move(one));
        }
    }

private:
    Json& json_;
};

// Reads each key as its writer wrote it; json's own exception names a missing or mistyped one.
class Reader {
public:
    explicit Reader(const Json& json) : json_(json) {}

    void text(const char* key, std::string& value) { value = json_.at(key).get<std::string>(); }
    void label(const char* key, std::string& value) {
        const Json& at = json_.at(key);
        value = at.is_null() ? std::string() : at.get<std::string>();
    }
    template <class T>
    void number(const char* key, T& value) {
        value = json_.at(key).get<T>();
    }
    void money(const char* key, std::int64_t& cents) { cents = toCents(json_.at(key).get<double>()); }
    void milliseconds(const char* key, double& seconds) { seconds = json_.at(key).get<double>(); }
    void optional(const char* key, std::optional<double>& value) {
        if (json_.contains(key)) value = json_.at(key).get<double>();
    }
    template <class Entry, class Keys>
    void list(const char* key, std::vector<Entry>& entries, WhenEmpty, Keys keys) {
        if (!json_.contains(key)) return;
        for (const Json& one : json_.at(key)) {
            Reader reader(one);
            keys(reader, entries.emplace_back());
        }
    }

private:
    const Json& json_;
};

}  // namespace

std::string visitJsonText(const VisitJson& visit) {
    Json json = Json::object();
    Writer writer(json);
    visitKeys(writer, visit);
    // Every text went through validUtf8() already; replacing what is still not UTF-8 keeps a missed one
    // from throwing out of the write.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

codec::Result<VisitJson> parseVisitJson(std::string_view text, const std::string& name) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return codec::FileError{name, "not a JSON object"};
    try {
        VisitJson visit;
        Reader reader(json);
        visitKeys(reader, visit);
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
    return parseVisitJson(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), file.string());
}

}  // namespace records
