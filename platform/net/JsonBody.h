#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"

namespace platform {

// The body parsed as JSON, or nothing when it is not valid JSON.
std::optional<nlohmann::json> jsonBody(const HttpResponse& response);

}  // namespace platform
