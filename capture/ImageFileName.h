#pragma once
// Where a panorama is saved and under what name. The designer's `saveImagePath` is a sub-folder that gets
// "QuorCaptureFiles/" put in front of it when the capture component starts; every file of a capture goes there as
// folder + "/" + base name + "." + extension, so an empty sub-folder gives a doubled separator, as in
// QuorCaptureFiles//Shop_2019-03-03_14-05-09-042.png. Paths are relative to the process's working folder.
//
// Should `saveImagePath` be empty at capture time after all, the files go to the application's data folder
// followed by "/..". The application's data folder is QuorCaptureFiles in the working folder, so such files land
// in the working folder itself, beside QuorCaptureFiles (the ".." step needs QuorCaptureFiles to exist).
//
// A still's base name is the capture prefix, an underscore and the local time of the key press,
// yyyy-MM-dd_HH-mm-ss-fff: Shop_2019-03-03_14-05-09-042.
//
// The names and the sub-folder a scene gives (`captureFileName`, `saveImagePath`, the audio recorder's
// `fileName`) stay inside the capture folder: one that starts with "/" or has a ".." step is refused, and no
// file is written for it. The folder a user names on the command line (`capture --out`) is theirs to choose.

#include "capture/ImageFormat.h"
#include "engine/LocalClock.h"

#include <optional>
#include <string>
#include <string_view>

namespace QuorToolKit {

inline constexpr std::string_view CaptureFolderPrefix = "QuorCaptureFiles/";   // put before `saveImagePath`
inline constexpr std::string_view ApplicationDataFolder = "QuorCaptureFiles";  // the fallback's base, see above

std::string PrefixedSaveImagePath(std::string_view saveImagePath);  // "QuorCaptureFiles/" + the sub-folder
std::string FilenameBase(std::string_view captureFileName, const engine::LocalDateTime& time);  // prefix_yyyy-MM-…-fff
std::string ImageFolder(std::string_view saveImagePath);  // `saveImagePath`, or the data folder + "/.." if empty
// folder + "/" + base + "." + extension of `format`
std::string ImageFilePath(std::string_view imagePath, std::string_view filenameBase, ImageFormat format);

struct CaptureSettings;

// Whether a name or sub-folder from a scene stays inside the capture folder: no leading "/", no ".." step.
bool StaysInCaptureFolder(std::string_view sceneName);
// The log's error for the first of the scene's `captureFileName` and `saveImagePath` that would not stay inside,
// naming the setting and its value; none when both stay.
std::optional<std::string> CaptureFolderEscape(const CaptureSettings& settings);

}  // namespace QuorToolKit
