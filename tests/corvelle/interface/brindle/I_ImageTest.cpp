/*
 * Checks how a picture builds its address, when it reports success or failure, and when its drawn
 * pixels leave the store. Nothing is downloaded: the store's loader just notes each address asked
 * for, and a test settles a load by calling loaded() or failed() on the store with the full
 * address. Reports that are due without such a call come from the event loop, so those tests run
 * the loop before they count.
 */
#include "corvelle/interface/brindle/I_Image.h"

#include "BrindleFixture.h"
#include "platform/ui/ImageStore.h"

namespace {

class I_ImageTest : public BrindleFixture {
protected:
    I_ImageTest() {
        magasin.setLoader([this](const std::string& adresse) { demandes.push_back(adresse); });
        auto services = servicesPage();
        services.overlay.controls.images = &magasin;
        services.overlay.imageBase = "http://data.test/";
        remplacerPortee(std::move(services));
    }
    // The store is a member of this class and is destroyed before the base's scope, so the scope
    // that points to it is dropped here.
    ~I_ImageTest() override { portee.reset(); }
    // The condition is never true, so the loop runs its full 20 ms and pending reports get their
    // turn.
    void tourner() { boucle.runUntil([] { return false; }, 20); }

    platform::ui::ImageStore magasin;
    std::vector<std::string> demandes;
};

TEST_F(I_ImageTest, AddressRules) {
    const struct {
        std::optional<std::string> source, domaine;
        const char* adresse;
    } cas[] = {
        {"brlqor/interface/dialogue/noms_left.png", {}, "http://data.test/brlqor/interface/dialogue/noms_left.png"},
        {"https://cdn.test/a.png", {}, "https://cdn.test/a.png"},
        {"https://cdn.test/b.png", "", "https://cdn.test/b.png"},
        {"c.png", "https://autre.test/", "https://autre.test/c.png"},
        {"d.png", "dossier/", "http://data.test/dossier/d.png"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.adresse);
        I_Image image(c.source, c.domaine);
        EXPECT_EQ(image.adresse(), c.adresse);
        EXPECT_EQ(*image.image->attribute("src"), c.adresse);
        // Setting the source asks the loader straight away, with the finished address.
        EXPECT_EQ(demandes.back(), c.adresse);
    }
    I_Image vide;
    EXPECT_FALSE(vide.image->attribute("src"));
    EXPECT_EQ(vide.image->tag(), "img");
}

TEST_F(I_ImageTest, LoadAndErrorHandlersRunWhenThePictureSettles) {
    int fins = 0, erreurs = 0;
    I_Image bonne("ok.png"), mauvaise("ko.png");
    // Handlers set after the load started still hear of it, as on a page.
    bonne.finChargement([&] { ++fins; }).erreurChargement([&] { ++erreurs; });
    mauvaise.finChargement([&] { ++fins; }).erreurChargement([&] { ++erreurs; });
    tourner();
    EXPECT_EQ(fins + erreurs, 0);
    magasin.loaded("http://data.test/ok.png", 4, 4);
    magasin.failed("http://data.test/ko.png", "404");
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(erreurs, 1);

    // A picture already in the store reports from the loop, once.
    I_Image encore("ok.png");
    encore.finChargement([&] { ++fins; });
    // Still 1: the report waits for the loop, which leaves the caller time to set a handler after
    // the constructor.
    EXPECT_EQ(fins, 1);
    tourner();
    EXPECT_EQ(fins, 2);
    magasin.loaded("http://data.test/ok.png", 4, 4);
    // Both pictures with this address have already reported, so a second load of it changes
    // nothing.
    EXPECT_EQ(fins, 2);
}

TEST_F(I_ImageTest, AStoreGivenAgainOrReplacedIsHeardOnce) {
    int fins = 0;
    // Registering the same store twice must not add a second listener, or the load below would
    // count double.
    I_Image::defMagasin(&magasin);  // the fixture gave it already
    I_Image image("a.png");
    image.finChargement([&] { ++fins; });
    magasin.loaded("http://data.test/a.png", 1, 1);
    EXPECT_EQ(fins, 1);

    auto autre = std::make_unique<platform::ui::ImageStore>();
    I_Image::defMagasin(autre.get());
    // The picture made under the first store now loads through the second one, the current store
    // at the time of the call.
    image.chargerImage("b.png");
    autre->loaded("http://data.test/b.png", 1, 1);
    EXPECT_EQ(fins, 2);
    // The store is destroyed while it is still the current one, so the switch back on the next
    // line must not touch it.
    autre.reset();
    I_Image::defMagasin(&magasin);
}

TEST_F(I_ImageTest, PicturesChangedOrGoneBeforeLoadingStaySilent) {
    int fins = 0;
    {
        I_Image partie("a.png");
        partie.finChargement([&] { ++fins; });
    }
    I_Image changee("b.png");
    changee.finChargement([&] { ++fins; });
    // The new address takes the place of the old one, so the later load of b.png no longer
    // concerns this picture.
    changee.chargerImage("c.png");
    magasin.loaded("http://data.test/a.png", 1, 1);
    magasin.loaded("http://data.test/b.png", 1, 1);
    EXPECT_EQ(fins, 0);
    magasin.loaded("http://data.test/c.png", 1, 1);
    EXPECT_EQ(fins, 1);
}

TEST_F(I_ImageTest, DrawnPixelsAreShownAndFreedWithThePicture) {
    int fins = 0, erreurs = 0;
    std::string adresse;
    {
        I_Image image;
        image.finChargement([&] { ++fins; }).erreurChargement([&] { ++erreurs; });
        // Two pixels of four bytes each, red then green; the store keeps them under an address
        // made for this picture.
        image.chargerImage(platform::gfx::Image(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}));
        adresse = image.adresse();
        ASSERT_TRUE(magasin.find(adresse));
        EXPECT_EQ(magasin.find(adresse)->width, 2);
        tourner();
        EXPECT_EQ(fins, 1);

        image.chargerImage(platform::gfx::Image());  // nothing drawn: a failed picture
        // A new picture frees the pixels of the one before at once, not when the element goes
        // away.
        EXPECT_FALSE(magasin.find(adresse));
        tourner();
        EXPECT_EQ(erreurs, 1);
        image.chargerImage(platform::gfx::Image(1, 1, {1, 2, 3, 4}));
        adresse = image.adresse();
    }
    EXPECT_FALSE(magasin.find(adresse));
}

}  // namespace
