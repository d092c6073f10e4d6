#include "tools/content/Catalog.h"

void addIconPictures(std::vector<Picture>&) {}
