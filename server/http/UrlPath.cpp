/*
 * Turns a request target into a relative path in two passes: percent escapes are decoded once over
 * the whole path, then the result is split at slashes and its segments are checked. Checking after
 * decoding matters, because "%2e%2e" is then seen as ".." and refused. Accepted segments are
 * joined again with single slashes.
 */
#include "server/http/UrlPath.h"

#include <optional>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be present: "%4" ends too early and is refused, while "%41" gives 4 *
        // 16 + 1 = 65, "A".
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

ContentPath refused(unsigned status) { return {status, {}}; }

}  // namespace

ContentPath contentPathOf(std::string_view target) {
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target.front() != '/') return refused(400);
    auto decoded = percentDecode(target);
    if (!decoded || decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos)
        return refused(400);

    std::string relative;
    std::string_view rest = *decoded;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Doubled and trailing slashes disappear here.
        if (segment.empty()) continue;
        if (segment == "..") return refused(400);
        if (segment.front() == '.') return refused(404);
        if (!relative.empty()) relative += '/';
        // The alias counts only as the first segment: "/brlqor/a.png" becomes "content/a.png", but
        // "/trad/brlqor" is unchanged.
        relative += relative.empty() && segment == url_layout::CONTENT_ALIAS ? url_layout::CONTENT_FOLDER : segment;
    }
    if (relative.empty()) return refused(404);
    return {200, relative};
}
