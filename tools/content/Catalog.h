#pragma once
#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

#include "tools/content/FontFace.h"
#include "tools/content/rig/Drawing.h"

// What every picture drawer may use besides its canvas.
struct ArtKit {
    const FontFace& bold;  // the rounded display font, also shipped as the name font
};

enum class PictureFormat { Png, Jpeg };

// One generated picture: its path under the output root, its size and how to draw it.
struct Picture {
    std::string path;
    int width, height;
    PictureFormat format;
    std::function<void(cairo_t*, const ArtKit&)> draw;
};

// Every picture the generator writes, in a fixed order.
std::vector<Picture> catalog();

// The groups that make up the catalog, one source file each.
void addLogoPictures(std::vector<Picture>& out);
void addEffectPictures(std::vector<Picture>& out);
void addIntroScenery(std::vector<Picture>& out);
void addIntroCharacters(std::vector<Picture>& out);
void addToolkitPictures(std::vector<Picture>& out);
void addIconPictures(std::vector<Picture>& out);
void addClipPictures(std::vector<Picture>& out);
void addProfilePictures(std::vector<Picture>& out);
void addEquipmentPictures(std::vector<Picture>& out);
void addMeadowPictures(std::vector<Picture>& out);

// Pictures described as shapes, under the content server's folder.
void addDrawnPictures(std::vector<Picture>& out, std::vector<rig::Drawing> drawings);
