/*
 * Keeps recent gaze samples in a queue by index and, for a fixation's index range, counts the
 * objects and areas of the samples inside it to pick what the fixation was on.
 */
#include "study/FixationTargets.h"

#include <algorithm>
#include <utility>

namespace study {

namespace {

// Counts a value, keeping the values in the order first met.
template <class T>
void count(std::vector<std::pair<T, int>>& counts, const T& value) {
    auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == value; });
    if (at == counts.end()) at = counts.insert(counts.end(), {value, 0});
    ++at->second;
}

}  // namespace

void FixationTargets::sample(std::uint64_t index, std::string object, const std::vector<size_t>& aois) {
    samples_.push_back({index, std::move(object), aois});
}

// Stops at the first sample to keep, which relies on samples arriving in rising index order.
void FixationTargets::forgetBefore(std::uint64_t index) {
    while (!samples_.empty() && samples_.front().index < index) samples_.pop_front();
}

FixationTarget FixationTargets::of(const Fixation& fixation) const {
    std::vector<std::pair<std::string, int>> objects;
    std::vector<std::pair<size_t, int>> areas;
    int spanned = 0;
    for (const Sample& s : samples_) {
        if (s.index < fixation.first || s.index > fixation.last) continue;
        ++spanned;
        // The empty object is counted like any other, so a fixation mostly on nothing gets an
        // empty object.
        count(objects, s.object);
        for (size_t aoi : s.aois) count(areas, aoi);
    }
    FixationTarget target;
    // max_element keeps the first of equals: a tie goes to the object met first.
    const auto most = std::max_element(objects.begin(), objects.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most != objects.end()) target.object = most->first;
    // Doubling the count avoids halves: of 5 samples an area needs 3, since 2 * 2 = 4 falls short;
    // of 4 it needs 2.
    for (const auto& [aoi, n] : areas)
        if (2 * n >= spanned) target.aois.push_back(aoi);
    return target;
}

}  // namespace study
