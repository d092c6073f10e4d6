/*
 * Builds animation clip records in two stages. The track functions check their input, name the
 * track by kind with a prefix and pass the keys through one shared routine; picture tracks then
 * get the picture's pivot as anchor. The finished tracks go to the function that packs them into a
 * one-clip library, while the creature record takes ready-made animations instead. Tracks are
 * passed by value or moved, so no state is kept between calls.
 */
#include "tools/content/rig/Timeline.h"

#include <cmath>
#include <stdexcept>

namespace rig {

namespace {

// Values land on the record's grid (thousandths, angles in 1/50000), so a
// value that rounds to a default is left out as the default itself would be.
double grid(double v, double factor) { return std::round(v * factor) / factor; }

// A sequence carries only the pose it starts from; the pose it moves towards is the start of the
// next one. bezierY1 is not set here and keeps the record's default.
InfoSequence sequenceOf(const Key& k, int end, bool interpolate) {
    InfoSequence s;
    s.imageDepart = k.frame;
    s.imageFin = end;
    s.interpolationActive = interpolate;
    if (interpolate) {
        // Ease in and out, as the timelines the artists key by hand.
        s.bezierActif = true;
        s.bezierX1 = 0.42;
        s.bezierX2 = 0.58;
        s.bezierY2 = 1;
    }
    s.posX = grid(k.x, 1000);
    s.posY = grid(k.y, 1000);
    s.rotation = grid(k.rotation, 50000);
    s.echelleX = grid(k.scaleX, 1000);
    s.echelleY = grid(k.scaleY, 1000);
    // An alpha of 0.9996 rounds to 1000 thousandths and lands on exactly 1, the default.
    s.alpha = grid(k.alpha, 1000);
    s.teinte = k.tint;
    return s;
}

InfoEnfantClipAnim keyedTrack(std::string name, const std::vector<Key>& keys, int end) {
    if (keys.empty()) throw std::logic_error("track " + name + " has no keys");
    InfoEnfantClipAnim t;
    t.nom = std::move(name);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool last = i + 1 == keys.size();
        // Keys at 0, 10 and 25 with end 40 give sequences 0-10, 10-25 and 25-40. The last has no
        // later key to move to, so it holds its pose without interpolation.
        const int to = last ? end : keys[i + 1].frame;
        // Two keys on the same frame, or a last key at or past the end, would give a sequence of
        // no length and throw too.
        if (keys[i].frame < 0 || to <= keys[i].frame) throw std::logic_error("track " + t.nom + ": keys out of order");
        t.ajouterSequence(sequenceOf(keys[i], to, !last));
    }
    return t;
}

InfoEnfantClipAnim anchored(InfoEnfantClipAnim t, const Drawing& picture) {
    // Anchors of at most 1 on both axes read as fractions of the picture.
    if (picture.pivotX <= 1 && picture.pivotY <= 1) throw std::logic_error(picture.path + ": pivot reads as a fraction");
    t.aAncrage = true;
    t.ancrageX = picture.pivotX;
    t.ancrageY = picture.pivotY;
    return t;
}

}  // namespace

InfoEnfantClipAnim imageTrack(const Drawing& picture, std::string_view source, const std::vector<Key>& keys, int end) {
    if (!picture.path.starts_with(source)) throw std::logic_error(picture.path + " is not under " + std::string(source));
    // With source "anim/souris/", the path "anim/souris/x.png" becomes the track name "@x.png".
    return anchored(keyedTrack("@" + picture.path.substr(source.size()), keys, end), picture);
}

InfoEnfantClipAnim miscImageTrack(const Drawing& picture, const std::vector<Key>& keys, int end) {
    if (!picture.path.starts_with(MISC_BASE)) throw std::logic_error(picture.path + " is not under anim/");
    return anchored(keyedTrack("@+" + picture.path.substr(MISC_BASE.size()), keys, end), picture);
}

InfoEnfantClipAnim slotTrack(std::string_view slot, const std::vector<Key>& keys, int end) {
    return keyedTrack("#" + std::string(slot), keys, end);
}

DonneeClipAnim timeline(std::string name, int frames, bool loop, std::vector<InfoEnfantClipAnim> tracks,
                        const Labels& labels, std::string source) {
    InfoClipAnim main;
    main.clipPrincipal = true;
    main.nom = std::move(name);
    main.nbImage = frames;
    main.jouerEnBoucle = loop;
    for (const auto& [frame, text] : labels) main.ajouterEtiquette(frame, text);
    // The index follows the order of the vector and replaces any value a track came with, so
    // callers set the order by position alone.
    for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i].index = static_cast<int>(i);
    main.listeEnfant = std::move(tracks);
    auto library = std::make_shared<BibliothequeClip>();
    library->ajouter(std::move(main));

    DonneeClipAnim clip;
    clip.typeClipCode = DonneeClipAnim::TIMELINE;
    clip.aSource = !source.empty();
    clip.sourceLocale = std::move(source);
    clip.jouerEnBoucle = loop;
    clip.bibliotheque = std::move(library);
    return clip;
}

DonneeClipAnim creature(std::string source, std::vector<AnimationCreature> animations) {
    DonneeClipAnim clip;
    clip.typeClipCode = DonneeClipAnim::CREATURE;
    clip.aSource = !source.empty();
    clip.sourceLocale = std::move(source);
    clip.animations = std::move(animations);
    return clip;
}

}  // namespace rig
