/*
 * Turns font requests into ids, which are indices into fonts_. primary() chooses one font for a
 * request and fontFor() one for a character; for each family they look among the registered fonts
 * before asking fontconfig through system(). A system match is read by loadFile(), and both it and
 * registerFont() append to fonts_ through add(). Choices are remembered per request, per character
 * and per file, and a registration clears those made per request.
 */
#include "platform/gfx/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace platform::text {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool isGeneric(const std::string& family) {
    static const char* generic[] = {"sans-serif", "serif", "monospace", "sans", "system-ui", "cursive", "fantasy"};
    return std::any_of(std::begin(generic), std::end(generic), [&](const char* g) { return family == g; });
}

// The newline after each name keeps lists apart: {"a b"} and {"a", "b"} give different keys.
std::string joined(const std::vector<std::string>& families) {
    std::string s;
    for (const auto& f : families) s += lower(f) + '\n';
    return s;
}

// fontconfig answers with the closest font it has, even for a family that is not installed, so
// only the names in the match tell whether the request was met. A font can carry several names,
// hence the loop. wanted must already be lower case.
bool familyMatches(FcPattern* match, const std::string& wanted) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (lower(reinterpret_cast<const char*>(name)) == wanted) return true;
    return false;
}

}  // namespace

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

namespace {
int liveLibraries = 0;
}  // namespace

FontLibrary::FontLibrary() {
    if (liveLibraries++ == 0) FcInit();
}

// The last library out releases fontconfig's configuration, which it otherwise keeps until exit.
FontLibrary::~FontLibrary() {
    if (--liveLibraries == 0) FcFini();
}

bool FontLibrary::registerFont(const std::string& family, std::vector<std::uint8_t> bytes, int weight, bool italic,
                               std::string& error) {
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    const auto id = add(std::move(shared), 0, family, error);
    if (!id) return false;
    registered_[lower(family)].push_back({weight, italic, *id});
    // A remembered choice may date from when this family was absent or had only a more distant
    // weight. The new generation tells holders of laid-out text to ask again.
    primaries_.clear();
    ++generation_;
    return true;
}

bool FontLibrary::hasFamily(const std::string& family) const { return registered_.contains(lower(family)); }

FontId FontLibrary::primary(const FontSpec& fontSpec) {
    // The size is left out of the key because one face serves all sizes.
    const auto key = std::make_tuple(joined(fontSpec.families), fontSpec.weight, fontSpec.italic);
    if (auto it = primaries_.find(key); it != primaries_.end()) return it->second;
    std::optional<FontId> id;
    for (const auto& family : fontSpec.families) {
        const std::string name = lower(family);
        id = registered(name, fontSpec.weight, fontSpec.italic);
        if (!id) id = system(name, fontSpec.weight, fontSpec.italic, 0);
        if (id) break;
    }
    const FontId chosen = id ? *id : defaultFont(fontSpec);
    // The default is remembered too, so a request without a usable family does not go back to
    // fontconfig until the next registration.
    primaries_[key] = chosen;
    return chosen;
}

FontId FontLibrary::defaultFont(const FontSpec& fontSpec) {
    const std::string families = joined(fontSpec.families);
    // insert() reports true only for a list not seen before. This function can run again for the
    // same list, with another weight or after a registration, and then stays quiet.
    if (reportedMissing_.insert(families).second)
        spdlog::warn("[text] no font of the families [{}] is available; drawing with {}",
                     fmt::join(fontSpec.families, ", "), kDefaultFamily);
    if (auto id = system(lower(kDefaultFamily), fontSpec.weight, fontSpec.italic, 0)) return *id;
    if (auto id = system("sans-serif", fontSpec.weight, fontSpec.italic, 0)) return *id;
    // Without any system font the registered ones are all there is.
    if (!fonts_.empty()) return 0;
    // A FontId has no value for "no font" and callers index fonts_ with it, so there is nothing
    // valid to return.
    spdlog::critical("[text] no font at all: install fonts-dejavu-core");
    std::abort();
}

