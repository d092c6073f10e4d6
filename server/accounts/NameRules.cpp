/*
 * Checks player names against a length range and an ASCII character set, and cuts tags off.
 */
#include "server/accounts/NameRules.h"

#include <algorithm>

namespace {

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool isValidPlayerName(std::string_view name) {
    return name.size() >= NAME_MIN_LENGTH && name.size() <= NAME_MAX_LENGTH &&
           std::all_of(name.begin(), name.end(), isNameChar);
}

std::string_view nameWithoutTag(std::string_view name) {
    // "Bob#12" gives "Bob"; without a "#", find returns npos and the whole name stays.
    return name.substr(0, name.find('#'));
}

