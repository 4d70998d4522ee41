#include "session/Locale.h"

#include <locale>
#include <stdexcept>

namespace session {

void adoptMonetaryLocale() {
    try {
        std::locale::global(std::locale(std::locale::classic(), std::locale(""), std::locale::monetary));
    } catch (const std::runtime_error&) {
        // LANG or LC_* names a locale this machine lacks: amounts are written without a currency.
    }
}

}  // namespace session
