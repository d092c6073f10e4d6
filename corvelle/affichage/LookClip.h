#pragma once
#include <memory>
#include <string>
#include <vector>

class ClipAnim;
struct Look;
struct ElementLook;
struct MorceauLook;

// How look pieces reach a clip's slots ("#name" children): the creature's
// look, stacked in each slot on its first piece's pivot, and extra elements
// (a worn weapon, clothing on trial) shown over it piece by piece.
class LookClip {
public:
    // A slot clip being built: registers in its main clip and shows what the
    // look and the top clip's extra elements have for it.
    static void enregistrerEmplacement(ClipAnim& emplacement);
    static void defLook(ClipAnim& clip, std::shared_ptr<const Look> look);
    static void ajouterElement(ClipAnim& clip, const ElementLook& element);
    static void retirerElement(ClipAnim& clip, const ElementLook& element);
    // A creature's new animation takes its look and extra elements.
    static void habillerAnimation(ClipAnim& creature, ClipAnim& anim);

    static void affichageListeMorceauDansEmplacement(ClipAnim& emplacement, const std::vector<MorceauLook>& morceaux);
    static std::string urlMorceau(const MorceauLook& morceau);

private:
    static void appliquerLook(ClipAnim& clip);
    static void afficherMorceau(ClipAnim& emplacement, const MorceauLook& morceau);
    static void afficherEquipement(ClipAnim& clip, const ElementLook& element);
    static void desafficherEquipement(ClipAnim& clip, const ElementLook& element);
    static void vider(ClipAnim& emplacement);
};
