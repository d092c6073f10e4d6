/*
 * Holds one program's set of services and copies its entries into the static slots that the
 * interface, sound, cache, translation and keyboard code read. Construction registers the scope as
 * the current one and fills the slots; destruction empties them and then unregisters it. The
 * static accessors don't use those slots: they look in the current scope's own set, and throw
 * MissingService when there is no scope or a required entry is null.
 */
#include "corvelle/services/ServiceScope.h"

#include <string>

#include "corvelle/clavier/Clavier.h"
#include "corvelle/divers/CacheLocalNyx.h"
#include "corvelle/divers/UtilHTML.h"
#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/son/MoteurSon.h"
#include "corvelle/traduction/TradNyx.h"

ServiceScope::ServiceScope(ServiceSet services) : services_(std::move(services)) {
    // Throwing here leaves the live scope's slots filled: a constructor that throws never runs its
    // own destructor, so empty() isn't called.
    if (current_) throw std::logic_error("a services scope is already live: end it before building another");
    current_ = this;
    fill();
}

ServiceScope::~ServiceScope() {
    empty();
    current_ = nullptr;
}

// A slot added here needs its reset in empty(), or it would keep pointing at a service after the
// scope has ended.
void ServiceScope::fill() const {
    const ServiceSet& s = services_;
    const ServiceSet::Overlay& o = s.overlay;
    Brindle::document = o.document;
    Brindle::coucheInterface = o.layer;
    Brindle::boucle = s.loop;
    Brindle::baseImage = o.imageBase;
    Brindle::lecteurEffet = s.effectPlayer;
    I_Image::defMagasin(o.controls.images);
    I_ChampTexte::servicesControles = o.controls;
    I_ChampTexte::evenements = o.events;
    I_ImagePixi::defServices({s.renderer, s.ticker, o.controls.images, o.showTexture});
    // This also puts volumes and sound caches back to their starting values, so sound settings
    // made before the scope is built are lost.
    MoteurSon::initialiser(s.audio);
    CacheLocalNyx::initialiser(s.store, s.secrets);
    UtilHTML::defRenderer(s.renderer);
    UtilHTML::defOuvreurLien(s.openLink);
    TradNyx::configurer(s.http, s.webRoot);
    Clavier::instance().defManettes(s.gamepads);
}

// Undoes fill() in exact reverse order.
void ServiceScope::empty() {
    Clavier::instance().defManettes(nullptr);
    TradNyx::configurer(nullptr, "");
    UtilHTML::defOuvreurLien(nullptr);
    UtilHTML::defRenderer(nullptr);
    CacheLocalNyx::initialiser(nullptr, nullptr);
    MoteurSon::initialiser(nullptr);
    I_ImagePixi::defServices({});
    I_ChampTexte::evenements = nullptr;
    I_ChampTexte::servicesControles = {};
    I_Image::defMagasin(nullptr);
    Brindle::lecteurEffet = nullptr;
    Brindle::baseImage.clear();
    Brindle::boucle = nullptr;
    Brindle::coucheInterface = nullptr;
    Brindle::document = nullptr;
}

// Tells the two causes apart by current_: with a scope but a null http, http() reports "no HTTP
// client: the services scope was built without one".
void ServiceScope::missing(const char* what) {
    if (!current_) throw MissingService(std::string("no ") + what + ": build a services scope first");
    throw MissingService(std::string("no ") + what + ": the services scope was built without one");
}

template <class T>
T& ServiceScope::need(T* ServiceSet::*slot, const char* what) {
    // The scope is tested first, since reading the slot dereferences it; missing() doesn't return,
    // so the line below always has a non-null pointer.
    if (!current_ || !(current_->services_.*slot)) missing(what);
    return *(current_->services_.*slot);
}

platform::EventLoop& ServiceScope::loop() { return need(&ServiceSet::loop, "event loop"); }
platform::HttpClient& ServiceScope::http() { return need(&ServiceSet::http, "HTTP client"); }
platform::FrameTicker& ServiceScope::ticker() { return need(&ServiceSet::ticker, "frame ticker"); }
platform::gfx::Renderer& ServiceScope::renderer() { return need(&ServiceSet::renderer, "renderer"); }
platform::KeyValueStore& ServiceScope::store() { return need(&ServiceSet::store, "storage"); }
platform::KeyValueStore* ServiceScope::storeIfAny() {
    // Only the scope is checked, so callers must test the returned pointer themselves.
    if (!current_) missing("storage");
    return current_->services_.store;
}

platform::gfx::Renderer* ServiceScope::rendererIfAny() {
    if (!current_) missing("renderer");
    return current_->services_.renderer;
}

platform::SecretStore* ServiceScope::secretsIfAny() {
    if (!current_) missing("secret store");
    return current_->services_.secrets;
}
