// Address sanitizer settings built into every executable of a sanitizer build, so that they hold
// however the program is started (ctest, a shell, a debugger).
//
// intercept_tls_get_addr=0: the sanitizer's record of dynamic TLS blocks guesses a block's bounds from
// a header it expects before blocks that start 16 bytes into a page. Blocks of the OpenGL driver can
// start there without such a header; the leak check at exit then scans a made-up range and crashes in
// its own tracer ("Tracer caught signal 11"), most often with many driver threads under load. Without
// the record, the blocks are still ordinary heap blocks reached from each thread's TLS, so the leak
// check sees the pointers in them as before.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
