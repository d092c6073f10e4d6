#pragma once
#include "corvelle/donnees/DonneeClipAnim.h"

class ClipAnim;

// A clip back into its record, as it stands now: an image with its anchor, a
// timeline with its library, a creature with its animations in the order
// added (a copy writes its source's). Throws ErreurNyx ("Type clip inconnu : ")
// for a clip of no kind that has a record form.
class SerialisationClip {
public:
    static DonneeClipAnim versDonnee(const ClipAnim& clip);
};
