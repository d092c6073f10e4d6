// The HTTP endpoint's readers. The input is a request, fed to Beast's parser
// with the server's limits in pieces as reads deliver them: an oversized head
// must be answered 414 or 431. It is also a request target, for the URL path
// rules and the content tree, over a small tree made at start beside a file
// that must never be served.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include <boost/beast/http.hpp>

#include "server/http/ContentTree.h"
#include "server/http/RequestLimits.h"
#include "server/http/UrlPath.h"

namespace {

namespace fs = std::filesystem;
namespace http = boost::beast::http;

constexpr std::string_view OUTSIDE = "outside the root";
constexpr std::string_view HIDDEN = "hidden file";

fs::path base;
const ContentTree* tree = nullptr;

void write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void removeTree() { fs::remove_all(base); }

void checkPath(std::string_view target) {
    ContentPath path = contentPathOf(target);
    if (path.status != 200) return;
    if (path.relative.empty() || path.relative.front() == '/' || path.relative.find('\\') != std::string::npos ||
        path.relative.find('\0') != std::string::npos || ("/" + path.relative + "/").find("/../") != std::string::npos)
        std::abort();
}

void checkContent(std::string_view target) {
    checkPath(target);
    ContentReply reply = tree->get(target);
    if (reply.status == 200 && (reply.body == OUTSIDE || reply.body == HIDDEN)) std::abort();
}

// Mirrors the listener: what the parser has not consumed stays for the next read.
void parse(std::string_view bytes, std::size_t piece) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(http_limits::HEADER);
    parser.body_limit(http_limits::BODY);
    parser.eager(true);
    boost::beast::error_code ec;
    std::string unread;
    for (std::size_t offset = 0; !parser.is_done(); offset += piece) {
        if (offset >= bytes.size()) {
            parser.put_eof(ec);
            break;
        }
        unread.append(bytes.substr(offset, piece));
        unread.erase(0, parser.put(boost::asio::buffer(unread), ec));
        if (ec && ec != http::error::need_more) break;
        ec = {};
    }
    if (ec == http::error::header_limit) {
        unsigned status = oversizeStatus(!parser.get().target().empty(), unread);
        if (status != 414 && status != 431) std::abort();
    }
    if (!ec && parser.is_done()) checkContent({parser.get().target().data(), parser.get().target().size()});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base = fs::temp_directory_path() / ("brl-fuzz-http-" + std::to_string(::getpid()));
    write(base / "outside.txt", OUTSIDE);
    write(base / "root" / "trad" / "brlqor-en.txt", "a=b\n-\n");
    write(base / "root" / "content" / "sons" / "bouton1.mp3", "ID3");
    write(base / "root" / "trad" / ".hidden", HIDDEN);
    fs::create_symlink(base / "outside.txt", base / "root" / "trad" / "escape.txt");
    static ContentTree content(base / "root");
    content.addGenerated("ressources/data.bin", "generated");
    tree = &content;
    std::atexit(removeTree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkContent(bytes);
    parse(bytes, size ? 1 + data[0] % 512 : 1);
    return 0;
}
