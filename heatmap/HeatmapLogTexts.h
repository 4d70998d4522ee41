#pragma once
// Every fixed text the heatmap module writes to the log or returns as its error, in one place.

namespace heatmap::log_texts {

// The heatmap drawing and its screenshot; the one pattern is filled with the file and why it failed.
inline constexpr char kNoCameraEmptyTexture[] = "No camera found.  Returning an empty texture.";
inline constexpr char kNoCameraNoPlane[] = "No camera found.  Plane not created.";
inline constexpr char kScreenshotNoCamera[] = "Error!  No camera found.";
inline constexpr char kScreenshotNotWritten[] = "Error!  Screenshot not written: {}";
inline constexpr char kNoUnlitMaterial[] = "The material resource \"UnlitMaterial\" is missing.  Plane not created.";

// The tracker's point file; filled with the reason, which names the path.
inline constexpr char kPointFileNotWritten[] = "Point file not written: {}";

// The click demo's preset coordinates; filled with the file, then the reason.
inline constexpr char kPresetNotRead[] = "Preset coordinates \"{}\" not read: {}";

}  // namespace heatmap::log_texts
