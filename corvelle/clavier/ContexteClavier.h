#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/app/InputEvent.h"

// One layer of key bindings: tables from key values ("Enter", "a") and physical
// locations ("KeyW", "Digit1", "GP_DPAD_UP") to actions, offered every key press
// and release by Clavier. A press action bound with the Control flag is stored
// under "c_", with the Shift flag under "m_", with both under "m_c_"; binding a
// key again replaces its action. Loop thread only.
class ContexteClavier {
public:
    using Action = std::function<void()>;
    // Returns true to consume the event.
    using Ecouteur = std::function<bool(const platform::KeyEvent&)>;

    void defAppuyerTouche(std::string_view touche, Action action, bool controle = false, bool shift = false);
    void defAppuyerTouche(std::initializer_list<std::string_view> touches, Action action, bool controle = false,
                          bool shift = false);
    void defAppuyerEmplacement(std::string_view emplacement, Action action, bool controle = false, bool shift = false);
    void defAppuyerEmplacement(std::initializer_list<std::string_view> emplacements, Action action,
                               bool controle = false, bool shift = false);
    void defRelacherTouche(std::string_view touche, Action action);
    void defRelacherTouche(std::initializer_list<std::string_view> touches, Action action);
    void defRelacherEmplacement(std::string_view emplacement, Action action);
    void defRelacherEmplacement(std::initializer_list<std::string_view> emplacements, Action action);

    // A press this context has not seen marks the key and runs the first action
    // found (modified entry, then plain; key value before location). A press it has
    // already seen is a held-key repeat: swallowed when the key is bound here, so
    // that neither the action nor a context further down runs again. Otherwise the
    // fallback listener decides. True when consumed.
    bool appuyer(const platform::KeyEvent& e);
    // A release of a key this context saw pressed unmarks it; its release action,
    // if any, runs and consumes it. A release not consumed so goes to the fallback
    // listener, unless told not to ask it, and otherwise walks on: a context
    // further down may have seen the same press.
    bool relacher(const platform::KeyEvent& e, bool avecEcouteur = true);
    // Whether this context saw the key at this physical location go down and not yet up.
    bool estAppuye(std::string_view emplacement) const;

    Ecouteur ecouteurAppuyer;
    Ecouteur ecouteurRelacher;

private:
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, Action, Hachage, std::equal_to<>>;

    static const char* prefixe(bool controle, bool shift);
    static void definir(Table& table, std::string_view prefixe, std::initializer_list<std::string_view> cles,
                        const Action& action);
    const Action* trouver(const Table& table, std::string_view prefixe, std::string_view cle) const;
    const Action* actionAppui(const platform::KeyEvent& e) const;
    const Action* actionRelachement(const platform::KeyEvent& e) const;

    std::unordered_set<std::string, Hachage, std::equal_to<>> indexClavier;
    Table indexFonctionAppuiTouche, indexFonctionAppuiEmplacement;
    Table indexFonctionRelachementTouche, indexFonctionRelachementEmplacement;
    mutable std::string cle_;  // lookup buffer, so prefixed lookups do not allocate each time
};
