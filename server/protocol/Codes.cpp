/*
 * Formats a message code as hexadecimal and as its two bytes, so 0x1A08 becomes "0x1a08 (26, 8)".
 */
#include "server/protocol/Codes.h"

#include <cstdio>

std::string codeLabel(std::uint16_t code) {
    char text[32];
    // The longest result, "0xffff (255, 255)", has 17 characters and fits the buffer.
    std::snprintf(text, sizeof text, "0x%x (%u, %u)", code, code >> 8, code & 0xFFu);
    return text;
}
