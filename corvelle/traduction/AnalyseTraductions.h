#pragma once
#include <cstddef>
#include <string>

#include "Langue.h"

// Parses one translation file into a language's table a slice at a time, so a
// large file never holds the loop for more than a slice. Entries are "key=value"
// separated by "\n-\n"; "\r\n" counts as "\n"; an entry without "=" is skipped
// and a later entry replaces an earlier one.
class AnalyseTraductions {
public:
    // Bytes of the file handled per slice: a few milliseconds of work.
    static constexpr std::size_t TRANCHE = 256u << 10;

    explicit AnalyseTraductions(std::string texte) : texte_(std::move(texte)) {}

    // Handles about `budget` more bytes; true once the whole file is in the table.
    bool tranche(Langue& table, std::size_t budget = TRANCHE);

private:
    bool normaliser(std::size_t budget);
    bool analyser(Langue& table, std::size_t budget);

    std::string texte_;
    bool normalise_ = false;
    std::size_t lecture_ = 0, ecriture_ = 0;  // line ends made "\n" in place
    std::size_t entrees_ = 0;                 // separators seen, for the table's room
    std::size_t debut_ = 0;                   // next entry
};
