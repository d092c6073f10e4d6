#pragma once

class MoteurPerformance;

struct OptionsJoueur {
    bool affichagePseudoJoueurPrincipal = false;  // the local player's mobile shows its own name
};

// Applies each player option to the part of the client it concerns and stores
// it (unless told not to). Static; the performance monitor and the screen come
// from the game's services scope and outlive their use here. Loop thread only.
class OptionsQOR {
public:
    // Full screen as the window offers it.
    class Ecran {
    public:
        virtual ~Ecran() = default;
        virtual bool estPleinEcran() const = 0;
        // Asks to enter or leave full screen; false when refused.
        virtual bool demanderPleinEcran(bool oui) = 0;
    };

    static inline OptionsJoueur options;
    // True between a full-screen change the client asked for and its notification.
    static inline bool changementPleinEcranManuel = false;

    // Set by the game's services scope; null empties.
    static void defServices(MoteurPerformance* performance, Ecran* ecran);
    // Applies the stored options once at launch, storing nothing back.
    static void initialiser();

    static void changerVolumeGlobal(double volume, bool stocker = true);
    static void changerVolumeMusique(double volume, bool stocker = true);
    static void changerVolumeFX(double volume, bool stocker = true);
    static void activerShaderEau(bool oui, bool stocker = true);
    static void activerShaderLumieres(bool oui, bool stocker = true);
    static void activerOptimAuto(bool oui, bool stocker = true);
    static void activerPleinEcran(bool oui, bool manuel, bool stocker = true);
    static void afficherPseudoJoueurPrincipal(bool oui, bool stocker = true);

    // The window's notification that full screen was entered or left.
    static void changementPleinEcran(bool estPleinEcran);

private:
    static void appliquerVolumeStocke(const char* cle, void (*changer)(double, bool));

    static inline MoteurPerformance* performance_ = nullptr;
    static inline Ecran* ecran_ = nullptr;
};
