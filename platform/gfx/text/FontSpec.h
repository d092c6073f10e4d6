#pragma once
#include <string>
#include <vector>

namespace platform::text {

// Which font to draw with: families in order of preference (names as fontconfig
// or a registration knows them; "sans-serif", "serif" and "monospace" are
// generic), size in pixels, CSS weight (100-900) and italic.
struct FontSpec {
    std::vector<std::string> families{"DejaVu Sans"};
    float size = 16;
    int weight = 400;
    bool italic = false;
};

enum class Direction { Auto, LeftToRight, RightToLeft };

}  // namespace platform::text
