#pragma once
#include <string>

// The toolkit's style sheet as shipped in the package (empty when unreadable).
std::string packageStyleSheet();
