/*
 * Turns script text into a list of checked steps, one per non-empty line. Each line is split into
 * words with quotes and variables resolved, and the first word then selects how the rest are
 * validated and stored in a step. Helpers report bad input by throwing, and the line loop turns
 * the first such error into a message with its line number and drops all steps read so far. A
 * script therefore either parses completely or yields nothing.
 */
#include "host/script/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/script/ScriptKeys.h"

namespace host::script {
namespace {

// Thrown by the helpers below and caught in parse(), which adds the line number; helpers need not
// know where they are.
struct ParseError {
    std::string why;
};

std::optional<std::string> fromEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

// Replaces each "${NAME}" in a single pass. Inserted values are not scanned again, so a value that
// itself contains "${" is kept literally. With X = "1", "a${X}b" becomes "a1b"; a "$" without a
// brace is left alone.
std::string expand(const std::string& word, const ScriptParser::Variables& variables) {
    std::string out;
    std::size_t at = 0;
    while (at < word.size()) {
        const std::size_t open = word.find("${", at);
        if (open == std::string::npos) break;
        const std::size_t close = word.find('}', open + 2);
        if (close == std::string::npos) throw ParseError{"unclosed \"${\""};
        const std::string name = word.substr(open + 2, close - open - 2);
        const auto value = variables(name);
        if (!value) throw ParseError{"variable " + name + " is not set"};
        out += word.substr(at, open - at);
        out += *value;
        at = close + 1;
    }
    return out + word.substr(at);
}

// Enters with at on the opening quote and leaves it just past the closing one, so the caller can
// go on scanning from there.
std::string quoted(std::string_view line, std::size_t& at) {
    std::string word;
    for (++at; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            ++at;
            return word;
        }
        if (c == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) ++at;
        word += line[at];
    }
    throw ParseError{"unclosed quote"};
}

// Words and quoted texts; a "#" starting a word ends the line.
std::vector<std::string> words(std::string_view line, const ScriptParser::Variables& variables) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        // "#" counts only where a word would start, so a#b is an ordinary word. Returning here
        // also means variables named in a comment are not looked up.
        if (at >= line.size() || line[at] == '#') return out;
        if (line[at] == '"') {
            // Expansion comes after splitting, so a value with spaces, quotes or "#" remains one
            // argument.
            out.push_back(expand(quoted(line, at), variables));
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        out.push_back(expand(std::string(line.substr(start, at - start)), variables));
    }
}

double number(const std::string& word, const char* what) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end test refuses trailing characters such as "5s", and isfinite is needed because
    // from_chars accepts "inf" and "nan".
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0)
        throw ParseError{std::string(what) + " must be a number of 0 or more, not \"" + word + "\""};
    return value;
}

// w[0] is the verb and is not counted: least 1, most 2 accepts w of size 2 or 3. w must not be
// empty, or size() - 1 would wrap around.
void arity(const std::vector<std::string>& w, std::size_t least, std::size_t most, const char* usage) {
    if (w.size() - 1 < least || w.size() - 1 > most) throw ParseError{std::string("usage: ") + usage};
}

// OverlayText::find never matches an empty text, so wait-gone with "" would pass at once. A
// variable with an empty value is caught here too, since it is already expanded.
std::string nonEmpty(const std::string& text) {
    if (text.empty()) throw ParseError{"the text is empty"};
    return text;
}

// A coordinate in window pixels, or a percentage of the window with "%".
void coordinate(std::string word, double& value, bool& percent) {
    // "50%" gives 50 with percent set; "%" alone leaves an empty word, which number() refuses.
    percent = !word.empty() && word.back() == '%';
    if (percent) word.pop_back();
    value = number(word, "a position");
    if (percent && value > 100) throw ParseError{"a position in percent must be 100 or less"};
}

int windowSide(const std::string& word) {
    const double v = number(word, "a window size");
    // Whole numbers only, because the run casts them to int and waits until the window has exactly
    // that size.
    if (v < 1 || v > 16384 || v != std::floor(v)) throw ParseError{"a window size must be a whole number from 1 to 16384"};
    return int(v);
}

// Screenshots stay in their folder: a plain file name, ".png" added.
std::string screenshotName(const std::string& name) {
    // Together with the character check below, which leaves out slashes, this keeps names such as
    // ".." or "a/b" from pointing outside the folder.
    if (name.empty() || name.front() == '.') throw ParseError{"a screenshot needs a plain file name"};
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) throw ParseError{"a screenshot name may hold only letters, digits, \"-\", \"_\" and \".\""};
    }
    // The test is case-sensitive: "shot" becomes "shot.png" and "a.PNG" becomes "a.PNG.png".
    return name.ends_with(".png") ? name : name + ".png";
}

