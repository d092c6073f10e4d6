#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Document.h"

namespace tools::layout_dump {

// Bad input: the message says what and where.
struct CaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One layout case read from JSON: the viewport and its page conventions, the
// node tree (under the page body) and the probe points.
class LayoutCase {
public:
    // Throws CaseError on wrong types or missing parts.
    static LayoutCase fromJson(const nlohmann::ordered_json& json);

    platform::ui::DocumentOptions options;
    std::vector<std::pair<float, float>> probes;

    // Builds the page in `doc` (its body becomes the case's page body).
    void build(platform::ui::Document& doc) const;
    // Lays out and reports boxes, scroll extents and hits as the tool prints them.
    static nlohmann::ordered_json report(platform::ui::Document& doc, const std::vector<std::pair<float, float>>& probes);
    // The style sheet the page conventions stand for.
    static const char* pageStyleSheet();

private:
    struct NodeSpec {
        std::string id, text;
        std::vector<std::pair<std::string, std::string>> style;
        std::vector<NodeSpec> children;
    };
    static NodeSpec readNode(const nlohmann::ordered_json& j, const std::string& path, int depth);
    static std::shared_ptr<platform::ui::Node> makeNode(const NodeSpec& described);

    NodeSpec root_;
};

}  // namespace tools::layout_dump
