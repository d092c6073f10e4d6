#pragma once
#include <string>
#include <unordered_map>

// One language's table of translations.
struct Langue {
    std::string code;
    std::unordered_map<std::string, std::string> traductions;
};
