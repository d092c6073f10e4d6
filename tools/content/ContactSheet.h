#pragma once
#include <string>
#include <vector>

#include "tools/content/Catalog.h"

// One PNG showing every picture scaled into a labelled cell on a checkerboard,
// to judge the art at a glance. Throws std::runtime_error when it cannot write.
void writeContactSheet(const std::vector<Picture>& pictures, const std::string& outputRoot, const ArtKit& kit,
                       const std::string& path);
