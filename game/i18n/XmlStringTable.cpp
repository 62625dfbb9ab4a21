/*
 * Turns an XML document into a numbered list of texts. ReadFile loads the file and passes it to
 * Parse, where Collect walks the elements and AppendInnerText gathers the text of each entry.
 * Failures travel in the result's error, and the helpers return false to unwind the recursion at
 * once.
 */
#include "game/i18n/XmlStringTable.h"

#include "engine/data/ContentError.h"
#include "engine/data/TextFile.h"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace game {

namespace {

// Depth 64 passes; 65 records the error that makes ok() false.
bool TooDeep(int depth, XmlStringTable::Result& result) {
    if (depth <= XmlStringTable::kMaxDepth) {
        return false;
    }
    result.error = fmt::format("elements nested deeper than {} levels", XmlStringTable::kMaxDepth);
    return true;
}

// False when the walk stopped on an error.
bool AppendInnerText(const pugi::xml_node& node, int depth, std::string& out,
                     XmlStringTable::Result& result) {
    // Pieces are joined in document order: "a", a child element holding "c", then "d" gives "acd".
    // Comments add nothing.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            if (TooDeep(depth + 1, result) || !AppendInnerText(child, depth + 1, out, result)) {
                return false;
            }
        }
    }
    return true;
}

// Pre-order over every element, which is document order; false when it stopped on an error.
bool Collect(const pugi::xml_node& node, int depth, size_t limit, XmlStringTable::Result& result) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (TooDeep(depth + 1, result)) {
            return false;
        }
        if (std::string_view(child.name()) == "string") {
            // Past the limit elements are only counted: 150 of them with a limit of 148 give 148
            // entries and a found of 150.
            if (result.found < limit) {
                std::string text;
                if (!AppendInnerText(child, depth + 1, text, result)) {
                    return false;
                }
                result.entries.push_back(std::move(text));
            }
            ++result.found;
        }
        // Descends into "string" elements too, so a nested one is part of its parent's text and
        // also the next entry.
        if (!Collect(child, depth + 1, limit, result)) {
            return false;
        }
    }
    return true;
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
    // Entries gathered before the error are dropped, so a failed read never hands out a partial
    // table.
    if (!Collect(document, 0, limit, result)) {
        result.entries.clear();
    }
    return result;
}

XmlStringTable::Result XmlStringTable::ReadFile(const std::string& path, size_t limit) {
    std::string text;
    // Only ContentError becomes a result; any other exception reaches the caller.
    try {
        text = engine::TextFile::Read(path);
    } catch (const engine::ContentError& e) {
        Result result;
        result.error = std::string("cannot open ") + e.what();
        return result;
    }
    return Parse(text, limit);
}

}  // namespace game
