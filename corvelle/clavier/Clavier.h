#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/app/InputEvent.h"

namespace platform {
class Gamepads;
struct GamepadState;
}  // namespace platform

class ContexteClavier;

// Turns window key events and polled gamepads into presses and releases and
// offers each to the key contexts, newest first, until one consumes it. One
// shared instance (instance()), created on first use; other instances are
// independent, which is how tests use them. Loop thread only.
class Clavier {
public:
    // The kind of text field that has the keyboard focus, as the overlay reports it.
    enum class ChampFocus { Aucun, Texte, MotDePasse, Courriel, Autre };

    static constexpr std::string_view GP_DPAD_UP = "GP_DPAD_UP", GP_DPAD_DOWN = "GP_DPAD_DOWN",
                                      GP_DPAD_LEFT = "GP_DPAD_LEFT", GP_DPAD_RIGHT = "GP_DPAD_RIGHT",
                                      GP_LS_UP = "GP_LS_UP", GP_LS_DOWN = "GP_LS_DOWN",
                                      GP_LS_LEFT = "GP_LS_LEFT", GP_LS_RIGHT = "GP_LS_RIGHT";
    // The left stick presses a direction only past this much travel.
    static constexpr float ZONE_MORTE = 0.3f;

    // The Control and Shift keys are held; they follow the keyboard, even while typing.
    static inline bool controleEnCours = false;
    static inline bool shiftEnCours = false;

    static Clavier& instance();
    Clavier();
    ~Clavier();
    Clavier(const Clavier&) = delete;
    Clavier& operator=(const Clavier&) = delete;

    // Puts the context in front, unless it is already in the stack.
    void ajouterContexte(std::shared_ptr<ContexteClavier> contexte);
    void supprimerContexte(const ContexteClavier& contexte);
    const std::vector<std::shared_ptr<ContexteClavier>>& contextes() const { return listeContexte; }
    // Adds an action run whenever the window loses the focus.
    void defPerteFocus(std::function<void()> action);

    // Set by the overlay. While a plain text field has the focus, key presses are
    // typing and reach no context; password and e-mail fields do not stop them.
    void defChampFocus(std::function<ChampFocus()> champFocus) { champFocus_ = std::move(champFocus); }
    // The pads to poll; null polls none. They must outlive this or be unset.
    void defManettes(platform::Gamepads* manettes) { manettes_ = manettes; }

    // A key event of the window; true when a context consumed it.
    bool evenementTouche(const platform::KeyEvent& e);
    // True when the focus was lost and the focus-loss actions ran.
    bool evenementFocus(const platform::FocusEvent& e);

    // Polls the pads once (call once per frame) and dispatches the changes.
    void updateGamepads();
    // Dispatches the changes that these pad states make against the edge memory.
    // A code is held while any pad holds it, so pads do not undo each other, and a
    // pad that disconnects releases what it held.
    void traiterManettes(std::span<const platform::GamepadState> manettes);
    bool manetteAppuyee(std::string_view code) const;

private:
    static constexpr std::size_t NB_CODES_MANETTE = 8;
    using EtatsManette = std::array<bool, NB_CODES_MANETTE>;

    static EtatsManette lireManettes(std::span<const platform::GamepadState> manettes);
    bool distribuer(const platform::KeyEvent& e, bool saisie);
    void evenementManette(std::size_t code, bool appui);
    bool saisieEnCours() const;

    std::vector<std::shared_ptr<ContexteClavier>> listeContexte;  // newest first
    std::vector<std::function<void()>> listeFonctionPerteFocus;
    EtatsManette memoireManette{};
    std::function<ChampFocus()> champFocus_;
    platform::Gamepads* manettes_ = nullptr;
};
