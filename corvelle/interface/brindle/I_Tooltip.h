#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "corvelle/interface/brindle/I_Element.h"

// The one hover tooltip of the page. afficher() ties it to a target: while the
// pointer is over the target a copy of the content, as it is at that moment,
// follows the pointer or sits at a side of the target, above every window.
class I_Tooltip : public I_Element {
public:
    enum Accroche { SOURIS = 0, HAUT = 1, BAS = 2, GAUCHE = 3, DROITE = 4, CENTRE = 5 };
    static constexpr std::array EVT_DEBUT{platform::ui::EventType::PointerOver, platform::ui::EventType::TouchStart};
    static constexpr std::array EVT_DEPLACEMENT{platform::ui::EventType::PointerMove, platform::ui::EventType::TouchMove};
    static constexpr std::array EVT_FIN{platform::ui::EventType::PointerOut, platform::ui::EventType::TouchEnd,
                                        platform::ui::EventType::TouchCancel};

    // A string is shown as a small text on a dark background.
    using Contenu = std::variant<std::string, std::shared_ptr<platform::ui::Node>, std::shared_ptr<I_Element>>;

    I_Tooltip();
    static I_Tooltip& instance();

    // Each call adds its own listeners to the target. Missing offsets default
    // by anchor; when only one is given the other is 0.
    static void afficher(const std::shared_ptr<platform::ui::Node>& cible, Contenu contenu, Accroche accroche = SOURIS,
                         std::optional<double> decalageX = std::nullopt, std::optional<double> decalageY = std::nullopt);
    static void afficher(const I_Element& cible, Contenu contenu, Accroche accroche = SOURIS,
                         std::optional<double> decalageX = std::nullopt, std::optional<double> decalageY = std::nullopt);

    struct Rectangle {
        double x = 0, y = 0, largeur = 0, hauteur = 0;
    };
    // Where the tooltip goes: its top-left in page pixels, then a shift by a
    // percentage of its own size.
    struct Placement {
        double gauche = 0, haut = 0, decalageX = 0, decalageY = 0;
        bool operator==(const Placement&) const = default;
    };
    static std::array<double, 2> decalagesParDefaut(Accroche accroche, std::optional<double> x, std::optional<double> y);
    static Placement calculerPlacement(Accroche accroche, const Rectangle& cible, double sourisX, double sourisY,
                                       double decalageX, double decalageY);

private:
    struct Lien;
    void commencer(const std::shared_ptr<Lien>& lien, const Evenement& e);
    void placer(const std::shared_ptr<Lien>& lien, const Evenement& e);
    void finir(Lien& lien);

    std::weak_ptr<Lien> actif_;
};
