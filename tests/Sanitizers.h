#pragma once
// Whether this build runs under the address sanitizer, whose runtime reserves terabytes of address space and
// needs file descriptors of its own: tests that starve the process of either cannot run under it.

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
