/*
 * Builds the folder and file names of saved panoramas and tests the parts a scene supplies. The
 * builders only join text and check nothing, so CaptureFolderEscape() has to be asked before
 * anything is written.
 */
#include "capture/ImageFileName.h"

#include <fmt/format.h>

#include <algorithm>

#include "capture/CaptureLogTexts.h"
#include "capture/CaptureSettings.h"
#include "engine/JsonText.h"

namespace QuorToolKit {

std::string PrefixedSaveImagePath(std::string_view saveImagePath) {
    return std::string(CaptureFolderPrefix) + std::string(saveImagePath);
}

std::string FilenameBase(std::string_view captureFileName, const engine::LocalDateTime& time) {
    return fmt::format("{}_{:04}-{:02}-{:02}_{:02}-{:02}-{:02}-{:03}", captureFileName, time.year, time.month, time.day,
                       time.hour, time.minute, time.second, time.millisecond);
}

std::string ImageFolder(std::string_view saveImagePath) {
    if (saveImagePath.empty()) return std::string(ApplicationDataFolder) + "/..";
    return std::string(saveImagePath);
}

std::string ImageFilePath(std::string_view imagePath, std::string_view filenameBase, ImageFormat format) {
    return fmt::format("{}/{}.{}", imagePath, filenameBase, FormatToExtension(format));
}

// Compares whole steps between slashes: "a/../b" is refused at its second step, while "a..b"
// passes as an ordinary name. At the last step find() returns npos, which min() turns into the end
// of the text. An empty name is one empty step and passes.
bool StaysInCaptureFolder(std::string_view sceneName) {
    if (sceneName.starts_with('/')) return false;
    for (size_t start = 0; start <= sceneName.size();) {
        const size_t end = std::min(sceneName.find('/', start), sceneName.size());
        if (sceneName.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> CaptureFolderEscape(const CaptureSettings& settings) {
    // captureFileName is tested first, so it is the one reported when both settings would escape.
    for (const auto& [setting, value] :
         {std::pair{"captureFileName", &settings.captureFileName}, std::pair{"saveImagePath", &settings.saveImagePath}})
        if (!StaysInCaptureFolder(*value))
            return fmt::format(log_texts::kOutsideCaptureFolder, setting, engine::quote(*value));
    return std::nullopt;
}

}  // namespace QuorToolKit
