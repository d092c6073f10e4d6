#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One captcha: its answer and the picture as the captcha message carries it
// (zlib of 16-bit width, height, pixel count, then 32-bit pixels with red in
// bits 0-7, green 8-15, blue 16-23, alpha 24-31).
struct Captcha {
    std::string answer;
    std::vector<std::uint8_t> compressedPicture;
};

Captcha makeCaptcha();
