#include "platform/gfx/scene/Sprite.h"
