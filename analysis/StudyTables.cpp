/*
 * Writes the aggregate's three tables as CSV text from participants held in memory. productsCsv
 * and aoisCsv work alike: they gather the products or areas met over all groups, then ask for one
 * row per group and item and skip those that no member has. visitsCsv instead writes one row per
 * visit, with a column for each section met, and adds the visits that could not be aggregated.
 * Headers and rows are built separately and matched by position alone, so a new column must go
 * into both at the same place. StudyReport.cpp finds the columns by name, so a renamed column must
 * be renamed there too.
 */
#include "analysis/StudyTables.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <tuple>

#include "analysis/Averages.h"
#include "records/CsvFields.h"
#include "records/ProductsCsv.h"
#include "records/SamplesCsv.h"

namespace analysis {

namespace {

// The columns of a visit's products.csv that the aggregate's repeats, written as that record writes them.
constexpr std::array kProductColumns{
    records::kProducts.column("product"), records::kProducts.column("brand"),   records::kProducts.column("name"),
    records::kProducts.column("amount"),  records::kProducts.column("section"), records::kProducts.column("price"),
};

// Quoting is left to csvField, field by field, so commas put in here are always separators. Empty
// fields still get their comma, which keeps the columns aligned.
void appendRow(std::string& text, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ',';
        text += records::csvField(fields[i]);
    }
    text += '\n';
}

// The cast makes this a division of doubles; 3 of 4 gives 0.750, where whole numbers would give 0.
// `of` must not be zero, which productRow and aoiRow ensure by returning early when n is 0.
std::string share(size_t count, size_t of) { return records::decimal(static_cast<double>(count) / of, 3); }

// An absent value becomes an empty field and not 0, so "no first look" stays distinct from a look
// at the very start.
std::string secondsOrEmpty(std::optional<double> value) { return value ? records::seconds(*value) : std::string(); }

// Everyone in the groups, in the participants' order.
std::vector<const Participant*> everyoneOf(const std::vector<ParticipantGroup>& groups) {
    // Holds pointers to the groups' members without owning them, so the groups must outlive the
    // list.
    std::vector<const Participant*> everyone;
    for (const ParticipantGroup& group : groups)
        everyone.insert(everyone.end(), group.members.begin(), group.members.end());
    // Sorting across the groups makes the order follow name, then condition, and not the way the
    // participants were grouped.
    std::sort(everyone.begin(), everyone.end(), [](const Participant* a, const Participant* b) {
        return std::tie(a->name, a->condition) < std::tie(b->name, b->condition);
    });
    return everyone;
}

// Every product's path, in the order first met over the participants in their order.
std::vector<std::string> productsMet(const std::vector<ParticipantGroup>& groups) {
    std::vector<std::string> products;
    // The set answers whether a path was met before, while the vector keeps the order of meeting,
    // which the set alone would lose.
    std::set<std::string> seen;
    for (const Participant* p : everyoneOf(groups))
        for (const records::ProductRow& product : p->products)
            if (seen.insert(product.product).second) products.push_back(product.product);
    return products;
}

// Gives the first row with that path, or null when the participant has none. The pointer refers
// into p.products, so that vector must not change while it is in use.
const records::ProductRow* find(const Participant& p, const std::string& path) {
    for (const records::ProductRow& product : p.products)
        if (product.product == path) return &product;
    return nullptr;
}

// The product's columns as the group's own rows of it give them: a column whose value differs between
// them is left empty and named in the returned list of those that vary, with the price's range beside it.
std::vector<std::string> productFacts(const std::vector<const records::ProductRow*>& own) {
    // `own` must hold at least one row, since front() and the price range are read without a
    // check; productRow returns before calling with none.
    std::vector<std::string> row;
    std::string varies;
    for (const records::Column<records::ProductRow>& column : kProductColumns) {
        // Compares the text as written and not the stored values, so a column counts as the same
        // exactly when its output would be.
        const std::string first = column.write(*own.front());
        const bool same = std::all_of(own.begin(), own.end(), [&](const records::ProductRow* product) {
            return column.write(*product) == first;
        });
        row.push_back(same ? first : std::string());
        // Names are joined with semicolons, as in "name;price", to keep the list from being
        // mistaken for separate CSV columns.
        if (!same) varies += (varies.empty() ? "" : ";") + std::string(column.name);
    }
    // The range is taken on whole cents. With prices of 199 and 249 cents the price column is
    // empty, "varies" names it, and the range still gives both ends; with one common price both
    // ends are equal.
    const auto [low, high] =
        std::minmax_element(own.begin(), own.end(), [](const records::ProductRow* a, const records::ProductRow* b) {
            return a->priceCents < b->priceCents;
        });
    row.insert(row.end(), {records::cents((*low)->priceCents), records::cents((*high)->priceCents), varies});
    return row;
}

// The product's row over the group's participants whose scene had it; none when no one's did.
std::optional<std::vector<std::string>> productRow(const ParticipantGroup& group, const std::string& path) {
    // Only participants who had the product enter here, so `own` sets the base of both shares and
    // one who never had it does not lower them.
    std::vector<const records::ProductRow*> own;
    std::vector<double> dwell;
    std::vector<double> firstLook;
    size_t looked = 0;
    size_t bought = 0;
    for (const Participant* p : group.members) {
        const records::ProductRow* product = find(*p, path);
        if (!product) continue;
        own.push_back(product);
        dwell.push_back(product->dwell);
        // Counts people and not looks: a participant with five looks adds one. If 4 had the
        // product, 3 looked and 1 bought it, the shares are 0.750 and 0.250.
        if (product->looks > 0) ++looked;
        if (product->bought > 0) ++bought;
        // Only those with a first look are averaged, so this mean may rest on fewer people than
        // the participants column says, while dwell takes in everyone who had the product.
        if (product->firstLook) firstLook.push_back(*product->firstLook);
    }
    const size_t n = own.size();
    if (n == 0) return std::nullopt;
    std::vector<std::string> row = productFacts(own);
    // Continues after the columns of productFacts, in the order of productsCsv's header from
    // "participants" to "bought".
    row.insert(row.end(),
               {std::to_string(n), share(looked, n), secondsOrEmpty(mean(dwell)), secondsOrEmpty(median(dwell)),
                secondsOrEmpty(mean(firstLook)), secondsOrEmpty(median(firstLook)), share(bought, n)});
    return row;
}

// Every area's name and kind, in the order first met over the participants in their order.
std::vector<std::pair<std::string, std::string>> aoisMet(const std::vector<ParticipantGroup>& groups) {
    std::vector<std::pair<std::string, std::string>> aois;
    // Name and kind together identify an area, so two areas with one name but different kinds get
    // separate rows.
    std::set<std::pair<std::string, std::string>> seen;
    // A participant without area data is read as an empty list and adds nothing.
    for (const Participant* p : everyoneOf(groups))
        for (const records::AoiRow& aoi : p->aois.value_or(std::vector<records::AoiRow>{}))
            if (seen.insert({aoi.aoi, aoi.kind}).second) aois.emplace_back(aoi.aoi, aoi.kind);
    return aois;
}

// Null covers two cases, no area data at all and data without this area; aoiRow leaves the
// participant out in both.
const records::AoiRow* findAoi(const Participant& p, const std::pair<std::string, std::string>& aoi) {
    if (!p.aois) return nullptr;
    for (const records::AoiRow& row : *p.aois)
        if (row.aoi == aoi.first && row.kind == aoi.second) return &row;
    return nullptr;
}

// For averages of counts, which need not be whole: entries of 1 and 2 give a mean of 1.500.
std::string decimalOrEmpty(std::optional<double> value) { return value ? records::decimal(*value, 3) : std::string(); }

// The area's row over the group's participants whose aois.csv has it; none when no one's does.
std::optional<std::vector<std::string>> aoiRow(const ParticipantGroup& group,
                                               const std::pair<std::string, std::string>& aoi) {
    // The first four lists get one value per participant who has the area; the last two only where
    // a first entry or first fixation exists, and so may be shorter or empty.
    std::vector<double> entries, dwell, fixations, revisits, firstEntry, firstFixation;
    size_t entered = 0;
    size_t fixated = 0;
    for (const Participant* p : group.members) {
        const records::AoiRow* row = findAoi(*p, aoi);
        if (!row) continue;
        entries.push_back(row->entries);
        dwell.push_back(row->dwell);
        fixations.push_back(row->fixations);
        revisits.push_back(row->revisits);
        // Shares count participants with at least one entry or fixation, while the averages use
        // the full counts. Entries of 0, 0 and 6 give a share of 0.333 but a mean of 2.000.
        if (row->entries > 0) ++entered;
        if (row->fixations > 0) ++fixated;
        if (row->firstEntry) firstEntry.push_back(*row->firstEntry);
        if (row->firstFixation) firstFixation.push_back(*row->firstFixation);
    }
    // Any of the four full lists would do for the number of participants; the two first-time lists
    // would not.
    const size_t n = entries.size();
    if (n == 0) return std::nullopt;
    // These 17 fields must keep the order of aoisCsv's header, where only the position ties a
    // value to its name.
    return std::vector<std::string>{aoi.first,
                                    aoi.second,
                                    std::to_string(n),
                                    share(entered, n),
                                    share(fixated, n),
                                    decimalOrEmpty(mean(entries)),
                                    decimalOrEmpty(median(entries)),
                                    secondsOrEmpty(mean(dwell)),
                                    secondsOrEmpty(median(dwell)),
                                    secondsOrEmpty(mean(firstEntry)),
                                    secondsOrEmpty(median(firstEntry)),
                                    decimalOrEmpty(mean(fixations)),
                                    decimalOrEmpty(median(fixations)),
                                    secondsOrEmpty(mean(firstFixation)),
                                    secondsOrEmpty(median(firstFixation)),
                                    decimalOrEmpty(mean(revisits)),
                                    decimalOrEmpty(median(revisits))};
}

// Decides which section columns visits.csv has and in what order: as first met over the
// participants, taking each one's products before their places. A section thus gets a column even
// if nobody spent time there.
std::vector<std::string> sectionsMet(const std::vector<Participant>& participants) {
    std::vector<std::string> sections;
    const auto add = [&](const std::string& section) {
        // Products without a section are passed over. The search through the vector keeps names
        // unique without changing their order.
        if (!section.empty() && std::find(sections.begin(), sections.end(), section) == sections.end())
            sections.push_back(section);
    };
    for (const Participant& p : participants) {
        for (const records::ProductRow& product : p.products) add(product.section);
        // Place times are optional; the products' sections have been added by then, so such a
        // visit still adds to the columns. The till is left out below because it has a fixed
        // column of its own.
        if (!p.placeTimes) continue;
        for (const PlaceTime& time : *p.placeTimes)
            if (time.place != records::kTillPlace) add(time.place);
    }
    return sections;
}

using Key = std::tuple<std::string, std::string, std::string>;  // participant, session, condition: the visits' order

// Empty for a visit whose floor places are not known.
std::string secondsAt(const Participant& p, const std::string& place) {
    if (!p.placeTimes) return {};
    for (const PlaceTime& time : *p.placeTimes)
        if (time.place == place) return records::seconds(time.seconds);
    // The places are known and this one is not among them, so the time there is truly zero. The
    // difference counts in the report: a zero enters the mean, an empty field does not.
    return records::seconds(0.0);
}

}  // namespace

