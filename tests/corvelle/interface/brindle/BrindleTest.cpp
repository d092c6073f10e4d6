/*
 * Checks how the interface's style sheet is loaded and what it does to a window. Addresses inside
 * url(...) are first rewritten under the two servers, then the packaged sheet is parsed and its
 * font and scroll bar settings are read. The last test adds that sheet to a headless page, lays
 * out a window on it and compares computed styles and boxes. Nothing is fetched, as only the
 * resulting addresses are compared.
 */
#include <gtest/gtest.h>


#include "BrindleFixture.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "support/LogCapture.h"
#include "support/PackageSheet.h"

namespace {

const std::string kRessources = "http://res.test/ressources/";
const std::string kContenu = "http://data.test/content/";

TEST(BrindleFeuille, AddressesGoUnderTheirServers) {
    struct Cas {
        const char *avant, *apres;
    };
    const Cas cas[] = {
        {"a{background-image:url(ressources/bois2.png)}", "a{background-image:url(\"http://res.test/ressources/bois2.png\")}"},
        {"a{background-image:url( \"brlqor/interface/x.png\" )}", "a{background-image:url(\"http://data.test/content/interface/x.png\")}"},
        {"a{background-image:url('https://elsewhere/y.png')}", "a{background-image:url(\"https://elsewhere/y.png\")}"},
        {"a{color:red} b{x:url(ressources/a) url(brlqor/b)}",
         "a{color:red} b{x:url(\"http://res.test/ressources/a\") url(\"http://data.test/content/b\")}"},
        {"a{x:url(unclosed", "a{x:url(unclosed"},
    };
    // The leading folder is replaced by the server's base, not appended to it: brlqor/ disappears
    // from the result. Rewritten addresses come out in double quotes whatever they had before,
    // absolute ones keep their target, and an unclosed url( is copied as it stands.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.avant);
        EXPECT_EQ(Brindle::resoudreAdresses(c.avant, kRessources, kContenu), c.apres);
    }
    EXPECT_EQ(Brindle::resoudreAdresses("url(ressources/a)", "", ""), "url(\"ressources/a\")");
}

TEST(BrindleFeuille, PackagedSheetParsesCleanlyWithItsFontAndScrollBars) {
    // Must exist before the sheet is loaded, so that the parser's warnings are captured; each one
    // becomes a failure below.
    LogCapture log;
    const std::string css = packageStyleSheet();
    ASSERT_FALSE(css.empty());
    auto feuille = Brindle::chargerFeuille(css, kRessources, kContenu);
    for (const auto& ligne : log.messages()) ADD_FAILURE() << "unexpected warning: " << ligne;

    ASSERT_EQ(feuille.feuille.fontFaces().size(), 1u);
    EXPECT_EQ(feuille.feuille.fontFaces()[0].family, "police-nom");
    EXPECT_EQ(feuille.feuille.fontFaces()[0].source, "http://res.test/ressources/polices/grobold.ttf");
    EXPECT_GT(feuille.feuille.rules().size(), 15u);
    const auto& a = feuille.ascenseurs;
    EXPECT_FLOAT_EQ(a.width, 8.f);
    EXPECT_EQ(a.track, platform::ui::Color::rgba(0x1e, 0x14, 0x0f));
    EXPECT_EQ(a.thumb, platform::ui::Color::rgba(0x44, 0x66, 0x2c));
    EXPECT_FLOAT_EQ(a.trackRadius, 2.f);
    EXPECT_FLOAT_EQ(a.thumbRadius, 2.f);
}

using BrindleFeuillePage = BrindleFixture;

TEST_F(BrindleFeuillePage, WindowClassesStyleTitleFrameAndCloseButton) {
    doc.addStyleSheet(Brindle::chargerFeuille(packageStyleSheet(), kRessources, kContenu).feuille);
    auto fenetre = std::make_shared<I_Conteneur>();
    fenetre->modeFenetre("Sac", [](I_Conteneur&) {});
    fenetre->defLargeur(300).defHauteur(200);
    racine().appendChild(fenetre->elementHTML);
    // Styles and boxes are computed here, so the update must follow the sheet, the sizes and the
    // insertion.
    doc.update();

    const auto& f = fenetre->elementHTML->computed();
    EXPECT_EQ(f.position, platform::ui::Position::Relative);
    EXPECT_FLOAT_EQ(fenetre->elementHTML->box().margin[platform::ui::kTop], 30.f);  // 1.5em at 20 px
    EXPECT_EQ(f.backgroundImage, "http://res.test/ressources/bois2.png");
    EXPECT_FLOAT_EQ(fenetre->elementHTML->box().padding[platform::ui::kLeft], 12.f);

    const auto& t = fenetre->titre->elementHTML->computed();
    EXPECT_EQ(t.color, platform::ui::Color::rgba(0xD4, 0xF9, 0x8E));
    EXPECT_EQ(t.fontWeight, 700);
    EXPECT_EQ(t.backgroundImage, "http://data.test/content/interface/fond-titre.png");
    EXPECT_FLOAT_EQ(fenetre->titre->elementHTML->box().y, -40.f);

    // The frame's percentages count the window's padding: 300 + 12 + 12 gives 324 wide, and 200 +
    // 24 gives 224 high. With 100 px more, and 2em at 20 px for the height, the frame measures 424
    // by 364.
    const auto& cadre = *fenetre->cadre->elementHTML;
    EXPECT_EQ(cadre.computed().borderImage.source, "http://res.test/ressources/cadre2.png");
    // 100 % + 100 px wide and 100 % + 100 px + 2em high, hanging 50 px out.
    EXPECT_FLOAT_EQ(cadre.box().width, 324.f + 100.f);
    EXPECT_FLOAT_EQ(cadre.box().x, -50.f);
    EXPECT_FLOAT_EQ(cadre.box().height, 224.f + 100.f + 40.f);
    EXPECT_EQ(fenetre->boutonFermer->elementHTML->computed().backgroundImage,
              "http://data.test/content/interface/bouton-fermer.png");
}

}  // namespace
