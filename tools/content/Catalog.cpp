/*
 * Builds the picture list by letting each group append to one vector, so call order fixes list
 * order.
 */
#include "tools/content/Catalog.h"

std::vector<Picture> catalog() {
    std::vector<Picture> out;
    addLogoPictures(out);
    addEffectPictures(out);
    addIntroScenery(out);
    addIntroCharacters(out);
    addToolkitPictures(out);
    addIconPictures(out);
    addClipPictures(out);
    addProfilePictures(out);
    addEquipmentPictures(out);
    addMeadowPictures(out);
    return out;
}
