/*
 * Turns script text into a list of ScriptStep values, one line at a time, without running any of
 * them. parse() cuts out a line, words() splits it and puts in the variables, and fill() picks the
 * step by its first word, handing input and output verbs to fillInput() and fillOutputWait(). A
 * helper that rejects something throws ParseError; parse() catches it, adds the line number and
 * gives up the whole script, so a caller never gets part of one.
 */
#include "host/script/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/script/ScriptKeys.h"

namespace host::script {
namespace {

// Holds only the reason. The helpers don't know which line they work on, so parse() adds that when
// it catches this, and the exception never leaves parse().
struct ParseError {
    std::string why;
};

// A variable that is set but empty comes back as an empty string; only an unset one gives nothing,
// which expand() reports as an error.
std::optional<std::string> fromEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

// Goes through the word once and never looks inside a value it has put in, so a "${" in a value
// stays as it is. For "user${N}x" with N set to 7, open is 4 and close is 7; out becomes "user7",
// at moves to 8 and the final "x" is added on return.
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

// Expects at on the opening quote and leaves it just past the closing one, where words() goes on.
std::string quoted(std::string_view line, std::size_t& at) {
    std::string word;
    for (++at; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            ++at;
            return word;
        }
        // A backslash is dropped only before a quote or another backslash. Before anything else it
        // stays, so a regex such as "\d+" needs no doubling.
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
        if (at >= line.size() || line[at] == '#') return out;
        if (line[at] == '"') {
            // Variables go in after the line is split, so a value with spaces, quotes or "#" stays
            // within one argument. An empty pair of quotes still counts as a word.
            out.push_back(expand(quoted(line, at), variables));
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        out.push_back(expand(std::string(line.substr(start, at - start)), variables));
    }
}

// The whole word must be used up: for "12px" from_chars stops at "p", so end falls short and the
// word is refused. The finite check is needed because from_chars also reads "inf" and "nan".
double number(const std::string& word, const char* what) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0)
        throw ParseError{std::string(what) + " must be a number of 0 or more, not \"" + word + "\""};
    return value;
}

// Signed: wheel turns and world positions go both ways.
double signedNumber(const std::string& word, const char* what) {
    double value = 0;
    // from_chars takes a minus sign but not a plus, so a leading "+" is stepped over.
    const char* begin = word.data() + (word.starts_with('+') ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw ParseError{std::string(what) + " must be a number, not \"" + word + "\""};
    return value;
}

// w[0] is the verb, so the limits count the words after it: "click 10" has one argument and fails
// a least of 2. w must not be empty, or the subtraction would wrap around; parse() skips such
// lines.
void arity(const std::vector<std::string>& w, std::size_t least, std::size_t most, const char* usage) {
    if (w.size() - 1 < least || w.size() - 1 > most) throw ParseError{std::string("usage: ") + usage};
}

// Stops an empty search before the run: OutputWatch::take() would find it in whichever line comes
// first, and OverlayText::find() would never find it.
std::string nonEmpty(const std::string& text) {
    if (text.empty()) throw ParseError{"the text is empty"};
    return text;
}

// A coordinate in window pixels, or a percentage of the window with "%".
void coordinate(std::string word, double& value, bool& percent) {
    // "50%" gives 50 with percent set. A lone "%" leaves an empty word, which number() refuses.
    // Pixel positions have no upper limit here, since the window's size isn't known while parsing.
    percent = !word.empty() && word.back() == '%';
    if (percent) word.pop_back();
    value = number(word, "a position");
    if (percent && value > 100) throw ParseError{"a position in percent must be 100 or less"};
}

int windowSide(const std::string& word) {
    const double v = number(word, "a window size");
    // The range is checked before the conversion to int, which would be undefined for a value too
    // large for it.
    if (v < 1 || v > 16384 || v != std::floor(v)) throw ParseError{"a window size must be a whole number from 1 to 16384"};
    return int(v);
}

// Screenshots stay in their folder: a plain file name, ".png" added.
std::string screenshotName(const std::string& name) {
    // Refusing a leading dot rules out "." and "..", and the loop below lets no slash through, so
    // the name can't lead to another folder.
    if (name.empty() || name.front() == '.') throw ParseError{"a screenshot needs a plain file name"};
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) throw ParseError{"a screenshot name may hold only letters, digits, \"-\", \"_\" and \".\""};
    }
    // The ending is compared with case: "a.png" stays, while "a.PNG" becomes "a.PNG.png".
    return name.ends_with(".png") ? name : name + ".png";
}

