#pragma once
#include <string>

#include "platform/app/Window.h"

namespace host {

namespace package {
class PackageTable;
}

// What the host reads from its package before anything opens: the client's start
// configuration and the settings of window "main".
struct HostContext {
    static constexpr const char* PRODUCT = "Burrowlark Odyssey";
    static constexpr const char* IDENTIFIER = "com.varnok.burrowlark-odyssey";
    // Where the package answers the client's requests; never leaves the process.
    static constexpr const char* PACKAGE_ORIGIN = "http://burrowlark-odyssey.localhost";

    std::string version;      // configQOR.json "version"
    std::string contentUrl;   // configQOR.json DATA_BRLQOR, ending with "/"
    platform::Window::Options window;

    // Throws std::runtime_error naming what is missing or malformed.
    static HostContext build(const package::PackageTable& table);
};

}  // namespace host
