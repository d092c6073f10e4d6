/*
 * Writes weapon records to bytes, reads them back as weapons, and checks the kind chosen, the
 * fields carried over and how an empty or truncated record ends.
 */
#include "client/gameplay/OutilsArmeQOR.h"

#include <gtest/gtest.h>

#include "corvelle/reseau/ChaineOctet.h"
#include "corvelle/reseau/ErreurNyx.h"

namespace {

std::vector<std::uint8_t> octets(const DonneeArme& d) {
    ChaineOctet c;
    d.ecrire(c);
    return {c.octets().begin(), c.octets().end()};
}

}  // namespace

TEST(OutilsArmeQOR, TheKindCodePicksTheKindAndTheRecordFillsTheWeapon) {
    using G = ArmeQOR::Genre;
    // Codes 1 and 2 share a kind, and codes without one of their own, such as 7 and 255, fall back
    // to GENERIQUE.
    const struct {
        int type;
        G genre;
    } cas[] = {{1, G::EPEE}, {2, G::EPEE}, {3, G::DAGUE}, {4, G::BOUCLIER}, {5, G::ARC},
               {6, G::BANDAGE}, {100, G::CUISTO_AJOUT}, {101, G::CUISTO_SUPPR}, {7, G::GENERIQUE}, {255, G::GENERIQUE}};
    for (const auto& c : cas) {
        DonneeArme d;
        d.type = c.type;
        d.identifiant = 0x1234;
        d.chargeEnCours = 2;
        d.tempsIncantation = 800;
        d.posture = "arc";
        d.listeAnimAttaque = {3, 4};
        ChaineOctet flux(octets(d));
        const auto arme = OutilsArmeQOR::recupArme(flux, nullptr);
        ASSERT_TRUE(arme) << c.type;
        EXPECT_EQ(arme->genre, c.genre) << c.type;
        EXPECT_EQ(arme->identifiant, 0x1234);
        EXPECT_EQ(arme->chargeEnCours, 2);
        EXPECT_EQ(arme->tempsIncantation, 800);
        EXPECT_EQ(arme->posture, "arc");
        EXPECT_EQ(arme->listeAnimAttaque, (std::vector<int>{3, 4}));
        EXPECT_EQ(arme->etatUtilisation, ArmeQOR::PRET);
        // The reader has to consume the whole record, or whatever follows it in a stream would be
        // read from the wrong place.
        EXPECT_FALSE(flux.contenuRestant());
    }
}

TEST(OutilsArmeQOR, KindZeroIsNoWeaponAndACutRecordIsRefused) {
    // A kind of 0 ends the record at once, so the 0xAA after it stays unread.
    ChaineOctet vide(std::vector<std::uint8_t>{0, 0xAA});
    EXPECT_EQ(OutilsArmeQOR::recupArme(vide, nullptr), nullptr);
    EXPECT_EQ(vide.restant(), 1u);
    DonneeArme d;
    d.type = 1;
    auto coupe = octets(d);
    // One missing byte at the very end is enough to be refused.
    coupe.pop_back();
    ChaineOctet flux(coupe);
    EXPECT_THROW(OutilsArmeQOR::recupArme(flux, nullptr), ErreurNyx);
}
