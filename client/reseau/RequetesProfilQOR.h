#pragma once
#include <cstdint>
#include <string_view>

#include "corvelle/reseau/MsgNyx.h"

// The requests of the profile window and of the profile button: each builder
// returns the message, the caller sends it.
class RequetesProfilQOR {
public:
    static constexpr std::uint16_t S_PROFIL_JOUEUR = 0x9028, S_MAQUILLAGE = 0x902B, S_CHANGER_TITRE = 0x9025,
                                   S_INTERFACE_TALENT = 0x902C, S_INTERFACE_INVENTORY = 0x654A,
                                   S_TRADE_REQUEST = 0x568A, S_DEMANDE_AFFICHAGE_EQUIPEMENTS = 0x901A,
                                   S_DEMANDE_CHANGEMENT_EQUIPEMENT = 0x901B;

    // An empty name asks for the local player's own profile.
    static MsgNyx profilJoueur(std::string_view nom);
    static MsgNyx majMaquillage(bool actif);
    static MsgNyx changerTitre(int code);
    static MsgNyx interfaceTalent();
    static MsgNyx interfaceInventory();
    static MsgNyx sendTrade(std::int32_t idJoueur);
    static MsgNyx demandeAffichageEquipements(int slot);
    // Item code 0 takes the slot's item off.
    static MsgNyx selectionnerEquipement(int slot, int codeEquipement);
};
