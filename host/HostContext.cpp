/*
 * Fills the start configuration and window settings from the package table. The JSON file is read
 * first, so a bad configuration throws before the icon is tried. The icon step comes last, writes
 * into the same window options, and turns its failures into a log line. Both lookups compare the
 * key that answered with the key asked for, because the table may answer a missing path with a
 * fallback page.
 */
#include "host/HostContext.h"

#include <stdexcept>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "host/package/PackageTable.h"
#include "platform/gfx/image/Image.h"

namespace host {

namespace {

package::PackageFile entry(const package::PackageTable& table, const std::string& key) {
    std::string error;
    auto file = table.fetch(key, error);
    if (!file || file->key != key) throw std::runtime_error("the package has no " + key + (error.empty() ? "" : ": " + error));
    return std::move(*file);
}

std::string text(const nlohmann::json& config, const char* name) {
    const auto it = config.find(name);
    // An empty string passes; a missing name or a value of another JSON type throws.
    if (it == config.end() || !it->is_string()) throw std::runtime_error(std::string("configQOR.json: no text \"") + name + "\"");
    return it->get<std::string>();
}

// The icon is a nicety: without it the window still opens.
void loadIcon(const package::PackageTable& table, platform::Window::Options& window) {
    std::string error;
    const auto file = table.fetch("/icon.png", error);
    auto icon = file && file->key == "/icon.png" ? platform::gfx::Image::decode(file->bytes, error) : std::nullopt;
    if (!icon) return spdlog::warn("[host] no window icon: {}", error.empty() ? "not in the package" : error);
    window.iconWidth = icon->width();
    window.iconHeight = icon->height();
    window.iconRgba = std::move(icon->rgba());
}

}  // namespace

HostContext HostContext::build(const package::PackageTable& table) {
    const auto file = entry(table, "/configQOR.json");
    // With exceptions switched off, malformed JSON yields a discarded value, which is not an
    // object, so the check below catches it along with valid JSON such as [1].
    const auto config = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    if (!config.is_object()) throw std::runtime_error("configQOR.json is not a JSON object");
    HostContext context;
    context.version = text(config, "version");
    context.contentUrl = text(config, "DATA_BRLQOR");
    context.window.title = PRODUCT;
    context.window.width = 1280;
    context.window.height = 720;
    context.window.centred = false;
    context.window.resizable = true;
    context.window.visible = true;
    context.window.windowClass = IDENTIFIER;
    loadIcon(table, context.window);
    return context;
}

}  // namespace host
