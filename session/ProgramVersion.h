#pragma once
// The program's version, as the build was configured with it (the project's VERSION in CMakeLists.txt).

namespace session {

const char* programVersion();  // "MAJOR.MINOR.PATCH"

}  // namespace session
