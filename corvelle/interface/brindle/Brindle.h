#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "corvelle/interface/brindle/I_Style.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/StyleSheet.h"

namespace platform {
class EventLoop;
}
namespace platform::ui {
class Document;
class Node;
}  // namespace platform::ui

// A length as the toolkit takes it: a number is pixels, a string is written as
// CSS writes it ("90%", "0.2em", "calc(90vh - 30px)"); the empty string clears.
struct Longueur {
    Longueur(double px) : nombre(px) {}  // NOLINT: numbers convert, as the game writes them
    Longueur(int px) : nombre(px) {}     // NOLINT
    Longueur(const char* s) : texte(s) {}         // NOLINT
    Longueur(std::string s) : texte(std::move(s)) {}  // NOLINT

    std::string css() const;  // "12px" or the text as given
    std::optional<double> nombre;
    std::string texte;
};

// A colour as the toolkit takes it: a number is 0xRRGGBB, a string is used as
// written (it may carry alpha: "#00000050").
struct CouleurCSS {
    CouleurCSS(std::uint32_t rgb) : nombre(rgb) {}  // NOLINT
    CouleurCSS(int rgb) : nombre(static_cast<std::uint32_t>(rgb)) {}  // NOLINT
    CouleurCSS(const char* s) : texte(s) {}           // NOLINT
    CouleurCSS(std::string s) : texte(std::move(s)) {}  // NOLINT

    std::string css() const;  // "#RRGGBB" (six digits, zero-padded) or the text
    std::optional<std::uint32_t> nombre;
    std::string texte;
};

// The toolkit's shared services. The host sets them at start; tests set them
// in their fixture. Loop thread only; none is owned here.
class Brindle {
public:
    static inline I_Style styleParDefaut;

    // The overlay page: drags listen on its root, tooltips attach to it.
    static inline platform::ui::Document* document = nullptr;
    // The interface layer over the scene that game windows attach to (the
    // body's first child); windows attached to the body itself lie above it.
    static inline platform::ui::Node* coucheInterface = nullptr;
    // One-shot timers (scroll restores, editable texts). Null: run at once.
    static inline platform::EventLoop* boucle = nullptr;
    // Base URL (ending in "/") of the data server that relative picture paths
    // are appended to.
    static inline std::string baseImage;
    // Plays an effect by name; empty means the sound engine's effect channel.
    static inline std::function<void(const std::string& nom, double volume)> lecteurEffet;

    // On: the node takes pointer events and allows text selection; off: the
    // pointer passes through to what lies beneath and selection is forbidden.
    static void activerSouris(platform::ui::Node& element, bool oui);
    static void jouerEffet(const std::string& nom, double volume);
    static std::uint64_t attendre(std::int64_t ms, std::function<void()> fn);
    // Brings styles and layout up to date when the node is in the page.
    static void mettreAJour(const platform::ui::Node& element);

    // The toolkit's sheet ready for the page: "ressources/..." and "brlqor/..."
    // picture addresses put under the resource and content server bases (each
    // ending in "/"; an empty base leaves the address as written), and the
    // scroll bar rules, which the page engine does not take as rules, read
    // into the overlay's scroll bar style.
    struct FeuilleStyle {
        platform::ui::StyleSheet feuille;
        platform::ui::ScrollBarStyle ascenseurs;
    };
    static FeuilleStyle chargerFeuille(std::string_view css, const std::string& baseRessources,
                                       const std::string& baseContenu, std::string_view nom = "I_Style.css");
    static std::string resoudreAdresses(std::string_view css, const std::string& baseRessources,
                                        const std::string& baseContenu);

    static std::string nombreCSS(double v);  // shortest decimal form: 12, 0.5, -50
    static std::string px(double v) { return nombreCSS(v) + "px"; }
    static std::string pourcent(double v) { return nombreCSS(v) + "%"; }
};
