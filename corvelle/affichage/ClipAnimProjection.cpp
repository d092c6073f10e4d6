/*
 * Plays a source clip's pre-rendered frames on a flat 3D sprite. The constructor starts the
 * source's pre-rendering when it is neither done nor running. From then on boucle polls the source
 * until its frames exist, shares the list rather than copying it, and turns elapsed time into a
 * frame index.
 */
#include "corvelle/affichage/ClipAnimProjection.h"

#include <algorithm>
#include <cmath>

#include "corvelle/affichage/RasterisationClip.h"
#include "platform/gfx/scene/RenderTexture.h"

ClipAnimProjection::ClipAnimProjection(std::shared_ptr<ClipAnim> source, const ApplicationClip& application)
    : clipSource(std::move(source)) {
    if (clipSource && !clipSource->rasterisationActive && !clipSource->rasterisationAsyncEnCours)
        clipSource->rasterisation(application, true);
}

void ClipAnimProjection::defNombreImage(int n, std::int64_t temps) {
    nombreImage = n;
    derniereBoucle = temps;
    if (n > 1) {
        peutBoucler = lectureEnCours = true;
    } else if (n == 1) {
        afficher(0);
        finUniqueEnAttente_ = true;
    }
}

void ClipAnimProjection::boucle(std::int64_t temps) {
    if (initailisationRequise) {
        if (!clipSource || !clipSource->rasterisationActive) return;
        initailisationRequise = false;
        rasterisationListeImage = clipSource->rasterisationListeImage;
        // A null or empty list gives 0 frames: defNombreImage then starts neither playback nor the
        // one-frame wait, and nothing is shown.
        defNombreImage(rasterisationListeImage ? int(rasterisationListeImage->size()) : 0, temps);
        return;
    }
    const double ecoule = std::max(0.0, double(temps - derniereBoucle) * vitesseLecture);
    if (finUniqueEnAttente_) {
        // derniereBoucle stays untouched during this wait, so the time adds up across calls.
        if (ecoule < ClipAnim::DUREE_IMAGE) return;
        finUniqueEnAttente_ = false;
        if (finAnim) finAnim();
        return;
    }
    if (!peutBoucler || !lectureEnCours) return;
    derniereBoucle = temps;
    // With 4 frames at speed 1, 50 ms adds about 3: 2.5 becomes 5.5, wraps to 1.5 and shows frame
    // 1. A gap spanning several loops still runs finAnim once.
    imageDecimale += ecoule / 16.66666;
    bool fin = false;
    if (imageDecimale >= nombreImage) {
        imageDecimale = std::fmod(imageDecimale, nombreImage);
        fin = true;
    }
    if (int(imageDecimale) != imageEnCours) afficher(int(imageDecimale));
    if (fin && finAnim) finAnim();
}

void ClipAnimProjection::afficher(int image) {
    imageEnCours = image;
    const auto& frame = (*rasterisationListeImage)[std::size_t(image)];
    setTexture(frame.textureRST->texture());
    // A 3D sprite has no pivot: the frame's origin becomes its anchor.
    setAnchor(frame.accx / float(frame.textureRST->width()), frame.accy / float(frame.textureRST->height()));
}
