#include "platform/net/JsonBody.h"

namespace platform {

std::optional<nlohmann::json> jsonBody(const HttpResponse& response)
{
    try {
        auto json = nlohmann::json::parse(response.body.begin(), response.body.end(), nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        return json;
    } catch (const std::exception&) {
        return std::nullopt;  // parse errors are reported as discarded; this guards the rest
    }
}

}  // namespace platform
