#pragma once

class ClipAnim;
struct InfoSequence;

// Gives a child clip the values of its sequence at a frame of its parent's
// timeline: set as they are, or interpolated towards the next sequence
// (optionally eased by a cubic Bezier), simply or through an affine matrix.
// At initialisation every value is set; afterwards only those that move.
void majPosition(ClipAnim& clip, const InfoSequence& sequence, double image, bool initialisation);
