#pragma once
// Routes the driver's KHR_debug error messages to the engine log, synchronously, so each error is
// logged on the thread and during the call that caused it.

namespace engine {
class Log;
}

namespace engine::render {

void routeGlErrorsTo(Log& log);  // the current context reports its errors as log errors "OpenGL: ..."
void stopRoutingGlErrors();      // the current context stops reporting

}  // namespace engine::render
