/*
 * Checks the parser that turns script text into steps. A line with a step gives its kind and the
 * fields that kind uses, comments and blank lines give nothing, and one bad line fails the whole
 * parse with an error. Tests of single steps go through `one`, and variables come from a fixed
 * table, so results there do not depend on the environment.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "host/script/ScriptParser.h"

using host::script::ScriptParser;
using host::script::ScriptStep;
using host::script::StepKind;

namespace {

// nullopt means the variable is not set, which is an error for the script, while an empty value is
// valid and expands to nothing.
const ScriptParser::Variables kVariables = [](const std::string& name) -> std::optional<std::string> {
    static const std::map<std::string, std::string> values{{"ACCOUNT", "rat42"}, {"EMPTY", ""}};
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
};

// A failed parse is reported here and gives a default step, so the caller's checks can go on
// without reading an empty optional.
ScriptStep one(const std::string& line) {
    std::string error;
    const auto steps = ScriptParser::parse(line, error, kVariables);
    EXPECT_TRUE(steps) << line << ": " << error;
    if (!steps || steps->size() != 1) return {};
    return steps->front();
}

}  // namespace

TEST(ScriptParser, ReadsEveryStep) {
    const auto wait = one(R"(wait-text "Log in" 12.5)");
    EXPECT_EQ(wait.kind, StepKind::WaitText);
    EXPECT_EQ(wait.text, "Log in");
    // Timeouts are written in seconds and kept in milliseconds: 12.5 becomes 12500.
    EXPECT_EQ(wait.timeoutMs, 12500);
    EXPECT_EQ(one(R"(wait-gone "Loading")").timeoutMs, ScriptParser::kDefaultTimeoutMs);
    EXPECT_EQ(one(R"(click-text "Create an account" 5)").kind, StepKind::ClickText);
    // The space before the closing quote belongs to the text and is not trimmed.
    EXPECT_EQ(one(R"(expect-text "🐭 ")").text, "🐭 ");

    const auto pixels = one("click 320 240");
    EXPECT_EQ(pixels.kind, StepKind::Click);
    EXPECT_EQ(pixels.x, 320);
    EXPECT_FALSE(pixels.xPercent);
    const auto fractions = one("click 50% 62.5%");
    EXPECT_TRUE(fractions.xPercent && fractions.yPercent);
    // A percentage keeps its written value, 62.5 and not 0.625; the flags tell it apart from
    // pixels.
    EXPECT_EQ(fractions.y, 62.5);

    // Inside quotes, a backslash makes the next quote or backslash plain text.
    EXPECT_EQ(one(R"(type "say \"hi\" \\o/")").text, R"(say "hi" \o/)");
    // Unlike the timeouts, this number is already in milliseconds.
    EXPECT_EQ(one("wait 1500").waitMs, 1500);
    // The extension is added only when it is missing, as the next check shows.
    EXPECT_EQ(one("screenshot 01-logo").text, "01-logo.png");
    EXPECT_EQ(one("screenshot intro.png").text, "intro.png");
    const auto size = one("resize 1000 700");
    EXPECT_EQ(size.kind, StepKind::Resize);
    EXPECT_EQ(size.x, 1000);
    EXPECT_EQ(size.y, 700);
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    std::string error;
    const auto steps = ScriptParser::parse("# a run\n\n  wait 10   # settle\r\nkey Enter\n", error, kVariables);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].line, 3);
    // The source loses its indent and the carriage return but keeps the trailing comment.
    EXPECT_EQ((*steps)[0].source, "wait 10   # settle");
    EXPECT_EQ((*steps)[1].line, 4);
}

TEST(ScriptParser, ExpandsVariablesInArguments) {
    EXPECT_EQ(one(R"(type "${ACCOUNT}-x")").text, "rat42-x");
    // Expansion works without quotes too: "a", nothing, "b" and "rat42" join into "abrat42".
    EXPECT_EQ(one("type a${EMPTY}b${ACCOUNT}").text, "abrat42");
    // Inside quotes a # is text and does not start a comment.
    EXPECT_EQ(one(R"(type "#${ACCOUNT}")").text, "#rat42");
}

TEST(ScriptParser, ResolvesKeyNamesAsPagesNameThem) {
    struct Case {
        const char* name;
        const char* key;
        const char* code;
        bool shift, ctrl;
    };
    // `key` is what the press produces and `code` is the key's place on the keyboard. Shift
    // therefore turns "a" into "A" but leaves KeyA, and "7" has the code Digit7.
    const Case cases[] = {
        {"Enter", "Enter", "Enter", false, false},
        {"a", "a", "KeyA", false, false},
        {"Shift+a", "A", "KeyA", true, false},
        {"Ctrl+Shift+Tab", "Tab", "Tab", true, true},
        {"7", "7", "Digit7", false, false},
        {"Space", " ", "Space", false, false},
        {"/", "/", "Slash", false, false},
        {"ArrowUp", "ArrowUp", "ArrowUp", false, false},
        {"F12", "F12", "F12", false, false},
        {"Escape", "Escape", "Escape", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = one(std::string("key ") + c.name);
        EXPECT_EQ(step.key.key, c.key);
        EXPECT_EQ(step.key.code, c.code);
        EXPECT_TRUE(step.key.down);
        EXPECT_EQ(step.key.shift, c.shift);
        EXPECT_EQ(step.key.ctrl, c.ctrl);
    }
}

TEST(ScriptParser, RejectsBadLinesNamingTheLineAndTheFault) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The expected texts are fragments looked for anywhere in the error. In `wait-text Log in` the
    // unquoted "Log" is the whole text, so "in" is read as the timeout and refused. Screenshot
    // names cannot contain a folder, and both 0 and a fraction are refused as window sizes.
    const Case cases[] = {
        {"wait 5\njump 3", "line 2: unknown step \"jump\""},
        {"wait-text \"Log in", "line 1: unclosed quote"},
        {"wait-text \"\"", "line 1: the text is empty"},
        {"wait-text \"Log in\" 5 6", "usage: wait-text"},
        {"wait-text Log in", "a timeout must be a number of 0 or more, not \"in\""},
        {"wait-text \"x\" soon", "a timeout must be a number"},
        {"click 10", "usage: click X Y"},
        {"click 101% 5", "100 or less"},
        {"click -3 5", "a position must be a number of 0 or more"},
        {"wait", "usage: wait MS"},
        {"key Hyper", "unknown key \"Hyper\""},
        {"key F0", "unknown key"},
        {"key Ctrl+", "unknown key"},
        {"screenshot ../../etc/passwd", "plain file name"},
        {"screenshot a/b", "letters, digits"},
        {"resize 0 700", "from 1 to 16384"},
        {"resize 800.5 600", "whole number"},
        {"type \"${NOPE}\"", "variable NOPE is not set"},
        {"type \"${ACCOUNT\"", "unclosed \"${\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        EXPECT_FALSE(ScriptParser::parse(c.script, error, kVariables));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ScriptParser, ReadsFilesAndNamesAMissingOne) {
    const std::string path = ::testing::TempDir() + "/script-parser-test.script";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is parsed.
    std::ofstream(path) << "wait 1\nscreenshot done\n";
    std::string error;
    const auto steps = ScriptParser::parseFile(path, error, kVariables);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(steps->size(), 2u);

    // The lookup is left out here, so parseFile can be called without one.
    EXPECT_FALSE(ScriptParser::parseFile(path + ".missing", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}
