/*
 * Passes the formatted message to RenderError and keeps both byte counts as fields, so a catcher
 * needn't parse the text.
 */
#include "engine/render/ExhaustedGraphicsMemory.h"

#include <fmt/format.h>

namespace engine::render {

ExhaustedGraphicsMemory::ExhaustedGraphicsMemory(const std::string& what, size_t requested, size_t limit)
    : RenderError(
          fmt::format("exhausted graphics memory: {} needs {} bytes, the device allows {}", what, requested, limit)),
      requestedBytes(requested),
      limitBytes(limit) {}

}  // namespace engine::render
