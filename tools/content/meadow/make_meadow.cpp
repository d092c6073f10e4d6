// brl-make-meadow <map.json>: writes the meadow's world map for the local
// server, through a temporary file so a running server never reads half a map.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/content/meadow/Meadow.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brl-make-meadow <map.json>\n");
        return 2;
    }
    const std::filesystem::path target = argv[1];
    const std::string text = meadow::mapJson(meadow::map());
    std::error_code ignored;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "brl-make-meadow: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::filesystem::rename(temporary, target, ignored);
    if (ignored) {
        std::fprintf(stderr, "brl-make-meadow: cannot replace %s: %s\n", target.c_str(), ignored.message().c_str());
        return 1;
    }
    return 0;
}
