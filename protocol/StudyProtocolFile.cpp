/*
 * Turns a study file's JSON into a StudyProtocol or into a list of its faults. One Reader is
 * passed through the read functions; they report a fault to it and mostly go on with a default, so
 * that one pass finds many. What they build is fit for use only when the Reader holds no errors,
 * which parseStudyProtocol() makes sure of before it compares the study with the scenes on disk.
 * readStudyProtocol() puts the reading of the file and its hash around that, and
 * missingVisitScripts() is a separate check for headless runs.
 */
#include "protocol/StudyProtocolFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <set>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "codec/Sha256.h"
#include "protocol/ProtocolSources.h"
#include "session/run/StudyLabels.h"

namespace protocol {

namespace {

using Json = nlohmann::ordered_json;

// The most participants a study runs; a count beyond it is a typing slip.
constexpr std::int64_t kMaxParticipants = 100000;

// Builds the key paths that messages show: at(at("trials", 2), "id") gives "trials[2].id", and a
// key at the top level stands alone.
std::string at(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string at(const std::string& path, size_t index) { return fmt::format("{}[{}]", path, index); }

// Walks the file's JSON, each value with its key path, and keeps a message for every fault.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    void fail(const std::string& path, const std::string& why) {
        errors_.push_back(fmt::format("{}: {}: {}", file_, path.empty() ? "(top)" : path, why));
    }
    // Given out for changing, since parseStudyProtocol() moves the messages into its result.
    ProtocolErrors& errors() { return errors_; }

    // Whether the value is an object holding no keys but these.
    bool object(const Json& json, const std::string& path, std::initializer_list<const char*> keys) {
        // The comma reports the fault and then yields the value to return; the readers below use
        // the same form with nullopt and nullptr.
        if (!json.is_object()) return wrongType(json, path, "an object"), false;
        // An unknown key is a fault, so that a misspelt optional setting is not silently ignored.
        // The object still counts as usable, and its known keys are read for further faults.
        for (const auto& item : json.items())
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; }))
                fail(at(path, item.key().c_str()), "no such key here");
        return true;
    }
    const Json* find(const Json& json, const char* key, const std::string& path, bool required) {
        // The pointer leads into `json`, which must outlive it. A key set to null counts as
        // present and fails later as a wrong type, not as missing.
        if (json.contains(key)) return &json.at(key);
        if (required) fail(at(path, key), "missing");
        return nullptr;
    }
    // Nothing comes back both for an absent key and for a wrong type, but the wrong type has been
    // reported by then, so callers can simply put in a default.
    std::optional<std::string> text(const Json& json, const char* key, const std::string& path, bool required) {
        const Json* value = find(json, key, path, required);
        if (!value) return std::nullopt;
        if (!value->is_string()) return wrongType(*value, at(path, key), "text"), std::nullopt;
        return value->get<std::string>();
    }
    std::optional<double> number(const Json& json, const char* key, const std::string& path) {
        const Json* value = find(json, key, path, false);
        if (!value) return std::nullopt;
        if (!value->is_number()) return wrongType(*value, at(path, key), "a number"), std::nullopt;
        return value->get<double>();
    }
    std::optional<std::int64_t> whole(const Json& value, const std::string& path) {
        // The parser keeps 3.0 as a floating-point number, so it is refused here where 3 passes.
        if (!value.is_number_integer()) return wrongType(value, path, "a whole number"), std::nullopt;
        return value.get<std::int64_t>();
    }
    const Json* array(const Json& json, const char* key, const std::string& path, bool required) {
        const Json* value = find(json, key, path, required);
        if (value && !value->is_array()) return wrongType(*value, at(path, key), "a list"), nullptr;
        return value;
    }
    std::optional<std::string> id(const Json& json, const char* key, const std::string& path) {
        const Json* value = find(json, key, path, true);
        return value ? idOf(*value, at(path, key)) : std::nullopt;
    }
    // An id: letters, digits, '-' and '.', so that it names a folder as it stands.
    std::optional<std::string> idOf(const Json& value, const std::string& path) {
        if (!value.is_string()) return wrongType(value, path, "an id"), std::nullopt;
        const std::string id = value.get<std::string>();
        // An id passes only when the folder label made from it is the id itself, so the rule for
        // labels stays in one place and an accepted id needs no change to name a folder.
        if (id.empty() || session::folderLabel(id) != id)
            return fail(path, fmt::format("\"{}\" is not an id of letters, digits, '-' and '.'", id)), std::nullopt;
        return id;
    }
    void unique(std::set<std::string>& seen, const std::string& id, const std::string& path, const char* kind) {
        // The first use of an id is accepted and each later one reported at its own path. Whether
        // the value is kept is up to the caller.
        if (!seen.insert(id).second) fail(path, fmt::format("the {} \"{}\" twice", kind, id));
    }

