/*
 * Feeds CSS length and colour texts to the parsers and checks both the parsed values and the
 * refusals. A length comes back as a pixel part and a percentage part, because a percentage can't
 * be resolved until layout knows its basis; resolving the two is tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/ValueParser.h"

namespace platform::ui {
namespace {

// Permits everything, so that a refusal in the tests using it comes from the syntax or the range
// and not from a missing permission.
constexpr unsigned kAll = value::kAllowNegative | value::kAllowPercent | value::kAllowAuto;

TEST(ValueParser, LengthsResolveUnitsAndCalc) {
    // The numbers are font size, root font size, viewport width and viewport height: 1.5em is 15,
    // 2rem is 40, 85vw is 850 and 65vh is 325.
    const LengthContext ctx{10.f, 20.f, 1000.f, 500.f};
    // The two parts add up independently. In calc(100% - 100px + 2em) the pixels are -100 + 20 =
    // -80 beside 100%, and dividing (100% - 20px) by 2 halves both parts.
    struct Case { const char* text; float px, percent; };
    const Case cases[] = {
        {"12px", 12, 0}, {"0", 0, 0}, {"90%", 0, 90}, {"1.5em", 15, 0}, {"2rem", 40, 0},
        {"85vw", 850, 0}, {"65vh", 325, 0}, {"-3px", -3, 0},
        {"calc(90vh - 30px)", 420, 0},
        {"calc(100% - 100px + 2em)", -80, 100},
        {"calc((100% - 20px) / 2)", -10, 50},
        {"calc(2 * (1em + calc(5px * 2)))", 40, 0},
        {"calc(50px - 100px)", -50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto l = value::length(c.text, ctx, kAll);
        ASSERT_TRUE(l.has_value());
        EXPECT_FLOAT_EQ(l->px, c.px);
        EXPECT_FLOAT_EQ(l->percent, c.percent);
    }
}

TEST(ValueParser, InvalidLengthsAreRejected) {
    const LengthContext ctx{};
    // A bare number is refused unless it is zero, plus needs spaces around it inside calc(), and
    // 1e999 overflows a float.
    for (const char* bad : {"", "12", "px", "12 px", "calc(10px+5px)", "calc(10px * 5px)", "calc(10px / 0)",
                            "calc(1 + 2px)", "calc(10px", "10px 20px", "12pz", "1e999px"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(value::length(bad, ctx, kAll).has_value());
    }
    // Here the syntax is valid and the missing permission alone causes the refusal.
    EXPECT_FALSE(value::length("-1px", ctx, value::kAllowPercent).has_value());
    EXPECT_FALSE(value::length("50%", ctx, 0).has_value());
    // calc() clamps instead of failing where negatives are not allowed.
    auto clamped = value::length("calc(10px - 20px)", ctx, 0);
    ASSERT_TRUE(clamped.has_value());
    EXPECT_EQ(clamped->px, 0.f);
}

TEST(ValueParser, LengthsNeedADefiniteBasisForPercentages) {
    // Resolving against 200 gives 10 + 50% of 200 = 110. NaN stands for an unknown basis:
    // resolve() passes it on, while resolveOrZero() drops the percentage and keeps the 10 px.
    Length l = Length{Length::Kind::Value, 10.f, 50.f};
    EXPECT_FLOAT_EQ(l.resolve(200.f), 110.f);
    EXPECT_TRUE(std::isnan(l.resolve(NAN)));
    EXPECT_FLOAT_EQ(l.resolveOrZero(NAN), 10.f);
}

TEST(Color, ParsesEveryNotation) {
    // Fractional alpha is scaled to 255 and rounded: 0.5 gives 127.5, stored as 128, and 0.25
    // gives 63.75, stored as 64.
    struct Case { const char* text; Color expected; };
    const Case cases[] = {
        {"#abc", {0xaa, 0xbb, 0xcc, 255}}, {"#00000050", {0, 0, 0, 0x50}}, {"#281B12", {0x28, 0x1b, 0x12, 255}},
        {"#000000CC", {0, 0, 0, 0xcc}}, {"rgb(255, 0, 10)", {255, 0, 10, 255}}, {"rgba(0,0,0,0.5)", {0, 0, 0, 128}},
        {"rgb(100% 0% 0% / 50%)", {255, 0, 0, 128}}, {"hsl(120, 100%, 50%)", {0, 255, 0, 255}},
        {"hsla(0deg, 100%, 50%, 0.25)", {255, 0, 0, 64}}, {"RebeccaPurple", {0x66, 0x33, 0x99, 255}},
        {"transparent", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = Color::parse(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->packed(), c.expected.packed());
    }
    for (const char* bad : {"#12", "#ggg", "rgb(1,2)", "notacolour", "hsl(a, b, c)", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Color::parse(bad).has_value());
    }
}

}  // namespace
}  // namespace platform::ui
