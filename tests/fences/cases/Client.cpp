#include "client/_brlOdyssey/BRLOdyssey.h"
