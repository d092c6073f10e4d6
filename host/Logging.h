#pragma once
#include <string>

namespace host {

// Logs go to standard error and to <state folder>/com.varnok.burrowlark-odyssey/client.log.
// Returns the log file's path (empty when it could not be opened).
std::string setUpLogging(const std::string& level);

}  // namespace host
