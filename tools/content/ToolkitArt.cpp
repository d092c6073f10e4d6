#include "tools/content/Catalog.h"

void addToolkitPictures(std::vector<Picture>&) {}
