#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "MsgNyx.h"
#include "corvelle/auth/EnumTypeAuthentification.h"

// The table from message code to handler, and the builders of the base messages.
// Handlers run on the loop thread, one message at a time, with the message
// positioned after its two code bytes.
class ProtoMNyx {
public:
    using Gestionnaire = std::function<void(MsgNyx&)>;

    // Registering a code twice without ecraser throws ErreurNyx.
    void ajouterPaquet(std::uint16_t code, Gestionnaire gestionnaire, bool ecraser = false);
    // Throws ErreurNyx for a code without handler; a handler's own error passes through.
    void receptionMessage(std::uint16_t code, MsgNyx& msg);
    bool possede(std::uint16_t code) const { return indexPaquetLecture.contains(code); }

    static constexpr std::uint16_t fusionCode(std::uint8_t c1, std::uint8_t c2) {
        return static_cast<std::uint16_t>(c1 << 8 | c2);
    }

    // Handshake fields that vary; the fixed ones are written by the builder.
    struct Poignee {
        std::string langueClient;
        std::string userAgent;
        std::string nomJeu;
        std::string version;
        std::string salon;
    };

    static MsgNyx changementSalon(std::string_view nom, bool automatique = false);
    static MsgNyx messageChat(std::string_view message);
    static MsgNyx messageChatStaff(std::uint8_t type, std::string_view message);
    static MsgNyx commande(std::string_view ligne);
    static MsgNyx creationCompte(std::string_view nom, std::string_view motDePasse, std::string_view mail,
                                 std::string_view captcha);
    static MsgNyx connexionJoueur(std::string_view nom, std::string_view motDePasse,
                                  EnumTypeAuthentification type = EnumTypeAuthentification::NORMAL);
    static MsgNyx identifiantSteam(std::string_view identite, std::string_view langue);
    static MsgNyx demandeCaptcha();
    static MsgNyx antiAFK();
    static MsgNyx connexionServeur(const Poignee& poignee);
    static MsgNyx pong(std::int8_t code);
    static MsgNyx creationCompteSteam(std::string_view identite, std::string_view ticket, std::string_view nom);
    static MsgNyx promoCode(std::int32_t idJoueur, std::string_view code);
    static MsgNyx demanderListeLangues();
    static MsgNyx choisirLangue(std::string_view langue);
    static MsgNyx selectionLangue(std::string_view langue);
    static MsgNyx interfaceCreationCompteMeridian();
    static MsgNyx creationCompteMeridian(std::string_view nom, std::string_view motDePasse, std::string_view mail,
                                         std::string_view captcha);
    static MsgNyx connexionCompteMeridian(std::string_view nom, std::string_view motDePasse);
    static MsgNyx demandeAffichageInterfaceConnexionMeridian();
    static MsgNyx abonnementStatistiques(bool abonne);

    static constexpr std::uint16_t PROTOCOLE = 4;

private:
    std::unordered_map<std::uint16_t, Gestionnaire> indexPaquetLecture;
};
