#error "This library draws nothing: SDL belongs to the window, GL calls to the renderer (platform/gfx/gl)."
