#pragma once
// The fixed texts the heatmap module writes to the log or returns, in one place.

namespace heatmap {

inline constexpr const char* kNoCameraEmptyTexture = "No camera found.  Returning an empty texture.";
inline constexpr const char* kNoCameraNoPlane = "No camera found.  Plane not created.";
inline constexpr const char* kScreenshotNoCamera = "Error!  No camera found.";
inline constexpr const char* kScreenshotNotWritten = "Error!  Screenshot not written: {}";  // the file and why
inline constexpr const char* kNoUnlitMaterial =
    "The material resource \"UnlitMaterial\" is missing.  Plane not created.";
inline constexpr const char* kPointFileNotWritten = "Point file not written: {}";  // the reason, naming the path

inline constexpr const char* kPresetNotRead = "Preset coordinates \"{}\" not read: {}";  // file, reason

}  // namespace heatmap
