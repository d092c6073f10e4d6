#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "corvelle/affichage/ClipAnim.h"
#include "platform/gfx/scene/Sprite3d.h"

struct ApplicationClip;

// A pre-rendered clip lying flat on the ground plane: it waits for its
// source's frames (starting the source's asynchronous pre-rendering when
// nobody did), then loops over them. The end trigger runs at every wrap; a
// one-frame source shows its frame and runs it once, one frame time later, so
// that an owner removing finished effects removes it too. Loop thread only.
class ClipAnimProjection : public platform::gfx::Sprite3d {
public:
    ClipAnimProjection(std::shared_ptr<ClipAnim> source, const ApplicationClip& application);

    std::shared_ptr<ClipAnim> clipSource;
    bool initailisationRequise = true;
    std::shared_ptr<const ListeImagesRasterisees> rasterisationListeImage;
    int nombreImage = 0;
    bool peutBoucler = false, lectureEnCours = false, jouerEnBoucle = true;
    double vitesseLecture = 1, imageDecimale = 0;
    int imageEnCours = -1;
    std::int64_t derniereBoucle = 0;
    bool destructionRequise = false;
    std::function<void()> finAnim;

    // World x and depth y on the ground.
    void defPosition(float x, float y) { setPosition3d(x, y, 0); }
    void declencheurFinAnim(std::function<void()> fonction) { finAnim = std::move(fonction); }
    void boucle(std::int64_t temps);
    void defNombreImage(int n, std::int64_t temps);

private:
    void afficher(int image);
    bool finUniqueEnAttente_ = false;
};
