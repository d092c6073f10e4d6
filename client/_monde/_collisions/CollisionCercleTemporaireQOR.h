#pragma once

// The temporary circle around an encounter: while it is set, a move that starts
// inside or on it and would end outside is refused. It keeps mobiles in; it is
// no wall for moves that start outside. Held by the world and consulted
// before its collision manager; its display is the world's.
class CollisionCercleTemporaireQOR {
public:
    // Sets the circle for a positive radius; clears it for any other radius and
    // for a centre or radius that is not finite.
    void defCollisionCercleTemporaire(double x, double y, double rayon);
    bool estDefini() const { return rayon_ > 0; }
    double x() const { return x_; }
    double y() const { return y_; }
    double rayon() const { return rayon_; }

    // True when the move from (x, y) by (dx, dy) must stay where it starts.
    bool retientDeplacement(double x, double y, double dx, double dy) const;

private:
    bool dedans(double px, double py) const;

    double x_ = 0, y_ = 0, rayon_ = 0;
};
