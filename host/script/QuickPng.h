#pragma once
#include <string>

#include "platform/gfx/image/Image.h"

namespace host::script {

// Writes an RGBA picture as a PNG with zlib's fastest level: a scripted run
// takes screenshots while timed screens play, so writing must not stall the
// frame for long. False when the file cannot be written.
bool writeQuickPng(const platform::gfx::Image& image, const std::string& path);

}  // namespace host::script
