/*
 * Answers some of the client's HTTP requests inside the process. The interceptor asks the policy
 * first, then serves package-origin addresses from the table and decodes data: URLs; an empty
 * optional lets the request go on to the network. Refusals and malformed input come back as
 * responses with their error text set.
 */
#include "host/HostFetch.h"

#include <cctype>

#include <openssl/evp.h>

#include "host/FetchPolicy.h"
#include "host/package/PackageTable.h"

namespace host {

namespace {

platform::HttpResponse failure(std::string error) {
    platform::HttpResponse r;
    r.error = std::move(error);
    return r;
}

std::optional<std::vector<std::uint8_t>> base64Decode(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean += c;
    // Four characters make three bytes, so only whole groups are accepted and the buffer size
    // follows from them: 8 characters need 6 bytes.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out(clean.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes.
    std::size_t size = static_cast<std::size_t>(n);
    // Each trailing '=' takes one byte off: "QQ==" decodes to 3 bytes, two of them padding, which
    // leaves 1. The size test keeps the unsigned count from wrapping.
    for (std::size_t i = clean.size(); i > 0 && clean[i - 1] == '=' && size > 0; --i) --size;
    out.resize(size);
    return out;
}

// What follows scheme://authority: the path with its query.
std::string requestPath(const std::string& url) {
    const auto authority = url.find("://");
    const auto path = url.find_first_of("/?#", authority == std::string::npos ? 0 : authority + 3);
    return path == std::string::npos ? "/" : url.substr(path);
}

platform::HttpResponse servePackage(const package::PackageTable& table, const std::string& url) {
    std::string error;
    auto file = table.fetch(requestPath(url), error);
    if (!file) return failure("package: " + error);
    platform::HttpResponse r;
    r.status = 200;
    r.contentType = file->contentType;
    r.body = std::move(file->bytes);
    return r;
}

}  // namespace

std::optional<platform::HttpResponse> decodeDataUrl(const std::string& url) {
    const auto comma = url.find(',');
    if (url.rfind("data:", 0) != 0 || comma == std::string::npos) return std::nullopt;
    const std::string header = url.substr(5, comma - 5);
    // Only a ";base64" that ends the header counts: "image/png;base64" leaves "image/png" as the
    // content type.
    const bool base64 = header.size() >= 7 && header.compare(header.size() - 7, 7, ";base64") == 0;
    platform::HttpResponse r;
    r.status = 200;
    r.contentType = base64 ? header.substr(0, header.size() - 7) : header;
    if (r.contentType.empty()) r.contentType = "text/plain;charset=US-ASCII";
    // Percent-decoding comes before base64, so padding written as %3D reaches base64Decode as '='.
    const std::string data = package::PackageTable::percentDecode(url.substr(comma + 1));
    if (!base64) {
        r.body.assign(data.begin(), data.end());
        return r;
    }
    auto bytes = base64Decode(data);
    if (!bytes) return std::nullopt;
    r.body = std::move(*bytes);
    return r;
}

platform::HttpClient::Interceptor makeFetchInterceptor(FetchPolicy& policy, const package::PackageTable& table) {
    return [&policy, &table](const std::string& url,
                             const platform::HttpClient::Options& options) -> std::optional<platform::HttpResponse> {
        const auto kind = options.picture ? FetchPolicy::Kind::Picture : FetchPolicy::Kind::Request;
        // The check precedes every kind of answer, so package and data: addresses are subject to
        // the policy too.
        if (!policy.check(url, kind)) return failure("refused by the fetch policy");
        if (FetchPolicy::originOf(url) == FetchPolicy::originOf(policy.packageOrigin())) return servePackage(table, url);
        if (url.rfind("data:", 0) == 0) {
            if (auto answer = decodeDataUrl(url)) return answer;
            return failure("malformed data: URL");
        }
        return std::nullopt;
    };
}

}  // namespace host

