#pragma once
// Out of memory, as one clear error with an exit code of its own (ExitCode::OutOfMemory), wherever memory
// runs out. prepareForOutOfMemory(), the first thing main() does, sets a reserve of memory aside and makes
// every allocation that fails (operator new) give the reserve back and mark the program as out of memory
// before std::bad_alloc is thrown: what runs next (a message built, visit.json written "failed", the lock
// released as the stack unwinds) has memory to run in, and a failure that a step caught and logged on the
// way is still known for what it was. A visit ends "failed" after the frame in which memory ran out; the
// command line says it once, with outOfMemoryMessage(), and exits with ExitCode::OutOfMemory.
//
// Short of address space (ulimit -v), the graphics driver's start and its shader compiler crash or abort
// where no error can be caught, so the driver is not started with less than kGraphicsAddressSpace free.

#include <cstdint>
#include <exception>
#include <string>

namespace session {

// What a run that draws needs free when its graphics driver starts: Mesa's llvmpipe takes about 530 MiB on
// a 15-processor machine, and the bundled store's visit peaks near 1000 MiB in all.
inline constexpr uint64_t kGraphicsAddressSpace = uint64_t{1} << 30;
inline constexpr const char* kOutOfMemory = "out of memory";

void prepareForOutOfMemory();  // the reserve and the allocation failure handler, once, at the start
bool memoryRanOut();           // an allocation failed, or markOutOfMemory() was called
// A failure that comes of too little memory without an allocation's throw, and what failed; main thread only.
void markOutOfMemory(std::string what = {});
std::string outOfMemoryMessage();       // "out of memory", what failed and the address space limit when there is one
bool addressSpaceFree(uint64_t bytes);  // whether `bytes` more of address space can be had now
// What a step that failed says: kOutOfMemory for a failed allocation, else the exception's own words.
std::string failureText(const std::exception& failure);

}  // namespace session
