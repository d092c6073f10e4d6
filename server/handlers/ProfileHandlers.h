#pragma once
#include <string_view>

class ClientSession;
struct ServerContext;

// The profile window for `name` ("name" or "name#tag" of a player online,
// empty for oneself), or a notice that nobody of that name is online.
void showProfile(ClientSession& session, ServerContext& context, std::string_view name);
// The stable window with the player's pets.
void showStable(ClientSession& session, ServerContext& context);
