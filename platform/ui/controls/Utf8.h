#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ui::utf8 {

// The code point starting at byte `pos` and its length in bytes. A malformed
// sequence reads as U+FFFD, one byte long, so walking always advances.
char32_t decode(std::string_view text, std::size_t pos, std::size_t* length = nullptr);
void append(std::string& out, char32_t cp);
// Malformed sequences replaced by U+FFFD; outside text (clipboard, peers) may carry them.
std::string sanitize(std::string_view text);

std::size_t countCodePoints(std::string_view text);
// The byte length of the first `count` code points (all of it when shorter).
std::size_t prefixBytes(std::string_view text, std::size_t count);

// Caret stops: between user-perceived characters, so a caret never lands
// inside an accented letter, an emoji with its modifiers or a flag.
std::size_t nextBoundary(std::string_view text, std::size_t pos);
std::size_t prevBoundary(std::string_view text, std::size_t pos);

bool isWordCharacter(char32_t cp);
// Ctrl+Left/Right stops: the start of the previous word, the end of the next one.
std::size_t prevWordStart(std::string_view text, std::size_t pos);
std::size_t nextWordEnd(std::string_view text, std::size_t pos);
// The word (or the run of non-word characters) around `pos`, as a byte range.
std::pair<std::size_t, std::size_t> wordAt(std::string_view text, std::size_t pos);

}  // namespace platform::ui::utf8
