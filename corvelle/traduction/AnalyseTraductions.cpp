/*
 * Works in two phases, each resuming at a saved offset: normaliser() compacts line ends inside the
 * text and counts separators, then analyser() cuts the entries into the table. One tranche() call
 * runs a slice of one phase, so even an empty file takes two calls.
 */
#include "AnalyseTraductions.h"

#include <algorithm>
#include <string_view>

bool AnalyseTraductions::tranche(Langue& table, std::size_t budget) {
    if (!normalise_) {
        normalise_ = normaliser(budget);
        return false;
    }
    return analyser(table, budget);
}

bool AnalyseTraductions::normaliser(std::size_t budget) {
    const std::size_t fin = std::min(texte_.size(), lecture_ + budget);
    for (; lecture_ < fin; ++lecture_) {
        const bool finDeLigne = texte_[lecture_] == '\r' && lecture_ + 1 < texte_.size() && texte_[lecture_ + 1] == '\n';
        if (finDeLigne) continue;
        // ecriture_ never passes lecture_, so unread bytes are not overwritten.
        texte_[ecriture_++] = texte_[lecture_];
        if (ecriture_ >= 3 && texte_.compare(ecriture_ - 3, 3, "\n-\n") == 0) ++entrees_;
    }
    if (lecture_ < texte_.size()) return false;
    texte_.resize(ecriture_);
    return true;
}

bool AnalyseTraductions::analyser(Langue& table, std::size_t budget) {
    // Every bucket at once: growing a large table would rehash it whole within one slice.
    if (debut_ == 0) table.traductions.reserve(table.traductions.size() + entrees_ + 1);
    const std::size_t limite = debut_ + budget;
    while (debut_ <= texte_.size() && debut_ < limite) {
        auto fin = texte_.find("\n-\n", debut_);
        if (fin == std::string::npos) fin = texte_.size();
        std::string_view entree(texte_.data() + debut_, fin - debut_);
        if (fin == texte_.size()) {
            while (!entree.empty() && entree.back() == '\n') entree.remove_suffix(1);
            if (entree == "-") entree = {};
        }
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c".
        const auto egal = entree.find('=');
        if (egal != std::string_view::npos)
            table.traductions[std::string(entree.substr(0, egal))] = std::string(entree.substr(egal + 1));
        // After the last entry this lands beyond the end, which finishes the parse: with 10 bytes,
        // fin is 10 and debut_ becomes 13.
        debut_ = fin + 3;
    }
    return debut_ > texte_.size();
}
