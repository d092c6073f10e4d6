#pragma once
#include <cstdint>
#include <string_view>

// Codes the client may send that this server accepts and drops for now.
// Each one moves to a handler as the world grows; any code that is neither
// handled nor listed here closes the sender's connection.
struct UnhandledCode {
    std::uint16_t code;
    std::string_view name;
};

const UnhandledCode* findUnhandledCode(std::uint16_t code);
