#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ClipAnim;
namespace platform::gfx {
class Container;
}

// Objects (weapons, held items) attached to a named slot of whichever
// animation a clip shows. The slot found for each (animation, frame) is
// remembered, so the search runs once per frame of each animation.
class ObjetsEquipesClip {
public:
    static void equiper(ClipAnim& clip, const std::string& emplacement, std::shared_ptr<platform::gfx::Container> objet);
    static void supprimer(ClipAnim& clip, const platform::gfx::Container& objet);
    static void vider(ClipAnim& clip, std::string_view emplacement);
    // Each root step: clip objects step, every object goes to its slot.
    static void majObjets(ClipAnim& clip, std::int64_t temps);
    static void placerObjets(ClipAnim& clip);

private:
    static ClipAnim* chercherEmplacement(ClipAnim& racine, ClipAnim& base, std::string_view nom);
};
