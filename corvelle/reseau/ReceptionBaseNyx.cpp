/*
 * Decodes the base messages and turns them into calls on a ModuleNyx. enregistrer fills the
 * module's table once; after that the table picks a handler by code, and the handler reads its
 * fields, cleans or translates text where needed, and passes the result on. A message is read
 * through a cursor, so the order of the read statements is the wire format itself, and a field
 * that is not needed must still be read. Language, country and room are also kept in
 * InfoJoueurPrincipal, where later handlers find them.
 */
#include "ReceptionBaseNyx.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "ModuleNyx.h"
#include "corvelle/auth/InfoJoueurPrincipal.h"
#include "corvelle/traduction/Communaute.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/store/KeyValueStore.h"

namespace {

TradNyx::Parametres lireParametres(MsgNyx& msg) {
    // The count byte sizes the list first, so at most 255 texts follow and a count of 0 reads
    // nothing more.
    TradNyx::Parametres p(msg.l8());
    for (auto& x : p) x = msg.lChaine();
    return p;
}

std::string majuscules(std::string texte) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // bytes above 0x7F would be as a signed char.
    std::transform(texte.begin(), texte.end(), texte.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return texte;
}

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character. For the two
// bytes C3 A9 this is true once, so they count as one character.
bool debutCaractere(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

// Works in a single pass and does not read its own output again. Other entities stay as they are:
// "&amp;lt;" comes out unchanged.
std::string ReceptionBaseNyx::remplacerEntites(std::string texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte.compare(i, 4, "&lt;") == 0) {
            sortie += '<';
            // Three here plus the loop's own increment skip the four characters of the entity.
            i += 3;
        } else {
            sortie += texte[i];
        }
    }
    return sortie;
}

// Looks ahead from each "<" for a closing ">" and copies the "<" as ordinary text when none is
// close enough. "a<b>c" gives "ac", while "<abcdef>" stays because six characters stand before the
// ">".
std::string ReceptionBaseNyx::retirerBalises(std::string_view texte) {
    std::string sortie;
    std::size_t i = 0;
    while (i < texte.size()) {
        if (texte[i] == '<') {
            std::size_t j = i + 1;
            int caracteres = 0;
            bool trouve = false;
            // A line break ends the search, so a tag cannot span two lines. The limit counts
            // characters, not bytes, so accented letters do not use it up faster.
            while (j < texte.size() && texte[j] != '\n' && caracteres <= 5) {
                if (debutCaractere(texte[j])) {
                    // A ">" right after the "<" counts as content: "<>" alone is kept, and "<>>"
                    // is removed whole.
                    if (texte[j] == '>' && caracteres >= 1) {
                        trouve = true;
                        break;
                    }
                    ++caracteres;
                }
                ++j;
            }
            if (trouve && caracteres <= 5) {
                i = j + 1;
                continue;
            }
        }
        sortie += texte[i++];
    }
    return sortie;
}

// Both divisions round down: 90000 ms is announced as 1 minute and 45900 ms as 45 seconds. Exactly
// 60000 ms still takes the seconds form and gives 60.
std::string ReceptionBaseNyx::texteExtinction(std::int32_t ms) {
    if (ms > 60000) return TradNyx::trad("$serveur.extinctionMin", {std::to_string(ms / 60000)});
    return TradNyx::trad("$serveur.extinctionSec", {std::to_string(ms / 1000)});
}

