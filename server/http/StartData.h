#pragma once
#include <string>

// The start data file the client fetches while loading ("data.bin"): a message
// code, first byte high, then that message's body. It is the start data
// message with the animation and sound indexes; the effect, monster and
// clothing lists stay empty until the world has clips to give them.
std::string startDataFile();
