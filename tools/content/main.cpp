// brl-make-content <output root> --font <ttf> [--contact-sheet <png>] [--only <prefix>]:
// draws the front screens' pictures of the local world server under
// <output root>/ressources/ (resource server) and <output root>/content/
// (content server), and copies the display font in as the name font.
#include <cstdio>
#include <exception>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "tools/content/Canvas.h"
#include "tools/content/Catalog.h"
#include "tools/content/ContactSheet.h"

namespace fs = std::filesystem;

namespace {

// Where the toolkit's style sheet loads its name font from.
constexpr const char* NAME_FONT = "ressources/polices/grobold.ttf";

void writePicture(const Picture& p, const fs::path& root, const ArtKit& kit) {
    fs::path file = root / p.path;
    fs::create_directories(file.parent_path());
    Canvas canvas(p.width, p.height);
    p.draw(canvas.cr(), kit);
    if (p.format == PictureFormat::Jpeg)
        canvas.writeJpeg(file.string(), 86);
    else
        canvas.writePng(file.string());
}

void copyFont(const fs::path& font, const fs::path& root) {
    fs::path target = root / NAME_FONT;
    fs::create_directories(target.parent_path());
    fs::copy_file(font, target, fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the generated pictures of the local world server"};
    std::string root, font, sheet, only;
    app.add_option("root", root, "output root (holds ressources/ and content/)")->required();
    app.add_option("--font", font, "bold rounded TrueType font")->required()->check(CLI::ExistingFile);
    app.add_option("--contact-sheet", sheet, "also write every picture into one PNG");
    app.add_option("--only", only, "draw only the pictures whose path starts with this");
    CLI11_PARSE(app, argc, argv);
    try {
        FontFace face(font);
        ArtKit kit{face};
        std::vector<Picture> pictures;
        for (auto& p : catalog())
            if (p.path.starts_with(only)) pictures.push_back(std::move(p));
        for (const auto& p : pictures) writePicture(p, root, kit);
        if (only.empty()) copyFont(font, root);
        if (!sheet.empty()) writeContactSheet(pictures, root, kit, sheet);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brl-make-content: %s\n", e.what());
        return 1;
    }
    return 0;
}
