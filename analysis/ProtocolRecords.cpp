/*
 * Turns the played trials of a study into trial and response rows and writes them as two files.
 * participantRecords finds each trial's folder by participant and session, reads the visit and its
 * products, and leaves the comparison with the shopping list to trialRow, which takes the final
 * cart from cartAtEnd. Problems with single visits are gathered as messages beside the rows, so
 * one bad folder does not stop the others.
 */
#include "analysis/ProtocolRecords.h"

#include <fmt/format.h>

#include "analysis/SessionFolder.h"
#include "analysis/VisitStatus.h"
#include "codec/AtomicFile.h"
#include "protocol/ShoppingListTally.h"
#include "records/ProductsCsv.h"
#include "records/VisitJson.h"

namespace analysis {

namespace {

std::vector<protocol::CartLine> cartAtEnd(const std::vector<records::ProductRow>& products) {
    std::vector<protocol::CartLine> cart;
    // A product bought 3 times and removed once stays in the cart with 2; one removed as often as
    // it was bought gets no line.
    for (const records::ProductRow& p : products)
        if (p.bought > p.removed) cart.push_back({p.product, p.section, p.bought - p.removed});
    return cart;
}

records::TrialRow trialRow(const protocol::ParticipantTrial& taken, const records::VisitJson& visit,
                           const std::vector<records::ProductRow>& products) {
    const protocol::Task& task = taken.trial->task;
    const protocol::ListTally tally = protocol::tallyList(task.list, cartAtEnd(products));
    // Filled by position, so these values must keep the order in which TrialRow declares its
    // fields.
    records::TrialRow row{taken.participant, taken.trial->id, taken.condition->id, taken.order, task.id};
    row.budgetCents = task.budgetCents;
    row.spentCents = visit.totalCents;
    row.bought = tally.bought;
    row.missing = tally.missing;
    row.extra = tally.extra;
    // Set only for a task with a budget. Spending exactly the budget is not over it: 500 of 500
    // cents gives false, 501 true.
    if (task.budgetCents) row.overBudget = visit.totalCents > *task.budgetCents;
    row.time = visit.seconds;
    row.end = visit.end;
    return row;
}

}  // namespace

ParticipantRecords participantRecords(const std::vector<protocol::ParticipantTrial>& trials,
                                      const std::filesystem::path& study) {
    ParticipantRecords made;
    for (const protocol::ParticipantTrial& taken : trials) {
        const std::filesystem::path folder = study / taken.participant / sessionFolder(taken.session);
        // A trial not played yet is no error; it just gives no rows.
        if (!played(visitStatus(folder).state)) continue;
        const codec::Result<records::VisitJson> visit = records::readVisitJson(folder);
        const codec::Result<std::vector<records::ProductRow>> products =
            records::readRecord(folder, records::kProducts);
        // Both records are needed, so if either fails the trial gets neither a trial row nor
        // responses. If both fail, only the visit's message is kept.
        if (!visit || !products) {
            made.errors.push_back(!visit ? visit.error().message() : products.error().message());
            continue;
        }
        made.trials.push_back(trialRow(taken, visit.value(), products.value()));
        for (const protocol::Question& q : taken.trial->questions) {
            records::ResponseRow response{taken.participant, taken.trial->id, taken.condition->id, taken.order, q.id};
            // Each question gets a row even when no answer matches, with the answer fields left as
            // they were. If several answers name the question, the last one wins.
            for (const protocol::ScriptedAnswer& a : taken.trial->answers)
                if (a.question == q.id) response.answer = a.answer, response.timeToAnswer = a.seconds;
            made.responses.push_back(std::move(response));
        }
    }
    return made;
}

codec::Status writeParticipantRecords(const ParticipantRecords& made, const std::filesystem::path& folder) {
    // The trials go first, and an error there returns before the responses are written.
    codec::Status trials =
        codec::AtomicFile::writeText(folder / records::kTrials.file, recordText(records::kTrials, made.trials));
    if (!trials) return trials;
    return codec::AtomicFile::writeText(folder / records::kResponses.file,
                                        recordText(records::kResponses, made.responses));
}

}  // namespace analysis
