#pragma once
#include <memory>
#include <string>
#include <string_view>

class ClipAnim;

// A creature's animations: adding them, choosing the one that plays by
// priority and posture, and cloning them into copies on first use.
class CreatureClip {
public:
    static void ajouterAnimation(ClipAnim& creature, const std::string& nom, std::shared_ptr<ClipAnim> anim);
    static ClipAnim& jouerAnimation(ClipAnim& creature, std::string_view nom, int priorite, bool forcer, int debut,
                                    int fin);
    static void animationSuivante(ClipAnim& creature, const std::string& nom, int priorite, int debut, int fin);
    static void appliquerChangementPosture(ClipAnim& creature);

    // The name played for a request: the first posture variant "nom:posture"
    // the source creature has, else the name itself.
    static std::string nomAvecPosture(ClipAnim& creature, std::string_view nom);

private:
    static std::shared_ptr<ClipAnim> trouver(ClipAnim& creature, const std::string& nom);
    static void montrer(ClipAnim& creature, std::shared_ptr<ClipAnim> anim, int debut, int fin);
};
