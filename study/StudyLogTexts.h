#pragma once
// Every fixed text the study records write to the log, in one place. Texts with {} are fmt patterns.

namespace study::log_texts {

// A study's area of interest whose object no scene of the visit had: its name and the object's path, quoted.
inline constexpr char kAoiNotFound[] = "area of interest {}: no scene of the visit has the object {}";

}  // namespace study::log_texts
