#include "corvelle/interface/brindle/I_ChampTexte.h"

#include "BrindleFixture.h"
#include "platform/ui/controls/ColorPicker.h"
#include "platform/ui/controls/TextInput.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

// Stands for the picker pop-up: records what it is given and confirms on demand.
struct PickerEnregistreur : I_ChampTexte::SelecteurCouleur {
    // Accepts any text, so what the tests compare is the exact string the field hands over,
    // padding included.
    bool defCouleur(const std::string& c) override {
        recues.push_back(c);
        return true;
    }
    std::vector<std::string> recues;
    // The field's own callback; calling it plays the part of the user confirming a colour.
    I_ChampTexte::FonctionTexte confirmer;
    bool alpha = false;
    std::string position;
};

class I_ChampTexteTest : public BrindleFixture {
protected:
    I_ChampTexteTest() {
        // The factory is static and the lambda holds this fixture, so it must not outlive the
        // test; the destructor clears it.
        I_ChampTexte::fabriqueSelecteur = [this](const std::shared_ptr<Node>&, bool alpha, const std::string& position,
                                                 I_ChampTexte::FonctionTexte confirmer) {
            auto p = std::make_unique<PickerEnregistreur>();
            p->confirmer = std::move(confirmer);
            p->alpha = alpha;
            p->position = position;
            // The raw pointer is taken before ownership goes to the field. It shows the latest
            // picker made and holds only as long as the field keeps that picker.
            picker = p.get();
            ++pickers;
            return p;
        };
        racine().appendChild(champ->elementHTML);
    }
    ~I_ChampTexteTest() override {
        I_ChampTexte::fabriqueSelecteur = nullptr;
    }
    // Hands a key press straight to the input node, without a dispatcher in between.
    void touche(const std::string& key) {
        platform::ui::Event e;
        e.type = EventType::KeyDown;
        // No dispatcher fills these in here, so target and current target are both set by hand.
        e.target = e.currentTarget = champ->champ.get();
        e.key = key;
        champ->champ->handleEvent(e);
    }

    std::shared_ptr<I_ChampTexte> champ = std::make_shared<I_ChampTexte>("Nom", 8);
    PickerEnregistreur* picker = nullptr;
    int pickers = 0;
    std::vector<std::string> changements;
};

TEST_F(I_ChampTexteTest, BuildsTheInputAndStopsTypingAtTheMaximum) {
    const Node& input = *champ->champ;
    EXPECT_EQ(input.tag(), "input");
    EXPECT_EQ(*input.attribute("placeholder"), "Nom");
    EXPECT_EQ(*input.attribute("size"), "8");
    EXPECT_EQ(*input.attribute("spellcheck"), "false");
    EXPECT_TRUE(champ->elementHTML->hasClass("I_Champ"));
    EXPECT_TRUE(champ->elementHTML->hasClass("fond"));
    // The third argument set to false leaves out the background class.
    EXPECT_FALSE(I_ChampTexte(std::nullopt, 2, false).elementHTML->hasClass("fond"));

    champ->defChangement([&](const std::string& t) { changements.push_back(t); });
    champ->defMaxCaractere(4).focus();
    champ->saisie().typeText("abcdef");
    EXPECT_EQ(champ->recupTexte(), "abcd");
    // One call for the whole typed text, with the text already cut: six characters typed, four
    // kept, a single "abcd" reported.
    EXPECT_EQ(changements, std::vector<std::string>{"abcd"});

    champ->defModeMotDePasse();
    EXPECT_TRUE(champ->modeMotDePasse);
    EXPECT_EQ(*input.attribute("type"), "password");
}

