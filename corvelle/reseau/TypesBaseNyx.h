/*
 * Holds data only: the handlers fill these records and pass each on in one call, so the receiver
 * gets typed values and need not know the wire layout. Numbers and flags start at zero or false.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "corvelle/auth/AutorisationJoueurNyx.h"

// Records carried by the base messages, as handed to the connection's callbacks.

struct ImageCaptcha {
    int largeur = 0;
    int hauteur = 0;
    // Pixel (x, y) starts at index 4 * (y * largeur + x): with a width of 10, pixel (3, 2) starts
    // at 92.
    std::vector<std::uint8_t> rgba;  // largeur x hauteur x 4, row by row
};

struct LangueProposee {
    std::string cleAffichage;
    std::string langue;
    std::string pays;
};

struct PresenceNyx {
    std::string details;
    std::string etat;
    std::string grandTexte;
    std::string petitTexte;
    std::string idGroupe;
    std::int32_t tailleGroupe = 0;
    std::int32_t maxGroupe = 0;
    std::string secretRejoindre;
};

struct RecompensePromo {
    std::int32_t code = 0;
    std::int32_t image = 0;
    std::string nom;
};

struct ConnexionReussie {
    std::int32_t idJoueur = 0;
    std::string nomJoueur;
    std::int32_t tempsJeu = 0;
    std::uint8_t communaute = 0;
    std::int32_t codeJoueur = 0;
    bool invite = false;
    AutorisationJoueurNyx droits;
    bool droitPublic = false;
    std::uint16_t longueurMaxMessage = 0;
};

struct StatistiqueServeur {
    std::string nom;
    std::string libelle;
    std::int32_t valeur1 = 0, valeur2 = 0, valeur3 = 0;
};
