/*
 * Converts between lists of right codes and comma-separated text. Three names are recognised in
 * any case, other words must be numbers, and output is always numeric, so "admin" comes back as
 * its code.
 */
#include "server/accounts/RightsText.h"

#include <charconv>
#include <stdexcept>

#include "server/app/AsciiText.h"
#include "server/accounts/Rights.h"

namespace {

std::uint8_t parseOne(std::string_view word) {
    if (ascii::equalsIgnoreCase(word, "arbitre")) return static_cast<std::uint8_t>(Right::ARBITRE);
    if (ascii::equalsIgnoreCase(word, "moderateur")) return static_cast<std::uint8_t>(Right::MODERATEUR);
    if (ascii::equalsIgnoreCase(word, "admin")) return static_cast<std::uint8_t>(Right::ADMIN);
    unsigned value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must fill the whole word and fit a byte: "5x", " 5" and "300" all throw.
    if (error != std::errc{} || end != word.data() + word.size() || value > 255)
        throw std::invalid_argument("unknown right '" + std::string(word) + "'");
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::vector<std::uint8_t> parseRights(std::string_view text) {
    std::vector<std::uint8_t> rights;
    while (!text.empty()) {
        auto comma = text.find(',');
        auto word = text.substr(0, comma);
        // Empty words are skipped, so "5,,10," gives 5 and 10, and an empty text gives no rights.
        if (!word.empty()) rights.push_back(parseOne(word));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return rights;
}

std::string formatRights(const std::vector<std::uint8_t>& rights) {
    std::string text;
    for (auto r : rights) {
        if (!text.empty()) text += ',';
        text += std::to_string(r);
    }
    return text;
}
