#include "platform/gfx/gl/Renderer.h"
