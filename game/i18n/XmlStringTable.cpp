#include "game/i18n/XmlStringTable.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>

namespace game {

namespace {

void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendInnerText(child, out);
        }
    }
}

// Pre-order over every element, which is document order.
void Collect(const pugi::xml_node& node, size_t limit, XmlStringTable::Result& result) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.name()) == "string") {
            if (result.found < limit) {
                AppendInnerText(child, result.entries.emplace_back());
            }
            ++result.found;
        }
        Collect(child, limit, result);
    }
}

}  // namespace

XmlStringTable::Result XmlStringTable::Parse(std::string_view xml, size_t limit) {
    Result result;
    pugi::xml_document document;
    // Whitespace-only text is kept so that an entry reads exactly as the translator wrote it.
    const pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        result.error = fmt::format("XML error at byte {}: {}", parsed.offset, parsed.description());
        return result;
    }
    Collect(document, limit, result);
    return result;
}

XmlStringTable::Result XmlStringTable::ReadFile(const std::string& path, size_t limit) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Result result;
        result.error = "cannot open " + path;
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), limit);
}

}  // namespace game
