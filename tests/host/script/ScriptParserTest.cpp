/*
 * Feeds short scripts to ScriptParser and checks the steps that come back, or the error text when
 * a line is refused; nothing is played. Single-line cases go through one(), which parses with the
 * fixed kVariables and hands back the lone step for its fields to be compared. The rejection table
 * looks for fragments of the message, so rewording an error in the parser can fail a case here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "host/script/ScriptParser.h"

using host::script::ScriptParser;
using host::script::ScriptStep;
using host::script::StepKind;

namespace {

// Keeps "not set" apart from "set but empty": EMPTY expands to nothing, while an unknown name such
// as NOPE returns nullopt and makes the parser refuse the line.
const ScriptParser::Variables kVariables = [](const std::string& name) -> std::optional<std::string> {
    static const std::map<std::string, std::string> values{{"ACCOUNT", "rat42"}, {"EMPTY", ""}};
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
};

// Parses a one-step line. When parsing fails it records the failure and returns a default step, so
// the caller's checks carry on instead of reading from an empty result.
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
    // Timeouts are written in seconds and stored in milliseconds, so 12.5 becomes 12500; the plain
    // wait step below takes milliseconds as written.
    EXPECT_EQ(wait.timeoutMs, 12500);
    EXPECT_EQ(one(R"(wait-gone "Loading")").timeoutMs, ScriptParser::kDefaultTimeoutMs);
    EXPECT_EQ(one(R"(click-text "Create an account" 5)").kind, StepKind::ClickText);
    EXPECT_EQ(one(R"(expect-text "🐭 ")").text, "🐭 ");

    const auto pixels = one("click 320 240");
    EXPECT_EQ(pixels.kind, StepKind::Click);
    EXPECT_EQ(pixels.x, 320);
    EXPECT_FALSE(pixels.xPercent);
    // A percentage keeps its number as written, 62.5 and not 0.625, with a flag per axis telling
    // it from pixels.
    const auto fractions = one("click 50% 62.5%");
    EXPECT_TRUE(fractions.xPercent && fractions.yPercent);
    EXPECT_EQ(fractions.y, 62.5);

    EXPECT_EQ(one(R"(type "say \"hi\" \\o/")").text, R"(say "hi" \o/)");
    EXPECT_EQ(one("wait 1500").waitMs, 1500);
    // The extension is added only when missing, so intro.png does not become intro.png.png.
    EXPECT_EQ(one("screenshot 01-logo").text, "01-logo.png");
    EXPECT_EQ(one("screenshot intro.png").text, "intro.png");
    const auto size = one("resize 1000 700");
    EXPECT_EQ(size.kind, StepKind::Resize);
    EXPECT_EQ(size.x, 1000);
    EXPECT_EQ(size.y, 700);
}

TEST(ScriptParser, ReadsInputSteps) {
    const auto hold = one("hold Shift+ArrowUp 750");
    EXPECT_EQ(hold.kind, StepKind::Hold);
    EXPECT_EQ(hold.key.code, "ArrowUp");
    EXPECT_TRUE(hold.key.shift);
    EXPECT_EQ(hold.waitMs, 750);
    // A bare modifier name stands for the left-hand key, hence ControlLeft.
    const auto down = one("keydown Control"), up = one("keyup Control");
    EXPECT_EQ(down.kind, StepKind::KeyDown);
    EXPECT_TRUE(down.key.down);
    EXPECT_EQ(up.kind, StepKind::KeyUp);
    EXPECT_FALSE(up.key.down);
    EXPECT_EQ(up.key.code, "ControlLeft");

    const auto right = one("right-click 10 50%");
    EXPECT_EQ(right.kind, StepKind::RightClick);
    EXPECT_TRUE(right.yPercent);
    EXPECT_EQ(one(R"(right-click-text "Bag" 3)").timeoutMs, 3000);

    // With two numbers and no position the wheel turns where the pointer already is.
    const auto atPointer = one("wheel 0 -3");
    EXPECT_EQ(atPointer.dy, -3);
    EXPECT_TRUE(atPointer.atPointer);
    EXPECT_TRUE(atPointer.modifiers.empty());
    // The position mixes units, 40% across and 300 pixels down, and the modifiers keep the order
    // in which they were written.
    const auto atPoint = one("wheel +1.5 2 40% 300 ctrl shift");
    EXPECT_EQ(atPoint.dx, 1.5);
    EXPECT_FALSE(atPoint.atPointer);
    EXPECT_TRUE(atPoint.xPercent);
    EXPECT_EQ(atPoint.y, 300);
    ASSERT_EQ(atPoint.modifiers.size(), 2u);
    EXPECT_EQ(atPoint.modifiers[0].code, "ControlLeft");
    EXPECT_EQ(atPoint.modifiers[1].code, "ShiftLeft");
    EXPECT_EQ(one("wheel 0 1 alt").modifiers.at(0).code, "AltLeft");

    // The first pair is the start and the second the end, stored in to; the last number sets how
    // many moves the drag makes, 10 when left out.
    const auto drag = one("drag 10 20 50% 60% 4");
    EXPECT_EQ(drag.kind, StepKind::Drag);
    EXPECT_EQ(drag.to.x, 50);
    EXPECT_TRUE(drag.to.xPercent && drag.to.yPercent);
    EXPECT_EQ(drag.moves, 4);
    EXPECT_EQ(one("drag 1 2 3 4").moves, 10);

    EXPECT_EQ(one("focus-out").kind, StepKind::FocusOut);
    EXPECT_EQ(one("focus-in").kind, StepKind::FocusIn);
    // World coordinates may be negative, unlike window positions, where "click -3 5" is refused.
    const auto world = one("click-world -12.5 300");
    EXPECT_EQ(world.kind, StepKind::ClickWorld);
    EXPECT_EQ(world.x, -12.5);
}

TEST(ScriptParser, ReadsOutputAndChatWaits) {
    const auto plain = one(R"(wait-output "window main open" 5)");
    EXPECT_EQ(plain.kind, StepKind::WaitOutput);
    EXPECT_FALSE(plain.pattern);
    EXPECT_EQ(plain.timeoutMs, 5000);
    const auto regex = one(R"(wait-output-regex "^window main open: [0-9]+x[0-9]+")");
    ASSERT_TRUE(regex.pattern);
    EXPECT_TRUE(std::regex_search("window main open: 1280x720, content", *regex.pattern));
    const auto chat = one(R"(wait-chat "]Hello")");
    EXPECT_EQ(chat.kind, StepKind::WaitChat);
    EXPECT_EQ(chat.timeoutMs, ScriptParser::kDefaultTimeoutMs);
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    std::string error;
    const auto steps = ScriptParser::parse("# a run\n\n  wait 10   # settle\r\nkey Enter\n", error, kVariables);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].line, 3);
    EXPECT_EQ((*steps)[0].source, "wait 10   # settle");
    EXPECT_EQ((*steps)[1].line, 4);
}

TEST(ScriptParser, ExpandsVariablesInArguments) {
    EXPECT_EQ(one(R"(type "${ACCOUNT}-x")").text, "rat42-x");
    EXPECT_EQ(one("type a${EMPTY}b${ACCOUNT}").text, "abrat42");
    // Inside quotes # is text and does not begin a comment.
    EXPECT_EQ(one(R"(type "#${ACCOUNT}")").text, "#rat42");
}

TEST(ScriptParser, ResolvesKeyNamesAsPagesNameThem) {
    struct Case {
        const char* name;
        const char* key;
        const char* code;
        bool shift, ctrl;
    };
    // key is the character or name produced, code the physical key: Shift+a yields "A" on KeyA,
    // whereas Tab keeps its name with Shift held.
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
    // Some rows sit just past a limit, such as 101% or 0 moves. For the wheel, a lone coordinate
    // or a number followed by a word gives the usage line, while a word straight after the turns
    // is judged as a modifier.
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
        {"hold Enter", "usage: hold KEY MS"},
        {"hold Hyper 100", "unknown key \"Hyper\""},
        {"hold Enter -5", "a hold must be a number of 0 or more"},
        {"keydown", "usage: keydown KEY"},
        {"keyup a b", "usage: keyup KEY"},
        {"right-click 5", "usage: right-click X Y"},
        {"right-click-text", "usage: right-click-text"},
        {"wheel 3", "usage: wheel DX DY"},
        {"wheel up 3", "a wheel turn must be a number, not \"up\""},
        {"wheel 0 1 50%", "usage: wheel DX DY"},
        {"wheel 0 1 10 ctrl", "usage: wheel DX DY"},
        {"wheel 0 1 hyper", "\"hyper\" is not a modifier"},
        {"wheel 0 1 10 20 ctrl 5", "\"5\" is not a modifier"},
        {"drag 1 2 3", "usage: drag X1 Y1 X2 Y2 [MOVES]"},
        {"drag 1 2 3 4 0", "from 1 to 1000"},
        {"drag 1 2 3 4 2.5", "whole number"},
        {"drag 1 2 300% 4", "100 or less"},
        {"focus-out now", "usage: focus-out"},
        {"click-world 5", "usage: click-world X Y"},
        {"click-world east 5", "a world position must be a number"},
        {"wait-output", "usage: wait-output"},
        {"wait-output \"\"", "the text is empty"},
        {"wait-output-regex \"([a-z\"", "bad regular expression \"([a-z\""},
        {"wait-chat \"hi\" never", "a timeout must be a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh string per row keeps one row's message from satisfying the next.
        std::string error;
        EXPECT_FALSE(ScriptParser::parse(c.script, error, kVariables));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ScriptParser, ReadsFilesAndNamesAMissingOne) {
    const std::string path = ::testing::TempDir() + "/script-parser-test.script";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // parseFile opens the path.
    std::ofstream(path) << "wait 1\nscreenshot done\n";
    std::string error;
    const auto steps = ScriptParser::parseFile(path, error, kVariables);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(steps->size(), 2u);

    EXPECT_FALSE(ScriptParser::parseFile(path + ".missing", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}
