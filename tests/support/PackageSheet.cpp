/*
 * Loads I_Style.css from the directory compiled in as BRL_PACKAGE_DIR.
 */
#include "support/PackageSheet.h"

#include <fstream>
#include <sstream>

std::string packageStyleSheet() {
    std::ifstream f(BRL_PACKAGE_DIR "/I_Style.css");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
