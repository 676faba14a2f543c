#pragma once
// The instruction catalogue: topics in file order, each with its instructions, read from the catalogue file
// "LomarInstructions.xml" through the XML document server.

#include "Applications/Kelvane/shell/CLomarInstructionsMainTopic.h"
#include "Shared/List/CList.h"

#include <filesystem>
#include <string>

namespace kelvane {

class CLomarInstructions {
public:
    CLomarInstructions() = default;
    virtual ~CLomarInstructions() { m_Topics.DeleteAll(); }
    CLomarInstructions(const CLomarInstructions&) = delete;
    CLomarInstructions& operator=(const CLomarInstructions&) = delete;

    // A file the XML server cannot load leaves the catalogue empty; throws com::ComError when a call of the
    // server fails.
    void Read(const std::filesystem::path& file);
    QorList::CList<CLomarInstructionsMainTopic>& GetTopics() { return m_Topics; }
    // The first topic of that name, compared without regard to case; null when none.
    CLomarInstructionsMainTopic* FindTopic(const std::u16string& name) const;

    // Names compared as the catalogue compares them.
    static bool SameName(const std::u16string& left, const std::u16string& right);

private:
    QorList::CList<CLomarInstructionsMainTopic> m_Topics;
};

} // namespace kelvane
