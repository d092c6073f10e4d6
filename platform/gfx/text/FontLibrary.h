#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gfx/text/Font.h"
#include "platform/gfx/text/FontSpec.h"

namespace platform::text {

using FontId = std::uint16_t;

// Finds fonts: families registered from memory first, then the system's through
// fontconfig, and per character a fallback that covers it (symbols, other
// scripts). Fonts once loaded stay for the library's life, so a FontId stays
// valid. A font request none of whose families exists logs once and uses kDefaultFamily.
// Main thread only.
class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    // The process's library, shared by the renderer and the overlay.
    static FontLibrary& shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Makes bytes usable as `family` at that weight and style. False with the reason
    // in error when they are not a font; nothing is registered then.
    bool registerFont(const std::string& family, std::vector<std::uint8_t> bytes, int weight, bool italic,
                      std::string& error);
    bool hasFamily(const std::string& family) const;

    // The first family of the request that exists, at the nearest weight and style.
    FontId primary(const FontSpec& fontSpec);
    // A font that draws codepoint: the primary when it can, else the request's other
    // families, else any system font that covers it; the primary when none does.
    FontId fontFor(char32_t codepoint, FontId primary, const FontSpec& fontSpec);

    const Font& font(FontId id) const { return *fonts_[id]; }
    // Changes whenever a font is registered, so that laid-out text can notice.
    std::uint32_t generation() const { return generation_; }

private:
    struct Registered {
        int weight;
        bool italic;
        FontId id;
    };
    std::optional<FontId> registered(const std::string& family, int weight, bool italic) const;
    std::optional<FontId> system(const std::string& family, int weight, bool italic, char32_t covering);
    std::optional<FontId> loadFile(const std::string& path, int index, const std::string& family);
    std::optional<FontId> add(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int index,
                              const std::string& family, std::string& error);
    FontId defaultFont(const FontSpec& fontSpec);

    std::vector<std::unique_ptr<Font>> fonts_;
    std::unordered_map<std::string, std::vector<Registered>> registered_;  // by lower-case family
    std::map<std::pair<std::string, int>, FontId> files_;
    std::map<std::tuple<std::string, int, bool>, FontId> primaries_;
    std::map<std::tuple<char32_t, int, bool>, FontId> fallbacks_;
    std::unordered_set<std::string> reportedMissing_;
    std::uint32_t generation_ = 0;
};

}  // namespace platform::text
