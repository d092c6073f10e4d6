/*
 * Parses the options, then runs the server or exits with the parser's code.
 */
#include "server/app/ServerApp.h"
#include "server/app/ServerOptions.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = parseServerOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return runServer(*options);
}
