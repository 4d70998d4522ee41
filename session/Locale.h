#pragma once
// The device's locale, as far as the application uses it: money amounts (the cart's price label)
// follow the environment's currency format; numbers, file names and files stay culture-invariant.

namespace session {

// Makes the environment's monetary category part of the global C++ locale, keeping the classic "C"
// rules for everything else. An environment locale that is not installed leaves the classic one.
void adoptMonetaryLocale();

}  // namespace session
