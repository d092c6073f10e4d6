#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/scene/Texture.h"

class I_Element;
class MsgNyx;
class Son;

// What screens ask of the game: the content server's addresses, the page's
// layers, the connection and the intro music. Screens include this, never the
// launcher. Static; loop thread only.
class AccesJeuQOR {
public:
    // Frame length in sixtieths of a second, capped at 5 so a stall does not jump.
    static double dureeImage(std::int64_t tempsEcoule);

    // Content server URL of a relative path, versioned so a new client bypasses caches.
    static std::string recupImageDistance(const std::string& chemin);
    // A texture of that URL, through the loader clips share (loading, or ready
    // when another already asked for it).
    static platform::gfx::Texture recupTextureDistante(const std::string& chemin);

    // Sets the element's stacking order to the layer number and appends it to
    // the interface layer over the scene (Brindle::coucheInterface).
    static void ajouterInterface(const std::shared_ptr<I_Element>& element, int couche = 0);
    // Appends the element to the page body, above the interface layer. Both keep
    // only the node: the caller keeps the element alive (screens are single instances).
    static void ajouterAuCorps(const std::shared_ptr<I_Element>& element);
    // Sends through the game's connection; dropped (logged) when there is none or it is closed.
    static void envoyer(const MsgNyx& msg);

    // The looping intro music, from the end of the logo until login fades it out.
    static inline std::shared_ptr<Son> musiqueIntro;
    // Starts "sounds/intro" from the resource server at 0.7 in a loop, unless it is playing.
    static void lancerMusiqueIntro();
};
