// brl-sound-demo [content base URL]: plays the generated music loop panned to
// the left with a fade-in, clicks panned to the right, then fades the music out.
// The sounds come from the content server (the local world server by default).
#include <cstdio>
#include <string>

#include "brl/BuildSettings.h"
#include "corvelle/services/ServiceScope.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/app/EventLoop.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/net/HttpClient.h"

int main(int argc, char** argv) {
    std::string base = argc > 1 ? argv[1] : std::string(brl::build::CONTENT_URL);
    if (!base.empty() && base.back() != '/') base += '/';
    platform::EventLoop loop;
    platform::HttpClient http(loop);
    platform::AudioPlayer player(loop, http);
    ServiceScope services({.loop = &loop, .http = &http, .audio = &player});
    MoteurSon::DOSSIER_MUSIQUE = base + "sons/";
    std::printf("sounds from %s (%s)\n", MoteurSon::DOSSIER_MUSIQUE.c_str(),
                player.hasDevice() ? "audio device open" : "no audio device: silent");

    auto musique = MoteurSon::jouerMusique("musique1", 1, false);
    musique->jouerEnBoucle();
    musique->defStereo(-0.6);
    musique->lecture();
    musique->fonduDepart(1500);
    std::puts("music: looping, panned left, fading in over 1.5 s");

    int clics = 0;
    auto minuterie = loop.setInterval(700, [&] {
        if (++clics > 5) return;
        auto clic = MoteurSon::jouerEffet("bouton1", 1, 200, false);
        clic->defStereo(0.8);
        clic->lecture();
        std::printf("effect: bouton1 panned right (%d)\n", clics);
    });
    loop.setTimeout(4500, [&] {
        std::puts("music: fading out over 2 s");
        musique->stop(2000);
    });
    loop.setTimeout(7000, [&] { loop.stop(); });
    loop.run();
    loop.clearTimer(minuterie);
    return 0;
}
