/*
 * Builds XML text from calls and reads XML text into a tree, both on top of pugixml. The writer
 * keeps the whole document in memory with a stack of open elements, and text appears only when
 * WriteTo serialises it. For reading, Parse checks the text and returns an XmlDocument; Root and
 * the child and sibling steps then hand out XmlElement views, which are plain node pointers into
 * it. A step that finds nothing gives a null element, on which Name and Text are empty.
 */
#include "platform/io/Xml.h"

#include <pugixml.hpp>

#include "platform/io/PugiStringWriter.h"

#include <vector>

namespace {

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// The open elements are those begun and not yet ended, innermost last; with none open, new nodes
// go directly under the document.
struct XmlWriter::Impl {
    pugi::xml_document document;
    std::vector<pugi::xml_node> open;
    pugi::xml_node Current() { return open.empty() ? pugi::xml_node(document) : open.back(); }
};

XmlWriter::XmlWriter() : _impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can destroy Impl only where its type is complete.
XmlWriter::~XmlWriter() = default;

void XmlWriter::Declaration(std::string_view version, std::string_view encoding) {
    // Prepended, so the declaration comes first even when elements were added before this call.
    pugi::xml_node declaration = _impl->document.prepend_child(pugi::node_declaration);
    declaration.set_name("xml");
    declaration.append_attribute("version").set_value(version.data(), version.size());
    declaration.append_attribute("encoding").set_value(encoding.data(), encoding.size());
}

void XmlWriter::BeginElement(const char* name) {
    pugi::xml_node node = _impl->Current().append_child(name);
    _impl->open.push_back(node);
}

void XmlWriter::Attribute(const char* name, std::string_view value) {
    _impl->Current().append_attribute(name).set_value(value.data(), value.size());
}

// The element is complete at once and is not pushed as open: a following Attribute or BeginElement
// still applies to the enclosing element.
void XmlWriter::TextElement(const char* name, std::string_view text) {
    pugi::xml_node element = _impl->Current().append_child(name);
    // An empty text is written as the self-closing <name />, as the standard XML serializer does.
    if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

void XmlWriter::EndElement() {
    // A surplus call does nothing.
    if (!_impl->open.empty()) _impl->open.pop_back();
}

void XmlWriter::WriteTo(std::string& out) const {
    out.clear();
    PugiStringWriter writer(out);
    _impl->document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    // The indented format ends the last node with a newline, which is dropped here.
    if (!out.empty() && out.back() == '\n') out.pop_back();
}

std::string XmlWriter::ToString() const {
    std::string out;
    WriteTo(out);
    return out;
}

namespace {
// The header stores nodes as void* so that its users need not include pugixml; this casts them
// back.
pugi::xml_node_struct* NodeOf(void* p) {
    return static_cast<pugi::xml_node_struct*>(p);
}
}  // namespace

std::string_view XmlElement::Name() const {
    return pugi::xml_node(NodeOf(_node)).name();
}

// The view points into the document's own memory. Trimming only narrows it, so " 5 " gives "5"
// without a copy.
std::string_view XmlElement::Text() const {
    std::string_view text = pugi::xml_node(NodeOf(_node)).child_value();
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Counts text pieces rather than children: "5" followed by a comment is one piece and passes,
// while "a", a comment and "b" are two and fail.
bool XmlElement::IsPlainText() const {
    int pieces = 0;
    for (pugi::xml_node child = pugi::xml_node(NodeOf(_node)).first_child(); child;
         child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return false;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) ++pieces;
    }
    return pieces <= 1;
}

XmlElement XmlElement::FirstChildElement() const {
    for (pugi::xml_node child = pugi::xml_node(NodeOf(_node)).first_child(); child;
         child = child.next_sibling())
        if (child.type() == pugi::node_element) return XmlElement(child.internal_object());
    return XmlElement(nullptr);
}

XmlElement XmlElement::NextSiblingElement() const {
    for (pugi::xml_node next = pugi::xml_node(NodeOf(_node)).next_sibling(); next; next = next.next_sibling())
        if (next.type() == pugi::node_element) return XmlElement(next.internal_object());
    return XmlElement(nullptr);
}

struct XmlDocument::Impl {
    pugi::xml_document document;
};

XmlDocument::XmlDocument() : _impl(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
// Moving hands over the Impl pointer, so the tree stays where it is and existing XmlElement views
// remain valid.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

Expected<XmlDocument> XmlDocument::Parse(std::string_view text) {
    // The parser would take a NUL as the end of the text and ignore whatever follows.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return MakeError("not an XML document: a NUL character at offset " + std::to_string(nul));
    XmlDocument parsed;
    // As a fragment, so that text around the root element is kept and can be refused.
    const pugi::xml_parse_result result = parsed._impl->document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result)
        return MakeError(std::string("not an XML document: ") + result.description() + " at offset " +
                         std::to_string(result.offset));
    int roots = 0;
    // White space alone makes no node under the default parse options, so a line break after the
    // root passes, while stray text shows up as a text node and is refused.
    for (pugi::xml_node node = parsed._impl->document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            if (++roots > 1)
                return MakeError("not an XML document: a second root element, " + std::string(node.name()) +
                                 ", at offset " + std::to_string(node.offset_debug()));
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            return MakeError("not an XML document: text outside the root element at offset " +
                             std::to_string(node.offset_debug()));
        }
    }
    // Parsing as a fragment accepts text without any element, so that case has to be caught here.
    if (roots == 0) return MakeError("not an XML document: no root element");
    return parsed;
}

XmlElement XmlDocument::Root() const {
    return XmlElement(_impl->document.document_element().internal_object());
}