TEST_F(I_ChampTexteTest, TextOfAColourFieldIsSixDigitsWithAHash) {
    // With the picker on, a text is stripped of its hash and filled with zeros to six digits:
    // "#1234" has four, so it becomes "#001234". Eight digits stay as they are, and so does the
    // case of the letters. With the picker off the text is left alone. A null text reads as empty
    // either way.
    const struct {
        std::optional<std::string> texte;
        bool selecteur;
        const char* attendu;
    } cas[] = {
        {"abcd", true, "#00abcd"}, {"#1234", true, "#001234"}, {"FF00FF", true, "#FF00FF"},
        {"#12345678", true, "#12345678"}, {std::nullopt, true, ""}, {"1234", false, "1234"},
        {std::nullopt, false, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte.value_or("null") + (c.selecteur ? " with picker" : ""));
        // One field goes through the whole table, so the last two cases also check that switching
        // the picker off undoes what the earlier ones set up.
        champ->activerSelecteurCouleur(c.selecteur);
        champ->defTexte(c.texte);
        EXPECT_EQ(champ->recupTexte(), c.attendu);
        EXPECT_EQ(champ->btnCouleur != nullptr, c.selecteur);
        // A null text gives no colour to compare, so the swatch and the picker are looked at only
        // when there is a text.
        if (c.selecteur && c.texte) {
            EXPECT_EQ(styleDe(*champ->btnCouleur, "background-color"), c.attendu);
            EXPECT_EQ(picker->recues.back(), c.attendu);
        }
    }
    EXPECT_EQ(champ->elementHTML->children().size(), 1u);  // the swatch went with the picker off
}

TEST_F(I_ChampTexteTest, ThePickerIsMadeOnceAndItsChoiceIsTypedIn) {
    champ->defChangement([&](const std::string& t) { changements.push_back(t); });
    // The second call asks for a picker that is already there: the count stays at one and the
    // position given first is kept.
    champ->activerSelecteurCouleur(true, false, "right").activerSelecteurCouleur();
    ASSERT_EQ(pickers, 1);
    EXPECT_EQ(picker->position, "right");
    EXPECT_EQ(champ->elementHTML->children().front(), champ->btnCouleur);
    EXPECT_TRUE(champ->btnCouleur->hasClass("selecteur"));

    // Without alpha the last two of the eight digits are dropped, and the rest is put in capitals
    // before it reaches the input and the change handler.
    picker->confirmer("#aabbcc80");
    EXPECT_EQ(champ->recupTexte(), "#AABBCC");
    EXPECT_EQ(changements, std::vector<std::string>{"#AABBCC"});

    // Typing colours the swatch and the picker, padded as a colour.
    champ->focus();
    champ->saisie().setValue("");
    champ->saisie().typeText("f0");
    EXPECT_EQ(styleDe(*champ->btnCouleur, "background-color"), "#0000f0");
    EXPECT_EQ(picker->recues.back(), "#0000f0");
    // The padding is for the swatch and the picker; the handler hears the text as typed.
    EXPECT_EQ(changements.back(), "f0");

    // This field goes through the same factory, so `picker` now points to its picker and no longer
    // to the first field's. With alpha on, all eight digits are kept.
    auto alpha = std::make_shared<I_ChampTexte>();
    alpha->activerSelecteurCouleur(true, true);
    picker->confirmer("#aabbcc80");
    EXPECT_EQ(alpha->recupTexte(), "#AABBCC80");
}

TEST_F(I_ChampTexteTest, TheOverlayPickerIsTheDefault) {
    I_ChampTexte::fabriqueSelecteur = nullptr;
    champ->defChangement([&](const std::string& t) { changements.push_back(t); });
    // The text is set before the picker exists, so the picker has to take its first colour from
    // the field: four digits, padded to 0012AB.
    champ->defTexte("#12ab").activerSelecteurCouleur();
    auto* plateforme = dynamic_cast<I_ChampTexte::SelecteurPlateforme*>(champ->selecteurCouleur.get());
    ASSERT_TRUE(plateforme);
    EXPECT_EQ(plateforme->picker().color(), "#0012AB");  // starts from the field's colour

    champ->defTexte("zz");  // not a colour: the picker keeps its own
    EXPECT_EQ(plateforme->picker().color(), "#0012AB");

    ASSERT_TRUE(plateforme->picker().setColor("#ff8000"));
    plateforme->picker().confirm();
    EXPECT_EQ(champ->recupTexte(), "#FF8000");
    // A single entry: neither of the defTexte calls above was reported, just the confirmed colour.
    EXPECT_EQ(changements, std::vector<std::string>{"#FF8000"});
    EXPECT_EQ(styleDe(*champ->btnCouleur, "background-color"), "#FF8000");
}

