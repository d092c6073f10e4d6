#pragma once
// The offscreen renderer the clip benchmarks draw with, made once per program.
#include <cstdlib>
#include <memory>

#include "platform/app/Window.h"
#include "platform/gfx/gl/Renderer.h"

inline platform::gfx::Renderer& renduHorsEcran(int largeur, int hauteur) {
    static platform::Window* window = [&] {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Window::Options o;
        o.width = largeur, o.height = hauteur, o.visible = false, o.vsync = false;
        return platform::Window::open(o).release();
    }();
    static std::unique_ptr<platform::gfx::Renderer> r = [&] {
        auto created = platform::gfx::Renderer::create({largeur, hauteur});
        created->setViewport(window->drawableWidth(), window->drawableHeight());
        return created;
    }();
    return *r;
}

#include <set>
#include <vector>

#include "corvelle/affichage/ClipAnim.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/RenderTexture.h"

// Pre-renders every clip of a table over display frames, as the game does on
// first use, until all are done; returns the megabytes of frame textures.
inline double rasteriserTable(const std::vector<DonneeClipAnim>& table, platform::gfx::Renderer& rendu) {
    platform::FrameTicker ticker;
    std::vector<std::shared_ptr<ClipAnim>> clips;
    for (const auto& donnee : table) {
        clips.push_back(std::make_shared<ClipAnim>(donnee));
        clips.back()->rasterisation({&rendu, &ticker}, true);
    }
    const auto fini = [&] {
        for (auto& c : clips)
            if (!c->rasterisationActive) return false;
        return true;
    };
    for (std::int64_t t = 0; !fini();) ticker.tick(t += 16);
    rendu.finish();
    std::set<const platform::gfx::RenderTexture*> textures;
    std::size_t octets = 0;
    for (auto& c : clips)
        for (const auto& image : *c->rasterisationListeImage)
            if (textures.insert(image.textureRST.get()).second)
                octets += std::size_t(image.textureRST->width()) * std::size_t(image.textureRST->height()) * 4;
    return double(octets) / (1 << 20);
}
