// The client package's lookup by request path and the fetch policy's reading of
// addresses: the input is a path, then after a newline an address.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

#include "host/FetchPolicy.h"
#include "host/package/PackageTable.h"

// Every bad input logs a line; the logs would only slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texte(reinterpret_cast<const char*>(data), size);
    const auto saut = texte.find('\n');
    const std::string chemin = texte.substr(0, saut);
    const std::string adresse = saut == std::string::npos ? chemin : texte.substr(saut + 1);

    std::string erreur;
    const auto fichier = host::package::PackageTable::builtIn().fetch(chemin, erreur);
    // Nothing outside the package: a served key never climbs a level.
    if (fichier && fichier->key.find("/../") != std::string::npos) std::abort();

    static host::FetchPolicy politique("http://burrowlark-odyssey.localhost",
                                       {"http://127.0.0.1:4080/content/", "https://cdn.example.org/r/"});
    for (auto kind : {host::FetchPolicy::Kind::Picture, host::FetchPolicy::Kind::Request,
                      host::FetchPolicy::Kind::WebSocket})
        politique.allows(adresse, kind);
    host::FetchPolicy::originOf(adresse);
    host::package::brotliDecompress({data, size});
    return 0;
}
