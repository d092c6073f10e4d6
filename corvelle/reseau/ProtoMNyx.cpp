/*
 * Maps incoming message codes to handlers and builds the outgoing messages. Handlers are
 * registered with ajouterPaquet, and receptionMessage looks one up by code and runs it on the
 * message. Each builder starts with MsgNyx::nv, which writes the two code bytes, then appends its
 * fields in a fixed order. The fields carry no names or tags, so changing their order, width or
 * number changes what the receiver reads. Length and sequence number are added later, when the
 * message is sent.
 */
#include "ProtoMNyx.h"

#include "ErreurNyx.h"
#include "corvelle/crypt/CryptUtil.h"

void ProtoMNyx::ajouterPaquet(std::uint16_t code, Gestionnaire gestionnaire, bool ecraser) {
    // A duplicate code throws unless ecraser is true, in which case the new handler replaces the
    // old one.
    if (!ecraser && indexPaquetLecture.contains(code))
        throw ErreurNyx("Impossible d'avoir plusieurs paquets avec le même identifiant : " + MsgNyx::libelleCode(code));
    indexPaquetLecture[code] = std::move(gestionnaire);
}

void ProtoMNyx::receptionMessage(std::uint16_t code, MsgNyx& msg) {
    const auto it = indexPaquetLecture.find(code);
    if (it == indexPaquetLecture.end()) throw ErreurNyx("Reception message inconnu : " + MsgNyx::libelleCode(code));
    // The handler finds the position where the caller left it, after the code bytes in the
    // module's dispatcher, and its exceptions pass through to that caller.
    it->second(msg);
}

MsgNyx ProtoMNyx::changementSalon(std::string_view nom, bool automatique) {
    MsgNyx m = MsgNyx::nv(0x0526);
    // A name starting with '*' sends 100, any other name, the empty one included, sends -1. The
    // empty check must come first because nom[0] on an empty view is undefined.
    m.e8(!nom.empty() && nom[0] == '*' ? 100 : -1).eChaine(nom).eBool(automatique);
    return m;
}

MsgNyx ProtoMNyx::messageChat(std::string_view message) {
    MsgNyx m = MsgNyx::nv(0x0606);
    m.eChaine(message);
    return m;
}

MsgNyx ProtoMNyx::messageChatStaff(std::uint8_t type, std::string_view message) {
    MsgNyx m = MsgNyx::nv(0x060A);
    m.e8(type).eChaine(message);
    return m;
}

MsgNyx ProtoMNyx::commande(std::string_view ligne) {
    MsgNyx m = MsgNyx::nv(0x061A);
    m.eChaine(ligne);
    return m;
}

MsgNyx ProtoMNyx::creationCompte(std::string_view nom, std::string_view motDePasse, std::string_view mail,
                                 std::string_view captcha) {
    MsgNyx m = MsgNyx::nv(0x1A07);
    m.eChaine(nom).eChaine(CryptUtil::hash(motDePasse)).eChaine(mail).eChaine(captcha).eChaine("").eChaine("");
    return m;
}

MsgNyx ProtoMNyx::connexionJoueur(std::string_view nom, std::string_view motDePasse, EnumTypeAuthentification type) {
    std::string secret(motDePasse);
    // Only a non-empty password of type NORMAL is hashed. Other types send the secret as given,
    // and an empty one stays empty instead of becoming the hash of an empty text.
    if (type == EnumTypeAuthentification::NORMAL && !motDePasse.empty()) secret = CryptUtil::hash(motDePasse);
    MsgNyx m = MsgNyx::nv(0x1A08);
    m.eChaine(nom).eChaine(secret).eChaine("-").eChaine("").e32(0).e8(static_cast<std::uint8_t>(type)).eChaine("");
    return m;
}

MsgNyx ProtoMNyx::identifiantSteam(std::string_view identite, std::string_view langue) {
    MsgNyx m = MsgNyx::nv(0x1A0C);
    m.eChaine(identite).eChaine(langue);
    return m;
}

MsgNyx ProtoMNyx::demandeCaptcha() { return MsgNyx::nv(0x1A14); }

MsgNyx ProtoMNyx::antiAFK() { return MsgNyx::nv(0x1A1A); }

MsgNyx ProtoMNyx::connexionServeur(const Poignee& p) {
    MsgNyx m = MsgNyx::nv(0x1C01);
    // PROTOCOLE goes first as 16 bits. The constant texts and zeros hold their places in the
    // layout, so they must stay even though no parameter feeds them.
    m.e16(PROTOCOLE).eChaine(p.langueClient).eChaine("-").eChaine("js").eChaine(p.userAgent).e32(0);
    m.eChaine("-").eChaine("-").eChaine("-").e32(0).e32(0);
    m.eChaine(p.nomJeu).eChaine(p.version).eChaine(p.salon);
    return m;
}

MsgNyx ProtoMNyx::pong(std::int8_t code) {
    MsgNyx m = MsgNyx::nv(0x1C06);
    m.e8(code);
    return m;
}

MsgNyx ProtoMNyx::creationCompteSteam(std::string_view identite, std::string_view ticket, std::string_view nom) {
    MsgNyx m = MsgNyx::nv(0x1C17);
    m.eChaine(identite).eChaine(ticket).eChaine(nom);
    return m;
}

MsgNyx ProtoMNyx::promoCode(std::int32_t idJoueur, std::string_view code) {
    MsgNyx m = MsgNyx::nv(0x4221);
    // Only the low eight bits of the id are sent: 300 goes out as 44.
    m.e8(idJoueur & 0xFF).eChaine(code);
    return m;
}

MsgNyx ProtoMNyx::demanderListeLangues() { return MsgNyx::nv(0xB002); }

MsgNyx ProtoMNyx::choisirLangue(std::string_view langue) {
    MsgNyx m = MsgNyx::nv(0xB003);
    m.eChaine(langue);
    return m;
}

MsgNyx ProtoMNyx::selectionLangue(std::string_view langue) {
    MsgNyx m = MsgNyx::nv(0xB001);
    m.eChaine(langue);
    return m;
}

MsgNyx ProtoMNyx::interfaceCreationCompteMeridian() { return MsgNyx::nv(0xA050); }

MsgNyx ProtoMNyx::creationCompteMeridian(std::string_view nom, std::string_view motDePasse, std::string_view mail,
                                         std::string_view captcha) {
    MsgNyx m = MsgNyx::nv(0xA051);
    m.eChaine(nom).eChaine(CryptUtil::hashMDPMeridian(motDePasse, CryptUtil::SEL())).eChaine(mail).eChaine(captcha);
    return m;
}

MsgNyx ProtoMNyx::connexionCompteMeridian(std::string_view nom, std::string_view motDePasse) {
    MsgNyx m = MsgNyx::nv(0xA052);
    // Same hash and salt as in creationCompteMeridian; the two must change together, or a password
    // would give different values at creation and at login.
    m.eChaine(nom).eChaine(CryptUtil::hashMDPMeridian(motDePasse, CryptUtil::SEL()));
    return m;
}

MsgNyx ProtoMNyx::demandeAffichageInterfaceConnexionMeridian() { return MsgNyx::nv(0xA053); }

MsgNyx ProtoMNyx::abonnementStatistiques(bool abonne) {
    MsgNyx m = MsgNyx::nv(0xFFC1);
    m.eBool(abonne);
    return m;
}
