#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/EventLoop.h"

class I_ImagePixi;
namespace platform::gfx {
class Text;
}

// The joke under the logo: a tilted yellow text that pulses, with the letters
// between "&k" and "&r" shuffled again and again. Drawn in a small scene view
// because the page turns and scales nothing. The loop must outlive it.
class TexteSplashQOR {
public:
    static constexpr int LARGEUR = 480, HAUTEUR = 200;  // room for the longest text turned and swollen
    static constexpr std::int64_t PERIODE_PULSATION_MS = 16, PERIODE_BROUILLAGE_MS = 50;

    static const std::vector<std::string>& textes();
    // The text without its markers, each ASCII letter or digit between "&k"
    // and "&r" (or the end) replaced by a random one of the same kind.
    static std::string brouiller(std::string_view texte, std::mt19937& alea);
    // 1 + 0.08 x sin(ms / 300).
    static double echelle(std::int64_t ecoule);

    // An empty text picks one of textes() at random.
    explicit TexteSplashQOR(std::string texte = "");
    ~TexteSplashQOR();
    TexteSplashQOR(const TexteSplashQOR&) = delete;
    TexteSplashQOR& operator=(const TexteSplashQOR&) = delete;

    // Starts the pulse and the shuffle (again); arreter stops both.
    void demarrer(platform::EventLoop& boucle);
    void arreter();

    const std::string& texteSource() const { return source_; }
    const std::shared_ptr<I_ImagePixi>& element() const { return element_; }
    const std::shared_ptr<platform::gfx::Text>& texte() const { return texte_; }

private:
    void placerDansVue();
    void pulser();
    void redessiner();

    std::string source_;
    std::mt19937 alea_{std::random_device{}()};
    std::shared_ptr<I_ImagePixi> element_;
    std::shared_ptr<platform::gfx::Text> texte_;
    platform::EventLoop* boucle_ = nullptr;
    platform::TimerId pulsation_ = 0, brouillage_ = 0;
    std::int64_t debut_ = 0;
};
