/*
 * Hands out the version text that the build defines as a macro.
 */
#include "session/ProgramVersion.h"

namespace session {

const char* programVersion() { return AISLE_VERSION; }

}  // namespace session
