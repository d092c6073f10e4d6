/*
 * Blames the request line only if it is unfinished and no newline appears within HEADER bytes.
 */
#include "server/http/RequestLimits.h"

unsigned oversizeStatus(bool requestLineRead, std::string_view unread) {
    if (requestLineRead) return 431;
    bool lineEnds = unread.substr(0, http_limits::HEADER).find('\n') != std::string_view::npos;
    return lineEnds ? 431 : 414;
}