// Enter runs the action and takes the focus away. When focus loss is an action too, that same key
// press leads to a second call, hence two.
TEST_F(I_ChampTexteTest, EnterCallsOnceOrTwiceWithFocusLoss) {
    for (bool perteFocus : {false, true}) {
        SCOPED_TRACE(perteFocus);
        std::vector<std::string> appels;
        // The action refers to a vector that lives for one pass, so the next pass has to replace
        // it before it touches the field.
        champ->defActionEntree([&](const std::string& t) { appels.push_back(t); }, perteFocus);
        champ->defTexte("ok");
        champ->focus();
        ASSERT_TRUE(champ->champ->state() & Node::kFocus);
        touche("a");
        EXPECT_TRUE(appels.empty());
        touche("Enter");
        EXPECT_FALSE(champ->champ->state() & Node::kFocus);
        EXPECT_EQ(appels, std::vector<std::string>(perteFocus ? 2 : 1, "ok"));
    }
}

TEST_F(I_ChampTexteTest, FocusHandlersAndBackgrounds) {
    std::vector<std::string> vus;
    champ->defFocus([&] { vus.push_back("focus"); }).defBlur([&] { vus.push_back("blur"); });
    champ->focus();
    I_ChampTexte::retirerFocus(*champ->champ);
    EXPECT_EQ(vus, (std::vector<std::string>{"focus", "blur"}));

    // The opacity becomes two hex digits, cut and not rounded: 0.5 * 255 = 127.5 gives 7f, and
    // 0.02 * 255 = 5.1 gives 05 with its leading zero. A value above 1 counts as 1, so 3 ends in
    // ff.
    const struct {
        double alpha;
        const char* attendu;
    } cas[] = {{1, "#281B12ff"}, {0.5, "#281B127f"}, {0.02, "#281B1205"}, {0, "#281B1200"}, {3, "#281B12ff"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.alpha);
        champ->afficherFond("#281B12", c.alpha);
        EXPECT_EQ(styleDe(*champ->elementHTML, "background-color"), c.attendu);
    }
    // A number works as a colour too, and the opacity left out means fully opaque.
    champ->afficherFond(0x102030);
    EXPECT_EQ(styleDe(*champ->elementHTML, "background-color"), "#102030ff");
    champ->supprimerFond();
    // Removing the background clears the inline colour but not the class, so the style sheet still
    // applies.
    EXPECT_EQ(styleDe(*champ->elementHTML, "background-color"), "<none>");
    EXPECT_TRUE(champ->elementHTML->hasClass("fond"));
}

TEST_F(I_ChampTexteTest, IconsGoBeforeTheInput) {
    champ->ajouterIcone(std::string("x "));
    auto icone = Node::create("img");
    champ->ajouterIcone(icone);
    // Each icon goes in directly before the input, so icons stand in the order of the calls and
    // the input stays last.
    const auto& enfants = champ->elementHTML->children();
    ASSERT_EQ(enfants.size(), 3u);
    EXPECT_EQ(enfants[0]->text(), "x ");
    // Keeps the space at the end of "x ", which normal white space handling would drop at the end
    // of a line.
    EXPECT_EQ(styleDe(*enfants[0], "white-space"), "pre");
    EXPECT_EQ(styleDe(*enfants[0], "padding"), "0.2em");
    // The node passed in is itself placed in the field, not a copy, and gets its margin there.
    EXPECT_EQ(enfants[1], icone);
    EXPECT_EQ(styleDe(*icone, "margin-left"), "0.3em");
    EXPECT_EQ(enfants[2], champ->champ);
}

}  // namespace
