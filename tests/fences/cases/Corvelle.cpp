#include "corvelle/interface/brindle/Brindle.h"
