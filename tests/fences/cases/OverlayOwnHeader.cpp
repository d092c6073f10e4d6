#include "platform/ui/Node.h"
