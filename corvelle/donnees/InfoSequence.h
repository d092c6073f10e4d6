#pragma once
#include <cstdint>

class ChaineOctet;

// One keyed stretch of a child track: the frames [imageDepart, imageFin) of the
// parent timeline during which the child shows these values. An interpolating
// sequence moves towards the next sequence of its track; the deltas to it are
// filled when that next sequence is read (lierSuivante).
struct InfoSequence {
    bool interpolationActive = false;
    bool bezierActif = false;
    double bezierX1 = 0, bezierY1 = 0, bezierX2 = 0, bezierY2 = 0;
    int imageDepart = 0, imageFin = 0;

    double posX = 0, posY = 0;
    double echelleX = 1, echelleY = 1;
    double rotation = 0, skewX = 0, skewY = 0;  // radians
    int typeRotationAuto = 0;
    double alpha = 1;
    std::uint32_t teinte = 0xFFFFFF;
    double transformationX = 0, transformationY = 0;
    double accrocheX = 0, accrocheY = 0;  // carried by the text form only
    // Rotation, skew or scale given after a transformation point: the child is
    // interpolated through its matrix.
    bool interpolationComplexe = false;

    // Towards the next sequence of the track (interpolating sequences only).
    struct Deltas {
        double posX = 0, posY = 0, echelleX = 0, echelleY = 0;
        double rotation = 0, skewX = 0, skewY = 0, alpha = 0;
        int rouge = 0, vert = 0, bleu = 0;
        bool teinte = false;  // the tints differ
    } delta;
    bool aSuivante = false;

    // The property codes of the wire form.
    enum Code : std::uint8_t {
        TRANSFORMATION = 1, POS_X = 10, POS_Y = 11, ROTATION = 20, SKEW_X = 21, SKEW_Y = 22,
        ROTATION_AUTO = 23, ECHELLE_X = 30, ECHELLE_Y = 31, ALPHA = 40, TEINTE = 41,
    };

    // Reads one sequence record. Unknown property codes carry no value.
    static InfoSequence lire(ChaineOctet& flux);
    // Writes only what differs from the defaults, in code order.
    void ecrire(ChaineOctet& flux) const;
    // Computes this sequence's deltas towards the next one of its track.
    void lierSuivante(const InfoSequence& suivante);
};
