/*
 * Stores bindings under a prefixed name and resolves each event against them. The def... methods
 * all go through definir, which builds the name with the prefix that actionAppui later uses to
 * look it up. appuyer and relacher share indexClavier, the set of physical keys seen down, which
 * tells a first press from a repeat and lets a release action run only after a press seen here.
 * Events without a matching action fall to the optional listeners.
 */
#include "corvelle/clavier/ContexteClavier.h"

using platform::KeyEvent;

const char* ContexteClavier::prefixe(bool controle, bool shift) {
    if (controle && shift) return "m_c_";
    if (controle) return "c_";
    if (shift) return "m_";
    return "";
}

void ContexteClavier::definir(Table& table, std::string_view prefixe, std::initializer_list<std::string_view> cles,
                              const Action& action) {
    // Each key gets its own copy of the action, so rebinding one key of a list leaves the others
    // alone.
    for (std::string_view cle : cles) {
        std::string nom(prefixe);
        nom += cle;
        table.insert_or_assign(std::move(nom), action);
    }
}

void ContexteClavier::defAppuyerTouche(std::string_view touche, Action action, bool controle, bool shift) {
    // The braces select the initializer_list overload; without them this method would call itself.
    defAppuyerTouche({touche}, std::move(action), controle, shift);
}

void ContexteClavier::defAppuyerTouche(std::initializer_list<std::string_view> touches, Action action, bool controle,
                                       bool shift) {
    definir(indexFonctionAppuiTouche, prefixe(controle, shift), touches, action);
}

void ContexteClavier::defAppuyerEmplacement(std::string_view emplacement, Action action, bool controle, bool shift) {
    defAppuyerEmplacement({emplacement}, std::move(action), controle, shift);
}

void ContexteClavier::defAppuyerEmplacement(std::initializer_list<std::string_view> emplacements, Action action,
                                            bool controle, bool shift) {
    definir(indexFonctionAppuiEmplacement, prefixe(controle, shift), emplacements, action);
}

void ContexteClavier::defRelacherTouche(std::string_view touche, Action action) {
    defRelacherTouche({touche}, std::move(action));
}

void ContexteClavier::defRelacherTouche(std::initializer_list<std::string_view> touches, Action action) {
    definir(indexFonctionRelachementTouche, "", touches, action);
}

void ContexteClavier::defRelacherEmplacement(std::string_view emplacement, Action action) {
    defRelacherEmplacement({emplacement}, std::move(action));
}

void ContexteClavier::defRelacherEmplacement(std::initializer_list<std::string_view> emplacements, Action action) {
    definir(indexFonctionRelachementEmplacement, "", emplacements, action);
}

const ContexteClavier::Action* ContexteClavier::trouver(const Table& table, std::string_view prefixe,
                                                        std::string_view cle) const {
    if (table.empty()) return nullptr;
    // The buffer is overwritten by the next lookup, but the returned pointer refers to the table
    // entry, not to the buffer.
    cle_.assign(prefixe);
    cle_ += cle;
    auto it = table.find(std::string_view(cle_));
    return it == table.end() ? nullptr : &it->second;
}

// With Control held, key "a" at "KeyA" is tried as "c_a", "c_KeyA", "a", then "KeyA". A modified
// location therefore wins over a plain key value, and a plain binding still answers when a
// modifier is held.
const ContexteClavier::Action* ContexteClavier::actionAppui(const KeyEvent& e) const {
    const char* modifie = prefixe(e.ctrl, e.shift);
    const Action* action = nullptr;
    if (*modifie) {
        action = trouver(indexFonctionAppuiTouche, modifie, e.key);
        if (!action) action = trouver(indexFonctionAppuiEmplacement, modifie, e.code);
    }
    if (!action) action = trouver(indexFonctionAppuiTouche, "", e.key);
    if (!action) action = trouver(indexFonctionAppuiEmplacement, "", e.code);
    return action;
}

const ContexteClavier::Action* ContexteClavier::actionRelachement(const KeyEvent& e) const {
    // Releases are looked up without a prefix, so letting go of Control or Shift first does not
    // lose the release action.
    const Action* action = trouver(indexFonctionRelachementTouche, "", e.key);
    if (!action) action = trouver(indexFonctionRelachementEmplacement, "", e.code);
    return action;
}

bool ContexteClavier::appuyer(const KeyEvent& e) {
    // Keys are tracked by location because the key value can change between press and release, for
    // example "a" and "A" when Shift changes.
    const bool repetition = indexClavier.contains(std::string_view(e.code));
    if (!repetition) {
        // Marked even when nothing is bound, so that a key with only a release action still works.
        indexClavier.emplace(e.code);
        // Copied: the action may rebind its own key.
        if (const Action* action = actionAppui(e)) {
            Action a = *action;
            // An empty action runs nothing but still consumes the press, which hides the key from
            // contexts further down.
            if (a) a();
            return true;
        }
    } else if (actionAppui(e)) {
        return true;
    }
    // An unbound key asks the listener again on every repeat, not just on the first press.
    return ecouteurAppuyer && ecouteurAppuyer(e);
}

bool ContexteClavier::relacher(const KeyEvent& e, bool avecEcouteur) {
    auto it = indexClavier.find(std::string_view(e.code));
    if (it != indexClavier.end()) {
        // Unmarked before the action runs, so estAppuye is already false inside it.
        indexClavier.erase(it);
        if (const Action* action = actionRelachement(e)) {
            Action a = *action;
            if (a) a();
            return true;
        }
    }
    return avecEcouteur && ecouteurRelacher && ecouteurRelacher(e);
}

bool ContexteClavier::estAppuye(std::string_view emplacement) const { return indexClavier.contains(emplacement); }
