#pragma once
// A study's trials checked against what they play: each trial under each condition must come to a scene that
// exists, and its shopping list must name products and categories (sections) of the planogram it plays with
// (the trial's, its condition's, the study's, or else the scene's own).

#include <filesystem>

#include "protocol/StudyProtocol.h"
#include "protocol/StudyProtocolFile.h"

namespace protocol {

// Every fault, as "FILE: KEY.PATH: why", each once; none when all is found.
ProtocolErrors checkSources(const StudyProtocol& protocol, const std::filesystem::path& scenesFolder);

}  // namespace protocol
