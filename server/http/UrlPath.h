#pragma once
#include <string>
#include <string_view>

// Where each service of the maker's web server lives on ours. Everything is
// served from the one content root: the web root holds trad/, the resource
// server is ressources/, the content server is content/.
namespace url_layout {
inline constexpr std::string_view WEB_ROOT = "/";
inline constexpr std::string_view TRANSLATIONS = "/trad/";
inline constexpr std::string_view RESOURCES = "/ressources/";
inline constexpr std::string_view CONTENT = "/content/";
inline constexpr std::string_view START_DATA = "ressources/data.bin";  // relative to the root
// The toolkit reaches the content server as the "brlqor/" folder of the web
// root ("brlqor/interface/fond-titre.png"): the same folder as /content/.
inline constexpr std::string_view CONTENT_ALIAS = "brlqor";
inline constexpr std::string_view CONTENT_FOLDER = "content";
}  // namespace url_layout

// A request target turned into a path relative to the content root.
struct ContentPath {
    unsigned status = 200;  // 400 or 404 when refused
    std::string relative;   // "trad/brlqor-en.txt"
};

// Drops the query and fragment ("?v=..."), decodes percent escapes and refuses
// anything that could leave the root: "..", backslashes, NUL, targets that do
// not start with "/", bad escapes (400); hidden names and the bare root (404).
ContentPath contentPathOf(std::string_view target);
