/*
 * Runs the life of the WebSocket connection. connexion draws a port at random and opens a socket;
 * a close before the first successful opening tries another port until none is left, while a close
 * after it ends the session through terminer. Received bytes go into the socket's buffer,
 * extraireMessages takes complete messages out, and dispatcher reads each code and hands the
 * message to the handler registered in proto_. Buffer, sequence counter and partial-message timer
 * live in Socket, so replacing socket_ renews them together, even from inside a handler.
 */
#include "ModuleNyx.h"

#include <algorithm>
#include <random>

#include <spdlog/spdlog.h>

#include "ReceptionBaseNyx.h"
#include "TamponReceptionNyx.h"
#include "corvelle/auth/InfoJoueurPrincipal.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/net/WebSocketClient.h"
#include "platform/store/KeyValueStore.h"

namespace {
// "host", "host:port", optionally with a ws:// or wss:// scheme and a path.
struct Adresse {
    std::string schema = "ws://";
    std::string hote;
    std::string chemin;
    bool aSonPort() const { return hote.find(':') != std::string::npos; }
};

Adresse decouper(std::string reste) {
    Adresse a;
    for (const char* s : {"ws://", "wss://"}) {
        if (reste.rfind(s, 0) == 0) {
            a.schema = s;
            reste.erase(0, a.schema.size());
        }
    }
    const auto barre = reste.find('/');
    a.hote = reste.substr(0, barre);
    if (barre != std::string::npos) a.chemin = reste.substr(barre);
    return a;
}
}  // namespace

struct ModuleNyx::Socket {
    explicit Socket(platform::EventLoop& boucle, const std::string& userAgent)
        : ws(boucle, platform::WebSocketClient::Options{.userAgent = userAgent}) {}
    platform::WebSocketClient ws;
    TamponReceptionNyx attente;
    std::optional<platform::TimerId> delaiMessagePartiel;  // armed while a message is incomplete
    std::uint8_t codeUniteReseau = 0;
};

ModuleNyx::ModuleNyx(Services services, std::string nomJeu, std::string version, std::string adresseServeur,
                     int portDefaut)
    : services_(std::move(services)),
      nomJeu_(std::move(nomJeu)),
      version_(std::move(version)),
      adresseServeur_(std::move(adresseServeur)),
      listePortBase_{portDefaut},
      listePortAEssayer_{portDefaut} {
    ReceptionBaseNyx::enregistrer(*this);
    std::optional<std::string> locale;
    if (services_.stockage) locale = services_.stockage->get("locale");
    InfoJoueurPrincipal::initialisation(locale, services_.langueSysteme);
    instance = this;
}

ModuleNyx::~ModuleNyx() {
    arreterReveil();
    arreterDelaiMessagePartiel();
    // A module built later may have taken over instance, so it is cleared only when it still
    // points here.
    if (instance == this) instance = nullptr;
}

void ModuleNyx::defPorts(std::vector<int> ports) {
    listePortBase_ = ports;
    listePortAEssayer_ = std::move(ports);
}

std::string ModuleNyx::urlConnexion(int port) const {
    const Adresse a = decouper(adresseServeur_);
    if (a.aSonPort()) return a.schema + a.hote + a.chemin;
    return a.schema + a.hote + ":" + std::to_string(port) + a.chemin;
}

void ModuleNyx::connexion() {
    if (listePortAEssayer_.empty()) {
        couperSon();
        terminer(true, 1006, "");
        return;
    }
    static std::mt19937 hasard{std::random_device{}()};
    // The upper bound is inclusive, hence size() - 1; the empty check above keeps that from
    // wrapping around.
    const std::size_t index = std::uniform_int_distribution<std::size_t>(0, listePortAEssayer_.size() - 1)(hasard);
    const int port = listePortAEssayer_[index];
    // Removing the drawn port means a failed attempt is not repeated, and the retries through
    // surFermeture come to an end.
    listePortAEssayer_.erase(listePortAEssayer_.begin() + static_cast<long>(index));
    const std::string url = urlConnexion(port);
    if (decouper(adresseServeur_).aSonPort()) listePortAEssayer_.clear();  // its own port, tried once

    // Must run before socket_ is moved away: the timer id is reached through socket_, and the
    // timer's callback would otherwise act on the new socket.
    arreterDelaiMessagePartiel();
    if (socket_) {
        // The old socket may be the one whose callback is running: drop it later.
        std::shared_ptr<Socket> ancien(std::move(socket_));
        ancien->ws.detach();
        // The empty task holds the last reference, so the old Socket outlives the current callback
        // and is destroyed when the loop disposes of the task.
        services_.boucle.post([ancien] {});
    }
    socket_ = std::make_unique<Socket>(services_.boucle, services_.userAgent);
    spdlog::info("[reseau] connexion à {}", url);
    socket_->ws.connect(url, {
        .onOpen = [this] { surOuverture(); },
        .onMessage = [this](std::vector<std::uint8_t> octets) { surDonnees(std::move(octets)); },
        .onClose = [this](int code, std::string raison) { surFermeture(code, raison); },
    });
}

