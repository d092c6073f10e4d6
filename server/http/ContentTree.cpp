/*
 * Answers a request target with a status, a content type and a body. The target is first turned
 * into a relative path, which is looked up on disk under the root and then among the generated
 * bodies held in memory. Disk files are read anew for each request, while a generated body stays
 * as it was when added. Refused and unknown targets come back as short plain-text replies, but a
 * missing root makes the constructor throw.
 */
#include "server/http/ContentTree.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/app/AsciiText.h"
#include "server/http/UrlPath.h"

namespace {

struct TypeByExtension {
    std::string_view extension;
    std::string_view type;
};

constexpr auto TYPES = std::to_array<TypeByExtension>({
    {".txt", "text/plain; charset=utf-8"},
    {".json", "application/json"},
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css"},
    {".js", "text/javascript"},
    {".frag", "text/plain; charset=utf-8"},
    {".glsl", "text/plain; charset=utf-8"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".mp3", "audio/mpeg"},
    {".ttf", "font/ttf"},
    {".otf", "font/otf"},
    {".woff2", "font/woff2"},
    {".bin", "application/octet-stream"},
});

ContentReply errorReply(unsigned status) {
    return {status, "text/plain; charset=utf-8", status == 404 ? "not found\n" : "bad request\n"};
}

// Compares whole path components, not characters: "/srv/content2" is not inside "/srv/content",
// though the text starts the same. Both paths must already be resolved.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

}  // namespace

// Takes the text from the last dot, in any case: "a/B.PNG" gives ".png". A name with no dot or an
// unlisted extension is sent as plain bytes.
std::string_view contentTypeOf(std::string_view path) {
    auto dot = path.rfind('.');
    std::string extension = dot == std::string_view::npos ? "" : ascii::toLower(path.substr(dot));
    for (const auto& t : TYPES)
        if (t.extension == extension) return t.type;
    return "application/octet-stream";
}

ContentTree::ContentTree(const std::filesystem::path& root) {
    std::error_code ec;
    // Stored with links resolved, because fileUnderRoot compares resolved paths with it.
    root_ = std::filesystem::canonical(root, ec);
    if (ec || !std::filesystem::is_directory(root_))
        throw std::runtime_error("content root not found: " + root.string());
}

// Adding a name again replaces its body. The name must have the form contentPathOf produces, with
// forward slashes and no leading one, or get will not find it.
void ContentTree::addGenerated(std::string relative, std::string body) {
    generated_[std::move(relative)] = std::move(body);
}

void ContentTree::addGeneratedTree(const std::filesystem::path& dir) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        // The stream state tells whether the file opened; copying an empty file marks body as
        // failed, not in, so empty files are added too.
        if (in) addGenerated(it->path().lexically_relative(dir).generic_string(), std::move(body).str());
    }
}

// Resolves links too, so that a link inside the tree cannot lead out of it.
std::optional<std::filesystem::path> ContentTree::fileUnderRoot(const std::string& relative) const {
    std::error_code ec;
    // The weak form accepts a path that does not exist; the regular-file test below then rejects
    // it.
    auto path = std::filesystem::weakly_canonical(root_ / relative, ec);
    if (ec || !isInside(path, root_) || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

ContentReply ContentTree::get(std::string_view target) const {
    ContentPath path = contentPathOf(target);
    if (path.status != 200) return errorReply(path.status);
    if (auto file = fileUnderRoot(path.relative)) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        // A file that exists but cannot be opened gives 404, without trying the generated bodies.
        if (!in) return errorReply(404);
        return {200, std::string(contentTypeOf(path.relative)), std::move(body).str()};
    }
    if (auto it = generated_.find(path.relative); it != generated_.end())
        return {200, std::string(contentTypeOf(path.relative)), it->second};
    return errorReply(404);
}
