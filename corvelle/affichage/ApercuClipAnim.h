#pragma once
#include <memory>

class ClipAnim;
class I_Element;

// A clip shown inside an interface window. Apart from the clip library so
// that only programs with the toolkit link it. Loop thread only.
class ApercuClipAnim {
public:
    // An image clip: an interface picture of its URL (no version suffix),
    // at most the size of its box. Any other clip: a live view of largeur x
    // hauteur holding a copy stepped every display frame (a creature's copy
    // plays its first animation), centred on its bounds.
    static std::shared_ptr<I_Element> recupElementInterface(ClipAnim& clip, int largeur = 100, int hauteur = 100);
};
