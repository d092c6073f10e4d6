#pragma once
#include <string>

class MsgNyx;

// 0xB001 and (176, 3) both carry one language code.
std::string readLanguageCode(MsgNyx& body);
