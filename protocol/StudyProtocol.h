#pragma once
// A study protocol: a study described once, as its file (StudyProtocolFile.h) gives it, and run participant
// by participant. Every participant takes the conditions in an order of their own (a balanced Latin square
// row, or the orders the file gives, taken in turn), and within each condition every trial in the file's
// order, each trial one visit. A trial names its scene and planogram (or takes its condition's, or the
// study's), its task and the questions asked after it; for headless runs, the visit script that plays it and
// the answers given to its questions.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace protocol {

struct ListEntry {          // one line of a shopping list: a product or any product of a category (a section)
    std::string product{};  // the product's object path, "Shelves/Milk/WholeMilk"; empty for a category
    std::string category{};
    int quantity = 1;
};

struct Task {
    std::string id{};
    std::vector<ListEntry> list{};
    std::optional<std::int64_t> budgetCents{};
    std::optional<double> timeLimit{};  // seconds
    std::string instruction{};          // shown before the trial starts
};

struct Question {
    enum class Kind { Rating, Choice };
    std::string id{};
    Kind kind = Kind::Rating;
    std::string text{};
    int min = 1;  // a rating's scale and its end labels
    int max = 7;
    std::string minLabel{};
    std::string maxLabel{};
    std::vector<std::string> options{};  // a choice's
};

struct ScriptedAnswer {
    std::string question{};
    std::string answer{};
    std::optional<double> seconds{};  // the time to answer a headless run records; none: not timed
};

struct Trial {
    std::string id{};
    std::string scene{};                // empty: the condition's or the study's
    std::filesystem::path planogram{};  // empty: the condition's, the study's or the scene's own
    Task task{};
    std::vector<Question> questions{};
    std::string visit{};                    // the headless visit script, with {participant}, {condition}, {trial}
    std::vector<ScriptedAnswer> answers{};  // in question order
};

struct Condition {
    std::string id{};
    std::string scene{};
    std::filesystem::path planogram{};
};

struct StudyProtocol {
    std::filesystem::path file{};  // as given
    std::string sha256{};          // of its bytes
    std::string study{};
    std::string scene{};  // the study's scene, for conditions and trials that name none
    std::filesystem::path planogram{};
    std::vector<std::string> participants{};
    std::vector<Condition> conditions{};
    std::vector<std::vector<size_t>> orders{};  // indices into conditions; participant i takes row i mod rows
    std::vector<Trial> trials{};
};

// One trial as a participant takes it.
struct ParticipantTrial {
    std::string participant{};
    int order = 1;  // its place in the participant's trials, from 1
    const Condition* condition = nullptr;
    const Trial* trial = nullptr;
    std::string scene{};                // the scene it plays
    std::filesystem::path planogram{};  // empty: the scene's own
    std::filesystem::path visit{};      // the visit script with its placeholders filled in; empty without one
    std::string session{};              // "CONDITION-TRIAL", the visit's session label and folder ses-SESSION
};

// A balanced Latin square of n conditions: each row an order, each condition once in every place and (for
// even n) after every other once; for odd n the rows and their reverses, 2n rows.
std::vector<std::vector<size_t>> latinSquare(size_t n);
std::vector<ParticipantTrial> participantTrials(const StudyProtocol& protocol, size_t participant);
// The participant's ids as an id pattern makes them: "P##" gives P01, P02, ... (as many digits as '#').
std::vector<std::string> patternIds(const std::string& pattern, size_t count);

}  // namespace protocol
