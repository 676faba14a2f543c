/*
 * Turns topics and their instructions into an XML document and back, addressing elements by
 * numbered paths. Load counts the elements on each level and builds an object for each; Save walks
 * the lists and creates elements under the same paths, so the path constants bind both directions
 * together. Numbers start at 0 and follow list order. Names and texts are UTF-8 in memory and
 * UTF-16 towards the document.
 */
#include "Shared/InstructionCatalogue/CLomarInstructions.h"

#include "Shared/InstructionCatalogue/QorXmlAccess.h"
#include "Platform/Com/ComError.h"

#include <QString>

namespace kvshared {

namespace {

// Fills %1 and, unless second is negative, %2; 0 is a valid index and cannot stand for "none".
// With instructionNamePath, 1 and 2 the result is LomarInstructions\Topic(1)\Instruction(2)\Name.
std::u16string numbered(const char16_t* format, long first, long second = -1)
{
    QString path = QString::fromStdU16String(format).arg(first);
    if (second >= 0)
        path = path.arg(second);
    return path.toStdU16String();
}

std::u16string wide(const std::string& text)
{
    return QString::fromStdString(text).toStdU16String();
}

std::string narrow(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

std::u16string widePath(const std::filesystem::path& file)
{
    // wide decodes UTF-8, so this relies on the platform's narrow paths being UTF-8.
    return wide(file.string());
}

constexpr const char16_t* rootPath = u"LomarInstructions";
// Paths whose last element has no number are the ones Load counts; those ending in Name or Text
// address a single value.
constexpr const char16_t* topicPath = u"LomarInstructions\\Topic";
constexpr const char16_t* topicNamePath = u"LomarInstructions\\Topic(%1)\\Name";
constexpr const char16_t* instructionPath = u"LomarInstructions\\Topic(%1)\\Instruction";
constexpr const char16_t* instructionNamePath = u"LomarInstructions\\Topic(%1)\\Instruction(%2)\\Name";
constexpr const char16_t* instructionTextPath = u"LomarInstructions\\Topic(%1)\\Instruction(%2)\\Text";

} // namespace

bool CLomarInstructions::SameName(const std::string& left, const std::string& right)
{
    // The comparison works on decoded characters, so accented letters match in either case too,
    // which comparing bytes would miss.
    return QString::fromStdString(left).compare(QString::fromStdString(right), Qt::CaseInsensitive) == 0;
}

CLomarInstructionsMainTopic* CLomarInstructions::FindTopic(const std::string& name) const
{
    for (auto position = m_Topics.GetHeadPosition(); position; position = m_Topics.GetNext(position)) {
        // The list goes on owning the topic: the pointer is good until the topic is removed or the
        // catalogue destroyed.
        if (SameName(m_Topics.GetAt(position)->GetName(), name))
            return m_Topics.GetAt(position);
    }
    return nullptr;
}

void CLomarInstructions::RemoveTopic(const std::string& name)
{
    for (auto position = m_Topics.GetHeadPosition(); position; position = m_Topics.GetNext(position)) {
        if (SameName(m_Topics.GetAt(position)->GetName(), name)) {
            // RemoveAt takes the topic out of the list and hands it over for deletion. The return
            // must follow at once, because the loop step would call GetNext on a position that is
            // gone.
            delete m_Topics.RemoveAt(position);
            return;
        }
    }
}

bool CLomarInstructions::Load(const std::filesystem::path& file)
{
    QorXmlAccess xml;
    xml.CreateQorXmlDocument();
    // Zero means loaded. Topics already present stay, so loading the same file twice leaves each
    // of its topics in the list twice.
    if (xml.LoadQorXmlDocument(widePath(file)) != 0)
        return false;
    const long topicCount = xml.CountQorXmlNodes(topicPath);
    for (long topicIndex = 0; topicIndex < topicCount; ++topicIndex) {
        auto* topic = new CLomarInstructionsMainTopic(narrow(xml.GetQorXmlNode(numbered(topicNamePath, topicIndex))));
        // The topic joins the list before its instructions are read, so it already has an owner if
        // one of those reads throws.
        m_Topics.AddTail(topic);
        const long instructionCount = xml.CountQorXmlNodes(numbered(instructionPath, topicIndex));
        for (long index = 0; index < instructionCount; ++index) {
            topic->GetInstructions().AddTail(new CLomarInstructionsInstruction(
                narrow(xml.GetQorXmlNode(numbered(instructionNamePath, topicIndex, index))),
                narrow(xml.GetQorXmlNode(numbered(instructionTextPath, topicIndex, index)))));
        }
    }
    return true;
}

bool CLomarInstructions::Save(const std::filesystem::path& file) const
{
    QorXmlAccess xml;
    xml.CreateQorXmlDocument();
    // A catalogue of no topics still needs its root element, or the file would not load again.
    xml.CreateQorXmlNode(rootPath, u"");
    long topicIndex = 0;
    for (auto position = m_Topics.GetHeadPosition(); position; position = m_Topics.GetNext(position), ++topicIndex) {
        auto* topic = m_Topics.GetAt(position);
        // No call creates the Topic element by itself; it appears only within this path, so a
        // topic without instructions is written through its name.
        xml.CreateQorXmlNode(numbered(topicNamePath, topicIndex), wide(topic->GetName()));
        auto& instructions = topic->GetInstructions();
        long index = 0;
        for (auto at = instructions.GetHeadPosition(); at; at = instructions.GetNext(at), ++index) {
            const auto* instruction = instructions.GetAt(at);
            xml.CreateQorXmlNode(numbered(instructionNamePath, topicIndex, index), wide(instruction->GetName()));
            xml.CreateQorXmlNode(numbered(instructionTextPath, topicIndex, index), wide(instruction->GetText()));
        }
    }
    // The handler covers the save alone; a ComError raised while the elements are created above
    // goes on to the caller.
    try {
        return xml.SaveAsQorXmlDocument(widePath(file)) == 0;
    } catch (const com::ComError&) {
        // The server answers a write it could not make with an error code rather than a result.
        return false;
    }
}

} // namespace kvshared
