#include "client/reseau/InitialisationQOR.h"

#include "corvelle/reseau/MsgNyx.h"

InitialisationQOR InitialisationQOR::lire(MsgNyx& msg) {
    ChaineOctet corps(msg.lTableauOctetsCompresse());
    InitialisationQOR d;
    for (int n = corps.l8(); n > 0; --n) {
        const int index = corps.l8();
        d.indexAnimation[index] = corps.lChaine();
    }
    // An effect or monster record holds a clip whose length is only known by
    // reading it: past the first one, the rest of the block cannot be found.
    d.nbFX = corps.l16();
    if (d.nbFX > 0) return d;
    d.nbMonstre = corps.l16();
    if (d.nbMonstre > 0) return d;
    for (int n = corps.l16(); n > 0; --n) {
        const int id = corps.l16();
        d.indexSon[id] = corps.lChaine();
    }
    d.indexSonLu = true;
    d.nbVetement = corps.l16();
    return d;
}

std::string InitialisationQOR::nonLus() const {
    std::string texte;
    const auto ajouter = [&](std::uint16_t n, const char* quoi) {
        if (n == 0) return;
        if (!texte.empty()) texte += ", ";
        texte += std::to_string(n) + " " + quoi;
    };
    ajouter(nbFX, "effects");
    ajouter(nbMonstre, "monsters");
    ajouter(nbVetement, "clothing pieces");
    if (!texte.empty() && !indexSonLu) texte += " (the sound index after them is skipped too)";
    return texte;
}
