#pragma once
#include <map>
#include <memory>

#include "client/gameplay/ArmeQOR.h"

class ChaineOctet;

// Weapons from their records: the kind code picks the kind.
class OutilsArmeQOR {
public:
    static const std::map<int, ArmeQOR::Genre>& indexArme();
    static ArmeQOR::Genre genreArme(int type);

    // Reads a weapon record; none for kind 0 (one byte read). Throws ErreurNyx
    // on a truncated record.
    static std::shared_ptr<ArmeQOR> recupArme(ChaineOctet& msg, MobileQOR* mobile);
};
