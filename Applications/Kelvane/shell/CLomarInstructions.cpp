/*
 * Reads the catalogue through numbered node paths and finds topics and instructions by name. Read
 * counts the topics, then fetches each one's name and instructions by index, so the lists keep the
 * file's order and a search returns the first of several equal names. Read adds to m_Topics
 * without clearing it, so a second call on the same object appends to what is there.
 */
#include "Applications/Kelvane/shell/CLomarInstructions.h"

#include "Applications/Kelvane/shell/QorXmlAccess.h"

#include <QString>

namespace kelvane {

namespace {

// Puts the indexes into a node path: 2 and 0 turn Topic(%1)\Instruction(%2) into
// Topic(2)\Instruction(0). A negative second index means that the path has only one placeholder.
std::u16string numbered(const char16_t* format, LONG first, LONG second = -1)
{
    QString path = QString::fromStdU16String(format).arg(first);
    if (second >= 0)
        path = path.arg(second);
    return path.toStdU16String();
}

} // namespace

bool CLomarInstructions::SameName(const std::u16string& left, const std::u16string& right)
{
    return QString::fromStdU16String(left).compare(QString::fromStdU16String(right), Qt::CaseInsensitive) == 0;
}

CLomarInstructionsMainTopic* CLomarInstructions::FindTopic(const std::u16string& name) const
{
    for (auto position = m_Topics.GetHeadPosition(); position; position = m_Topics.GetNext(position)) {
        if (SameName(m_Topics.GetAt(position)->GetName(), name))
            return m_Topics.GetAt(position);
    }
    return nullptr;
}

CLomarInstructionsInstruction* CLomarInstructionsMainTopic::FindInstruction(const std::u16string& name) const
{
    for (auto position = m_Instructions.GetHeadPosition(); position; position = m_Instructions.GetNext(position)) {
        if (CLomarInstructions::SameName(m_Instructions.GetAt(position)->GetName(), name))
            return m_Instructions.GetAt(position);
    }
    return nullptr;
}

void CLomarInstructions::Read(const std::filesystem::path& file)
{
    QorXmlAccess xml;
    xml.CreateQorXmlDocument();
    // Any result but 0 counts as a failed load and leaves m_Topics as it was.
    if (xml.LoadQorXmlDocument(QString::fromStdString(file.string()).toStdU16String()) != 0)
        return;
    const LONG topicCount = xml.CountQorXmlNodes(u"LomarInstructions\\Topic");
    for (LONG topicIndex = 0; topicIndex < topicCount; ++topicIndex) {
        auto* topic = new CLomarInstructionsMainTopic(xml.GetQorXmlNode(numbered(u"LomarInstructions\\Topic(%1)\\Name", topicIndex)));
        // Added before its instructions are read, so that the list already owns the topic if a
        // later server call throws.
        m_Topics.AddTail(topic);
        const LONG instructionCount =
            xml.CountQorXmlNodes(numbered(u"LomarInstructions\\Topic(%1)\\Instruction", topicIndex));
        for (LONG index = 0; index < instructionCount; ++index) {
            topic->GetInstructions().AddTail(new CLomarInstructionsInstruction(
                xml.GetQorXmlNode(numbered(u"LomarInstructions\\Topic(%1)\\Instruction(%2)\\Name", topicIndex, index)),
                xml.GetQorXmlNode(numbered(u"LomarInstructions\\Topic(%1)\\Instruction(%2)\\Text", topicIndex, index))));
        }
    }
}

} // namespace kelvane
