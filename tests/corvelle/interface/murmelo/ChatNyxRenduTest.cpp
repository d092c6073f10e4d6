// The chat window drawn offscreen by the real painter over a plain scene.
#include "corvelle/interface/murmelo/ChatNyx.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "corvelle/interface/brindle/PageBrindle.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "gfx/OffscreenRenderer.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/net/HttpClient.h"
#include "support/PackageSheet.h"

namespace {

constexpr int kLargeur = 480, kHauteur = 360;
// Colour of the plain scene behind the page; finding it again outside the chat shows that nothing
// was painted there.
constexpr std::uint32_t kFond = 0x303840;

// Pixels of the box (page pixels) within `ecart` of the colour on every channel.
int compter(const platform::gfx::Image& image, const platform::ui::LayoutBox& b, std::uint32_t rgb, int ecart = 40) {
    // Box edges are cut to whole pixels: a left edge of 10.6 and a width of 5 give columns 10 to
    // 14.
    int n = 0;
    for (int y = int(b.pageY); y < int(b.pageY + b.height); ++y)
        for (int x = int(b.pageX); x < int(b.pageX + b.width); ++x) {
            // The low byte holds the alpha, and shifting it out leaves a value laid out like
            // `rgb`.
            const std::uint32_t p = image.pixel(x, y) >> 8;
            bool proche = true;
            // Compares the three channels one at a time. With the default margin of 40, a channel
            // of 0xEB (235) accepts 195 to 255.
            for (int k = 0; k < 24; k += 8) proche = proche && std::abs(int((p >> k) & 0xFF) - int((rgb >> k) & 0xFF)) <= ecart;
            n += proche;
        }
    return n;
}

TEST(ChatNyxRendu, LinesWithTheirOutlineAndTheInputAreDrawn) {
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    auto rendu = platform::gfx::test::OffscreenRenderer::renderer(0x222222);
    ASSERT_TRUE(rendu);
    rendu->resize(kLargeur, kHauteur);
    auto cible = platform::gfx::RenderTexture::create(kLargeur, kHauteur);
    auto page = std::make_unique<PageBrindle>(
        boucle, http, PageBrindle::Options{.largeur = float(kLargeur), .hauteur = float(kHauteur),
                                           .feuille = packageStyleSheet(), .baseRessources = "", .baseContenu = ""});
    // Opened after the page, whose services it carries, and before the chat is built, so that the
    // chat's elements find them.
    auto portee = std::make_unique<ServiceScope>(
        ServiceSet{.loop = &boucle, .http = &http, .renderer = rendu.get(), .overlay = page->services()});
    // Needed to build the chat, but never connected here: the lines are added by hand.
    ModuleNyx module{{.boucle = boucle, .langueSysteme = ""}, "brl-odyssey", "1.2.1", "127.0.0.1:1", 1};
    auto chat = std::make_shared<ChatNyx>(module, 400, 300, "ltr");
    page->couche().appendChild(chat->elementHTML);
    page->miseAJour();  // a frame passes before the first line arrives
    // Long lines, enough to overfill the list, so that the scroll position checked below means
    // something.
    for (int i = 0; i < 20; ++i) chat->ajouterMessage("Ligne " + std::to_string(i) + " assez longue pour passer a la ligne", "-");
    chat->ajouterMessage("Bonjour a tous", "Ana#1234");
    // Typed text goes to the focused element, so the focus has to come first.
    chat->focusChat();
    page->evenements().textInput("Salut");

    auto scene = platform::gfx::Container::create();
    auto fond = platform::gfx::Graphics::create();
    fond->beginFill(kFond).drawRect(0, 0, kLargeur, kHauteur).endFill();
    // The backdrop is added first and the page second, so the page is painted over it.
    scene->addChild(fond);
    scene->addChild(page->rendu());
    // Lays the page out again with the new lines and the typed text, so that the boxes measured
    // below match what is drawn.
    page->miseAJour();
    rendu->render(*scene, *cible);
    const platform::gfx::Image image = rendu->readPixels(*cible);

    const auto& lignes = chat->conteneurMessage->elementHTML->children();
    const auto& texte = lignes.back()->children().back()->box();
    // The first child of a line is the author group, where child 1 is the name, after the opening
    // bracket.
    const auto& nom = lignes.back()->children().front()->children()[1]->box();
    const auto& liste = chat->conteneurMessage->elementHTML->box();
    EXPECT_NEAR(lignes.back()->box().pageY + lignes.back()->box().height, liste.pageY + liste.height, 1)
        << "scrolled to the newest line";
    EXPECT_GT(compter(image, texte, 0xEBDDC3), 10) << "text";
    // The narrow margin matters: the input's background colour 0x281B12 has channels 40, 27 and
    // 18, which the default margin of 40 would count as black and 16 does not.
    EXPECT_GT(compter(image, texte, 0x000000, 16), 10) << "black outline";
    EXPECT_GT(compter(image, nom, 0x009D9D), 5) << "author";
    const auto& entree = chat->champEntree->elementHTML->box();
    // Text and caret may cover part of the input, so a third of its area in the background colour
    // is enough.
    EXPECT_GT(compter(image, entree, 0x281B12, 8), int(entree.width * entree.height / 3)) << "input background";
    EXPECT_GT(compter(image, entree, 0x7BBD40), 10) << "typed text";
    // Column 478 lies to the right of the chat, which is 400 wide and stands at the left edge.
    EXPECT_EQ(image.pixel(kLargeur - 2, 2) >> 8, kFond) << "nothing drawn outside the window";

    // Taken down in order of use: the scene lets go of the page's drawing, then the chat goes,
    // then the scope, and last the page whose services they used.
    scene->removeChildren();
    chat.reset();
    portee.reset();
    page.reset();
}

}  // namespace
