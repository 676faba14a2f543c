/*
 * Reads a robot's alias file into a pugixml tree on construction, answers look-ups from that tree
 * and writes the whole tree back on a change. The state decides whether a change is allowed: a
 * missing or blank file may be started afresh, one that exists but could not be read is left
 * alone. Add and Remove change the tree first and undo the change when the save fails, so memory
 * and disk keep the same entries.
 */
#include "Components/Factory/TorvoFactoryOpen/ProgramAliasFile.h"

#include "Platform/Files/RelativePath.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Files/WindowsPath.h"
#include "Shared/Xml/Utf8Declaration.h"

#include <filesystem>
#include <sstream>

namespace torvofactoryopen {

namespace {

// Every entry at any depth: the look-up of an alias and the list find the same entries.
constexpr const char* entriesQuery = "//FactoryOpen/Programs/Program";
constexpr const char* rootName = "FactoryOpen";

// An empty folder stays empty; a "/" added to it would move the path to the root of the file
// system.
std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

// Keeps a missing attribute (no value) apart from one that is present but empty (an empty string),
// which pugixml's value() alone would not.
std::optional<std::string> attributeOf(const pugi::xml_node& node, const char* name)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

bool isBlank(const std::string& bytes)
{
    return bytes.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

ProgramAliasFile::ProgramAliasFile(const std::string& robotFolder) : m_strPath(withSeparator(robotFolder) + fileName)
{
    load();
}

void ProgramAliasFile::load()
{
    std::error_code error;
    if (!std::filesystem::exists(m_strPath, error))
        return;
    // Set before the checks, so that each early return below leaves the file marked as unreadable
    // and Add refuses it.
    m_state = State::unreadable;
    // The size is asked before the bytes are read, so an oversized file never reaches memory. A
    // file of exactly 16777216 bytes still passes.
    const std::uintmax_t size = std::filesystem::file_size(m_strPath, error);
    if (error || size > maxFileBytes)
        return;
    const std::optional<std::string> bytes = platform::readWholeFile(m_strPath);
    if (!bytes)
        return;
    // pugixml reports a text without an element as a parse error, so blank content is caught here
    // and counts as missing, which lets Add fill the file.
    if (isBlank(*bytes)) {
        m_state = State::missing;
        return;
    }
    // parse_default drops the XML declaration; the extra flag keeps it in the tree. After a failed
    // parse the reset discards the part already built, so Entries finds nothing in it.
    if (m_document.load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_declaration))
        m_state = State::loaded;
    else
        m_document.reset();
}

std::vector<ProgramAlias> ProgramAliasFile::Entries() const
{
    std::vector<ProgramAlias> entries;
    for (const pugi::xpath_node& found : m_document.select_nodes(entriesQuery)) {
        const pugi::xml_node node = found.node();
        std::optional<std::string> file = attributeOf(node, "File");
        if (file)
            file = platform::WindowsPath::toNative(*file).string();
        entries.push_back({attributeOf(node, "Alias"), std::move(file), attributeOf(node, "Editor")});
    }
    return entries;
}

// The alias stays out of the XPath text, where its quotes would become part of the query. An entry
// without the attribute is passed over, even for an empty alias; of duplicates the first wins.
pugi::xml_node ProgramAliasFile::findEntry(const std::string& alias) const
{
    for (const pugi::xpath_node& found : m_document.select_nodes(entriesQuery)) {
        const pugi::xml_attribute attribute = found.node().attribute("Alias");
        if (attribute && alias == attribute.value())
            return found.node();
    }
    return {};
}

bool ProgramAliasFile::Contains(const std::string& alias) const
{
    return static_cast<bool>(findEntry(alias));
}

std::optional<std::string> ProgramAliasFile::EntryText(const std::string& alias) const
{
    const pugi::xml_node entry = findEntry(alias);
    if (!entry)
        return std::nullopt;
    std::ostringstream text;
    entry.print(text, "", pugi::format_raw);
    return text.str();
}

bool ProgramAliasFile::Add(const std::string& alias, const std::string& file, const std::string& editor,
                           std::string& error)
{
    // Starting afresh from a file that cannot be read would lose every alias of the robot.
    if (m_state == State::unreadable) {
        error = "The alias file \"" + m_strPath + "\" cannot be read; no alias is added to it.";
        return false;
    }
    // Only the top element counts here: a file with FactoryOpen deeper down is listed by Entries
    // but refused by Add.
    pugi::xml_node root = m_document.document_element();
    if (!root)
        root = m_document.append_child(rootName);
    else if (std::string(root.name()) != rootName) {
        error = "The file \"" + m_strPath + "\" is no alias file; no alias is added to it.";
        return false;
    }
    pugi::xml_node programs = root.child("Programs");
    if (!programs)
        programs = root.append_child("Programs");
    pugi::xml_node program = programs.append_child("Program");
    program.append_attribute("Alias").set_value(alias.c_str());
    program.append_attribute("File").set_value(file.c_str());
    program.append_attribute("Editor").set_value(editor.c_str());
    if (save(error))
        return true;
    programs.remove_child(program);
    return false;
}

bool ProgramAliasFile::Remove(const std::string& alias, std::string& error)
{
    pugi::xml_node entry = findEntry(alias);
    if (!entry)
        return true;
    // The whole tree is copied, since putting back the entry alone would also need its old place
    // and its children.
    pugi::xml_document previous;
    previous.reset(m_document);
    entry.parent().remove_child(entry);
    if (save(error))
        return true;
    m_document.reset(previous);
    return false;
}

bool ProgramAliasFile::save(std::string& error)
{
    kvxml::declareUtf8(m_document);
    std::ostringstream text;
    m_document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    std::string reason;
    if (!platform::SafeSave::write(m_strPath, text.str(), &reason)) {
        error = "The alias file \"" + m_strPath + "\" could not be saved: " + reason;
        return false;
    }
    m_state = State::loaded;
    return true;
}

std::optional<std::string> ProgramAliasFile::FullPath(const std::string& robotFolder, const std::string& file)
{
    // Converted before the check, so that "\etc\passwd" becomes "/etc/passwd" and is turned away
    // as absolute.
    const std::filesystem::path relative = platform::WindowsPath::toNative(file);
    if (file.empty() || relative.is_absolute())
        return std::nullopt;
    // Folding the ".." parts first shows where the path leads: for /f/R1, "Controller\..\Main.prg"
    // gives /f/R1/Main.prg, while "..\R2\Main.prg" gives /f/R2/Main.prg and fails the test below.
    const std::string full = (std::filesystem::path(withSeparator(robotFolder)) / relative).lexically_normal().string();
    if (!platform::PathInside(full, robotFolder))
        return std::nullopt;
    return full;
}

} // namespace torvofactoryopen
