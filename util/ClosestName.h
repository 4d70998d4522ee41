#pragma once
// The name a mistyped one was most likely meant to be, for the "did you mean" of an error message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

// Edits between two texts, ignoring ASCII case: insertions, deletions, substitutions and swaps of two
// neighbours each count one.
size_t editDistance(std::string_view a, std::string_view b);
// The name nearest to `typed` when it is within a third of its length in edits (at least one), else none;
// on a tie, the first of them. A name equal to `typed` is not a suggestion.
std::optional<std::string> closestName(std::string_view typed, const std::vector<std::string>& names);

}  // namespace util
