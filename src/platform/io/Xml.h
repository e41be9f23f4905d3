#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/io/Expected.h"

// Writes an XML document one element at a time: two-space indentation, "\n" line ends, empty
// elements as <name />, and no newline after the root's end tag.
class XmlWriter {
  public:
    XmlWriter();
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void Declaration(std::string_view version, std::string_view encoding);
    // Element and attribute names are the program's own constants.
    void BeginElement(const char* name);
    // An attribute of the element begun last.
    void Attribute(const char* name, std::string_view value);
    void TextElement(const char* name, std::string_view text);
    void EndElement();

    std::string ToString() const;
    // Writes into out, reusing its storage.
    void WriteTo(std::string& out) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

class XmlDocument;

// A view of one element of a parsed document; valid while the document lives.
class XmlElement {
  public:
    bool IsNull() const { return _node == nullptr; }
    std::string_view Name() const;
    // The element's own text with the surrounding white space removed.
    std::string_view Text() const;
    // True when the element holds nothing but one piece of text, or nothing: no child element, and
    // no comment or CDATA section splitting its text (Text() would give only the first piece).
    bool IsPlainText() const;
    XmlElement FirstChildElement() const;
    XmlElement NextSiblingElement() const;

  private:
    friend class XmlDocument;
    explicit XmlElement(void* node) : _node(node) {}
    void* _node = nullptr;
};

// A parsed document. The text is read as UTF-8 whatever its declaration says; it holds exactly one
// root element and nothing but white space, comments and processing instructions around it, and
// no NUL character anywhere.
class XmlDocument {
  public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    static Expected<XmlDocument> Parse(std::string_view text);
    XmlElement Root() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