void ModuleNyx::surOuverture() {
    listePortAEssayer_.clear();
    connexionReussit_ = true;
    arreterReveil();
    idIntervalReveil_ = services_.boucle.setInterval(INTERVALLE_REVEIL_MS, [this] {
        if (estConnecte()) envoyer(ProtoMNyx::antiAFK());
        else arreterReveil();
    });
    connexionSocket();
}

void ModuleNyx::surFermeture(int code, const std::string& raison) {
    spdlog::info("[reseau] fermeture de la connexion ({}{}{})", code, raison.empty() ? "" : ", ", raison);
    arreterDelaiMessagePartiel();
    // connexionReussit_ separates losing an established session, which is final, from a failed
    // attempt, which moves on to the next port.
    if (connexionReussit_) {
        arreterReveil();
        couperSon();
        terminer(false, code, raison);
    } else if (!listePortAEssayer_.empty()) {
        connexion();
    } else {
        couperSon();
        terminer(true, code, raison);
    }
}

void ModuleNyx::terminer(bool sansConnexion, int code, const std::string& raison) {
    // The callback fires once per module: several paths can report the end, and termine_ is not
    // reset here.
    if (termine_) return;
    termine_ = true;
    connecteAuServeur_ = false;
    deconnexionSocket(sansConnexion, code, raison);
}

void ModuleNyx::arreterReveil() {
    if (idIntervalReveil_) services_.boucle.clearTimer(*idIntervalReveil_);
    idIntervalReveil_.reset();
}

void ModuleNyx::surDonnees(std::vector<std::uint8_t> octets) {
    socket_->attente.ajouter(octets);
    extraireMessages();
}

void ModuleNyx::extraireMessages() {
    // A handler can call changementServeur, which replaces socket_. The loop then stops, leaving
    // the old buffer's remaining messages undelivered; courant stays valid meanwhile because
    // connexion defers its destruction.
    Socket* const courant = socket_.get();
    bool unMessageComplet = false;
    while (socket_.get() == courant) {
        std::optional<MsgNyx> msg;
        try {
            msg = courant->attente.suivant();
        } catch (const ErreurNyx& e) {
            // A framing error leaves no known start for the next message, so the whole stream is
            // given up, whereas an error inside dispatcher costs one message.
            spdlog::error("[reseau] {} : flux rompu", e.what());
            rompreFlux();
            return;
        }
        if (!msg) break;
        unMessageComplet = true;
        dispatcher(*msg);
    }
    if (socket_.get() == courant) surveillerMessagePartiel(unMessageComplet);
}

// A message that starts but never ends would hold the stream for ever while the
// keep-alive keeps the connection open; past its time limit the stream is broken.
void ModuleNyx::surveillerMessagePartiel(bool unMessageComplet) {
    // Bytes that complete nothing do not extend a running timer. Once a message completes, the old
    // timer is dropped and a leftover fragment gets a full new delay, 60000 ms by default.
    if (unMessageComplet || !socket_->attente.enAttente()) arreterDelaiMessagePartiel();
    if (!socket_->attente.enAttente() || socket_->delaiMessagePartiel) return;
    socket_->delaiMessagePartiel = services_.boucle.setTimeout(services_.delaiMessagePartielMs, [this] {
        // The timer has already fired, so its id is forgotten first; rompreFlux would otherwise
        // try to clear it.
        socket_->delaiMessagePartiel.reset();
        spdlog::error("[reseau] message incomplet depuis {} ms ({} octets reçus) : flux rompu",
                      services_.delaiMessagePartielMs, socket_->attente.octetsEnAttente());
        rompreFlux();
    });
}

