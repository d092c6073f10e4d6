#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Pet {
    int monster = 0;  // monster code of its kind
    std::string name;
};

// What the profile window and the stable show of one player, besides the
// account itself. Pet identifiers are positions in `pets`.
struct ProfileState {
    std::vector<int> titles;  // owned title codes, ascending
    int title = 0;            // current; 0: none
    bool makeUp = false;
    int background = 0;
    int mainJob = 0, secondJob = 0;  // 0: none
    int gender = 0;                  // 1 girl, 2 boy, 0 not told
    std::string tribe;
    int level = 1;
    std::int64_t registered = 0;  // seconds since 1970, UTC
    std::vector<Pet> pets;
    std::optional<std::size_t> petOut;

    bool ownsTitle(int code) const { return std::find(titles.begin(), titles.end(), code) != titles.end(); }
    bool hasPet(std::size_t id) const { return id < pets.size(); }
};
