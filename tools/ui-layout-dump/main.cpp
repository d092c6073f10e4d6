// ui-layout-dump CASE.json: lays out a node tree as the overlay does and prints
// every box, scroll extent and hit as JSON, for comparison with a browser.
#include <fstream>
#include <iostream>
#include <sstream>

#include "LayoutCase.h"
#include "platform/ui/Document.h"
#include "platform/ui/ShapedTextMeasurer.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ui-layout-dump CASE.json\n";
        return 2;
    }
    // stdout carries the report: warnings go to stderr.
    spdlog::set_default_logger(spdlog::stderr_color_st("ui-layout-dump"));
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "ui-layout-dump: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto json = nlohmann::ordered_json::parse(text.str());
        auto layoutCase = tools::layout_dump::LayoutCase::fromJson(json);
        platform::ui::ShapedTextMeasurer measurer;
        platform::ui::Document doc(measurer, layoutCase.options);
        layoutCase.build(doc);
        std::cout << tools::layout_dump::LayoutCase::report(doc, layoutCase.probes).dump() << "\n";
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "ui-layout-dump: invalid JSON in " << argv[1] << ": " << e.what() << "\n";
        return 2;
    } catch (const tools::layout_dump::CaseError& e) {
        std::cerr << "ui-layout-dump: " << argv[1] << ": " << e.what() << "\n";
        return 2;
    }
    return 0;
}