platform::KeyEvent keyNamed(const std::string& name) {
    const auto key = scriptKey(name);
    if (!key) throw ParseError{"unknown key \"" + name + "\""};
    return *key;
}

// Modifier words of a wheel step, held as their keys.
platform::KeyEvent modifierNamed(const std::string& word) {
    // The script's words are lower case and matched exactly; the second column is the name
    // scriptKey() takes. That result is used without a check, so each name here must be one it
    // knows.
    static const std::pair<const char*, const char*> names[] = {
        {"shift", "Shift"}, {"ctrl", "Control"}, {"alt", "Alt"}, {"meta", "Meta"}};
    for (const auto& [name, key] : names)
        if (word == name) return *scriptKey(key);
    throw ParseError{"\"" + word + "\" is not a modifier (shift, ctrl, alt or meta)"};
}

// w[1] is the text and w[2], if given, a timeout in seconds: "2.5" is stored as 2500 ms. With
// timed false a second argument is a usage error, and timeoutMs still gets the default.
void textStep(ScriptStep& step, const std::vector<std::string>& w, const char* usage, bool timed) {
    arity(w, 1, timed ? 2 : 1, usage);
    step.text = nonEmpty(w[1]);
    step.timeoutMs = w.size() > 2 ? number(w[2], "a timeout") * 1000 : ScriptParser::kDefaultTimeoutMs;
}

// wheel DX DY [X Y] [MODIFIER...]
void wheelStep(ScriptStep& step, const std::vector<std::string>& w) {
    static const char* usage = "wheel DX DY [X Y] [shift|ctrl|alt|meta...]";
    if (w.size() < 3) throw ParseError{std::string("usage: ") + usage};
    step.dx = signedNumber(w[1], "a wheel turn");
    step.dy = signedNumber(w[2], "a wheel turn");
    std::size_t at = 3;
    // The first character tells a modifier from a position, as no valid position starts with a
    // letter. The cast matters because isalpha is undefined for negative char values.
    const auto isModifier = [](const std::string& word) { return !word.empty() && std::isalpha(static_cast<unsigned char>(word[0])); };
    // In "wheel 0 3 50% 50% ctrl", w[3] is no modifier, so w[3] and w[4] become the position and
    // the loop below starts at "ctrl". In "wheel 0 3 ctrl" this block is skipped and atPointer
    // stays true. One coordinate without the other is a usage error.
    if (at < w.size() && !isModifier(w[at])) {
        if (at + 1 >= w.size() || isModifier(w[at + 1])) throw ParseError{std::string("usage: ") + usage};
        coordinate(w[at], step.x, step.xPercent);
        coordinate(w[at + 1], step.y, step.yPercent);
        step.atPointer = false;
        at += 2;
    }
    for (; at < w.size(); ++at) step.modifiers.push_back(modifierNamed(w[at]));
}

// drag X1 Y1 X2 Y2 [MOVES]
void dragStep(ScriptStep& step, const std::vector<std::string>& w) {
    arity(w, 4, 5, "drag X1 Y1 X2 Y2 [MOVES]");
    coordinate(w[1], step.x, step.xPercent);
    coordinate(w[2], step.y, step.yPercent);
    coordinate(w[3], step.to.x, step.to.xPercent);
    coordinate(w[4], step.to.y, step.to.yPercent);
    // Used when MOVES is left out.
    step.moves = 10;
    if (w.size() > 5) {
        const double moves = number(w[5], "a number of moves");
        if (moves < 1 || moves > 1000 || moves != std::floor(moves))
            throw ParseError{"a number of moves must be a whole number from 1 to 1000"};
        step.moves = int(moves);
    }
}

