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
