/*
 * Keeps a drop-down's options in two orders: options holds them as added, the tree under selecteur
 * as shown, with groups in between. An option's position in options is also its key in
 * indexValeurs, which is how a selected node leads back to its value. Selecting by title, index or
 * value ends in selectionnerOption, which moves the selected mark; changementChoix then reads that
 * mark and calls the handler, both for player changes and for code that asks for it. montrerChoix
 * follows each change made here to options, groups or mark.
 */
#include "corvelle/interface/brindle/I_BoutonChoixMultiples.h"

#include <algorithm>
#include <charconv>
#include <cctype>

#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "platform/ui/controls/Select.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

// The number a decimal text spells, surrounding spaces allowed; none otherwise.
std::optional<double> lireNombre(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    // from_chars takes a leading minus but not a plus, so the plus goes first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || fin != t.data() + t.size()) return std::nullopt;
    return v;
}

std::shared_ptr<Node> premiereOption(const Node& n) {
    for (const auto& c : n.children()) {
        if (c->tag() == "option") return c;
        if (auto o = premiereOption(*c)) return o;
    }
    return nullptr;
}

}  // namespace

bool ValeurOption::operator==(const ValeurOption& autre) const {
    // Two empty values are equal, and an empty one equals nothing else. Past this line each side
    // has a number or a text, so *texte is there whenever nombre is not.
    if (!definie() || !autre.definie()) return !definie() && !autre.definie();
    // Two texts compare letter by letter, so "1" and "1.0" differ, while the number 1 equals both.
    if (texte && autre.texte) return *texte == *autre.texte;
    const std::optional<double> a = nombre ? nombre : lireNombre(*texte);
    const std::optional<double> b = autre.nombre ? autre.nombre : lireNombre(*autre.texte);
    return a && b && *a == *b;
}

I_BoutonChoixMultiples::I_BoutonChoixMultiples() : selecteur(Node::create("select")) {
    selecteur->addClass("I_BoutonChoixMultiples");
    selecteur->setStyle("width", "100%");
    selecteur->setStyle("flex-shrink", "0");
    Brindle::activerSouris(*selecteur, true);
    elementHTML->appendChild(selecteur);
    liste_ = std::make_unique<platform::ui::Select>(selecteur, I_ChampTexte::servicesControles);
    rendreCliquable([](Evenement&) {});
}

// The list's listeners point at it: it goes before the node's events can run again.
I_BoutonChoixMultiples::~I_BoutonChoixMultiples() { liste_.reset(); }

void I_BoutonChoixMultiples::montrerChoix() { liste_->tick(); }

I_BoutonChoixMultiples& I_BoutonChoixMultiples::ajouterGroupe(const std::string& texte) {
    auto groupe = Node::create("optgroup");
    groupe->setAttribute("label", texte);
    selecteur->appendChild(groupe);
    groupesOptions.push_back(std::move(groupe));
    montrerChoix();
    return *this;
}

I_BoutonChoixMultiples& I_BoutonChoixMultiples::ajouterOption(const std::string& texte, ValeurOption valeur,
                                                             Groupe groupe) {
    auto option = Node::create("option");
    option->setText(texte);
    const std::size_t index = options.size();
    option->setAttribute("value", std::to_string(index));
    Node* parent = selecteur.get();
    if (groupe.rang && *groupe.rang >= 0 && std::size_t(*groupe.rang) < groupesOptions.size()) {
        parent = groupesOptions[std::size_t(*groupe.rang)].get();
    } else if (groupe.titre) {
        // Searched from the back: of two groups with one title, the one added last takes the
        // option.
        auto it = std::find_if(groupesOptions.rbegin(), groupesOptions.rend(),
                               [&](const auto& g) { return *g->attribute("label") == *groupe.titre; });
        if (it != groupesOptions.rend()) parent = it->get();
    }
    parent->appendChild(option);
    options.push_back(std::move(option));
    indexValeurs[index] = std::move(valeur);
    montrerChoix();
    return *this;
}

