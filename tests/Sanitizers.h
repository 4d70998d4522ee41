#pragma once
// Whether this build runs under a sanitizer whose runtime owns the allocator: the address sanitizer also
// reserves terabytes of address space and needs file descriptors of its own, and both report a failed
// allocation themselves rather than throw. Tests that starve the process of memory or descriptors cannot run
// under them.

#if defined(__has_feature)
inline constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
inline constexpr bool kThreadSanitizer = __has_feature(thread_sanitizer);
#else
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif
#endif
