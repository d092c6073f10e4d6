#pragma once
#include "platform/net/HttpClient.h"

namespace host {

class FetchPolicy;
namespace package {
class PackageTable;
}

// The interceptor the host installs in the client's HTTP service: addresses on the
// package origin are answered from the package, data: pictures are decoded in
// process, and whatever the policy refuses fails like a network error. Everything
// else goes to the network. policy and table must outlive the HTTP service.
platform::HttpClient::Interceptor makeFetchInterceptor(FetchPolicy& policy, const package::PackageTable& table);

// The bytes of a data: URL ("data:image/png;base64,..." or percent-encoded);
// nullopt when it is malformed.
std::optional<platform::HttpResponse> decodeDataUrl(const std::string& url);

}  // namespace host
