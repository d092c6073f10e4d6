/*
 * Compares the password hashing helpers with known digests. SHAFenna hashes the low byte of each
 * UTF-16 unit and returns hexadecimal text, while the CryptUtil forms combine a password with a
 * salt and return base64. A salt is read from hexadecimal text, and a malformed one gives an empty
 * optional.
 */
#include "corvelle/crypt/CryptUtil.h"
#include "corvelle/crypt/SHAFenna.h"

#include <gtest/gtest.h>

namespace {

// Expected values computed independently with sha256sum, xxd and base64 at the shell.
const CryptUtil::Sel SEL =
    CryptUtil::selDepuisHex("6b1f3e9a5c27d84011f0a6b3c95e2d7748a1c0f39e65b2d817c4a9e03f5b6d21").value();

TEST(SHAFenna, HashesTheLowByteOfEachUnit) {
    struct Cas {
        const char* texte;
        const char* attendu;
    };
    // U+1F600 is the surrogate pair D83D DE00 in UTF-16, so two bytes, 3D and 00, are hashed and
    // not the four bytes of its UTF-8 form.
    for (const Cas& c : {
             Cas{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             Cas{"\u00e9", "de2e331d891ae267a7009cb45b4e8830f170e0c937288ea2731a1941c7a53b0d"},  // one byte 0xE9
             Cas{"\U0001F600", "e7dac261e841e53eb65ac8c2a0e56544df49c46d71e8002d7764f92c66c4c868"},  // 0x3D 0x00
         }) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(SHAFenna::hash(c.texte), c.attendu);
    }
}

TEST(CryptUtil, PasswordFormsMatchIndependentVectors) {
    EXPECT_EQ(CryptUtil::hash("secret", SEL), "6MBn7NC7qxCUV02AKwVdCG55NoCgZDChPA2a78nGzWc=");
    EXPECT_EQ(CryptUtil::hash("Pa$$w0rd!", SEL), "3177qjxixrQJmFTqAArYD4Z2ptdoaT+jw+SiJ8kitKg=");
    EXPECT_EQ(CryptUtil::hashMDPMeridian("secret", SEL), "tbzMetGTXsepiOeKH+YEU7qk7e6YFNSJ1jtGbg7YLjx=");
}

TEST(CryptUtil, HashShapeAndLowByteCollisions) {
    for (const char* mdp : {"", "a", "un mot de passe très long et accentué 🐉"}) {
        const std::string h = CryptUtil::hash(mdp, SEL);
        // A 32-byte digest takes 44 base64 characters and ends in one "=", whatever the length of
        // the password.
        EXPECT_EQ(h.size(), 44u);
        EXPECT_EQ(h.back(), '=');
    }
    // U+0161 and "a" share the low byte 0x61.
    EXPECT_EQ(CryptUtil::hash("\u0161bc", SEL), CryptUtil::hash("abc", SEL));
    EXPECT_NE(CryptUtil::hash("abc", SEL), CryptUtil::hash("abd", SEL));
}

TEST(CryptUtil, SaltSettingIsValidated) {
    EXPECT_FALSE(CryptUtil::selDepuisHex("abc").has_value());
    // The length is right here, 64 characters as for SEL, but "z" is not a hexadecimal digit.
    EXPECT_FALSE(CryptUtil::selDepuisHex(std::string(64, 'z')).has_value());
    EXPECT_EQ(CryptUtil::SEL(), SEL);  // the build setting
}

}  // namespace
