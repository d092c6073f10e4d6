#pragma once

namespace platform::gfx {
class Container;
}

// Places a node by an affine matrix (a b c d tx ty) the way the renderer
// decomposes one: rotation alone when the skews cancel out, skews otherwise.
void appliquerMatrice(platform::gfx::Container& noeud, double a, double b, double c, double d, double tx, double ty);
