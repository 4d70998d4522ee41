#pragma once
// Every fixed text the engine core writes to the log, in one place (fmt format strings).

namespace engine::log_texts {

// A component's hooks and routines: its type, the hook's name, the object's path, then what was thrown.
inline constexpr char kHookFailed[] = "{}.{}() on \"{}\" failed: {}";
inline constexpr char kHookFailedUnknown[] = "{}.{}() on \"{}\" failed";
inline constexpr char kRoutineNotStarted[] = "A routine of {} was not started: \"{}\" is inactive";
inline constexpr char kRoutineOwner[] = "a routine of {} on \"{}\"";
inline constexpr char kRoutineWithoutOwner[] = "a routine";
inline constexpr char kRoutineFailed[] = "{} failed: {}";  // the routine as kRoutineOwner names it
inline constexpr char kRoutineFailedUnknown[] = "{} failed with an unknown exception";

// Cloning: the component's type, then the path of the object it sits on.
inline constexpr char kNotCopied[] = "clone: a component of type {} on \"{}\" cannot be copied";

// A mesh collider's mesh: the object's path, then the counts.
inline constexpr char kIndicesOutOfRange[] =
    "MeshCollider on \"{}\": {} of {} triangles have a vertex index out of range (the mesh has {} vertices) and are "
    "ignored";
inline constexpr char kLeftoverIndices[] =
    "MeshCollider on \"{}\": the last {} indices make no whole triangle and are ignored";

}  // namespace engine::log_texts