// The handlers hold the module by reference, so it must outlive the table entries made here. A
// code added here must not be registered already, since no call asks to overwrite.
void ReceptionBaseNyx::enregistrer(ModuleNyx& m) {
    ProtoMNyx& p = m.proto();
    // Adapts a static handler taking the module and the message to the table's one-argument form.
    // f is copied into the inner lambda, as the outer parameter is gone by the time a message
    // arrives.
    auto lie = [&m](void (*f)(ModuleNyx&, MsgNyx&)) { return [&m, f](MsgNyx& msg) { f(m, msg); }; };
    p.ajouterPaquet(0x0515, [&m](MsgNyx& msg) {
        const bool officiel = msg.lBool();
        InfoJoueurPrincipal::salonEnCours = msg.lChaine();
        m.changementSalon(InfoJoueurPrincipal::salonEnCours, officiel);
    });
    p.ajouterPaquet(0x0606, lie(chat));
    p.ajouterPaquet(0x0609, [&m](MsgNyx& msg) {
        m.messageChat(retirerBalises(msg.lChaine()), "⚙️", nullptr, -1);
    });
    p.ajouterPaquet(0x060A, lie(chatStaff));
    p.ajouterPaquet(0x0614, lie(notice));
    p.ajouterPaquet(0x1A02, lie(connexionReussie));
    p.ajouterPaquet(0x1A03, lie(bienvenue));
    p.ajouterPaquet(0x1A0C, [&m](MsgNyx& msg) {
        const std::uint8_t code = msg.l8();
        // Read into a local first: C++ does not fix the order in which call arguments are
        // evaluated, so two reads in one argument list could swap the texts.
        const std::string suggestion = msg.lChaine();
        m.echecAuthentification(code, suggestion, msg.lChaine());
    });
    p.ajouterPaquet(0x1A14, lie(captcha));
    // Answers at once with the same signed byte that was received.
    p.ajouterPaquet(0x1C06, [&m](MsgNyx& msg) { m.envoyer(ProtoMNyx::pong(msg.l8s())); });
    p.ajouterPaquet(0x1C2E, lie(logsServeur));
    p.ajouterPaquet(0x1C58, [&m](MsgNyx& msg) {
        const std::string texte = texteExtinction(msg.l32s());
        m.messageChat(texte, majuscules(TradNyx::trad("$serveur")), nullptr, -1);
    });
    p.ajouterPaquet(0x1C62, [&m](MsgNyx& msg) { m.changementServeur(msg.lChaine()); });
    p.ajouterPaquet(0x4222, lie(resultatPromo));
    p.ajouterPaquet(0x4263, lie(presence));
    p.ajouterPaquet(0x654A, [&m](MsgNyx& msg) { m.afficherInventaire(msg); });
    p.ajouterPaquet(0xB002, lie(listeLangues));
    p.ajouterPaquet(0xB003, lie(langueChoisie));
    p.ajouterPaquet(0xB005, lie(langueImposee));
    // The five codes share one callback, so each lambda captures its own copy of the code to tell
    // it which message came.
    for (std::uint16_t code = 0xA050; code <= 0xA054; ++code)
        p.ajouterPaquet(code, [&m, code](MsgNyx& msg) { m.messageCompteMeridian(code, msg); });
    p.ajouterPaquet(0xFE01, [&m](MsgNyx& msg) {
        // Only the name is read here; the rest of the message is left for the callback to read.
        const std::string outil = msg.lChaine();
        m.ouvrirOutilAdmin(outil, msg);
    });
    p.ajouterPaquet(0xFFC1, [&m](MsgNyx& msg) {
        StatistiqueServeur s;
        s.nom = msg.lChaine();
        s.libelle = msg.lChaine();
        s.valeur1 = msg.l32s();
        s.valeur2 = msg.l32s();
        s.valeur3 = msg.l32s();
        m.statistiqueServeur(s);
    });
    p.ajouterPaquet(0xFFC2, [&m](MsgNyx& msg) {
        const std::string nom = msg.lChaine();
        // Kept in a local so that the first value is read before the second, which is read inside
        // the call.
        const std::int32_t v1 = msg.l32s();
        m.pointCourbeStatistique(nom, v1, msg.l32s());
    });
    // These codes are accepted and ignored. Without an empty handler, receptionMessage would throw
    // on them as unknown.
    for (std::uint16_t code : {0x0701, 0x071E, 0x0C02, 0x0C03, 0x0C0C, 0x1805, 0x1C02, 0x1C10, 0x1C3E, 0x3C04})
        p.ajouterPaquet(code, [](MsgNyx&) {});
}

void ReceptionBaseNyx::chat(ModuleNyx& m, MsgNyx& msg) {
    // The value is dropped, but reading it moves the cursor on to the author's name.
    msg.l32s();  // player code
    const std::string auteur = msg.lChaine();
    const Communaute& communaute = Communaute::recupParCode(msg.l8(), Communaute::ANGLAIS_INT);
    // Only entities are replaced here; unlike staff messages and notices, the text does not go
    // through retirerBalises.
    m.messageChat(remplacerEntites(msg.lChaine()), auteur, &communaute, 0);
}