std::string productsCsv(const std::vector<ParticipantGroup>& groups, bool byCondition) {
    std::vector<std::string> header;
    // Goes through the same array as productFacts, so the names and values of these columns stay
    // in step when the array changes.
    for (const records::Column<records::ProductRow>& column : kProductColumns) header.emplace_back(column.name);
    header.insert(header.end(), {"price_min", "price_max", "varies", "participants", "looked", "dwell_mean",
                                 "dwell_median", "first_look_mean", "first_look_median", "bought"});
    // Put in front last, so the other positions are the same with and without conditions; each row
    // gets its condition the same way below.
    if (byCondition) header.insert(header.begin(), "condition");
    std::string text;
    appendRow(text, header);
    // Gathered over all groups at once, so that each group lists its products in the same order
    // and can be compared with the others.
    const std::vector<std::string> products = productsMet(groups);
    for (const ParticipantGroup& group : groups) {
        for (const std::string& product : products) {
            std::optional<std::vector<std::string>> row = productRow(group, product);
            // No member of this group had the product, so it gets no row here; a row of zeros
            // would claim that it was there and ignored.
            if (!row) continue;
            if (byCondition) row->insert(row->begin(), group.condition);
            appendRow(text, *row);
        }
    }
    return text;
}

std::string aoisCsv(const std::vector<ParticipantGroup>& groups, bool byCondition) {
    std::vector<std::string> header{"aoi",
                                    "kind",
                                    "participants",
                                    "entered",
                                    "fixated",
                                    "entries_mean",
                                    "entries_median",
                                    "dwell_mean",
                                    "dwell_median",
                                    "first_entry_mean",
                                    "first_entry_median",
                                    "fixations_mean",
                                    "fixations_median",
                                    "first_fixation_mean",
                                    "first_fixation_median",
                                    "revisits_mean",
                                    "revisits_median"};
    if (byCondition) header.insert(header.begin(), "condition");
    std::string text;
    appendRow(text, header);
    // As with the products, one common order for all groups; an area that none of a group's
    // members have is skipped for that group.
    const std::vector<std::pair<std::string, std::string>> aois = aoisMet(groups);
    for (const ParticipantGroup& group : groups) {
        for (const auto& aoi : aois) {
            std::optional<std::vector<std::string>> row = aoiRow(group, aoi);
            if (!row) continue;
            if (byCondition) row->insert(row->begin(), group.condition);
            appendRow(text, *row);
        }
    }
    return text;
}