I_BoutonChoixMultiples& I_BoutonChoixMultiples::etirer(double ratio) {
    selecteur->setStyle("flex-grow", Brindle::nombreCSS(ratio));
    I_Element::etirer(ratio);
    return *this;
}

I_BoutonChoixMultiples& I_BoutonChoixMultiples::vider() {
    // Only the options and groups: the list keeps parts of its own in the node.
    std::vector<Node*> partants;
    for (const auto& c : selecteur->children())
        if (c->tag() == "option" || c->tag() == "optgroup") partants.push_back(c.get());
    // Removed in a second pass, since removing a child would disturb the list being walked. The
    // raw pointers stay valid because options and groupesOptions hold the nodes made here until
    // they are cleared below.
    for (Node* n : partants) selecteur->removeChild(n);
    groupesOptions.clear();
    options.clear();
    indexValeurs.clear();
    montrerChoix();
    return *this;
}

I_BoutonChoixMultiples& I_BoutonChoixMultiples::defChangement(FonctionChangement fonction) {
    fonctionChangement = std::move(fonction);
    // Dropping the earlier listener first keeps one at most, so a change calls the handler once
    // however often it is replaced.
    nePlusEcouter(ecouteChangement_);
    if (fonctionChangement)
        ecouteChangement_ = ecouter(selecteur, EventType::Change, [this](Evenement&) { changementChoix(); });
    return *this;
}

std::shared_ptr<Node> I_BoutonChoixMultiples::optionSelectionnee() const {
    auto it = std::find_if(options.begin(), options.end(), [](const auto& o) { return o->attribute("selected"); });
    // The mark counts only while the node still has a parent; otherwise the first option in tree
    // order stands in, or null for an empty list.
    if (it != options.end() && (*it)->parent()) return *it;
    return premiereOption(*selecteur);
}

void I_BoutonChoixMultiples::changementChoix() {
    if (!fonctionChangement) return;
    const auto option = optionSelectionnee();
    const auto it = std::find(options.begin(), options.end(), option);
    if (!option || it == options.end()) {
        fonctionChangement(ValeurOption{});
        return;
    }
    const auto valeur = indexValeurs.find(std::size_t(it - options.begin()));
    // The conditional yields a copy, so the handler may call vider without losing the value it was
    // given.
    fonctionChangement(valeur == indexValeurs.end() ? ValeurOption{} : valeur->second);
}

I_BoutonChoixMultiples& I_BoutonChoixMultiples::selectionner(const std::string& titre, bool declencher) {
    auto it = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o->text() == titre; });
    return selectionnerOption(it == options.end() ? nullptr : *it, declencher);
}

I_BoutonChoixMultiples& I_BoutonChoixMultiples::selectionner(int index, bool declencher) {
    // The index counts options as added, not as shown: with A outside any group and B added later
    // to a group placed before it, B is shown first but has index 1.
    const bool valide = index >= 0 && std::size_t(index) < options.size();
    return selectionnerOption(valide ? options[std::size_t(index)] : nullptr, declencher);
}

I_BoutonChoixMultiples& I_BoutonChoixMultiples::selectionnerParValeur(const ValeurOption& valeur, bool declencher) {
    std::shared_ptr<Node> trouvee;
    for (const auto& [index, v] : indexValeurs)
        if (v == valeur && index < options.size()) {
            trouvee = options[index];
            break;
        }
    return selectionnerOption(trouvee, declencher);
}

I_BoutonChoixMultiples& I_BoutonChoixMultiples::selectionnerOption(const std::shared_ptr<Node>& option,
                                                                   bool declencher) {
    // No option found means no handler call either, even with declencher set.
    if (!option) return *this;
    // All marks go before the new one is set, since optionSelectionnee takes the first it meets.
    for (const auto& o : options) o->removeAttribute("selected");
    option->setAttribute("selected", "");
    montrerChoix();
    if (declencher) changementChoix();
    return *this;
}
