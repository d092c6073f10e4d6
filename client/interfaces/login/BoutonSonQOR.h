#pragma once
#include <memory>

class I_Image;

// The sound switch in the page's top-left corner: a click turns the whole
// game's sound on (0.7) when it is off and off otherwise, and stores the
// choice with the player's options.
class BoutonSonQOR {
public:
    static constexpr double VOLUME_ACTIF = 0.7;

    BoutonSonQOR();
    void basculer();
    const std::shared_ptr<I_Image>& element() const { return element_; }

private:
    std::shared_ptr<I_Image> element_;
};
