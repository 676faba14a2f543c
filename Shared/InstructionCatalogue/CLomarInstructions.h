#pragma once
// The instruction catalogue: topics in catalogue order, which it owns, moved between memory and the catalogue
// file "LomarInstructions.xml" through the XML document server.

#include "Shared/InstructionCatalogue/CLomarInstructionsMainTopic.h"
#include "Shared/List/CList.h"

#include <filesystem>
#include <string>

namespace kvshared {

class CLomarInstructions {
public:
    CLomarInstructions() = default;
    virtual ~CLomarInstructions() { m_Topics.DeleteAll(); }
    CLomarInstructions(const CLomarInstructions&) = delete;
    CLomarInstructions& operator=(const CLomarInstructions&) = delete;

    // Appends the file's topics; false, with the catalogue unchanged, when the file does not load.
    bool Load(const std::filesystem::path& file);
    // Writes the whole catalogue as a new document; false when the file could not be written, which then
    // keeps its old contents.
    bool Save(const std::filesystem::path& file) const;

    QorList::CList<CLomarInstructionsMainTopic>& GetTopics() { return m_Topics; }
    // The first topic of that name, letter case ignored; null when none.
    CLomarInstructionsMainTopic* FindTopic(const std::string& name) const;
    // Deletes only the first topic of that name, with its instructions.
    void RemoveTopic(const std::string& name);

    // Names compared as the catalogue compares them: UTF-8, letter case ignored.
    static bool SameName(const std::string& left, const std::string& right);

private:
    QorList::CList<CLomarInstructionsMainTopic> m_Topics;
};

} // namespace kvshared
