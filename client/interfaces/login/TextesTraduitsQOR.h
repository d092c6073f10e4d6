#pragma once
#include <functional>
#include <string>
#include <vector>

// The translated texts of one window, refreshed by TradNyx when the language
// changes. Each text is keyed by the object it is written into, which must
// live as long as this record; the destructor unregisters them all.
class TextesTraduitsQOR {
public:
    using Affecteur = std::function<void(const std::string&)>;

    TextesTraduitsQOR() = default;
    ~TextesTraduitsQOR() { oublier(); }
    TextesTraduitsQOR(const TextesTraduitsQOR&) = delete;
    TextesTraduitsQOR& operator=(const TextesTraduitsQOR&) = delete;

    // Writes the translation of texte now and again after each language change.
    void lier(const void* cible, std::string texte, Affecteur affecter);
    void oublier();

private:
    std::vector<const void*> cibles_;
};
