#pragma once
// A visit script: a plain-text list of steps a player plays frame by frame (see VisitPlayer.h).
//
// One step per line; "#" starts a comment; blank lines are skipped; numbers use "." for decimals;
// a path with blanks may be quoted. Steps: fps N, wait S, look PATH [S], turn YAW PITCH [S],
// press BUTTON, hold BUTTON S, key KEY, walk S [forward|back|left|right], and recorded
// frame DT QW QX QY QZ [button NAME]... [axis NAME VALUE]... [key NAME]... [mouse X Y] [mousebutton I]...

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/visit/VisitScriptError.h"
#include "session/visit/VisitStep.h"

namespace engine {
class Scene;
}

namespace session::visit {

class VisitScript {
public:
    // Hours of recorded frames, far beyond a visit; a larger file is refused before it is read.
    static constexpr uint64_t kMaxFileBytes = uint64_t{128} << 20;
    static constexpr int kMaxFps = 1000;  // the highest frame rate a script names or a player steps at

    static VisitScript parse(std::string_view text, std::string source);  // VisitScriptError naming source:line
    static VisitScript load(const std::filesystem::path& file);           // the same; an unreadable file is named
    const std::string& source() const { return source_; }                 // the file name given
    std::optional<int> fps() const { return fps_; }                       // the script's "fps" line
    const std::vector<VisitStep>& steps() const { return steps_; }
    void checkObjects(const engine::Scene& scene) const;  // the first look target the scene lacks is an error

private:
    std::string source_;
    std::optional<int> fps_;
    std::vector<VisitStep> steps_;
};

}  // namespace session::visit