FontId FontLibrary::fontFor(char32_t codepoint, FontId primary, const FontSpec& fontSpec) {
    // primary is used as an index unchecked, so it must be an id this library gave out.
    if (fonts_[primary]->hasGlyph(codepoint)) return primary;
    for (const auto& family : fontSpec.families) {
        const std::string name = lower(family);
        auto id = registered(name, fontSpec.weight, fontSpec.italic);
        // Under a generic name only registered fonts are considered here; system fonts are left to
        // the query by character below.
        if (!id && !isGeneric(name)) id = system(name, fontSpec.weight, fontSpec.italic, 0);
        if (id && fonts_[*id]->hasGlyph(codepoint)) return *id;
    }
    const auto key = std::make_tuple(codepoint, fontSpec.weight, fontSpec.italic);
    if (auto it = fallbacks_.find(key); it != fallbacks_.end()) return it->second;
    auto id = system("", fontSpec.weight, fontSpec.italic, codepoint);
    // fontconfig may return a font that lacks the character when nothing covers it, so the glyph
    // is checked before the font is accepted.
    const FontId chosen = id && fonts_[*id]->hasGlyph(codepoint) ? *id : primary;
    fallbacks_[key] = chosen;
    return chosen;
}

// family must be in lower case, the form in which registered_ is keyed.
std::optional<FontId> FontLibrary::registered(const std::string& family, int weight, bool italic) const {
    auto it = registered_.find(family);
    if (it == registered_.end()) return std::nullopt;
    // Nearest weight, the right style first; later registrations win ties.
    const Registered* best = nullptr;
    int bestScore = 0;
    for (const Registered& r : it->second) {
        // The wrong style costs 1000, more than weights from 100 to 900 can differ. For 700
        // italic, a 400 italic scores 300 and a 700 upright 1000, so the italic wins.
        const int score = std::abs(r.weight - weight) + (r.italic == italic ? 0 : 1000);
        if (!best || score <= bestScore) best = &r, bestScore = score;
    }
    // best is set here, because an entry in registered_ is created together with its first font.
    return best->id;
}

std::optional<FontId> FontLibrary::system(const std::string& family, int weight, bool italic, char32_t covering) {
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // fontconfig has its own weight scale, on which a CSS weight of 400 is 80 and 700 is 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (covering) {
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, covering);
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        // The pattern keeps its own reference to the set.
        FcCharSetDestroy(set);
    }
    // FcFontMatch() needs both steps first: this one applies the configured rules, such as aliases
    // for generic names, and the next fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontId> id;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int index = 0;
    // A named family counts only if the match really bears that name. Generic names accept what
    // fontconfig picks, and for a character fontFor() checks the glyph afterwards.
    const bool wanted = covering || isGeneric(family) || familyMatches(match, family);
    if (wanted && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &name);
        id = loadFile(reinterpret_cast<const char*>(file), index, name ? reinterpret_cast<const char*>(name) : "");
    }
    // file and name point into match, so it may be destroyed only after loadFile() has used them.
    FcPatternDestroy(match);
    return id;
}

std::optional<FontId> FontLibrary::loadFile(const std::string& path, int index, const std::string& family) {
    // Different requests can lead to the same file, which is then loaded once. The index belongs
    // to the key because a collection file holds several faces.
    const auto key = std::make_pair(path, index);
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    // A file that cannot be opened yields no bytes, which Font::fromBytes() rejects as "no font
    // data".
    std::ifstream in(path, std::ios::binary);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
    std::string error;
    auto id = add(std::move(bytes), index, family, error);
    if (!id) {
        spdlog::warn("[text] cannot load the font {}: {}", path, error);
        return std::nullopt;
    }
    files_[key] = *id;
    return id;
}

std::optional<FontId> FontLibrary::add(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int index,
                                       const std::string& family, std::string& error) {
    // Ids have 16 bits. The limit makes 65534 the last one given, so the conversion below cannot
    // wrap.
    if (fonts_.size() >= 0xFFFF) {
        error = "too many fonts";
        return std::nullopt;
    }
    auto font = Font::fromBytes(std::move(bytes), index, family, error);
    if (!font) return std::nullopt;
    fonts_.push_back(std::move(font));
    return FontId(fonts_.size() - 1);
}

}  // namespace platform::text