void ModuleNyx::arreterDelaiMessagePartiel() {
    if (!socket_ || !socket_->delaiMessagePartiel) return;
    services_.boucle.clearTimer(*socket_->delaiMessagePartiel);
    socket_->delaiMessagePartiel.reset();
}

void ModuleNyx::rompreFlux() {
    arreterDelaiMessagePartiel();
    socket_->attente.vider();
    // 1002 is the WebSocket status for a protocol error.
    socket_->ws.close(1002, "Flux illisible");
}

void ModuleNyx::dispatcher(MsgNyx& msg) {
    // Stays 0 when the message is too short to hold both code bytes, so the log then shows "0x0
    // (0, 0)".
    std::uint16_t code = 0;
    try {
        const std::uint8_t c1 = msg.l8();
        const std::uint8_t c2 = msg.l8();
        code = ProtoMNyx::fusionCode(c1, c2);
        proto_.receptionMessage(code, msg);
    } catch (const std::exception& e) {
        spdlog::warn("[reseau] message {} perdu : {} (précédent {}, {} octets non lus)", MsgNyx::libelleCode(code),
                     e.what(), MsgNyx::libelleCode(dernierCode_), msg.restant());
    }
    // Recorded after failures too, so the next warning names the message that really came before
    // it.
    dernierCode_ = code;
}

void ModuleNyx::receptionDonnees(std::vector<std::uint8_t> octets) {
    if (octets.empty()) return;
    MsgNyx msg{ChaineOctet(std::move(octets))};
    dispatcher(msg);
}

void ModuleNyx::envoyer(const MsgNyx& msg) {
    if (!estConnecte())
        throw ErreurNyx("Envoi du paquet " + MsgNyx::libelleCode(msg.code()) +
                        " impossible : le client n'est pas connecté au serveur.");
    // The sequence number is taken only after the connection check, so a refused send does not use
    // one up.
    socket_->ws.send(msg.recupMessageAvecEntete(recupCodeUniteReseau()));
}

void ModuleNyx::changementServeur(const std::string& adresse) {
    if (adresse == adresseServeur_) return;
    spdlog::info("[reseau] changement de serveur vers {}", adresse);
    // Used only if the new address has no port of its own; urlConnexion ignores it otherwise.
    listePortAEssayer_ = {PORT_CHANGEMENT_SERVEUR};
    adresseServeur_ = adresse;
    arreterReveil();
    if (socket_) {
        socket_->ws.detach();
        socket_->ws.close();
    }
    connexion();
}

void ModuleNyx::deconnexion(int code, const std::string& raison) {
    arreterReveil();
    if (socket_) socket_->ws.close(code, raison);
}

bool ModuleNyx::estConnecte() const { return socket_ && socket_->ws.isOpen(); }

std::uint8_t ModuleNyx::recupCodeUniteReseau() {
    if (!socket_) return 0;
    const std::uint8_t code = socket_->codeUniteReseau;
    // Numbers run from 0 to 99 and wrap: after 99 comes (99 + 1) % 100 = 0. A new Socket starts
    // again at 0.
    socket_->codeUniteReseau = static_cast<std::uint8_t>((code + 1) % 100);
    return code;
}

// "Nom#1234" gives "Nom"; without '#', find returns npos and the whole name is kept.
std::string ModuleNyx::nomSansTag(std::string_view nom) { return std::string(nom.substr(0, nom.find('#'))); }

std::string ModuleNyx::nomUniquementTag(std::string_view nom) {
    const auto diese = nom.find('#');
    return diese == std::string_view::npos ? "" : std::string(nom.substr(diese + 1));
}

void ModuleNyx::connexionSocket() {
    envoyer(ProtoMNyx::connexionServeur({.langueClient = InfoJoueurPrincipal::langueClient,
                                         .userAgent = services_.userAgent,
                                         .nomJeu = nomJeu_,
                                         .version = version_,
                                         .salon = ""}));
}

void ModuleNyx::selectionLangue(const std::string& langue, const std::string& drapeau, std::function<void()> suite) {
    // The callback holds the weak token instead of this, so a load finishing after the module's
    // destruction skips suite.
    TradNyx::chargerFichierLangue(langue, "commun", [vivant = vivant(), suite = std::move(suite)] {
        if (!vivant.expired() && suite) suite();
    });
}
