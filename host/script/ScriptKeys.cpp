/*
 * Turns a key name from a script into a key-press event. Modifier prefixes are peeled off first
 * and set flags on the event; what remains is the key's value, which is looked up in tables to get
 * the physical code. The code is resolved before Shift changes the letter's case, and a value
 * without a code rejects the whole name.
 */
#include "host/script/ScriptKeys.h"

#include <array>
#include <string>
#include <utility>

namespace host::script {
namespace {

// Keys whose physical location has the same name as their value.
constexpr std::array kSameName{"Enter",     "Escape",    "Backspace", "Tab",        "Delete",
                               "Insert",    "Home",      "End",       "PageUp",     "PageDown",
                               "ArrowLeft", "ArrowRight", "ArrowUp",  "ArrowDown", "CapsLock"};

constexpr std::array<std::pair<const char*, const char*>, 4> kModifierKeys{
    {{"Shift", "ShiftLeft"}, {"Control", "ControlLeft"}, {"Alt", "AltLeft"}, {"Meta", "MetaLeft"}}};

constexpr std::array<std::pair<char, const char*>, 11> kPunctuation{{{'-', "Minus"},
                                                                    {'=', "Equal"},
                                                                    {'[', "BracketLeft"},
                                                                    {']', "BracketRight"},
                                                                    {'\\', "Backslash"},
                                                                    {';', "Semicolon"},
                                                                    {'\'', "Quote"},
                                                                    {'`', "Backquote"},
                                                                    {',', "Comma"},
                                                                    {'.', "Period"},
                                                                    {'/', "Slash"}}};

// Upper and lower case share one code, as they share one key: 'a' and 'A' both give "KeyA".
std::optional<std::string> characterCode(char c) {
    if (c >= 'a' && c <= 'z') return std::string("Key") + char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return std::string("Key") + c;
    if (c >= '0' && c <= '9') return std::string("Digit") + c;
    if (c == ' ') return "Space";
    for (const auto& [p, code] : kPunctuation)
        if (p == c) return code;
    return std::nullopt;
}

// Accepts F1 to F24 and returns the name itself as the code.
std::optional<std::string> functionKeyCode(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // The test on name[1] refuses leading zeros: "F05" would otherwise count as 5 and pass with a
    // code no key has.
    if (n < 1 || n > 24 || name[1] == '0') return std::nullopt;
    return std::string(name);
}

// A one-byte value is settled by characterCode alone, so "F" is the letter key and never reaches
// the function keys. A non-ASCII character takes several bytes, matches no table and gives
// nullopt.
std::optional<std::string> codeOf(std::string_view value) {
    if (value.size() == 1) return characterCode(value[0]);
    for (const char* name : kSameName)
        if (value == name) return std::string(value);
    for (const auto& [key, code] : kModifierKeys)
        if (value == key) return code;
    return functionKeyCode(value);
}

// Strips one known modifier prefix; false when there is none.
bool takeModifier(std::string_view& name, platform::KeyEvent& key) {
    const std::pair<std::string_view, bool platform::KeyEvent::*> prefixes[] = {
        {"Ctrl+", &platform::KeyEvent::ctrl},
        {"Shift+", &platform::KeyEvent::shift},
        {"Alt+", &platform::KeyEvent::alt},
        {"Meta+", &platform::KeyEvent::meta}};
    for (const auto& [prefix, flag] : prefixes) {
        // Something must remain after the prefix, so "Ctrl+" alone is not stripped and later fails
        // as an unknown key.
        if (name.size() > prefix.size() && name.starts_with(prefix)) {
            key.*flag = true;
            name.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<platform::KeyEvent> scriptKey(std::string_view name) {
    platform::KeyEvent key;
    key.down = true;
    // Prefixes may come in any order: "Shift+Ctrl+a" sets both flags and leaves "a".
    while (takeModifier(name, key)) {
    }
    // A bare space would be lost between words in a script, hence the spelled-out name; the event
    // still carries " " as its value.
    std::string value(name == "Space" ? std::string_view(" ") : name);
    const auto code = codeOf(value);
    if (!code) return std::nullopt;
    // Shift writes the upper-case letter, as the key's value reports it.
    if (key.shift && value.size() == 1 && value[0] >= 'a' && value[0] <= 'z') value[0] = char(value[0] - 'a' + 'A');
    key.key = value;
    key.code = *code;
    return key;
}

}  // namespace host::script
