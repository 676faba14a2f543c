/*
 * Holds an XML document in pugixml and reaches its nodes by paths of element names, each with an
 * optional index. Text and files enter through one loading routine that parses the input twice, to
 * turn away documents with references to character 0. Creating a path builds on finding one: it
 * looks up ever longer prefixes and appends what is absent. Both ways of writing the document out
 * share a last step that keeps carriage returns intact for the next reading.
 */
#include "Components/Utility/QorXml/CXmlDoc.h"

#include "Shared/Xml/ElementPath.h"

#include "Platform/Files/NameCase.h"
#include "Shared/Xml/Utf8Declaration.h"

#include <cstdint>
#include <sstream>
#include <utility>

namespace qorxml {

using kvxml::ElementPath;

namespace {

// The declaration is kept as a node, as the DOM kept it: paths start below the document's first child.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;

// Joins the text and CDATA below a node in document order; returning true keeps the walk going
// through all descendants.
struct TextCollector : pugi::xml_tree_walker {
    std::string text;
    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        return true;
    }
};

// Whether text holds a character reference that reads as character 0: digits of the value 0, or of a value that
// wraps around to it in 32 bits. Such a character would end the text that holds it.
bool holdsNulReference(std::string_view text)
{
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        std::size_t next = at + 2;
        // Only a small x marks hexadecimal digits. In "&#X0;" no digit follows the opening, so it
        // is not counted as a reference.
        const bool hexadecimal = next < text.size() && text[next] == 'x';
        if (hexadecimal)
            ++next;
        const std::size_t digitsStart = next;
        // Unsigned arithmetic wraps without an error: "&#4294967296;" is 2 to the power of 32 and
        // ends as 0.
        std::uint32_t value = 0;
        for (; next < text.size(); ++next) {
            const char digit = text[next];
            // Setting this bit turns capital letters into small ones: A (0x41) becomes a (0x61).
            const char lower = static_cast<char>(digit | ' ');
            if (digit >= '0' && digit <= '9')
                value = value * (hexadecimal ? 16u : 10u) + static_cast<std::uint32_t>(digit - '0');
            else if (hexadecimal && lower >= 'a' && lower <= 'f')
                value = value * 16u + static_cast<std::uint32_t>(lower - 'a' + 10);
            else
                break;
        }
        // A reference needs at least one digit and the closing semicolon; "&#;" and "&#0" without
        // its end do not count.
        if (next > digitsStart && next < text.size() && text[next] == ';' && value == 0)
            return true;
    }
    return false;
}

// The document read once more with its references left as written, where a reference to character 0 shows.
struct NulReferenceFinder : pugi::xml_tree_walker {
    bool found = false;
    bool for_each(pugi::xml_node& node) override
    {
        // CDATA sections and comments are passed over, since no references are read in them.
        if (node.type() == pugi::node_pcdata && holdsNulReference(node.value()))
            found = true;
        for (const pugi::xml_attribute attribute : node.attributes())
            if (holdsNulReference(attribute.value()))
                found = true;
        // Returning false ends the walk at the first find.
        return !found;
    }
};

// Without parse_escapes, "&#0;" stays in the values as these four characters instead of being
// converted.
constexpr unsigned referencesAsWritten = parseOptions & ~pugi::parse_escapes;

bool holdsNulReference(pugi::xml_document& asWritten)
{
    NulReferenceFinder finder;
    asWritten.traverse(finder);
    return finder.found;
}

// pugixml writes a carriage return in text as it is, and reading makes it a line feed: it is written as a
// reference instead, but for CDATA sections and comments, where no reference is read.
std::string withCarriageReturnsAsReferences(std::string text)
{
    if (text.find('\r') == std::string::npos)
        return text;
    static constexpr std::pair<std::string_view, std::string_view> literalSections[] = {{"<![CDATA[", "]]>"},
                                                                                        {"<!--", "-->"}};
    const std::string_view written = text;
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < written.size()) {
        bool copied = false;
        for (const auto& [open, close] : literalSections) {
            // True only where a section opens exactly at this position, so the section is then
            // copied whole, carriage returns included.
            if (written.compare(at, open.size(), open) != 0)
                continue;
            // The search starts behind the opening mark, so its own dashes cannot serve as the
            // end. A section without an end reaches to the end of the text.
            const std::size_t closing = written.find(close, at + open.size());
            const std::size_t end = closing == std::string_view::npos ? written.size() : closing + close.size();
            result.append(written.substr(at, end - at));
            at = end;
            copied = true;
            break;
        }
        if (copied)
            continue;
        if (written[at] == '\r')
            result += "&#13;";
        else
            result += written[at];
        ++at;
    }
    return result;
}

} // namespace

// The document exists from the start, empty; the methods use the pointer without testing it.
CXmlDoc::CXmlDoc() : m_document(std::make_shared<pugi::xml_document>()) {}

