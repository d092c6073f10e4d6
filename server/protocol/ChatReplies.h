/*
 * Declares the builders for the chat, staff, room and notice messages; each returns a new MsgNyx
 * made for the code noted beside it.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corvelle/reseau/MsgNyx.h"

MsgNyx buildChatLine(std::int32_t playerCode, std::string_view author, std::uint8_t community,
                     std::string_view text);  // (6, 6)
MsgNyx buildStaffLine(std::uint8_t channel, std::string_view author, std::string_view text);  // (6, 10), plain text
// (6, 20): a translation key ("$...") with its parameters, or plain text.
MsgNyx buildNotice(std::string_view text, const std::vector<std::string>& parameters = {});
MsgNyx buildRoom(bool official, std::string_view name);  // (5, 21)
