/*
 * Works out what a participant does: the balanced orders of conditions, the trials in the order
 * they are taken, and the ids a pattern stands for. The trials handed out point into the
 * protocol's conditions and trials, so the protocol must outlive them and those vectors must not
 * change meanwhile.
 */
#include "protocol/StudyProtocol.h"

#include <algorithm>

#include <fmt/format.h>

namespace protocol {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a value that holds the placeholder itself is
    // not replaced again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::filesystem::path visitScript(const StudyProtocol& protocol, const ParticipantTrial& taken) {
    std::string path = taken.trial->visit;
    replaceAll(path, "{participant}", taken.participant);
    replaceAll(path, "{condition}", taken.condition->id);
    replaceAll(path, "{trial}", taken.trial->id);
    return protocol.file.parent_path() / path;
}

}  // namespace

std::vector<std::vector<size_t>> latinSquare(size_t n) {
    // Williams' design: row r runs r, r + 1, r - 1, r + 2, r - 2, ... modulo n.
    std::vector<std::vector<size_t>> rows;
    for (size_t r = 0; r < n; ++r) {
        std::vector<size_t> row;
        for (size_t j = 0; j < n; ++j) {
            const size_t step = (j + 1) / 2;
            // Odd places step forward, even ones back; adding n before subtracting keeps the
            // unsigned value from wrapping. For n = 4, row 0 is 0, 1, 3, 2 and row 1 is 1, 2, 0,
            // 3.
            row.push_back(j % 2 == 1 ? (r + step) % n : (r + n - step % n) % n);
        }
        rows.push_back(row);
    }
    // For n = 3, row 0 is 0, 1, 2 and row 3 is its reverse 2, 1, 0.
    if (n % 2 == 1)
        for (size_t r = 0; r < n; ++r) rows.emplace_back(rows[r].rbegin(), rows[r].rend());
    return rows;
}

std::vector<ParticipantTrial> participantTrials(const StudyProtocol& protocol, size_t participant) {
    std::vector<ParticipantTrial> taken;
    if (protocol.orders.empty()) return taken;
    // Only the orders wrap round: `participant` itself must be an index into
    // protocol.participants.
    const std::vector<size_t>& order = protocol.orders[participant % protocol.orders.size()];
    for (const size_t c : order)
        for (const Trial& trial : protocol.trials) {
            const Condition& condition = protocol.conditions[c];
            ParticipantTrial one{protocol.participants[participant], static_cast<int>(taken.size()) + 1, &condition,
                                 &trial};
            one.scene = !trial.scene.empty()       ? trial.scene
                        : !condition.scene.empty() ? condition.scene
                                                   : protocol.scene;
            one.planogram = !trial.planogram.empty()       ? trial.planogram
                            : !condition.planogram.empty() ? condition.planogram
                                                           : protocol.planogram;
            // The script's path is filled in from the participant, condition and trial of `one`,
            // so these are set first.
            if (!trial.visit.empty()) one.visit = visitScript(protocol, one);
            one.session = condition.id + "-" + trial.id;
            taken.push_back(std::move(one));
        }
    return taken;
}

std::vector<std::string> patternIds(const std::string& pattern, size_t count) {
    const size_t first = pattern.find('#');
    const size_t last = first == std::string::npos ? first : pattern.find_first_not_of('#', first);
    // A run of '#' up to the pattern's end gives npos for `last`, which min() turns into the size:
    // "P##" has first 1 and digits 2.
    const size_t digits = first == std::string::npos ? 0 : std::min(last, pattern.size()) - first;
    std::vector<std::string> ids;
    for (size_t i = 1; i <= count; ++i) {
        // A pattern without '#' gets the bare number at its end: "P" gives P1, P2.
        if (digits == 0) {
            ids.push_back(fmt::format("{}{}", pattern, i));
            continue;
        }
        // Only the first run of '#' is filled in. Its length is a least width, so "P##" gives P07
        // but also P100.
        ids.push_back(fmt::format("{}{:0{}}{}", pattern.substr(0, first), i, digits, pattern.substr(first + digits)));
    }
    return ids;
}

}  // namespace protocol
