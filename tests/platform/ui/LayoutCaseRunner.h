#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutCase.h"
#include "platform/ui/FixedTextMeasurer.h"

namespace platform::ui::test {

struct ExpectedBox {
    std::string id;
    double x, y, width, height;
};

// Lays out a case written as the layout-dump tool reads it, with a measurer
// giving every character half the font size.
inline nlohmann::ordered_json runCase(const std::string& json) {
    static FixedTextMeasurer measurer;
    auto layoutCase = tools::layout_dump::LayoutCase::fromJson(nlohmann::ordered_json::parse(json));
    Document doc(measurer, layoutCase.options);
    layoutCase.build(doc);
    return tools::layout_dump::LayoutCase::report(doc, layoutCase.probes);
}

inline void expectBoxes(const nlohmann::ordered_json& report, const std::vector<ExpectedBox>& boxes) {
    for (const auto& e : boxes) {
        SCOPED_TRACE("box " + e.id);
        ASSERT_TRUE(report["boxes"].contains(e.id));
        const auto& b = report["boxes"][e.id];
        EXPECT_NEAR(b["x"].get<double>(), e.x, 0.011);
        EXPECT_NEAR(b["y"].get<double>(), e.y, 0.011);
        EXPECT_NEAR(b["width"].get<double>(), e.width, 0.011);
        EXPECT_NEAR(b["height"].get<double>(), e.height, 0.011);
    }
}

}  // namespace platform::ui::test
