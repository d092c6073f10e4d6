/*
 * Picks the notice's text once, in the constructor, then attaches or detaches that same window on
 * request.
 */
#include "client/interfaces/menus/InterfaceDecoQOR.h"

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "corvelle/traduction/TradNyx.h"

InterfaceDecoQOR::InterfaceDecoQOR(bool sansConnexion, const std::optional<std::string>& raison)
    : texte(std::make_shared<I_Texte>()) {
    modeFenetre("🧀 Burrowlark Odyssey v" + ConfigQOR::VERSION);
    centrerAuto();
    defLargeurMin(200).defLargeurMax("25em").defHauteurMin(100);
    texte->defAlignement("center");
    texte->margeAuto();
    // The frame's inner edge lies over the window's padding: keep the words clear of it.
    texte->defCSS("padding", "0.5em 1em");
    ajouterElement(texte);
    // The reason comes from the server: plain text, never markup.
    if (sansConnexion)
        texte->defTexte(TEXTE_SANS_CONNEXION);
    else if (raison && !raison->empty())
        texte->defTexte(*raison);
    else
        TradNyx::definirTraduction(this, CLE_INTERROMPUE, [t = texte.get()](const std::string& s) { t->defTexte(s); });
}

// The translation callback holds a raw pointer to the text, so a language change after destruction
// would write into a dead object if this window stayed registered.
InterfaceDecoQOR::~InterfaceDecoQOR() { TradNyx::oublierElement(this); }

void InterfaceDecoQOR::afficher(bool sansConnexion, std::optional<int>, std::optional<std::string> raison) {
    if (!instance) instance = std::make_shared<InterfaceDecoQOR>(sansConnexion, raison);
    // Tested so that a repeated call does not attach the window a second time.
    if (!instance->estDansPage()) AccesJeuQOR::ajouterAuCorps(instance);
}

void InterfaceDecoQOR::fermer() {
    // Only detaches the window: the instance is kept, and a later afficher puts it back with its
    // first text.
    if (instance) instance->retirer();
}

bool InterfaceDecoQOR::estAffiche() { return instance && instance->estDansPage(); }
