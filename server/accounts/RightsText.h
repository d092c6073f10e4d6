#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Rights as text: codes or names ("arbitre", "moderateur", "admin") separated
// by commas. Parsing throws std::invalid_argument on anything else.
std::vector<std::uint8_t> parseRights(std::string_view text);
std::string formatRights(const std::vector<std::uint8_t>& rights);  // "5,10"
