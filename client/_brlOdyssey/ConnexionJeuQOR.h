#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/traduction/Communaute.h"

class ChatNyx;

// The game's connection: the callbacks that only pass the server's news on
// to the screen concerned (login, chat, statistics, host presence, sound).
// The launcher derives from it and keeps the callbacks that change its own
// state. Loop thread only.
class ConnexionJeuQOR : public ModuleNyx {
public:
    using ModuleNyx::ModuleNyx;

    void connexionServeur(const std::string& langue, const std::string& drapeau, const std::string& pays,
                          std::int32_t nombreJoueurs) override;
    void afficherInterfaceCreationCompte(const ImageCaptcha& captcha) override;
    void afficherInterfaceSelectionLangue(const std::vector<LangueProposee>& liste, const std::string& langueActive,
                                          const std::string& paysActif) override;
    void actualiserDrapeauSelectionLangue(const std::string& drapeau) override;
    void echecAuthentification(std::uint8_t code, const std::string& suggestion, const std::string& cookie) override;
    void messageChat(const std::string& message, const std::string& auteur, const Communaute* communaute,
                     int canal) override;
    void presence(const PresenceNyx& presence) override;
    void statistiqueServeur(const StatistiqueServeur& statistique) override;
    void pointCourbeStatistique(const std::string& nom, std::int32_t valeur1, std::int32_t valeur2) override;
    void couperSon() override;
    void jouerEffet(const std::string& nom, double volume) override;

    std::shared_ptr<ChatNyx> chat;  // from login on
    std::int32_t nbJoueur = 0;
    const Communaute* communaute = &Communaute::ANGLAIS_INT;
};
