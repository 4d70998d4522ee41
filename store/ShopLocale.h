#pragma once
// The money formats a store's prices can be printed in, by locale name ("en-GB", "de-DE", ...): built into
// the program rather than taken from the machine, so that a study's shelves read the same on every computer.
// The empty name is the environment's monetary locale (session/Locale.h), which the cart's totals follow.
//
//   name    looks like
//   en-US   $1,234.50     en-GB   £1,234.50     en-IE   €1,234.50
//   de-DE   1.234,50 €    fr-FR   1 234,50 €    es-ES   1.234,50 €    it-IT   1.234,50 €
//   nl-NL   € 1.234,50    de-CH   CHF 1'234.50  sv-SE   1 234,50 kr

#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// The locale whose money format `name` names; the global one for ""; null for a name not listed above.
std::optional<std::locale> shopLocale(std::string_view name);
std::string shopLocaleNames();  // the names above, comma separated, for messages

}  // namespace store
