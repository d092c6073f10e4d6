/*
 * Brings keyboard and gamepad input onto one path: evenementTouche and evenementManette both end
 * in distribuer, which offers the event to the contexts in list order and stops at the first that
 * consumes it. Pads give states rather than events, so traiterManettes compares them with
 * memoireManette and turns each difference into a press or a release. Keyboard presses are held
 * back while champFocus_ reports a plain text field; pad events are not.
 */
#include "corvelle/clavier/Clavier.h"

#include <algorithm>

#include "corvelle/clavier/ContexteClavier.h"
#include "platform/app/Gamepads.h"

using platform::GamepadAxis;
using platform::GamepadButton;
using platform::GamepadState;
using platform::KeyEvent;

namespace {

// In the order of the edge memory.
constexpr std::string_view CODES_MANETTE[] = {
    Clavier::GP_DPAD_UP, Clavier::GP_DPAD_DOWN, Clavier::GP_DPAD_LEFT, Clavier::GP_DPAD_RIGHT,
    Clavier::GP_LS_UP,   Clavier::GP_LS_DOWN,   Clavier::GP_LS_LEFT,   Clavier::GP_LS_RIGHT,
};
// Same order as the first four entries of CODES_MANETTE, since lireManettes uses one index for
// both.
constexpr GamepadButton BOUTONS_DPAD[] = {GamepadButton::DpadUp, GamepadButton::DpadDown, GamepadButton::DpadLeft,
                                          GamepadButton::DpadRight};

}  // namespace

Clavier& Clavier::instance() {
    static Clavier clavier;
    return clavier;
}

Clavier::Clavier() = default;
Clavier::~Clavier() = default;

void Clavier::ajouterContexte(std::shared_ptr<ContexteClavier> contexte) {
    // A null context is dropped here, so distribuer can dereference every entry unchecked.
    if (!contexte || std::find(listeContexte.begin(), listeContexte.end(), contexte) != listeContexte.end()) return;
    listeContexte.insert(listeContexte.begin(), std::move(contexte));
}

void Clavier::supprimerContexte(const ContexteClavier& contexte) {
    std::erase_if(listeContexte, [&](const auto& c) { return c.get() == &contexte; });
}

void Clavier::defPerteFocus(std::function<void()> action) {
    if (action) listeFonctionPerteFocus.push_back(std::move(action));
}

bool Clavier::saisieEnCours() const { return champFocus_ && champFocus_() == ChampFocus::Texte; }

bool Clavier::evenementTouche(const KeyEvent& e) {
    // The flags are set before the typing test, so they stay current even for presses that are
    // then held back.
    controleEnCours = e.ctrl;
    shiftEnCours = e.shift;
    const bool saisie = saisieEnCours();
    if (saisie && e.down) return false;
    return distribuer(e, saisie);
}

// Walks a copy, so that an action may add or remove contexts, itself included.
// While typing only releases walk, and only to contexts that saw the press: a
// key held as a field took the focus must not stay down in them.
bool Clavier::distribuer(const KeyEvent& e, bool saisie) {
    const auto contextes = listeContexte;
    for (const auto& contexte : contextes) {
        const bool consomme = e.down ? contexte->appuyer(e) : contexte->relacher(e, !saisie);
        if (consomme) return true;
    }
    return false;
}

bool Clavier::evenementFocus(const platform::FocusEvent& e) {
    if (e.gained) return false;
    // By index: an action may add another.
    for (std::size_t i = 0; i < listeFonctionPerteFocus.size(); ++i) {
        // Run from a copy, because an action that registers another can make the vector reallocate
        // and move the stored function while it runs.
        auto action = listeFonctionPerteFocus[i];
        action();
    }
    return !listeFonctionPerteFocus.empty();
}

void Clavier::updateGamepads() {
    if (manettes_) traiterManettes(manettes_->poll());
}

Clavier::EtatsManette Clavier::lireManettes(std::span<const GamepadState> manettes) {
    EtatsManette etats{};
    for (const GamepadState& m : manettes) {
        for (std::size_t i = 0; i < 4; ++i) etats[i] = etats[i] || m.button(BOUTONS_DPAD[i]);
        const float x = m.axis(GamepadAxis::LeftX), y = m.axis(GamepadAxis::LeftY);
        // Negative y is up. The comparison is strict: a travel of exactly ZONE_MORTE does not
        // press, and a diagonal push can hold two directions at once.
        etats[4] = etats[4] || y < -ZONE_MORTE;
        etats[5] = etats[5] || y > ZONE_MORTE;
        etats[6] = etats[6] || x < -ZONE_MORTE;
        etats[7] = etats[7] || x > ZONE_MORTE;
    }
    return etats;
}

void Clavier::traiterManettes(std::span<const GamepadState> manettes) {
    const EtatsManette etats = lireManettes(manettes);
    for (std::size_t i = 0; i < NB_CODES_MANETTE; ++i) {
        if (etats[i] == memoireManette[i]) continue;
        // Stored before dispatching, so an action that calls manetteAppuyee for this code sees the
        // new state. If two pads hold the same direction and one lets go, the combined state stays
        // true and no release is sent.
        memoireManette[i] = etats[i];
        evenementManette(i, etats[i]);
    }
}

// Pad events carry no modifiers and leave the keyboard's Control and Shift flags alone.
void Clavier::evenementManette(std::size_t code, bool appui) {
    KeyEvent e;
    e.key = CODES_MANETTE[code];
    e.code = CODES_MANETTE[code];
    e.down = appui;
    // Passing false for saisie lets pad presses through during typing and lets releases reach the
    // fallback listeners.
    distribuer(e, false);
}

bool Clavier::manetteAppuyee(std::string_view code) const {
    for (std::size_t i = 0; i < NB_CODES_MANETTE; ++i)
        if (CODES_MANETTE[i] == code) return memoireManette[i];
    return false;
}
