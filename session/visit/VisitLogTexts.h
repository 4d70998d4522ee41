#pragma once
// Every fixed text a played visit writes to the engine log, in one place.

namespace session::log_texts {

// A look that cannot aim. fmt pattern: the script's file, the step's line, then one of the two problems below.
inline constexpr char kLookCannotAim[] = "{}:{}: look: {}; the step waits out its frames";
// fmt pattern: the target's quoted path.
inline constexpr char kLookTargetGone[] = "the object {} is gone from the scene";
// fmt pattern: the target's quoted path.
inline constexpr char kLookWithoutHead[] = "no head (an active object tagged \"MainCamera\") to aim at {}";

// A look whose gaze never met its target. fmt pattern: the script's file, the step's line, the target's quoted
// path, then what the gaze met: an object's quoted path or kGazeMetNothing.
inline constexpr char kLookMissed[] = "{}:{}: look {}: the gaze met {} instead";
// A press or hold, after a look at a button, that went down with the gaze off it. fmt pattern: the script's
// file, the step's line, "press" or "hold", the button, what the gaze met, then the look's quoted target.
inline constexpr char kPressMissed[] = "{}:{}: {} {}: the gaze met {}, not the button {}, which was not triggered";
// A press or hold on a button that does not answer that virtual button. fmt pattern: the script's file, the
// step's line, "press" or "hold", the button, the look's quoted target, then the button again.
inline constexpr char kPressNotAnswered[] = "{}:{}: {} {}: the button {} does not answer {}, which triggered nothing";
// What the gaze met when it met nothing. fmt pattern: the gaze pointer's reach in metres.
inline constexpr char kGazeMetNothing[] = "nothing within its {:g} m";

// A gondola face whose picture could not be drawn. fmt pattern: the face's object path, then why.
inline constexpr char kFaceNotDrawn[] = "{}: the shelf face could not be drawn: {}";
// The shelf faces' heatmaps, not drawn. fmt pattern: why (a samples.csv that cannot be read, a font).
inline constexpr char kFaceHeatmapsNotDrawn[] = "the shelf faces' heatmaps could not be drawn: {}";

}  // namespace session::log_texts