private:
    void wrongType(const Json& value, const std::string& path, const char* expected) {
        fail(path, fmt::format("expected {}, found {}", expected, value.type_name()));
    }

    std::string file_;
    ProtocolErrors errors_;
};

// Takes either a list of ids or an object with a count and an id pattern, such as {"count": 20,
// "id": "P##"}.
std::vector<std::string> readParticipants(Reader& r, const Json& json) {
    const std::string path = "participants";
    std::vector<std::string> ids;
    if (json.is_array()) {
        std::set<std::string> seen;
        for (size_t i = 0; i < json.size(); ++i) {
            const std::optional<std::string> id = r.idOf(json[i], at(path, i));
            // A refused id has been reported already; leaving it out here keeps it from being
            // compared with the others.
            if (!id) continue;
            r.unique(seen, *id, at(path, i), "participant");
            ids.push_back(*id);
        }
    } else if (r.object(json, path, {"count", "id"})) {
        const Json* count = r.find(json, "count", path, true);
        const std::optional<std::int64_t> n = count ? r.whole(*count, at(path, "count")) : std::nullopt;
        const std::optional<std::string> pattern = r.text(json, "id", path, true);
        // The range is checked before any id is made, as the count sets how many are built and a
        // negative one would become huge as a size_t.
        if (n && (*n < 1 || *n > kMaxParticipants))
            r.fail(at(path, "count"),
                   fmt::format("{} is not a count of participants from 1 to {}", *n, kMaxParticipants));
        else if (n && pattern)
            ids = patternIds(*pattern, static_cast<size_t>(*n));
        // Ids of one pattern differ only in their number, so the first is checked for all of them,
        // and a bad pattern gives one message instead of one for each participant.
        if (!ids.empty() && !r.idOf(ids.front(), at(path, "id"))) ids.clear();
    }
    // When the Reader already holds a fault the study is refused anyway, so the empty list gets a
    // message only if there is none.
    if (ids.empty() && r.errors().empty()) r.fail(path, "no participants");
    return ids;
}

std::vector<Condition> readConditions(Reader& r, const Json& json, const std::filesystem::path& folder) {
    std::vector<Condition> conditions;
    std::set<std::string> seen;
    for (size_t i = 0; i < json.size(); ++i) {
        const std::string path = at("conditions", i);
        // An entry that is no object is left out, while one with faulty fields is kept, with an
        // empty id where the id was refused.
        if (!r.object(json[i], path, {"id", "scene", "planogram"})) continue;
        Condition c;
        c.id = r.id(json[i], "id", path).value_or("");
        if (!c.id.empty()) r.unique(seen, c.id, at(path, "id"), "condition");
        c.scene = r.text(json[i], "scene", path, false).value_or("");
        // Planogram paths are relative to the study file's folder; joining an absolute path gives
        // that path unchanged.
        if (const std::optional<std::string> p = r.text(json[i], "planogram", path, false)) c.planogram = folder / *p;
        conditions.push_back(std::move(c));
    }
    if (conditions.empty()) r.fail("conditions", "no conditions");
    return conditions;
}

