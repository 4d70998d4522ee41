/*
 * Builds one trial's JSON text and writes it to a file. writeTrialFile() takes its text from
 * trialText(), which gathers the task and questions through the two local helpers and tags them
 * with the store's format name. Nothing here checks the trial; its values go in as they stand.
 */
#include "protocol/TrialFile.h"

#include "codec/AtomicFile.h"
#include "engine/JsonText.h"
#include "store/TrialPanelSource.h"

namespace protocol {

namespace {

using TrialJson = engine::Json;

TrialJson questionJson(const Question& question) {
    TrialJson made = {{"id", question.id}, {"text", question.text}};
    if (question.kind == Question::Kind::Rating) {
        made["type"] = "rating";
        made["scale"] = {question.min, question.max};
        made["labels"] = {question.minLabel, question.maxLabel};
    } else {
        made["type"] = "choice";
        made["options"] = question.options;
    }
    return made;
}

TrialJson taskJson(const Task& task) {
    TrialJson list = TrialJson::array();
    // An entry with an empty product is written by its category, so each holds just one of the two
    // keys.
    for (const ListEntry& entry : task.list)
        list.push_back(entry.product.empty() ? TrialJson{{"category", entry.category}, {"quantity", entry.quantity}}
                                             : TrialJson{{"product", entry.product}, {"quantity", entry.quantity}});
    TrialJson made = {{"id", task.id}, {"instruction", task.instruction}, {"list", list}};
    // An unset budget or time limit leaves its key out instead of writing a null or zero.
    if (task.budgetCents) made["budgetCents"] = *task.budgetCents;
    if (task.timeLimit) made["timeLimit"] = *task.timeLimit;
    return made;
}

}  // namespace

std::filesystem::path trialFileOf(const std::filesystem::path& visitFolder) {
    // The suffix is appended because replace_extension() would cut a name at its last dot:
    // "ses-1.5" must give "ses-1.5.trial.json".
    return visitFolder.parent_path() / (visitFolder.filename().string() + ".trial.json");
}

std::string trialText(const Trial& trial) {
    TrialJson questions = TrialJson::array();
    for (const Question& question : trial.questions) questions.push_back(questionJson(question));
    const TrialJson made = {{"format", store::kTrialFormat},
                            {"trial", trial.id},
                            {"task", taskJson(trial.task)},
                            {"questions", questions}};
    return made.dump(2) + "\n";
}

codec::Status writeTrialFile(const Trial& trial, const std::filesystem::path& file) {
    return codec::AtomicFile::writeText(file, trialText(trial));
}

}  // namespace protocol
