/*
 * Reads, changes and saves one pugixml tree through element paths that ElementPath splits into
 * names and indices. Find walks a path one step at a time, and GetValue, Count and Remove build on
 * it. SetValue has its own walk because it must create what is missing. Load and Save exchange the
 * whole tree with a file.
 */
#include "Components/Process/TorvoMotionbank/CXmlPathDocument.h"

#include "Shared/Xml/ElementPath.h"

#include "Platform/Files/SafeSave.h"

#include <sstream>

namespace torvomotionbank {

using kvxml::ElementPath;

namespace {

// Only siblings of the same name are counted, so index 2 gives the third of them. An index that
// matches none, a negative one included, gives an empty node.
pugi::xml_node nthChild(const pugi::xml_node& parent, const ElementPath::Name& name)
{
    int position = 0;
    for (pugi::xml_node child = parent.child(name.match.c_str()); child; child = child.next_sibling(name.match.c_str())) {
        if (position++ == name.index)
            return child;
    }
    return {};
}

} // namespace

bool CXmlPathDocument::Load(const std::filesystem::path& file)
{
    pugi::xml_document loaded;
    if (!loaded.load_file(file.c_str()))
        return false;
    // The parsed tree is copied in only after parsing succeeded.
    m_document.reset(loaded);
    return true;
}

bool CXmlPathDocument::Save(const std::filesystem::path& file) const
{
    std::ostringstream text;
    m_document.save(text, "\t");
    return platform::SafeSave::write(file, text.str());
}

pugi::xml_node CXmlPathDocument::Find(const std::string& path) const
{
    pugi::xml_node node = m_document;
    for (const std::string& name : ElementPath::names(path)) {
        node = nthChild(node, ElementPath::parse(name));
        if (!node)
            return {};
    }
    return node;
}

std::string CXmlPathDocument::GetValue(const std::string& path) const
{
    // pugixml gives an empty text for an empty node, so a missing element reads like an empty one.
    return Find(path).text().get();
}

int CXmlPathDocument::Count(const std::string& path) const
{
    const std::vector<std::string> names = ElementPath::names(path);
    if (names.empty())
        return -1;
    const pugi::xml_node parent = Find(ElementPath::join(names, names.size() - 1));
    if (!parent || !parent.first_child())
        return -1;
    // The last name's index is dropped: Instruction(2) counts all Instruction children.
    const std::string last = ElementPath::parse(names.back()).match;
    int count = 0;
    for (pugi::xml_node child = parent.child(last.c_str()); child; child = child.next_sibling(last.c_str()))
        ++count;
    return count;
}

bool CXmlPathDocument::SetValue(const std::string& path, const std::string& text)
{
    pugi::xml_node node = m_document;
    for (const std::string& step : ElementPath::names(path)) {
        const ElementPath::Name name = ElementPath::parse(step);
        // A negative index would match no child, and the loop below would append without end.
        if (name.match.empty() || name.index < 0)
            return false;
        pugi::xml_node child = nthChild(node, name);
        // Each pass appends one sibling: index 2 under a parent without such children adds three.
        while (!child) {
            if (!node.append_child(name.match.c_str()))
                return false;
            child = nthChild(node, name);
        }
        node = child;
    }
    // An empty path leaves node at the document, which takes no text.
    return node != m_document && node.text().set(text.c_str());
}

bool CXmlPathDocument::Remove(const std::string& path)
{
    const pugi::xml_node node = Find(path);
    return node && node != m_document && node.parent().remove_child(node);
}

} // namespace torvomotionbank
