/*
 * Sets the monetary locale, then returns the command line's exit code.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "session/Locale.h"

int main(int argc, char** argv) {
    session::adoptMonetaryLocale();
    return app::runCommandLine(argc, argv, std::cout, std::cerr);
}
