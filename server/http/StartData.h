#pragma once
#include <string>

// The start data file the client fetches while loading ("data.bin"): a message
// code, first byte high, then that message's body. Until the world has
// registries to fill, it is the start data message with every list empty, so
// the client's loading step runs its normal path and fills nothing.
std::string emptyStartDataFile();
