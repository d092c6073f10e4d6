/*
 * Converts the start data and the clip cache between objects and compressed blocks. Both readers
 * inflate the whole block first, then parse it from a second stream; both writers fill a block and
 * compress it last. For the start data, lireBloc and ecrireBloc hold the layout, five counted
 * lists in a fixed order, and can be used without compression. The cache gives each clip record a
 * length, which lets its reader step over a bad one.
 */
#include "corvelle/donnees/DonneesInitialisation.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

DonneesInitialisation DonneesInitialisation::lire(ChaineOctet& message) {
    ChaineOctet bloc(message.lTableauOctetsCompresse());
    return lireBloc(bloc);
}

void DonneesInitialisation::ecrire(ChaineOctet& message) const {
    ChaineOctet bloc;
    ecrireBloc(bloc);
    message.eTableauOctetsCompresse(bloc.octets());
}

DonneesInitialisation DonneesInitialisation::lireBloc(ChaineOctet& bloc) {
    DonneesInitialisation d;
    for (int n = bloc.l8(); n > 0; --n) {
        const int index = bloc.l8();
        // The index is read in its own statement before the name, as in the stream. A repeated
        // index keeps the last name read.
        d.indexAnimation[index] = bloc.lChaine();
    }
    for (int n = bloc.l16(); n > 0; --n) {
        Effet e;
        e.identifiant = bloc.l16();
        e.codeCache = bloc.lChaine();
        e.clip = DonneeClipAnim::lire(bloc);
        e.orientable = bloc.lBool();
        e.etirable = bloc.lBool();
        // The two stretch fields are in the stream only when this flag is set; ecrireBloc tests
        // the same flag. Reading them regardless would take four bytes from the next effect.
        if (e.etirable) {
            e.decalageEtirement = bloc.l16s();
            e.largeurEtirement = bloc.l16();
        }
        d.effets.push_back(std::move(e));
    }
    for (int n = bloc.l16(); n > 0; --n) {
        Monstre m;
        m.identifiant = bloc.l16();
        m.codeCache = bloc.lChaine();
        m.clip = DonneeClipAnim::lire(bloc);
        d.monstres.push_back(std::move(m));
    }
    for (int n = bloc.l16(); n > 0; --n) {
        const int id = bloc.l16();
        d.indexSon[id] = bloc.lChaine();
    }
    for (int n = bloc.l16(); n > 0; --n) {
        const int id = bloc.l16();
        d.vetements.emplace_back(id, ElementLook::lire(bloc));
    }
    return d;
}

void DonneesInitialisation::ecrireBloc(ChaineOctet& bloc) const {
    bloc.e8(compteBorne(indexAnimation.size(), 255, "animations"));
    for (const auto& [index, nom] : indexAnimation) bloc.e8(index).eChaine(nom);
    bloc.e16(compteBorne(effets.size(), 65535, "effets"));
    for (const auto& e : effets) {
        bloc.e16(e.identifiant).eChaine(e.codeCache);
        e.clip.ecrire(bloc);
        bloc.eBool(e.orientable).eBool(e.etirable);
        if (e.etirable) bloc.e16(e.decalageEtirement).e16(e.largeurEtirement);
    }
    bloc.e16(compteBorne(monstres.size(), 65535, "monstres"));
    for (const auto& m : monstres) {
        bloc.e16(m.identifiant).eChaine(m.codeCache);
        m.clip.ecrire(bloc);
    }
    bloc.e16(compteBorne(indexSon.size(), 65535, "sons"));
    for (const auto& [id, nom] : indexSon) bloc.e16(id).eChaine(nom);
    bloc.e16(compteBorne(vetements.size(), 65535, "vêtements"));
    for (const auto& [id, element] : vetements) {
        bloc.e16(id);
        element.ecrire(bloc);
    }
}

CachePicto CachePicto::lire(ChaineOctet& message) {
    ChaineOctet bloc(message.lTableauOctetsCompresse());
    CachePicto cache;
    for (int n = bloc.l16(); n > 0; --n) {
        Entree e;
        e.code = bloc.lChaine();
        // The record's bytes are taken before the code is tested, so that skipping an entry still
        // leaves the stream at the start of the next one.
        const auto octets = bloc.lTableauOctets();
        if (e.code.empty()) continue;
        try {
            // The record gets a stream of its own, so a clip that claims more than its length
            // can't run into the next entry.
            ChaineOctet record(std::vector<std::uint8_t>(octets.begin(), octets.end()));
            e.clip = DonneeClipAnim::lire(record);
        } catch (const ErreurNyx& erreur) {
            // Only a failure inside the record is caught. The entry is still added, with no clip
            // and the reason; errors in the block around it leave lire.
            e.erreur = erreur.what();
        }
        cache.entrees.push_back(std::move(e));
    }
    return cache;
}

void CachePicto::ecrire(ChaineOctet& message, const std::vector<std::pair<std::string, DonneeClipAnim>>& clips) {
    ChaineOctet bloc;
    bloc.e16(compteBorne(clips.size(), 65535, "clips"));
    for (const auto& [code, clip] : clips) {
        // Each clip is written apart first because its length must precede its bytes.
        ChaineOctet record;
        clip.ecrire(record);
        bloc.eChaine(code).e32(record.taille()).eChaineOctet(record);
    }
    message.eTableauOctetsCompresse(bloc.octets());
}
