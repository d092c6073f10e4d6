// The meadow's pictures, drawn from the shapes its description gives.
#include "tools/content/Catalog.h"
#include "tools/content/meadow/Meadow.h"

void addMeadowPictures(std::vector<Picture>& out) { addDrawnPictures(out, meadow::drawings()); }