std::string visitsCsv(const std::vector<Participant>& participants, const std::vector<StudyVisitProblem>& problems) {
    // Must come before the header and the rows, as both go through this list to lay out their last
    // columns.
    const std::vector<std::string> sections = sectionsMet(participants);
    std::vector<std::string> header{"participant", "session", "condition", "study",    "status",    "mode",
                                    "seconds",     "items",   "total",     "walked_m", "carried_m", "seconds_at_till"};
    // The "seconds_" prefix is what the report recognises section columns by, and it cuts the
    // prefix off for the label.
    for (const std::string& section : sections) header.push_back("seconds_" + section);
    // Each row carries its key beside it, so the sort does not depend on where the labels stand
    // among the fields.
    std::vector<std::pair<Key, std::vector<std::string>>> rows;
    for (const Participant& p : participants) {
        // Follows the twelve fixed columns of the header one by one; the section times are added
        // after them in the order of `sections`.
        std::vector<std::string> row{p.name,
                                     p.session,
                                     p.condition,
                                     p.study,
                                     stateName(p.warnings > 0 ? VisitState::Warnings : VisitState::Complete),
                                     p.mode == VisitMode::Shelf ? "shelf" : "store",
                                     records::seconds(p.seconds),
                                     std::to_string(p.items),
                                     records::cents(p.totalCents),
                                     records::decimal(p.walkedMetres, 3),
                                     records::decimal(p.carriedMetres, 3),
                                     secondsAt(p, records::kTillPlace)};
        for (const std::string& section : sections) row.push_back(secondsAt(p, section));
        rows.emplace_back(Key{p.name, p.session, p.condition}, std::move(row));
    }
    for (const StudyVisitProblem& absent : problems) {
        // A visit with warnings is still aggregated and has its row from the participants above,
        // so adding it here would list it twice.
        if (absent.state == VisitState::Warnings) continue;
        // Only the first five columns are known for a visit that was not aggregated, so their
        // order must match the start of the header.
        std::vector<std::string> row{absent.participant, absent.session, absent.condition, absent.study,
                                     stateName(absent.state)};
        // Fills the rest with empty strings up to the header's width: with two sections, 5 fields
        // become 14. Empty and not zero, so these visits cannot pass for visits that took no time.
        row.resize(header.size());
        rows.emplace_back(Key{absent.participant, absent.session, absent.condition}, std::move(row));
    }
    // Sorting puts the absent visits among the others. Labels compare as text, so participant "10"
    // comes before "2". With equal keys the stable sort keeps the participants' row ahead of the
    // one from the problems.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    appendRow(text, header);
    for (const auto& [key, row] : rows) appendRow(text, row);
    return text;
}

}  // namespace analysis