// Steps that press keys, buttons and the wheel, or move the focus; false for other verbs.
bool fillInput(ScriptStep& step, const std::vector<std::string>& w) {
    // Returns false with the step untouched, so fill() can go on to the next group of verbs; a bad
    // argument to a known verb throws instead.
    const std::string& verb = w[0];
    if (verb == "hold") {
        step.kind = StepKind::Hold;
        arity(w, 2, 2, "hold KEY MS");
        step.key = keyNamed(w[1]);
        step.waitMs = number(w[2], "a hold");
    } else if (verb == "keydown" || verb == "keyup") {
        step.kind = verb == "keydown" ? StepKind::KeyDown : StepKind::KeyUp;
        arity(w, 1, 1, verb == "keydown" ? "keydown KEY" : "keyup KEY");
        step.key = keyNamed(w[1]);
        // keyNamed() gives a press, so a keyup has to clear down.
        step.key.down = verb == "keydown";
    } else if (verb == "right-click") {
        step.kind = StepKind::RightClick;
        arity(w, 2, 2, "right-click X Y");
        coordinate(w[1], step.x, step.xPercent);
        coordinate(w[2], step.y, step.yPercent);
    } else if (verb == "right-click-text") {
        step.kind = StepKind::RightClickText;
        textStep(step, w, "right-click-text \"TEXT\" [TIMEOUT_S]", true);
    } else if (verb == "wheel") {
        step.kind = StepKind::Wheel;
        wheelStep(step, w);
    } else if (verb == "drag") {
        step.kind = StepKind::Drag;
        dragStep(step, w);
    } else if (verb == "focus-out" || verb == "focus-in") {
        step.kind = verb == "focus-out" ? StepKind::FocusOut : StepKind::FocusIn;
        arity(w, 0, 0, verb == "focus-out" ? "focus-out" : "focus-in");
    } else if (verb == "click-world") {
        step.kind = StepKind::ClickWorld;
        arity(w, 2, 2, "click-world X Y");
        // World positions may be negative and take no "%", so they don't go through coordinate().
        step.x = signedNumber(w[1], "a world position");
        step.y = signedNumber(w[2], "a world position");
    } else {
        return false;
    }
    return true;
}

// Compiling here makes a bad pattern fail with its line number before any step runs. Copies of the
// step share the one compiled regex.
std::shared_ptr<const std::regex> regexOf(const std::string& text) {
    try {
        return std::make_shared<const std::regex>(text, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        throw ParseError{"bad regular expression \"" + text + "\": " + e.what()};
    }
}

// Waits on the game's standard output and on its chat; false for other verbs.
bool fillOutputWait(ScriptStep& step, const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    if (verb == "wait-output") {
        step.kind = StepKind::WaitOutput;
        textStep(step, w, "wait-output \"TEXT\" [TIMEOUT_S]", true);
    } else if (verb == "wait-output-regex") {
        // Shares its kind with wait-output; the pattern set below is what tells the two apart.
        step.kind = StepKind::WaitOutput;
        textStep(step, w, "wait-output-regex \"REGEX\" [TIMEOUT_S]", true);
        step.pattern = regexOf(step.text);
    } else if (verb == "wait-chat") {
        step.kind = StepKind::WaitChat;
        textStep(step, w, "wait-chat \"TEXT\" [TIMEOUT_S]", true);
    } else {
        return false;
    }
    return true;
}

// The two empty branches are deliberate: the helper called in the condition has already filled the
// step. A verb that no branch takes ends in the error at the bottom.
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
        step.key = keyNamed(w[1]);
        step.text = w[1];
    } else if (fillInput(step, w)) {
    } else if (fillOutputWait(step, w)) {
    } else if (verb == "wait") {
        step.kind = StepKind::Wait;
        arity(w, 1, 1, "wait MS");
        step.waitMs = number(w[1], "a wait");
    } else if (verb == "screenshot") {
        step.kind = StepKind::Screenshot;
        arity(w, 1, 1, "screenshot NAME");
        step.text = screenshotName(w[1]);
    } else if (verb == "resize") {
        step.kind = StepKind::Resize;
        arity(w, 2, 2, "resize W H");
        // x and y carry the size in pixels here, and the percent flags stay false.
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
    // An empty function means the environment. The conditional yields a temporary, which this
    // reference keeps alive until parse() returns.
    const Variables& lookup = variables ? variables : Variables(fromEnvironment);
    std::vector<ScriptStep> steps;
    int number = 0;
    std::size_t at = 0;
    // at may equal the size, which gives one last empty line after a final newline; at then moves
    // past the size and the loop ends. An empty script thus gives an empty list, not an error.
    while (at <= script.size()) {
        const std::size_t end = std::min(script.find('\n', at), script.size());
        const std::string_view line = script.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so it matches the line in the file.
        ++number;
        try {
            const auto w = words(line, lookup);
            if (w.empty()) continue;
            ScriptStep step;
            step.line = number;
            // Taken from the line before variables are put in, so messages show "${NAME}" and not
            // its value.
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
    // Binary mode passes the bytes on unchanged; words() and trimmed() deal with the "\r" of
    // Windows line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto steps = parse(text.str(), error, variables);
    if (!steps) error = path + ": " + error;
    return steps;
}

}  // namespace host::script
