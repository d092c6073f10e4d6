// The translation file parser, sliced at sizes the input picks, must build the
// same table as one whole pass; then texts are resolved against that table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

#include "corvelle/traduction/AnalyseTraductions.h"
#include "corvelle/traduction/TradNyx.h"

// Every bad input logs a line; the logs would only slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t budget = 1 + data[0];
    const std::string texte(reinterpret_cast<const char*>(data + 1), size - 1);

    Langue entiere, parTranches;
    AnalyseTraductions tout(texte);
    while (!tout.tranche(entiere, texte.size() + 1)) {
    }
    AnalyseTraductions tranches(texte);
    for (std::size_t n = 0; !tranches.tranche(parTranches, budget); ++n)
        if (n > 2 * texte.size() + 4) std::abort();  // every slice must make progress
    if (entiere.traductions != parTranches.traductions) std::abort();

    TradNyx::oublierLangue("fz");  // each input on its own table
    TradNyx::analyserFichier("fz", texte);
    TradNyx::selectionnerLangue("fz");
    for (const auto& [cle, valeur] : entiere.traductions) {
        TradNyx::trad(cle, {"a", "b"});
        TradNyx::trad("$" + cle + " $" + cle);
        TradNyx::tradGenre(true, valeur);
        break;
    }
    TradNyx::trad(texte.substr(0, 256));
    return 0;
}
