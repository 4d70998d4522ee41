#pragma once
// The two walkers of a JSON record's key list (records/VisitJson.cpp, records/StudyManifest.cpp): a record
// declares its keys once, as a function template taking either, and both its writer and its reader walk it.
// The reader takes each key as the writer wrote it; json's own exception names a missing or mistyped one.
//
// text: as is (made valid UTF-8); label: null when empty; optionalText: written when not empty; money: the amount
// whole cents make; milliseconds: seconds rounded to the millisecond; optional: written when set; list: objects of
// their own keys; object: one object of its own keys, written when set.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/Utf8Text.h"
#include "records/Cents.h"

namespace records {

enum class WhenEmpty { Written, Left };  // a list with no entries: written as [], or the key left out

class JsonKeyWriter {
public:
    explicit JsonKeyWriter(nlohmann::ordered_json& json) : json_(json) {}

    void text(const char* key, const std::string& value) { json_[key] = codec::validUtf8(value); }
    void label(const char* key, const std::string& value) {
        json_[key] = value.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(codec::validUtf8(value));
    }
    void optionalText(const char* key, const std::string& value) {
        if (!value.empty()) text(key, value);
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
        nlohmann::ordered_json& list = json_[key] = nlohmann::ordered_json::array();
        for (const Entry& entry : entries) {
            nlohmann::ordered_json one = nlohmann::ordered_json::object();
            JsonKeyWriter writer(one);
            keys(writer, entry);
            list.push_back(std::move(one));
        }
    }

    template <class Entry, class Keys>
    void object(const char* key, const std::optional<Entry>& entry, Keys keys) {  // written when set
        if (!entry) return;
        nlohmann::ordered_json& one = json_[key] = nlohmann::ordered_json::object();
        JsonKeyWriter writer(one);
        keys(writer, *entry);
    }

private:
    nlohmann::ordered_json& json_;
};

class JsonKeyReader {
public:
    explicit JsonKeyReader(const nlohmann::ordered_json& json) : json_(json) {}

    void text(const char* key, std::string& value) { value = json_.at(key).get<std::string>(); }
    void label(const char* key, std::string& value) {
        const nlohmann::ordered_json& at = json_.at(key);
        value = at.is_null() ? std::string() : at.get<std::string>();
    }
    void optionalText(const char* key, std::string& value) {
        if (json_.contains(key)) text(key, value);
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
        for (const nlohmann::ordered_json& one : json_.at(key)) {
            JsonKeyReader reader(one);
            keys(reader, entries.emplace_back());
        }
    }

    template <class Entry, class Keys>
    void object(const char* key, std::optional<Entry>& entry, Keys keys) {
        if (!json_.contains(key)) return;
        JsonKeyReader reader(json_.at(key));
        entry = Entry{};
        keys(reader, *entry);
    }

private:
    const nlohmann::ordered_json& json_;
};

}  // namespace records
