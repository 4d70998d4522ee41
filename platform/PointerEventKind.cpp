/*
 * Pairs each event kind with its scene name. The table is built on the first call and lasts until
 * exit, so callers may keep the reference.
 */
#include "platform/PointerEventKind.h"

namespace platform {

const std::vector<std::pair<std::string, PointerEventKind>>& pointerEventKindNames() {
    static const std::vector<std::pair<std::string, PointerEventKind>> names{
        {"PointerEnter", PointerEventKind::Enter}, {"PointerExit", PointerEventKind::Exit},
        {"PointerDown", PointerEventKind::Down},   {"PointerClick", PointerEventKind::Click},
        {"PointerUp", PointerEventKind::Up},
    };
    return names;
}

}  // namespace platform
