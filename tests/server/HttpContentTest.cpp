/*
 * Tests the server's HTTP side: which targets are served or refused, HEAD and POST, the start
 * data, the translation files and the limits on request size. Requests go through httpRequest,
 * except the oversized ones, which rawExchange writes to a bare socket so that the test controls
 * the exact bytes and reads until the close. readTranslations turns a served text file into a map
 * that the agreement test compares across files. Each test starts its own ServerProcess, and one
 * of them points it at a temporary content tree.
 */
#include <algorithm>
#include <fstream>
#include <map>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/reseau/MsgNyx.h"
#include "support/HttpGet.h"
#include "support/ServerProcess.h"

namespace {

struct RequestCase {
    std::string target;
    unsigned status;
    std::string contentType;  // checked when not empty
    std::string bodyHas;      // checked when not empty
};

TEST(HttpContent, ServesTheContentTreeAndNothingOutsideIt) {
    ServerProcess server;
    // 400 marks a target refused for its form, 404 a well-formed one with nothing behind it. A
    // ".." segment is refused even where the folded path would stay below "/", as in
    // /brlqor/../server, and percent escapes count as what they decode to: %2e%2e is ".." and %2f
    // is "/".
    const RequestCase cases[] = {
        {"/trad/brlqor-en.txt?v=20000", 200, "text/plain; charset=utf-8", "\nauthentification.erreur.2="},
        {"/trad/brlqor-fr.txt", 200, "", "chat.doucement=Doucement"},
        {"/trad/commun-en.txt?v=1#top", 200, "", "serveur.extinctionMin="},
        {"/trad/brlqor-de.txt", 404, "", ""},
        {"/trad/brlqor-us.txt?v=20000", 200, "text/plain; charset=utf-8", "\nlangue.us=English (US)"},
        {"/brlqor/interface/drapeaux/GB.png?v=1.2.1", 200, "image/png", "PNG"},
        {"/brlqor/sons/bouton1.mp3", 200, "audio/mpeg", "LAME"},
        {"/ressources/brlqor/sons/bouton1.mp3", 404, "", ""},
        {"/brlqor/../server/CMakeLists.txt", 400, "", ""},
        {"/content/sons/bouton1.mp3?v=1", 200, "audio/mpeg", "LAME"},
        {"/content/sons/musique1.mp3", 200, "audio/mpeg", "LAME"},
        {"/content/sons/ambiance1.mp3", 200, "audio/mpeg", "LAME"},
        {"/content/sons/absent.mp3", 404, "", ""},
        {"/", 404, "", ""},
        {"/../CMakeLists.txt", 400, "", ""},
        {"/trad/../../CMakeLists.txt", 400, "", ""},
        {"/trad/%2e%2e/%2E%2E/CMakeLists.txt", 400, "", ""},
        {"/trad/..%2f..%2fCMakeLists.txt", 400, "", ""},
        {"/trad\\..\\..\\CMakeLists.txt", 400, "", ""},
        {"/trad/brlqor-en.txt%00.png", 400, "", ""},
        {"/trad/%zz", 400, "", ""},
        {"http://127.0.0.1/trad/brlqor-en.txt", 400, "", ""},
        {"//etc/passwd", 404, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        HttpResult result = httpRequest(server.httpPort(), c.target);
        EXPECT_EQ(result.status, c.status);
        if (!c.contentType.empty()) {
            EXPECT_EQ(result.contentType, c.contentType);
        }
        if (!c.bodyHas.empty()) {
            EXPECT_NE(result.body.find(c.bodyHas), std::string::npos);
        }
    }
}

TEST(HttpContent, HeadAndOtherMethods) {
    ServerProcess server;
    HttpResult get = httpRequest(server.httpPort(), "/trad/brlqor-en.txt");
    HttpResult head = httpRequest(server.httpPort(), "/trad/brlqor-en.txt", "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.empty());
    // HEAD has to announce the length GET would send while sending no body.
    EXPECT_EQ(head.contentLength, std::to_string(get.body.size()));
    EXPECT_EQ(httpRequest(server.httpPort(), "/trad/brlqor-en.txt", "POST").status, 405);
}

TEST(HttpContent, LinksInsideTheRootCannotLeadOutOfIt) {
    // The process id keeps runs going on at the same time from sharing a directory.
    auto root = std::filesystem::temp_directory_path() / ("brl-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "trad");
    std::ofstream(root / "outside.txt") << "secret";
    std::filesystem::create_directories(root / "served");
    std::ofstream(root / "served" / "inside.txt") << "fine";
    // The link's target exists, so the 404 below cannot come from a dangling link.
    std::filesystem::create_symlink(root / "outside.txt", root / "served" / "escape.txt");
    {
        // The inner block ends the ServerProcess object's life before its content directory is
        // deleted.
        ServerProcess server({"--content", (root / "served").string()});
        // Shows that the temporary root is really in use; without it the 404 for the link would
        // prove little.
        EXPECT_EQ(httpRequest(server.httpPort(), "/inside.txt").body, "fine");
        EXPECT_EQ(httpRequest(server.httpPort(), "/escape.txt").status, 404);
    }
    std::filesystem::remove_all(root);
}

// Read as the client's loading step reads it: the code, then the body inflated.
TEST(HttpContent, StartDataHoldsTheIndexesAndTheClipContent) {
    ServerProcess server;
    HttpResult result = httpRequest(server.httpPort(), "/ressources/data.bin?v1.2.1");
    ASSERT_EQ(result.status, 200);
    EXPECT_EQ(result.contentType, "application/octet-stream");
    MsgNyx file(std::vector<std::uint8_t>(result.body.begin(), result.body.end()));
    EXPECT_EQ(file.l16(), 0x8000);
    // After the 16-bit code the file holds one compressed table and nothing more; inflated, it is
    // the block that lireBloc reads.
    ChaineOctet lists(file.lTableauOctetsCompresse());
    EXPECT_FALSE(file.contenuRestant());

    // The lists come whole, the clips of the effects and monsters included.
    const DonneesInitialisation data = DonneesInitialisation::lireBloc(lists);
    EXPECT_FALSE(lists.contenuRestant());
    const auto& animations = data.indexAnimation;
    const auto& sounds = data.indexSon;
    EXPECT_FALSE(animations.contains(0)) << "0 means no next animation";
    EXPECT_FALSE(data.effets.empty());
    EXPECT_FALSE(data.monstres.empty());
    EXPECT_FALSE(data.vetements.empty());

    auto named = [](const std::map<int, std::string>& index, const std::string& name) {
        return std::any_of(index.begin(), index.end(), [&](const auto& entry) { return entry.second == name; });
    };
    for (std::string name : {"statique", "marche", "course", "mort", "attaque1", "recompensestart", "recompense"})
        EXPECT_TRUE(named(animations, name)) << name;
    for (std::string name : {"bouton1", "epee", "swoosh", "niveausup"}) EXPECT_TRUE(named(sounds, name)) << name;
    // The sound engine plays a name from the content server's sons/ folder.
    for (const auto& [id, name] : sounds) {
        // Every indexed name needs a file behind it, so adding a sound to the index without its
        // .mp3 fails here.
        HttpResult sound = httpRequest(server.httpPort(), "/content/sons/" + name + ".mp3?v=1.2.1");
        EXPECT_EQ(sound.status, 200) << name;
        EXPECT_EQ(sound.contentType, "audio/mpeg") << name;
    }
}

// Entries as the client reads them: blocks split at a line holding only "-".
std::map<std::string, std::string> readTranslations(const ServerProcess& server, const std::string& file) {
    HttpResult result = httpRequest(server.httpPort(), "/trad/" + file);
    EXPECT_EQ(result.status, 200) << file;
    const std::string& text = result.body;
    std::map<std::string, std::string> entries;
    std::size_t start = 0;
    while (start <= text.size()) {
        // For "a=1\n-\nb=x=y" the separator is found at 3, the first block is "a=1" and start
        // moves to 6; the second runs to the end and is cut at its first '=', giving key b and
        // text "x=y".
        auto end = text.find("\n-\n", start);
        std::string block = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A block without '=' is skipped, and a repeated key keeps its last text.
        if (auto eq = block.find('='); eq != std::string::npos) entries[block.substr(0, eq)] = block.substr(eq + 1);
        if (end == std::string::npos) break;
        start = end + 3;
    }
    return entries;
}

// The game loads only its own file, so it must carry the shared texts too;
// and every language must carry every key.
TEST(HttpContent, TranslationFilesAgree) {
    ServerProcess server;
    for (std::string language : {"en", "us", "fr"}) {
        SCOPED_TRACE(language);
        auto game = readTranslations(server, "brlqor-" + language + ".txt");
        auto shared = readTranslations(server, "commun-" + language + ".txt");
        // Keeps the loop from passing on an empty or unparsed file.
        ASSERT_GT(shared.size(), 10u);
        for (const auto& [key, text] : shared) {
            // operator[] adds an empty text for a key the game file lacks, so a missing key shows
            // up as a mismatch with the shared text.
            EXPECT_EQ(game[key], text) << key;
            EXPECT_FALSE(text.empty()) << key;
        }
        for (const std::string key : {"authentification.erreur.14", "texte.erreurInterneDetaillee", "connexion.interrompue",
                                      "langue.en", "langue.us", "langue.fr", "chat.doucement",
                                      "chat.salon", "chat.salonInvalide", "commande.profilMembre", "commande.profilInvite", "commande.inconnue", "serveur.bienvenue"})
            EXPECT_TRUE(game.count(key)) << key;
    }
    auto english = readTranslations(server, "brlqor-en.txt");
    auto french = readTranslations(server, "brlqor-fr.txt");
    // Each English key being in the French file, equal sizes then mean that the two files hold the
    // same keys.
    for (const auto& [key, text] : english) EXPECT_TRUE(french.count(key)) << key;
    EXPECT_EQ(english.size(), french.size());
}

// Sends `request` on a plain TCP connection, ends the sending side and reads
// until the server closes: everything it answered.
std::string rawExchange(std::uint16_t port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // After ten seconds without data recv fails, which ends the loop below instead of hanging the
    // test.
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    // A failed connect or a short send leaves the answer empty, which the caller sees as a wrong
    // status line. MSG_NOSIGNAL turns a write to a closed connection into an error instead of a
    // SIGPIPE that would kill the test.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        ::shutdown(fd, SHUT_WR);
        char chunk[4096];
        // 0 means the server closed and a negative result an error or timeout; both end the loop,
        // keeping what has arrived. n is passed because the chunk has no terminator.
        for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, n);
    }
    ::close(fd);
    return answer;
}

struct OversizeCase {
    std::string name;
    std::string request;
    std::string statusLine;
};

// Each entry in fields must bring its own line ending; the final \r\n is the blank line that ends
// the header.
std::string get(const std::string& target, const std::string& fields = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields + "\r\n";
}

TEST(HttpContent, OversizedRequestsAreAnsweredThenClosed) {
    ServerProcess server;
    // The lines are 28 to 30 bytes long and add up to 8890, so the total is large although no
    // single field is.
    std::string manyFields;
    for (int i = 0; i < 300; ++i) manyFields += "X-Field-" + std::to_string(i) + ": some value here\r\n";
    // The first two cases bracket the target limit: 7006 characters still get a normal 404, 9006
    // get 414. The body case really sends the 9000 bytes it announces.
    const OversizeCase cases[] = {
        {"long target, still within the limit", get("/trad/" + std::string(7000, 'a')), "HTTP/1.1 404 Not Found"},
        {"target too long", get("/trad/" + std::string(9000, 'a')), "HTTP/1.1 414 URI Too Long"},
        {"one huge field", get("/trad/brlqor-en.txt", "X-Big: " + std::string(9000, 'b') + "\r\n"),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"many fields", get("/trad/brlqor-en.txt", manyFields), "HTTP/1.1 431 Request Header Fields Too Large"},
        {"body too large", get("/trad/brlqor-en.txt", "Content-Length: 9000\r\n") + std::string(9000, 'c'),
         "HTTP/1.1 413 Payload Too Large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string answer = rawExchange(server.httpPort(), c.request);
        EXPECT_EQ(answer.substr(0, answer.find("\r\n")), c.statusLine);
    }
    EXPECT_EQ(httpRequest(server.httpPort(), "/trad/brlqor-en.txt").status, 200) << "the server carries on";
}

}  // namespace
