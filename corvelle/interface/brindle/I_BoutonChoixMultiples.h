#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/interface/brindle/I_Element.h"

namespace platform::ui {
class Select;
}

// The value an option carries: none, a number or a text. A number and its
// decimal text compare equal, as the game's values mix both.
struct ValeurOption {
    ValeurOption() = default;
    ValeurOption(double n) : nombre(n) {}          // NOLINT: values are written bare
    ValeurOption(int n) : nombre(n) {}             // NOLINT
    ValeurOption(const char* t) : texte(t) {}      // NOLINT
    ValeurOption(std::string t) : texte(std::move(t)) {}  // NOLINT

    bool definie() const { return nombre || texte; }
    bool operator==(const ValeurOption& autre) const;

    std::optional<double> nombre;
    std::optional<std::string> texte;
};

// A drop-down choice of options, optionally in titled groups; each option
// records a value by its index.
class I_BoutonChoixMultiples : public I_Element {
public:
    using FonctionChangement = std::function<void(const ValeurOption& valeur)>;
    // A group by position among those added, or by title.
    struct Groupe {
        Groupe() = default;
        Groupe(int n) : rang(n) {}                    // NOLINT
        Groupe(const char* t) : titre(t) {}           // NOLINT
        Groupe(std::string t) : titre(std::move(t)) {}  // NOLINT
        std::optional<int> rang;
        std::optional<std::string> titre;
    };

    I_BoutonChoixMultiples();
    ~I_BoutonChoixMultiples() override;

    std::shared_ptr<platform::ui::Node> selecteur;  // the "select" node
    std::vector<std::shared_ptr<platform::ui::Node>> groupesOptions;
    std::vector<std::shared_ptr<platform::ui::Node>> options;  // in order added
    std::map<std::size_t, ValeurOption> indexValeurs;
    FonctionChangement fonctionChangement;

    I_BoutonChoixMultiples& ajouterGroupe(const std::string& texte);
    // An unknown or absent group puts the option last, outside any group.
    I_BoutonChoixMultiples& ajouterOption(const std::string& texte, ValeurOption valeur = {}, Groupe groupe = {});
    I_BoutonChoixMultiples& etirer(double ratio = 1) override;
    // Removes every option and group.
    I_BoutonChoixMultiples& vider() override;
    // A null handler stops listening to the player's changes.
    I_BoutonChoixMultiples& defChangement(FonctionChangement fonction);
    // Calls the handler with the selected option's value (none when nothing
    // is selected or no value was recorded).
    void changementChoix();
    I_BoutonChoixMultiples& selectionner(const std::string& titre, bool declencher = false);
    I_BoutonChoixMultiples& selectionner(int index, bool declencher = false);
    I_BoutonChoixMultiples& selectionnerParValeur(const ValeurOption& valeur, bool declencher = false);
    // Nothing when option is null; otherwise it becomes the only selected one.
    I_BoutonChoixMultiples& selectionnerOption(const std::shared_ptr<platform::ui::Node>& option, bool declencher);

    // The selected option: the one marked, else the first shown, as a page's list does.
    std::shared_ptr<platform::ui::Node> optionSelectionnee() const;

    // The drop-down list working on selecteur.
    platform::ui::Select& liste() { return *liste_; }

private:
    void montrerChoix();

    std::unique_ptr<platform::ui::Select> liste_;
    platform::ui::ListenerId ecouteChangement_ = 0;
};