// A list of ids that is one of each condition, as the indices of the conditions.
std::optional<std::vector<size_t>> readOrder(Reader& r, const Json& json, const std::string& path,
                                             const std::vector<Condition>& conditions) {
    if (!json.is_array())
        return r.fail(path, fmt::format("expected a list of condition ids, found {}", json.type_name())), std::nullopt;
    std::vector<size_t> order;
    for (const Json& id : json) {
        // Entries that are not text match no condition and are reported as they stand in the JSON.
        const auto c = std::find_if(conditions.begin(), conditions.end(), [&](const Condition& k) {
            return id.is_string() && id.get<std::string>() == k.id;
        });
        if (c == conditions.end())
            return r.fail(path, fmt::format("{} is not a condition's id", id.dump())), std::nullopt;
        order.push_back(static_cast<size_t>(c - conditions.begin()));
    }
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, a right order reads 0, 1, 2 and so on: of three conditions, 2, 0, 1 passes, 0, 0, 2
    // fails at place 1, and a list of two fails by its length.
    bool permutation = sorted.size() == conditions.size();
    for (size_t i = 0; permutation && i < sorted.size(); ++i) permutation = sorted[i] == i;
    if (!permutation) {
        std::vector<std::string> ids;
        for (const Condition& c : conditions) ids.push_back(c.id);
        r.fail(path,
               fmt::format("{} is not an order of the conditions: each of {} once", json.dump(), fmt::join(ids, ", ")));
        return std::nullopt;
    }
    return order;
}

std::vector<std::vector<size_t>> readOrders(Reader& r, const Json& json, const std::vector<Condition>& conditions) {
    // The square is built from the number of conditions alone, so its rows are indices already and
    // need no readOrder().
    if (json.is_string() && json.get<std::string>() == "latin square") return latinSquare(conditions.size());
    if (!json.is_array() || json.empty()) {
        r.fail("order", fmt::format("expected \"latin square\" or a list of orders, found {}", json.dump()));
        return {};
    }
    std::vector<std::vector<size_t>> orders;
    // A bad order is reported and left out, and the ones after it are still checked.
    for (size_t i = 0; i < json.size(); ++i)
        if (std::optional<std::vector<size_t>> order = readOrder(r, json[i], at("order", i), conditions))
            orders.push_back(std::move(*order));
    return orders;
}

std::optional<std::int64_t> budgetCents(Reader& r, const Json& json, const std::string& path) {
    const std::optional<double> amount = r.number(json, "budget", path);
    if (!amount) return std::nullopt;
    const double cents = *amount * 100.0;
    // Binary fractions can land a hair beside a whole cent, so nearness is asked for and not
    // equality: 12.50 gives 1250 and passes, 12.505 gives about 1250.5 and is refused. The upper
    // limit of 1e9 comes to 1e11 cents, far within 64 bits.
    if (*amount < 0.0 || *amount > 1e9 || std::abs(cents - std::round(cents)) > 1e-6) {
        r.fail(at(path, "budget"), fmt::format("{} is not an amount of money such as 12.50", json.at("budget").dump()));
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::llround(cents));
}

ListEntry readListEntry(Reader& r, const Json& json, const std::string& path) {
    ListEntry entry;
    if (!r.object(json, path, {"product", "category", "quantity"})) return entry;
    entry.product = r.text(json, "product", path, false).value_or("");
    entry.category = r.text(json, "category", path, false).value_or("");
    // The two are equal when both are given or when neither is, and both cases are faults.
    if (entry.product.empty() == entry.category.empty()) r.fail(path, "needs either a product or a category");
    if (const Json* quantity = r.find(json, "quantity", path, false)) {
        const std::optional<std::int64_t> q = r.whole(*quantity, at(path, "quantity"));
        if (q && (*q < 1 || *q > 1000))
            r.fail(at(path, "quantity"), fmt::format("{} is not a quantity from 1 to 1000", *q));
        // A quantity out of range has been reported; the clamp only keeps the cast to int within
        // its range.
        if (q) entry.quantity = static_cast<int>(std::clamp<std::int64_t>(*q, 1, 1000));
    }
    return entry;
}

Task readTask(Reader& r, const Json& json, const std::string& path, const std::string& trialId) {
    Task task;
    // Set before anything is read, so a task that is no object or gives no id still carries the
    // trial's.
    task.id = trialId;
    if (!r.object(json, path, {"id", "list", "budget", "timeLimit", "instruction"})) return task;
    // id() treats its key as required, so it is asked only when the key is there; otherwise a task
    // without an id would be a fault.
    if (json.contains("id")) task.id = r.id(json, "id", path).value_or(trialId);
    if (const Json* list = r.array(json, "list", path, false))
        for (size_t i = 0; i < list->size(); ++i)
            task.list.push_back(readListEntry(r, (*list)[i], at(at(path, "list"), i)));
    task.budgetCents = budgetCents(r, json, path);
    task.timeLimit = r.number(json, "timeLimit", path);
    // Zero is refused as well: a limit must be above 0 and at most 86400.
    if (task.timeLimit && !(*task.timeLimit > 0.0 && *task.timeLimit <= 86400.0)) {
        r.fail(at(path, "timeLimit"), fmt::format("{} is not a time in seconds from 0 to 86400", *task.timeLimit));
        task.timeLimit.reset();
    }
    task.instruction = r.text(json, "instruction", path, false).value_or("");
    return task;
}

