#include "platform/app/Window.h"
