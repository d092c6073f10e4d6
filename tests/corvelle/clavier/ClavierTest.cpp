/*
 * Sends hand-made key events to the keyboard layer and checks which action runs, in which context
 * and in what order. An event is offered to the newest context first and walks back until one
 * consumes it, through a bound action or a fallback listener; evenementTouche tells whether that
 * happened. Contexts remember the keys they saw go down, which settles repeats and decides who
 * gets the release. A plain text field in focus keeps new presses away from the contexts. Actions
 * write names into a journal that is compared whole.
 */
#include "corvelle/clavier/Clavier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "corvelle/clavier/ContexteClavier.h"

namespace {

using platform::KeyEvent;

KeyEvent touche(std::string key, std::string code, bool down, bool ctrl = false, bool shift = false) {
    KeyEvent e;
    e.key = std::move(key);
    e.code = std::move(code);
    e.down = down;
    e.ctrl = ctrl;
    e.shift = shift;
    return e;
}
KeyEvent appui(std::string key, std::string code, bool ctrl = false, bool shift = false) {
    return touche(std::move(key), std::move(code), true, ctrl, shift);
}
// Carries no modifier flag, so a release made while another modifier stays down must be built with
// touche instead.
KeyEvent relache(std::string key, std::string code) { return touche(std::move(key), std::move(code), false); }

// A fresh keyboard with two contexts, "fond" added first and "avant" in front;
// every action writes its name into the journal.
class ClavierTest : public ::testing::Test {
protected:
    void SetUp() override {
        clavier.ajouterContexte(fond);
        clavier.ajouterContexte(avant);
    }
    ContexteClavier::Action note(std::string nom) {
        // The name is captured by value because the action runs long after note has returned; the
        // journal is reached through the fixture.
        return [this, nom] { journal += nom + ";"; };
    }

    Clavier clavier;
    std::shared_ptr<ContexteClavier> fond = std::make_shared<ContexteClavier>();
    std::shared_ptr<ContexteClavier> avant = std::make_shared<ContexteClavier>();
    std::string journal;
};

TEST_F(ClavierTest, TheNewestContextIsOfferedFirstAndTheWalkStopsAtTheFirstConsumer) {
    avant->defAppuyerEmplacement("KeyW", note("avant-W"));
    // One action bound to two locations. KeyW is also bound in front and stops there, while Escape
    // finds nothing in front and reaches this context.
    fond->defAppuyerEmplacement({"KeyW", "Escape"}, note("fond"));
    clavier.ajouterContexte(fond);  // already in the stack: stays behind
    ASSERT_EQ(clavier.contextes().size(), 2u);

    EXPECT_TRUE(clavier.evenementTouche(appui("w", "KeyW")));
    EXPECT_TRUE(clavier.evenementTouche(appui("Escape", "Escape")));
    EXPECT_FALSE(clavier.evenementTouche(appui("q", "KeyQ")));
    EXPECT_EQ(journal, "avant-W;fond;");

    // With the front context gone, KeyW reaches the one behind and adds the second "fond;".
    clavier.supprimerContexte(*avant);
    clavier.evenementTouche(relache("w", "KeyW"));
    clavier.evenementTouche(appui("w", "KeyW"));
    EXPECT_EQ(journal, "avant-W;fond;fond;");
}

TEST_F(ClavierTest, ModifierEntriesComeFirstThenThePlainOnesByValueBeforeLocation) {
    avant->defAppuyerEmplacement("KeyP", note("P"));
    // The flags after the action are ctrl, then shift. This entry stands beside the plain KeyP
    // entry and does not replace it.
    avant->defAppuyerEmplacement("KeyP", note("shift-P"), false, true);
    avant->defAppuyerEmplacement("KeyI", note("ctrl-I"), true);
    // With shift down the key's value is the capital "I", so a binding by value has to name that
    // form.
    avant->defAppuyerTouche("I", note("ctrl-shift-valeur-I"), true, true);
    avant->defAppuyerEmplacement("KeyI", note("ctrl-shift-I"), true, true);
    // The same physical key is bound by value and by location, and one press must run only the
    // entry by value.
    avant->defAppuyerTouche("k", note("valeur-k"));
    avant->defAppuyerEmplacement("KeyK", note("emplacement-K"));
    struct Cas {
        KeyEvent e;
        const char* attendu;
    };
    const Cas cas[] = {
        {appui("p", "KeyP"), "P;"},
        {appui("P", "KeyP", false, true), "shift-P;"},
        {appui("p", "KeyP", true), "P;"},                        // no "c_" entry: the plain one
        {appui("i", "KeyI", true), "ctrl-I;"},
        {appui("I", "KeyI", true, true), "ctrl-shift-valeur-I;"},  // "m_c_" by value before location
        {appui("i", "KeyI"), ""},                                // modified entries never answer a plain press
        {appui("k", "KeyK"), "valeur-k;"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.e.key) + (c.e.ctrl ? " ctrl" : "") + (c.e.shift ? " shift" : ""));
        journal.clear();
        clavier.evenementTouche(c.e);
        // The release ends the press before the next case; KeyP comes up three times in a row and
        // each time must count as a new press.
        clavier.evenementTouche(touche(c.e.key, c.e.code, false));
        EXPECT_EQ(journal, c.attendu);
    }
}