void textStep(ScriptStep& step, const std::vector<std::string>& w, const char* usage, bool timed) {
    arity(w, 1, timed ? 2 : 1, usage);
    step.text = nonEmpty(w[1]);
    // Scripts give seconds and steps hold milliseconds: "2.5" becomes 2500. expect-text gets the
    // default as well, but the run never waits on it.
    step.timeoutMs = w.size() > 2 ? number(w[2], "a timeout") * 1000 : ScriptParser::kDefaultTimeoutMs;
}

void fill(ScriptStep& step, const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    if (verb == "wait-text") {
        step.kind = StepKind::WaitText;
        textStep(step, w, "wait-text \"TEXT\" [TIMEOUT_S]", true);
    } else if (verb == "wait-gone") {
        step.kind = StepKind::WaitGone;
        textStep(step, w, "wait-gone \"TEXT\" [TIMEOUT_S]", true);
    } else if (verb == "click-text") {
        step.kind = StepKind::ClickText;
        textStep(step, w, "click-text \"TEXT\" [TIMEOUT_S]", true);
    } else if (verb == "expect-text") {
        step.kind = StepKind::ExpectText;
        textStep(step, w, "expect-text \"TEXT\"", false);
    } else if (verb == "click") {
        step.kind = StepKind::Click;
        arity(w, 2, 2, "click X Y");
        coordinate(w[1], step.x, step.xPercent);
        coordinate(w[2], step.y, step.yPercent);
    } else if (verb == "type") {
        step.kind = StepKind::Type;
        arity(w, 1, 1, "type \"TEXT\"");
        step.text = nonEmpty(w[1]);
    } else if (verb == "key") {
        step.kind = StepKind::Key;
        arity(w, 1, 1, "key NAME");
        const auto key = scriptKey(w[1]);
        if (!key) throw ParseError{"unknown key \"" + w[1] + "\""};
        step.key = *key;
        step.text = w[1];
    } else if (verb == "wait") {
        step.kind = StepKind::Wait;
        arity(w, 1, 1, "wait MS");
        // Milliseconds, unlike the timeouts above, which are in seconds.
        step.waitMs = number(w[1], "a wait");
    } else if (verb == "screenshot") {
        step.kind = StepKind::Screenshot;
        arity(w, 1, 1, "screenshot NAME");
        step.text = screenshotName(w[1]);
    } else if (verb == "resize") {
        step.kind = StepKind::Resize;
        arity(w, 2, 2, "resize W H");
        // x and y hold the width and height here, not a position.
        step.x = windowSide(w[1]);
        step.y = windowSide(w[2]);
    } else {
        throw ParseError{"unknown step \"" + verb + "\""};
    }
}

std::string trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return std::string(line.substr(first, last - first + 1));
}

}  // namespace

std::optional<std::vector<ScriptStep>> ScriptParser::parse(std::string_view script, std::string& error,
                                                           const Variables& variables) {
    // Either branch yields a temporary, whose life the const reference extends to the end of this
    // function.
    const Variables& lookup = variables ? variables : Variables(fromEnvironment);
    std::vector<ScriptStep> steps;
    int number = 0;
    std::size_t at = 0;
    // "<=" lets the last line through when it has no newline. For "a\nb" (size 3) at goes 0, 2, 4;
    // a final newline only adds an empty line, which is skipped.
    while (at <= script.size()) {
        const std::size_t end = std::min(script.find('\n', at), script.size());
        const std::string_view line = script.substr(at, end - at);
        at = end + 1;
        // Counted before any skipping, so blank and comment lines keep the numbers in step with an
        // editor's.
        ++number;
        try {
            const auto w = words(line, lookup);
            if (w.empty()) continue;
            ScriptStep step;
            step.line = number;
            // Taken from the raw line, so a variable appears as "${NAME}" in messages that print
            // the source, not as its value.
            step.source = trimmed(line);
            fill(step, w);
            steps.push_back(std::move(step));
        } catch (const ParseError& e) {
            error = "line " + std::to_string(number) + ": " + e.why;
            return std::nullopt;
        }
    }
    return steps;
}

std::optional<std::vector<ScriptStep>> ScriptParser::parseFile(const std::string& path, std::string& error,
                                                               const Variables& variables) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves text empty, so it parses to zero steps rather than an error.
    text << in.rdbuf();
    auto steps = parse(text.str(), error, variables);
    if (!steps) error = path + ": " + error;
    return steps;
}

}  // namespace host::script
