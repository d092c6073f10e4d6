#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/script/ScriptStep.h"

namespace host::script {

// Reads the line-based script of an offscreen run. One step a line; blank lines
// and lines starting with "#" are skipped. Arguments are words or double-quoted
// texts ("\"" and "\\" escape); "${NAME}" in an argument is replaced by the
// variable NAME, so a script can take a fresh account name per run.
//
//   wait-text "TEXT" [TIMEOUT_S]   wait-gone "TEXT" [TIMEOUT_S]
//   click-text "TEXT" [TIMEOUT_S]  click X Y   (pixels, or percent with "%")
//   type "TEXT"   key NAME   wait MS   screenshot NAME   expect-text "TEXT"   resize W H
//   hold KEY MS   keydown KEY   keyup KEY
//   right-click X Y   right-click-text "TEXT" [TIMEOUT_S]
//   wheel DX DY [X Y] [shift|ctrl|alt|meta...]   drag X1 Y1 X2 Y2 [MOVES]
//   focus-out   focus-in   click-world X Y   (world units)
//   wait-output "TEXT" [TIMEOUT_S]   wait-output-regex "REGEX" [TIMEOUT_S]
//   wait-chat "TEXT" [TIMEOUT_S]
//
// Key names are page key values ("Enter", "Tab", "a", "ArrowUp", "F5", "Space"
// for " "), with optional "Ctrl+", "Shift+", "Alt+", "Meta+" in front.
class ScriptParser {
public:
    using Variables = std::function<std::optional<std::string>(const std::string& name)>;

    static constexpr double kDefaultTimeoutMs = 30000;

    // The steps, or nothing with "line N: why" in error. Variables default to
    // the environment.
    static std::optional<std::vector<ScriptStep>> parse(std::string_view script, std::string& error,
                                                        const Variables& variables = {});
    static std::optional<std::vector<ScriptStep>> parseFile(const std::string& path, std::string& error,
                                                            const Variables& variables = {});
};

}  // namespace host::script
