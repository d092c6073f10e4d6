/*
 * Feeds a receive buffer in arbitrary pieces and checks that whole messages come out. ajouter
 * appends bytes, and suivant returns one message, or nothing while the next is incomplete, so it
 * is called in a loop after each piece. A size over the limit throws.
 */
#include "corvelle/reseau/TamponReceptionNyx.h"

#include <gtest/gtest.h>

namespace {

using Octets = std::vector<std::uint8_t>;

Octets avecTaille(const Octets& corps) {
    ChaineOctet c;
    c.eDynNS(static_cast<std::uint32_t>(corps.size())).eOctets(corps);
    return {c.octets().begin(), c.octets().end()};
}

Octets corpsDe(const MsgNyx& m) { return {m.octets().begin(), m.octets().end()}; }

// Three messages (one with a two-byte size) cut at every pair of places, with
// every message kept alive while the rest arrives: each comes out whole, once.
TEST(TamponReceptionNyx, MessagesCutAnywhereComeOutWholeAndIntact) {
    const std::vector<Octets> corps = {{1, 2, 3}, Octets(200, 7), {9}};
    Octets flux;
    for (const auto& c : corps) {
        const Octets f = avecTaille(c);
        flux.insert(flux.end(), f.begin(), f.end());
    }
    // The first cut takes every place and the second moves on from it in steps of seven. When both
    // are equal the middle piece is empty, which must change nothing.
    for (std::size_t a = 0; a <= flux.size(); ++a)
        for (std::size_t b = a; b <= flux.size(); b += 7) {
            SCOPED_TRACE(testing::Message() << "cut at " << a << " and " << b);
            TamponReceptionNyx tampon;
            std::vector<MsgNyx> recus;
            const std::size_t coupes[] = {0, a, b, flux.size()};
            for (int k = 0; k < 3; ++k) {
                tampon.ajouter({flux.data() + coupes[k], coupes[k + 1] - coupes[k]});
                while (auto m = tampon.suivant()) recus.push_back(std::move(*m));
            }
            ASSERT_EQ(recus.size(), corps.size());
            // The comparison waits until the last piece is in, so a message whose bytes were
            // overwritten by later input would fail here.
            for (std::size_t i = 0; i < corps.size(); ++i) EXPECT_EQ(corpsDe(recus[i]), corps[i]);
            EXPECT_FALSE(tampon.enAttente());
        }
}

TEST(TamponReceptionNyx, ImpossibleSizeThrowsAndEmptiesTheBuffer) {
    TamponReceptionNyx tampon(1000);
    const Octets f = avecTaille(Octets(1001, 0));
    tampon.ajouter(f);
    EXPECT_THROW(tampon.suivant(), ErreurNyx);
    // With the buffer emptied, the next bytes start a new message; leftovers would be taken for a
    // size.
    EXPECT_FALSE(tampon.enAttente());
    tampon.ajouter(avecTaille({4, 5}));
    auto m = tampon.suivant();
    ASSERT_TRUE(m);
    EXPECT_EQ(corpsDe(*m), (Octets{4, 5}));
}

TEST(TamponReceptionNyx, IncompleteMessageIsHeldWithItsSize) {
    TamponReceptionNyx tampon;
    const Octets f = avecTaille(Octets(300, 1));
    tampon.ajouter({f.data(), 1});  // half a size prefix
    EXPECT_FALSE(tampon.suivant());
    tampon.ajouter({f.data() + 1, 100});
    EXPECT_FALSE(tampon.suivant());
    EXPECT_TRUE(tampon.enAttente());
    // 300 needs two size bytes: one came alone, the other with 99 bytes of body, and the count of
    // 101 includes both.
    EXPECT_EQ(tampon.octetsEnAttente(), 101u);
}

}  // namespace
