/*
 * Runs two process-wide preparations, then returns runCommandLine's result as the exit code.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "session/Locale.h"
#include "session/run/OutOfMemory.h"

int main(int argc, char** argv) {
    session::prepareForOutOfMemory();
    session::adoptMonetaryLocale();
    return app::runCommandLine(argc, argv, std::cout, std::cerr);
}