void readScale(Reader& r, const Json& json, const std::string& path, Question& q) {
    if (const Json* scale = r.array(json, "scale", path, true)) {
        // The order of the tests matters: the entries are looked at only once there are two, and
        // compared only once both are whole numbers. [1, 7] passes; [7, 1] and [5, 5] are refused,
        // and q then keeps its default scale.
        if (scale->size() != 2 || !(*scale)[0].is_number_integer() || !(*scale)[1].is_number_integer() ||
            (*scale)[0].get<std::int64_t>() >= (*scale)[1].get<std::int64_t>() ||
            (*scale)[0].get<std::int64_t>() < -100 || (*scale)[1].get<std::int64_t>() > 100)
            r.fail(at(path, "scale"),
                   fmt::format("{} is not a scale [LOWEST, HIGHEST] of whole numbers from -100 to 100", scale->dump()));
        else
            q.min = (*scale)[0].get<int>(), q.max = (*scale)[1].get<int>();
    }
    // Labels may be left out, which leaves both texts empty; when given, there must be one for
    // each end.
    if (const Json* labels = r.array(json, "labels", path, false)) {
        if (labels->size() != 2 || !(*labels)[0].is_string() || !(*labels)[1].is_string())
            r.fail(at(path, "labels"), "expected two texts, for the scale's lowest and highest end");
        else
            q.minLabel = (*labels)[0].get<std::string>(), q.maxLabel = (*labels)[1].get<std::string>();
    }
}

void readOptions(Reader& r, const Json& json, const std::string& path, Question& q) {
    const Json* options = r.array(json, "options", path, true);
    if (!options) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < options->size(); ++i) {
        if (!(*options)[i].is_string() || (*options)[i].get<std::string>().empty()) {
            r.fail(at(at(path, "options"), i), "expected an option's text");
            continue;
        }
        r.unique(seen, (*options)[i].get<std::string>(), at(at(path, "options"), i), "option");
        q.options.push_back((*options)[i].get<std::string>());
    }
    // Refused entries are not counted, so ["Yes", ""] gives two messages: one for the empty option
    // and one for too few.
    if (q.options.size() < 2) r.fail(at(path, "options"), "a choice needs two options or more");
}

Question readQuestion(Reader& r, const Json& json, const std::string& path) {
    Question q;
    if (!r.object(json, path, {"id", "type", "text", "scale", "labels", "options"})) return q;
    q.id = r.id(json, "id", path).value_or("");
    q.text = r.text(json, "text", path, true).value_or("");
    const std::optional<std::string> type = r.text(json, "type", path, true);
    // An absent type equals neither text and also passes by the last branch, since text() has
    // reported it as missing or of the wrong type.
    if (type == "rating") {
        readScale(r, json, path, q);
        // object() lets the keys of both question types through, so each branch refuses the
        // other's.
        if (json.contains("options")) r.fail(at(path, "options"), "a rating has a scale, not options");
    } else if (type == "choice") {
        q.kind = Question::Kind::Choice;
        readOptions(r, json, path, q);
        for (const char* key : {"scale", "labels"})
            if (json.contains(key)) r.fail(at(path, key), "a choice has options, not a scale");
    } else if (type) {
        r.fail(at(path, "type"), fmt::format("\"{}\" is not a question type: rating or choice", *type));
    }
    return q;
}

