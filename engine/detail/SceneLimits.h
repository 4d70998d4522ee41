#pragma once
// Limits that keep a hostile scene file from exhausting the stack, the memory or the time of a load.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::detail {

inline constexpr uint64_t kMaxSceneFileBytes = uint64_t{64} << 20;  // a scene or template file
inline constexpr int kMaxJsonDepth = 512;                           // nested JSON arrays and objects in one file
inline constexpr int kMaxNesting = 64;        // levels of children, each template an object uses counting as one
inline constexpr size_t kMaxParts = 100'000;  // objects, template uses, components and field values of a scene file
// The same for the objects one scene source makes: a planogram of its most products and sections makes
// about 1.8 million.
inline constexpr size_t kMaxSourcedParts = 2'500'000;

inline std::string nestingTooDeep() {  // the message when kMaxNesting is passed
    return "objects and templates nest deeper than " + std::to_string(kMaxNesting) + " levels";
}

}  // namespace engine::detail
