#pragma once
// The kinds of pointer event the event system delivers to scene objects.

#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class PointerEventKind { Enter, Exit, Down, Click, Up };

// The names scene files give the kinds: "PointerEnter", "PointerExit", "PointerDown", "PointerClick", "PointerUp".
const std::vector<std::pair<std::string, PointerEventKind>>& pointerEventKindNames();

}  // namespace platform
