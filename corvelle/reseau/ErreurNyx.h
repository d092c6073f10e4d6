#pragma once
#include <stdexcept>
#include <string>

// The one error type of message handling: a read past the end, an unknown code,
// a corrupt compressed block. The dispatcher catches it once per message.
class ErreurNyx : public std::runtime_error {
public:
    explicit ErreurNyx(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* DEPASSEMENT_TAMPON = "Dépassement du tampon";
