#pragma once
#include <string>

// Where the client finds its servers, and its version. Defaults come from the
// build settings; the command line may replace them before the launch.
struct ConfigQOR {
    static inline std::string VERSION;
    static inline std::string DATA_BRLQOR;   // content server base URL, ending with "/"
    static inline std::string RESSOURCE;     // resource server base URL, ending with "/"
    static inline std::string WEB;           // web server root (translation files), ending with "/"
    static inline std::string SERVEUR_JEU;   // game server: host, host:port, or a ws:// or wss:// address
    static inline int PORT_JEU = 0;          // default game port when the address has none
    static inline bool AFFICHER_CHAMP_LOGIN = false;
};
