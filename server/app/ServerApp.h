#pragma once

#include "server/app/ServerOptions.h"

// Runs the server until SIGINT, SIGTERM or an announced shutdown. Prints the
// first line "ws=<port> http=<port>" on standard output once both endpoints
// listen. Returns the process exit code.
int runServer(const ServerOptions& options);
