/*
 * Turns an XML property list into a tree of PlistValue. Plist::parse() has pugixml build the
 * document, steps inside the plist element if there is one, and hands the top value to Reader,
 * which walks down by element name. The tree moves into root_ only once all of it has been read,
 * so a failure leaves a default root and a message in error_.
 */
#include "engine/assets/Plist.h"

#include <cstring>

#include <pugixml.hpp>

#include "engine/core/FileUtils.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

// Deeper than any real plist; keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 128;

// The result is a view into the argument, which must outlive it.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Joins text and CDATA pieces, as one value may be written in several: a<![CDATA[b]]>c gives abc.
// Comments and child elements are left out.
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

// Serves one parse: error and keyed_ are not reset between reads. A false result passes up through
// every level unchanged, apart from the key that readDict() puts before the message.
class Reader {
public:
    std::string error;

    bool read(const pugi::xml_node& node, PlistValue& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        const std::string_view name = node.name();
        if (name == "dict") return readDict(node, out, depth);
        if (name == "array") {
            out = PlistValue::array();
            for (const pugi::xml_node child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                // The slot is added first and filled in place. The nested read touches only that
                // slot, so the reference holds until the next append.
                if (!read(child, out.append({}), depth + 1)) return false;
            }
            return true;
        }
        if (name == "string") {
            out = PlistValue::text(textOf(node));
            return true;
        }
        // Unlike a string, which keeps its spaces, these are trimmed, since files often indent
        // them on lines of their own.
        if (name == "date" || name == "data") {
            out =
                PlistValue::text(std::string(trimmed(textOf(node))),
                                 name == "date" ? PlistValue::Type::Date : PlistValue::Type::Data);
            return true;
        }
        if (name == "integer") {
            int64_t value = 0;
            if (!parseNumberText(textOf(node), value)) return fail("bad integer " + shown(node));
            out = PlistValue::integer(value);
            return true;
        }
        if (name == "real") {
            double value = 0;
            if (!parseNumberText(textOf(node), value)) return fail("bad real " + shown(node));
            out = PlistValue::real(value);
            return true;
        }
        if (name == "true" || name == "false") {
            out = PlistValue::boolean(name == "true");
            return true;
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

private:
    bool readDict(const pugi::xml_node& node, PlistValue& out, int depth) {
        out = PlistValue::dict();
        std::string key;
        // Kept apart from `key` because an empty key is allowed.
        bool haveKey = false;
        for (const pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") == 0) {
                if (haveKey) return fail("key \"" + key + "\" has no value");
                key = textOf(child);
                haveKey = true;
                continue;
            }
            if (!haveKey) return fail("dictionary value without a key");
            PlistValue value;
            if (!read(child, value, depth + 1)) {
                // If "a" holds a dictionary whose "b" has a bad integer, the message starts with
                // key "b" and the level of "a" adds nothing.
                if (!keyed_) error = "key \"" + key + "\": " + error;
                keyed_ = true;  // the innermost key names the place
                return false;
            }
            // A repeated key takes the later value.
            out.insert(std::move(key), std::move(value));
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            key.clear();
            haveKey = false;
        }
        if (haveKey) return fail("key \"" + key + "\" has no value");
        return true;
    }

    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // A value as written, cut short for a message.
    static std::string shown(const pugi::xml_node& node) {
        return "\"" + textOf(node).substr(0, 40) + "\"";
    }

    bool keyed_ = false;
};

}  // namespace

bool Plist::parse(std::string_view xml) {
    root_ = PlistValue();
    error_.clear();
    pugi::xml_document document;
    // By default pugixml drops text that is only whitespace; the extra flag keeps it where it is
    // an element's sole child, so a string of one space survives.
    const pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        error_ = parsed.description();
        return false;
    }
    pugi::xml_node top = document.document_element();
    if (std::strcmp(top.name(), "plist") == 0) {
        // Only the first element inside plist is read.
        top =
            top.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        if (!top) {
            error_ = "empty plist";
            return false;
        }
    }
    Reader reader;
    PlistValue value;
    if (!reader.read(top, value, 0)) {
        error_ = reader.error;
        return false;
    }
    root_ = std::move(value);
    return true;
}

bool Plist::loadFile(std::string_view file) {
    std::string text;
    if (!FileUtils::instance().readAssetText(file, text)) {
        root_ = PlistValue();
        error_ = "cannot read " + std::string(file);
        return false;
    }
    return parse(text);
}

}  // namespace engine
