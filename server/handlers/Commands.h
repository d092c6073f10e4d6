#pragma once
#include <string_view>

class ClientSession;
struct ServerContext;

// Runs a chat command line, given without its leading "/", for a logged-in
// player. Answers go back to the player as server notices.
void runCommand(ClientSession& session, ServerContext& context, std::string_view line);