// The scripted answer `json` gives question `q`, checked against what it takes.
std::optional<ScriptedAnswer> readAnswer(Reader& r, const Json& json, const std::string& path, const Question& q) {
    ScriptedAnswer answer{q.id};
    const Json* value = &json;
    // An answer is either the bare value or an object that adds a time: 5 or {"answer": 5,
    // "seconds": 2.5}.
    if (json.is_object()) {
        if (!r.object(json, path, {"answer", "seconds"})) return std::nullopt;
        value = r.find(json, "answer", path, true);
        answer.seconds = r.number(json, "seconds", path);
        if (answer.seconds && !(*answer.seconds >= 0.0)) r.fail(at(path, "seconds"), "expected seconds from 0");
        if (!value) return std::nullopt;
    }
    // Text is taken without JSON's quotes, so that it can be compared with the options; other
    // values are shown as JSON.
    const std::string shown = value->is_string() ? value->get<std::string>() : value->dump();
    if (q.kind == Question::Kind::Rating) {
        // The limits are those readScale() left in `q`, so after a refused scale the answer is
        // measured against the default one.
        if (!value->is_number_integer() || value->get<std::int64_t>() < q.min || value->get<std::int64_t>() > q.max)
            return r.fail(path, fmt::format("{} is not a rating from {} to {}", shown, q.min, q.max)), std::nullopt;
        // Ratings are stored as text like choices, so 5 becomes "5".
        answer.answer = std::to_string(value->get<std::int64_t>());
    } else {
        if (!value->is_string() || std::find(q.options.begin(), q.options.end(), shown) == q.options.end())
            return r.fail(path, fmt::format("\"{}\" is not one of the question's options", shown)), std::nullopt;
        answer.answer = shown;
    }
    return answer;
}

std::vector<ScriptedAnswer> readAnswers(Reader& r, const Json& json, const std::string& path,
                                        const std::vector<Question>& questions) {
    std::vector<ScriptedAnswer> answers;
    if (!json.is_object())
        return r.fail(path, fmt::format("expected an object of answers by question, found {}", json.type_name())),
               answers;
    // Answers are looked at from both sides: here for names that fit no question, below question
    // by question, which puts the result in question order however the file lists them.
    for (const auto& item : json.items())
        if (std::none_of(questions.begin(), questions.end(), [&](const Question& q) { return q.id == item.key(); }))
            r.fail(at(path, item.key().c_str()), "the trial asks no such question");
    // A question without a scripted answer is no fault; it is just absent from the result.
    for (const Question& q : questions)
        if (json.contains(q.id))
            if (std::optional<ScriptedAnswer> a = readAnswer(r, json.at(q.id), at(path, q.id.c_str()), q))
                answers.push_back(std::move(*a));
    return answers;
}

Trial readTrial(Reader& r, const Json& json, const std::string& path, const std::filesystem::path& folder) {
    Trial trial;
    if (!r.object(json, path, {"id", "scene", "planogram", "task", "questions", "visit", "answers"})) return trial;
    trial.id = r.id(json, "id", path).value_or("");
    trial.scene = r.text(json, "scene", path, false).value_or("");
    if (const std::optional<std::string> p = r.text(json, "planogram", path, false)) trial.planogram = folder / *p;
    // The trial's id has to be read by now, as it is the task's id when the task gives none.
    if (const Json* task = r.find(json, "task", path, false))
        trial.task = readTask(r, *task, at(path, "task"), trial.id);
    else
        trial.task.id = trial.id;
    if (const Json* questions = r.array(json, "questions", path, false)) {
        std::set<std::string> seen;
        for (size_t i = 0; i < questions->size(); ++i) {
            const std::string qPath = at(at(path, "questions"), i);
            // A question with faults is kept, so that an answer to its id is not reported as
            // belonging to no question.
            trial.questions.push_back(readQuestion(r, (*questions)[i], qPath));
            if (!trial.questions.back().id.empty())
                r.unique(seen, trial.questions.back().id, at(qPath, "id"), "question");
        }
    }
    trial.visit = r.text(json, "visit", path, false).value_or("");
    // Read after the questions, whose ids, scales and options decide which answers are right.
    if (const Json* answers = r.find(json, "answers", path, false))
        trial.answers = readAnswers(r, *answers, at(path, "answers"), trial.questions);
    return trial;
}

