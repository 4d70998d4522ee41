#include <iostream>

#include "app/CommandLine.h"
#include "app/Locale.h"

int main(int argc, char** argv) {
    app::adoptMonetaryLocale();
    return app::runCommandLine(argc, argv, std::cout, std::cerr);
}
