/*
 * Builds clip records in memory and answers texture requests on the spot, so that clip tests need
 * neither files nor a network. The builders nest: sequences go into a piste, pistes into a
 * definition, definitions into the library of a timeline, and a creature names several such clips.
 * SourceTest and Horloge install themselves in static hooks when constructed and clear them when
 * destroyed, so a test declares them before it plays a clip and keeps one of each at a time.
 */
#pragma once
// Small builders of clip records and a texture source that needs no network.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "platform/gfx/image/Image.h"
#include "platform/gfx/scene/TextureSource.h"

namespace clips {

// Hands out solid square pictures at once (or loading ones when told), and
// remembers every URL asked for.
class SourceTest : public SourceTexturesClip {
public:
    int cote = 8;
    std::uint32_t rgba = 0xFFFFFFFF;
    bool enChargement = false;
    std::vector<std::string> demandes;
    // Holds the same objects as textures, so finishing a source here also completes the texture a
    // clip already received.
    std::vector<std::shared_ptr<platform::gfx::TextureSource>> enAttente;
    std::vector<std::shared_ptr<platform::gfx::TextureSource>> textures;  // one per request, in order

    SourceTest() { defSource(this); }
    ~SourceTest() override { defSource(nullptr); }

    // Each call adds one entry to demandes and one to textures, even for a repeated URL, so index
    // i in one answers index i in the other.
    platform::gfx::Texture charger(const std::string& url) override {
        demandes.push_back(url);
        if (enChargement) {
            enAttente.push_back(platform::gfx::TextureSource::loading());
            textures.push_back(enAttente.back());
        } else {
            textures.push_back(platform::gfx::TextureSource::fromImage(uni(cote, cote, rgba)));
        }
        return platform::gfx::Texture(textures.back());
    }
    // Uses the side and colour set now, not those at the time of the request, then empties the
    // list so that no source is finished twice.
    void terminerChargements() {
        for (auto& s : enAttente) s->finish(uni(cote, cote, rgba));
        enAttente.clear();
    }
    // Writes the bytes of 0xRRGGBBAA from the top down: 0xFF4020FF gives FF, 40, 20, FF.
    static platform::gfx::Image uni(int w, int h, std::uint32_t rgba) {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(std::size_t(w * h * 4));
        for (int i = 0; i < w * h; ++i)
            for (int decalage : {24, 16, 8, 0}) pixels.push_back(std::uint8_t(rgba >> decalage));
        return platform::gfx::Image(w, h, std::move(pixels));
    }
};

// The test's own clock, for the time playback starts from.
struct Horloge {
    // Static so that the lambda given to defHorloge can read it without a capture.
    static inline std::int64_t maintenant = 1000;
    Horloge() {
        maintenant = 1000;
        ClipAnim::defHorloge([] { return maintenant; });
    }
    ~Horloge() { ClipAnim::defHorloge(nullptr); }
};

// The end is exclusive: (0, 5) and (5, 10) share no frame.
inline InfoSequence sequence(int debut, int fin, bool interpolation = false) {
    InfoSequence s;
    s.imageDepart = debut;
    s.imageFin = fin;
    s.interpolationActive = interpolation;
    return s;
}

inline InfoEnfantClipAnim piste(std::string nom, std::vector<InfoSequence> sequences) {
    InfoEnfantClipAnim p;
    p.nom = std::move(nom);
    for (auto& s : sequences) p.ajouterSequence(std::move(s));
    return p;
}

inline InfoClipAnim definition(std::string nom, int nbImage, std::vector<InfoEnfantClipAnim> pistes = {},
                               bool boucle = true) {
    InfoClipAnim d;
    d.nom = std::move(nom);
    d.nbImage = nbImage;
    d.jouerEnBoucle = boucle;
    for (auto& p : pistes) {
        // The index is the place the piste is about to take, so it is read before the push.
        p.index = int(d.listeEnfant.size());
        d.listeEnfant.push_back(std::move(p));
    }
    return d;
}

inline DonneeClipAnim timeline(std::vector<InfoClipAnim> definitions, bool boucle = true) {
    DonneeClipAnim c;
    c.typeClipCode = DonneeClipAnim::TIMELINE;
    c.jouerEnBoucle = boucle;
    auto bibliotheque = std::make_shared<BibliothequeClip>();
    for (auto& d : definitions) bibliotheque->ajouter(std::move(d));
    c.bibliotheque = std::move(bibliotheque);
    return c;
}

inline DonneeClipAnim image(std::string code) {
    DonneeClipAnim c;
    c.codeAffichage = std::move(code);
    return c;
}

inline DonneeClipAnim creature(std::vector<std::pair<std::string, DonneeClipAnim>> animations) {
    DonneeClipAnim c;
    c.typeClipCode = DonneeClipAnim::CREATURE;
    for (auto& [nom, clip] : animations) c.animations.push_back({nom, std::move(clip)});
    return c;
}

// A timeline of n frames showing one slot "#nom" on every frame.
inline DonneeClipAnim avecEmplacements(int n, std::vector<std::string> noms) {
    std::vector<InfoEnfantClipAnim> pistes;
    for (auto& nom : noms) pistes.push_back(piste("#" + nom, {sequence(0, n)}));
    return timeline({definition("corps", n, std::move(pistes))});
}

}  // namespace clips