void ReceptionBaseNyx::chatStaff(ModuleNyx& m, MsgNyx& msg) {
    const int canal = msg.l8();
    const std::string auteur = msg.lChaine();
    std::string message = msg.lChaine();
    msg.lBool();  // plain text: not used
    const bool traduire = msg.lBool();
    // The parameters are read even when no translation is asked for; they only matter if the text
    // is a translation key.
    const TradNyx::Parametres parametres = lireParametres(msg);
    if (traduire) message = TradNyx::trad(message, parametres);
    // Entities are replaced before tags are removed, so a tag written with an entity goes too:
    // "&lt;b>hi" becomes "<b>hi", then "hi".
    m.messageChat(retirerBalises(remplacerEntites(message)), "-" + auteur + "-", nullptr, canal);
}

void ReceptionBaseNyx::notice(ModuleNyx& m, MsgNyx& msg) {
    msg.lBool();  // current tab: not used
    std::string message = msg.lChaine();
    const TradNyx::Parametres parametres = lireParametres(msg);
    // This message has no translation flag: a leading "$" marks the text as a key. The emptiness
    // test comes first so that the first character exists.
    if (!message.empty() && message[0] == '$') message = TradNyx::trad(message, parametres);
    m.messageChat(retirerBalises(remplacerEntites(message)), "-", nullptr, -1);
}

void ReceptionBaseNyx::connexionReussie(ModuleNyx& m, MsgNyx& msg) {
    ConnexionReussie c;
    c.idJoueur = msg.l32s();
    c.nomJoueur = msg.lChaine();
    c.tempsJeu = msg.l32s();
    c.communaute = msg.l8();
    c.codeJoueur = msg.l32s();
    c.invite = msg.lBool();
    // A count byte, then that many bytes, which are copied into the rights object.
    const auto droits = msg.lTableauOctets(msg.l8());
    c.droits = AutorisationJoueurNyx({droits.begin(), droits.end()});
    c.droitPublic = msg.lBool();
    c.longueurMaxMessage = msg.l16();
    // The module gets its rights before the callback runs, so code called from there already sees
    // the new ones.
    m.autorisationJoueur_ = c.droits;
    m.authentification(c);
}

void ReceptionBaseNyx::bienvenue(ModuleNyx& m, MsgNyx& msg) {
    m.nombreJoueurs_ = msg.l32s();
    InfoJoueurPrincipal::langueDefaut = msg.lChaine();
    // The country is kept for langueImposee, which passes it to connexionServeur.
    InfoJoueurPrincipal::pays = msg.lChaine();
    m.connecteAuServeur_ = true;
    // The server's default language is sent straight back as the selected one. It must be stored
    // first, since the reply is built from it.
    m.envoyer(ProtoMNyx::selectionLangue(InfoJoueurPrincipal::langueDefaut));
}

