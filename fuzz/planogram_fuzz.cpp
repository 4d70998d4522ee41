// Feeds arbitrary bytes to the planogram reader and lays out the first rows it accepts. Every message is one line,
// bounded, with no control character; every accepted row holds text the records can carry, a price in
// range and an image inside the root; nothing may crash, leak or hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codec/EchoText.h"
#include "store/Planogram.h"
#include "store/PlanogramLayout.h"

namespace {

constexpr size_t kLongestMessage = 8 * codec::kEchoLimit;
// Rows laid out: two may share a shelf or a section or not; the layout's JSON costs a sanitized build
// about a millisecond a row, and more rows would only slow the fuzzer down.
constexpr size_t kLaidOutRows = 2;

bool printable(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

void checkMessages(const std::vector<std::string>& errors) {
    if (errors.size() > store::kMaxPlanogramErrors + 2) std::abort();
    for (const std::string& error : errors)
        if (error.empty() || error.size() > kLongestMessage || !printable(error)) std::abort();
}

void checkRows(const store::Planogram& planogram) {
    if (planogram.rows.size() > store::kMaxPlanogramProducts) std::abort();
    for (const store::PlanogramRow& row : planogram.rows) {
        if (row.priceCents < 0 || row.priceCents > 100'000'099) std::abort();
        if (row.facings < 1 || row.section.empty() || row.object.empty()) std::abort();
        if (!row.image.empty() && row.image.string().starts_with("/")) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const store::Planogram planogram = store::parsePlanogram(text, "fuzz/Plan.csv", "fuzz");
    checkMessages(planogram.errors);
    checkRows(planogram);
    store::Planogram laidOut = planogram;
    if (laidOut.rows.size() > kLaidOutRows) laidOut.rows.resize(kLaidOutRows);
    store::PlanogramLayout layout;
    layout.file = "fuzz/Plan.csv";
    const engine::SceneSourceResult made = store::planogramObjects(laidOut, layout);
    if (made.errors.empty() != (made.objects.size() == 1)) std::abort();
    return 0;
}
