#pragma once
#include <string>

struct DonneesInitialisation;

// The start data: the animation and sound indexes, with the effects, monsters
// and clothing of the game's clip content.
DonneesInitialisation startData();

// The start data file the client fetches while loading ("data.bin"): a message
// code, first byte high, then that message's body.
std::string startDataFile();