// The picture's size comes from the server: it must agree with the pixels
// actually sent, whose count travels in 16 bits, so it stays small.
void ReceptionBaseNyx::captcha(ModuleNyx& m, MsgNyx& msg) {
    // The whole message is one compressed block. From here on the fields are read from the
    // unpacked copy, not from msg.
    ChaineOctet image(msg.lTableauOctetsCompresse());
    ImageCaptcha c;
    c.largeur = image.l16();
    c.hauteur = image.l16();
    const std::size_t pixels = image.l16();
    // For 200 x 50 the count must be 10000 and exactly 40000 bytes must remain. The cast makes the
    // product a size_t, as two 16-bit sizes can exceed an int. An empty picture is refused too.
    if (pixels == 0 || pixels != static_cast<std::size_t>(c.largeur) * c.hauteur || image.restant() != 4 * pixels)
        throw ErreurNyx("Image captcha incohérente (" + std::to_string(c.largeur) + " x " +
                        std::to_string(c.hauteur) + ", " + std::to_string(pixels) + " pixels, " +
                        std::to_string(image.restant()) + " octets)");
    c.rgba.resize(4 * pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const auto v = static_cast<std::uint32_t>(image.l32s());
        // The lowest byte of the value goes first: 0x44332211 is stored as 11, 22, 33, 44.
        for (int k = 0; k < 4; ++k) c.rgba[4 * i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    m.afficherInterfaceCreationCompte(c);
}

// The language and its script, as both language messages carry them.
static std::string lireLangue(MsgNyx& msg) {
    const std::string langue = msg.lChaine();
    InfoJoueurPrincipal::drapeauPays = msg.lChaine();
    InfoJoueurPrincipal::sensLectureInverse = msg.lBool();
    InfoJoueurPrincipal::langueCaractereNonLatin = msg.lBool();
    InfoJoueurPrincipal::policeLangue = msg.lChaine();
    // The current language changes as soon as the message is read, before any translation file is
    // loaded or selected.
    InfoJoueurPrincipal::langueEnCours = langue;
    return langue;
}

void ReceptionBaseNyx::langueImposee(ModuleNyx& m, MsgNyx& msg) {
    const std::string langue = lireLangue(msg);
    // The callback gets its own copies of language and flag, as another language message may
    // overwrite the shared fields before it runs. The country is read only when it runs.
    const std::string drapeau = InfoJoueurPrincipal::drapeauPays;
    m.selectionLangue(langue, drapeau, [&m, langue, drapeau] {
        TradNyx::selectionnerLangue(langue);
        m.connexionServeur(langue, drapeau, InfoJoueurPrincipal::pays, m.nombreJoueurs());
    });
}

void ReceptionBaseNyx::langueChoisie(ModuleNyx& m, MsgNyx& msg) {
    const std::string langue = lireLangue(msg);
    const std::string drapeau = InfoJoueurPrincipal::drapeauPays;
    TradNyx::chargerFichierLangue(langue, m.fichierTraduction(), [&m, vivant = m.vivant(), langue, drapeau] {
        // Loading may finish after the module is gone. This weak handle must be tested before m is
        // used, because m is only a reference.
        if (vivant.expired()) return;
        if (m.stockage()) m.stockage()->set("locale", langue);
        // The language is selected before the visible elements are refreshed, so that they are
        // redrawn with the new texts.
        TradNyx::selectionnerLangue(langue);
        TradNyx::actualiserElementsTraduisibles();
        m.actualiserDrapeauSelectionLangue(drapeau);
        m.jouerEffet("epee", 0.5);
    });
}

void ReceptionBaseNyx::listeLangues(ModuleNyx& m, MsgNyx& msg) {
    const std::string langueActive = msg.lChaine();
    const std::string paysActif = msg.lChaine();
    // The 16-bit count sizes the list, and each entry is then filled in place.
    std::vector<LangueProposee> liste(msg.l16());
    for (auto& l : liste) {
        l.cleAffichage = msg.lChaine();
        l.langue = msg.lChaine();
        l.pays = msg.lChaine();
    }
    m.afficherInterfaceSelectionLangue(liste, langueActive, paysActif);
}

void ReceptionBaseNyx::logsServeur(ModuleNyx& m, MsgNyx& msg) {
    int type = msg.l8();
    const std::string tag = msg.lChaine();
    const std::size_t n = static_cast<std::size_t>(msg.l8()) << 16 | msg.l16();
    std::string texte = n ? msg.lChaine(n) : std::string();
    // Types from 3 up carry a translation key instead of plain text, and the real type is 3 less:
    // 4 means type 1, translated.
    if (type >= 3) {
        type -= 3;
        texte = TradNyx::trad(texte);
    }
    m.afficherLogs(retirerBalises(texte), type, tag);
}

void ReceptionBaseNyx::resultatPromo(ModuleNyx& m, MsgNyx& msg) {
    const std::int32_t nombre = msg.l32s();
    // A negative count means refusal, and a reason text follows instead of rewards. It is only
    // logged; the callback is not called. A count of 0 does reach the callback, with an empty
    // list.
    if (nombre < 0) {
        spdlog::warn("[reseau] code promotionnel refusé : {}", msg.lChaine());
        return;
    }
    std::vector<RecompensePromo> recompenses;
    for (std::int32_t i = 0; i < nombre; ++i) {
        RecompensePromo r;
        r.code = msg.l32s();
        r.image = msg.l32s();
        r.nom = msg.lChaine();
        // The list grows only after an entry has been read, so the announced count reserves no
        // memory by itself.
        recompenses.push_back(std::move(r));
    }
    m.resultatPromoCode(recompenses);
}

// The reads follow the order in which PresenceNyx declares its fields.
void ReceptionBaseNyx::presence(ModuleNyx& m, MsgNyx& msg) {
    PresenceNyx p;
    p.details = msg.lChaine();
    p.etat = msg.lChaine();
    p.grandTexte = msg.lChaine();
    p.petitTexte = msg.lChaine();
    p.idGroupe = msg.lChaine();
    p.tailleGroupe = msg.l32s();
    p.maxGroupe = msg.l32s();
    p.secretRejoindre = msg.lChaine();
    m.presence(p);
}