// An empty path stands for the document itself. An empty node is the answer when nothing matches.
pugi::xml_node CXmlDoc::FindNode(std::string_view path) const
{
    const std::vector<std::string> names = ElementPath::names(path);
    if (names.empty())
        return *m_document;
    if (!m_document->first_child())
        return {};
    pugi::xml_node current = *m_document;
    pugi::xml_node found;
    for (const std::string& name : names) {
        if (!current.first_child())
            return {};
        const ElementPath::Name wanted = ElementPath::parse(name);
        found = {};
        int matches = 0;
        for (pugi::xml_node child = current.first_child(); child; child = child.next_sibling()) {
            // Only children with a matching name are counted, from 0: for index 1, the first match
            // compares 0 with 1 and is passed over, the second is taken.
            if (namesMatch(nodeName(child), wanted.match) && matches++ == wanted.index) {
                found = child;
                break;
            }
        }
        if (found)
            current = found;
    }
    return found;
}

// Tries the path one name longer at a time. A prefix that exists becomes the parent for the next
// name; one that does not is appended to the parent so far.
bool CXmlDoc::CreatePath(std::string_view path, std::string_view value)
{
    const std::vector<std::string> names = ElementPath::names(path);
    pugi::xml_node parent = m_document->first_child();
    for (std::size_t count = 1; count <= names.size(); ++count) {
        const std::string prefix = ElementPath::join(names, count);
        if (const pugi::xml_node existing = FindNode(prefix)) {
            parent = existing;
            continue;
        }
        const std::string& last = names[count - 1];
        // The index is not part of the element's name: "item(2)" creates "item". Without a
        // parenthesis, the whole name is taken.
        const std::string elementName = last.substr(0, last.find('('));
        // A document without nodes has no first child, so the first element goes directly into the
        // document.
        pugi::xml_node container = parent ? parent : static_cast<pugi::xml_node>(*m_document);
        // pugixml refuses a child of a declaration or a text node, where the DOM raised an error.
        parent = container.append_child(elementName.c_str());
        if (!parent)
            return false;
    }
    // The full path is looked up again, because one appended element need not satisfy the index
    // asked for; then the result is false.
    const pugi::xml_node node = FindNode(path);
    if (!node)
        return false;
    // An empty value leaves the text of an existing node as it is.
    return value.empty() || setNodeText(node, value);
}

bool CXmlDoc::parse(std::string_view utf8)
{
    // The bytes are read as UTF-8, whatever encoding the declaration names; loadFile leaves the
    // encoding to pugixml to detect.
    return loaded([utf8](pugi::xml_document& document, unsigned options) {
        return document.load_buffer(utf8.data(), utf8.size(), options, pugi::encoding_utf8);
    });
}

bool CXmlDoc::loadFile(const std::string& path)
{
    return loaded([&path](pugi::xml_document& document, unsigned options) {
        return document.load_file(path.c_str(), options);
    });
}

// Runs load once into the held document and once into a temporary one that keeps references as
// written. The function passed in must therefore be repeatable. On failure the held document ends
// up empty, and its earlier content is lost.
bool CXmlDoc::loaded(const std::function<pugi::xml_parse_result(pugi::xml_document&, unsigned)>& load)
{
    pugi::xml_document asWritten;
    if (load(*m_document, parseOptions) &&
        !(load(asWritten, referencesAsWritten) && holdsNulReference(asWritten)))
        return true;
    m_document->reset();
    return false;
}

std::string CXmlDoc::fileText()
{
    // This works on the held document itself, so what it changes there stays for later calls.
    kvxml::declareUtf8(*m_document);
    std::ostringstream text;
    m_document->save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return withCarriageReturnsAsReferences(text.str());
}

std::string CXmlDoc::xml() const
{
    std::ostringstream text;
    // Raw output has no indentation or line breaks added. The second flag only stops pugixml from
    // adding a default declaration; one held as a node is still written.
    m_document->save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return withCarriageReturnsAsReferences(text.str());
}

// Nodes without a name of their own get their DOM names, which lets a path address them too, such
// as "#text".
std::string CXmlDoc::nodeName(pugi::xml_node node)
{
    switch (node.type()) {
    case pugi::node_document:
        return "#document";
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    default:
        return node.name();
    }
}

// A text node gives its own value, an element all text below it: <a>x<b>y</b></a> gives "xy". An
// empty node gives an empty text.
std::string CXmlDoc::nodeText(pugi::xml_node node)
{
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.value();
    TextCollector collector;
    node.traverse(collector);
    return collector.text;
}

// On an element this replaces all children, child elements included, by one text node, or by none
// for an empty text. Nodes other than elements, text and CDATA are refused.
bool CXmlDoc::setNodeText(pugi::xml_node node, std::string_view text)
{
    // The copy into a string supplies the closing null character that set_value needs and a view
    // does not guarantee.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.set_value(std::string(text).c_str());
    if (node.type() != pugi::node_element)
        return false;
    while (node.first_child())
        node.remove_child(node.first_child());
    return text.empty() || node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

bool CXmlDoc::namesMatch(std::string_view left, std::string_view right)
{
    return platform::NameCase::equal(left, right);
}

} // namespace qorxml
