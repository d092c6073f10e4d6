#pragma once
#include "corvelle/reseau/MsgNyx.h"

// 0x8078: the clip cache block of the game's clip content (the player rig
// and the pets), built once and sent to every player at login.
const MsgNyx& clipCacheMessage();
