#pragma once
// The program aliases of one robot: "FactoryOpen.xml" in the robot's folder, a list of Program entries with the
// attributes Alias, File (relative to the robot folder, stored in Windows form) and Editor, and a Workpieces
// child that belongs to the main program and is carried along unchanged. An alias is found by comparing the
// attribute in code, exactly and case-sensitively: an alias of any characters finds its own entry and no other.

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvofactoryopen {

// An entry as read; a missing attribute is no value. File is native.
struct ProgramAlias {
    std::optional<std::string> Alias;
    std::optional<std::string> File;
    std::optional<std::string> Editor;
};

class ProgramAliasFile {
public:
    static constexpr const char* fileName = "FactoryOpen.xml";
    // Alias files hold a few entries; a larger one is taken as unreadable, so that a hostile file cannot fill
    // the memory.
    static constexpr std::uintmax_t maxFileBytes = 16u << 20;

    // The file of the robot folder (with or without its final "/"); a missing, unreadable or broken file has
    // no entries.
    explicit ProgramAliasFile(const std::string& robotFolder);

    const std::string& path() const { return m_strPath; }
    // Every Program entry of a FactoryOpen/Programs element at any depth, in document order.
    std::vector<ProgramAlias> Entries() const;
    bool Contains(const std::string& alias) const;
    // The XML text of the first entry of the alias, with its children; nothing when there is none.
    std::optional<std::string> EntryText(const std::string& alias) const;

    // Appends an entry (attributes in this order) and saves the file. Refused, with the reason in error and the
    // file unchanged, when the file exists but does not parse or is no alias file, or when saving fails.
    bool Add(const std::string& alias, const std::string& file, const std::string& editor, std::string& error);
    // Removes the first entry of the alias with its children and saves; false with the reason when saving fails.
    bool Remove(const std::string& alias, std::string& error);

    // The full path of an entry's File in the robot folder; nothing when it is empty, absolute or leads out of
    // the folder.
    static std::optional<std::string> FullPath(const std::string& robotFolder, const std::string& file);

private:
    enum class State { missing, loaded, unreadable };

    void load();
    pugi::xml_node findEntry(const std::string& alias) const;
    bool save(std::string& error);

    std::string m_strPath;
    pugi::xml_document m_document;
    State m_state = State::missing;
};

} // namespace torvofactoryopen