void readStudy(Reader& r, const Json& json, StudyProtocol& study) {
    if (!r.object(json, "", {"format", "study", "scene", "planogram", "participants", "conditions", "order", "trials"}))
        return;
    const std::optional<std::string> format = r.text(json, "format", "", true);
    // Another format ends the reading here, as its other values cannot be judged by these rules. A
    // missing one is only reported, and the rest is read for more faults.
    if (format && *format != kStudyFormat)
        return r.fail("format", fmt::format("\"{}\" is not a study file's format: \"{}\"", *format, kStudyFormat));
    // The caller must have set study.file, since planogram paths are taken from its folder.
    const std::filesystem::path folder = study.file.parent_path();
    study.study = r.text(json, "study", "", false).value_or("");
    study.scene = r.text(json, "scene", "", false).value_or("");
    if (const std::optional<std::string> p = r.text(json, "planogram", "", false)) study.planogram = folder / *p;
    if (const Json* participants = r.find(json, "participants", "", true))
        study.participants = readParticipants(r, *participants);
    if (const Json* conditions = r.array(json, "conditions", "", true))
        study.conditions = readConditions(r, *conditions, folder);
    // The conditions come first because orders are turned into indices into them. Without
    // conditions the order is not read, or each of its ids would be reported as unknown.
    if (const Json* order = r.find(json, "order", "", true); order && !study.conditions.empty())
        study.orders = readOrders(r, *order, study.conditions);
    std::set<std::string> seen;
    if (const Json* trials = r.array(json, "trials", "", true)) {
        for (size_t i = 0; i < trials->size(); ++i) {
            // Trials are kept even when faulty, so the list is empty here only when the file's is.
            study.trials.push_back(readTrial(r, (*trials)[i], at("trials", i), folder));
            if (!study.trials.back().id.empty())
                r.unique(seen, study.trials.back().id, at(at("trials", i), "id"), "trial");
        }
        if (study.trials.empty()) r.fail("trials", "no trials");
    }
}

}  // namespace

codec::Result<StudyProtocol, ProtocolErrors> parseStudyProtocol(std::string_view text,
                                                                const std::filesystem::path& file,
                                                                const std::filesystem::path& scenesFolder) {
    Reader reader(file.string());
    const Json json = Json::parse(text, nullptr, false);
    // Broken JSON has no keys to report on, so this is the only message.
    if (json.is_discarded()) return ProtocolErrors{fmt::format("{}: not JSON", file.string())};
    StudyProtocol study;
    study.file = file;
    readStudy(reader, json, study);
    // The sources are compared only for a study read without faults; a scene refused above is left
    // empty and would otherwise be reported again as not named.
    if (!reader.errors().empty()) return std::move(reader.errors());
    ProtocolErrors sources = checkSources(study, scenesFolder);
    if (!sources.empty()) return sources;
    return study;
}

codec::Result<StudyProtocol, ProtocolErrors> readStudyProtocol(const std::filesystem::path& file,
                                                               const std::filesystem::path& scenesFolder) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readFileBytes(file, kMaxStudyFileBytes);
    if (!bytes) return ProtocolErrors{bytes.error().message()};
    const std::vector<uint8_t>& b = bytes.value();
    codec::Result<StudyProtocol, ProtocolErrors> study =
        parseStudyProtocol(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), file, scenesFolder);
    // Hashes the very bytes that were parsed, without reading the file again. A study that comes
    // straight from parseStudyProtocol() has no hash.
    if (study) study.value().sha256 = codec::sha256Hex(b);
    return study;
}

ProtocolErrors missingVisitScripts(const StudyProtocol& protocol) {
    ProtocolErrors errors;
    // Goes through all participants because a script's path may hold their id; a missing script
    // whose path does not is reported for each of them.
    for (size_t p = 0; p < protocol.participants.size(); ++p)
        for (const ParticipantTrial& taken : participantTrials(protocol, p)) {
            if (taken.trial->visit.empty()) continue;
            std::error_code error;
            if (std::filesystem::is_regular_file(taken.visit, error)) continue;
            // taken.trial points into protocol.trials, so the distance from its first element is
            // the index the key path needs.
            const size_t t = static_cast<size_t>(taken.trial - protocol.trials.data());
            errors.push_back(fmt::format("{}: {}: no visit script {} for participant {} in condition {}",
                                         protocol.file.string(), at(at("trials", t), "visit"), taken.visit.string(),
                                         taken.participant, taken.condition->id));
        }
    return errors;
}

}  // namespace protocol