TEST_F(ClavierTest, ControlAndShiftFlagsFollowTheirKeys) {
    // The flags in an event give the state after the key has moved: true on the Control press,
    // false on its release, even with shift still held.
    clavier.evenementTouche(appui("Control", "ControlLeft", true));
    EXPECT_TRUE(Clavier::controleEnCours);
    clavier.evenementTouche(appui("Shift", "ShiftLeft", true, true));
    EXPECT_TRUE(Clavier::controleEnCours && Clavier::shiftEnCours);
    clavier.evenementTouche(touche("Control", "ControlLeft", false, false, true));
    EXPECT_FALSE(Clavier::controleEnCours);
    EXPECT_TRUE(Clavier::shiftEnCours);
    clavier.evenementTouche(relache("Shift", "ShiftLeft"));
    EXPECT_FALSE(Clavier::shiftEnCours);
}

TEST_F(ClavierTest, HeldKeyRepeatsRunNothingAgainAndDoNotLeakToContextsBelow) {
    avant->defAppuyerEmplacement("KeyD", note("avant"));
    fond->defAppuyerEmplacement("KeyD", note("fond"));
    KeyEvent repetition = appui("d", "KeyD");
    // A repeat runs nothing, yet the front context must report it as consumed. If it returned
    // false, the walk would go on and the action behind would run.
    repetition.repeat = true;
    EXPECT_TRUE(clavier.evenementTouche(appui("d", "KeyD")));
    EXPECT_TRUE(clavier.evenementTouche(repetition));
    EXPECT_TRUE(clavier.evenementTouche(repetition));
    EXPECT_EQ(journal, "avant;");
    clavier.evenementTouche(relache("d", "KeyD"));
    clavier.evenementTouche(appui("d", "KeyD"));
    EXPECT_EQ(journal, "avant;avant;");
}

TEST_F(ClavierTest, OnlyAContextThatSawThePressSeesItsRelease) {
    fond->defAppuyerEmplacement("KeyD", note("appui"));
    fond->defRelacherEmplacement("KeyD", note("relache"));
    int relachesVues = 0;
    // The comma expression counts the call and then returns false, so the release is seen here but
    // not consumed.
    avant->ecouteurRelacher = [&](const KeyEvent&) { return ++relachesVues, false; };

    // The front context saw the press without binding it: the release walks on.
    clavier.evenementTouche(appui("d", "KeyD"));
    EXPECT_TRUE(clavier.evenementTouche(relache("d", "KeyD")));
    EXPECT_EQ(journal, "appui;relache;");
    EXPECT_EQ(relachesVues, 1);

    // A context added while the key is down never saw the press.
    clavier.evenementTouche(appui("d", "KeyD"));
    auto nouveau = std::make_shared<ContexteClavier>();
    nouveau->defRelacherEmplacement("KeyD", note("nouveau"));
    // The new context stands in front and has a release binding for this key, but must be skipped
    // because it did not see the press.
    clavier.ajouterContexte(nouveau);
    clavier.evenementTouche(relache("d", "KeyD"));
    EXPECT_EQ(journal, "appui;relache;appui;relache;");
    // The release has also cleared the key from the context that took the press.
    EXPECT_FALSE(fond->estAppuye("KeyD"));
}

TEST_F(ClavierTest, FallbackListenersDecideWhatNoActionTakes) {
    std::string vus;
    // Nothing is bound in this context, so the listener hears both keys. It takes KeyQ, which ends
    // the walk, and refuses KeyW, which then reaches the context behind.
    avant->ecouteurAppuyer = [&](const KeyEvent& e) {
        vus += e.code + ";";
        return e.code == "KeyQ";
    };
    fond->defAppuyerEmplacement("KeyW", note("fond-W"));
    EXPECT_TRUE(clavier.evenementTouche(appui("q", "KeyQ")));
    EXPECT_TRUE(clavier.evenementTouche(appui("w", "KeyW")));
    EXPECT_EQ(vus, "KeyQ;KeyW;");
    EXPECT_EQ(journal, "fond-W;");
}

TEST_F(ClavierTest, APlainTextFieldStopsGameKeysButPasswordAndEmailFieldsDoNot) {
    avant->defAppuyerEmplacement("KeyW", note("W"));
    avant->defRelacherEmplacement("KeyW", note("w-relache"));
    int relachesInconnues = 0;
    // This count must stay at zero in the last part of the test: the release of KeyW has its own
    // action, and the release of KeyA belongs to typing.
    avant->ecouteurRelacher = [&](const KeyEvent&) { return ++relachesInconnues, true; };
    Clavier::ChampFocus champ = Clavier::ChampFocus::Aucun;
    // The function reads champ by reference, so assigning champ below changes the focus that the
    // next event finds.
    clavier.defChampFocus([&] { return champ; });

    const std::pair<Clavier::ChampFocus, bool> cas[] = {
        {Clavier::ChampFocus::Aucun, true},
        {Clavier::ChampFocus::Texte, false},
        {Clavier::ChampFocus::MotDePasse, true},
        {Clavier::ChampFocus::Courriel, true},
    };
    for (auto [type, joue] : cas) {
        SCOPED_TRACE(int(type));
        champ = type;
        journal.clear();
        EXPECT_EQ(clavier.evenementTouche(appui("w", "KeyW")), joue);
        clavier.evenementTouche(relache("w", "KeyW"));
        EXPECT_EQ(journal, joue ? "W;w-relache;" : "");
    }

    // A key held when the chat field takes the focus is let go in the field: its
    // context still sees the release, so the key is not stuck for the next press.
    champ = Clavier::ChampFocus::Aucun;
    journal.clear();
    relachesInconnues = 0;
    clavier.evenementTouche(appui("w", "KeyW"));
    champ = Clavier::ChampFocus::Texte;
    EXPECT_TRUE(clavier.evenementTouche(relache("w", "KeyW")));
    EXPECT_FALSE(clavier.evenementTouche(relache("a", "KeyA")));  // typing: no fallback
    champ = Clavier::ChampFocus::Aucun;
    clavier.evenementTouche(appui("w", "KeyW"));
    // The third entry shows that the release in the text field was recorded; otherwise the last
    // press would have been taken for a held key.
    EXPECT_EQ(journal, "W;w-relache;W;");
    EXPECT_EQ(relachesInconnues, 0);
}

TEST_F(ClavierTest, FocusLossRunsEveryActionInOrder) {
    clavier.defPerteFocus(note("un"));
    clavier.defPerteFocus(note("deux"));
    // Gaining the focus runs nothing and returns false. Losing it runs the actions in the order
    // they were added and returns true.
    EXPECT_FALSE(clavier.evenementFocus({true}));
    EXPECT_TRUE(clavier.evenementFocus({false}));
    EXPECT_EQ(journal, "un;deux;");
}

TEST_F(ClavierTest, AnActionMayChangeTheStackDuringTheWalk) {
    auto menu = std::make_shared<ContexteClavier>();
    // This action removes its own context from the stack while the walk is still on it.
    menu->defAppuyerEmplacement("Escape", [&] { clavier.supprimerContexte(*menu); });
    fond->defAppuyerEmplacement("Escape", [&] { clavier.ajouterContexte(menu); });
    // The menu is added in the middle of this event's walk and must not receive the same Escape,
    // or it would remove itself at once.
    clavier.evenementTouche(appui("Escape", "Escape"));
    EXPECT_EQ(clavier.contextes().front(), menu);
    clavier.evenementTouche(relache("Escape", "Escape"));
    clavier.evenementTouche(appui("Escape", "Escape"));
    // The menu consumed Escape as it closed. Had the event gone on to the context behind, the menu
    // would have been added again and the size would be 3.
    EXPECT_EQ(clavier.contextes().size(), 2u);
}

}  // namespace
