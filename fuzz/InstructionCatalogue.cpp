// Any instruction catalogue file that loads is saved and loads again with the same topics and instructions, names
// and texts byte for byte, and its next save writes the same bytes. It is read and written by the document server.

#include "fuzz/FuzzCheck.h"
#include "fuzz/ServedFolder.h"

#include "Shared/InstructionCatalogue/CLomarInstructions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using kvshared::CLomarInstructions;

// Each topic's name, then each of its instructions' name and text, in catalogue order.
std::vector<std::string> contents(CLomarInstructions& catalogue)
{
    std::vector<std::string> all;
    auto& topics = catalogue.GetTopics();
    for (auto topic = topics.GetHeadPosition(); topic; topic = topics.GetNext(topic)) {
        all.push_back("topic " + topics.GetAt(topic)->GetName());
        auto& instructions = topics.GetAt(topic)->GetInstructions();
        for (auto instruction = instructions.GetHeadPosition(); instruction;
             instruction = instructions.GetNext(instruction)) {
            all.push_back("name " + instructions.GetAt(instruction)->GetName());
            all.push_back("text " + instructions.GetAt(instruction)->GetText());
        }
    }
    return all;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes hold every shape of topic and instruction.
    if (size > 64 * 1024)
        return 0;
    static const kelvanefuzz::ServedFolder files{"libQorXml.so"};
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CLomarInstructions catalogue;
    if (!catalogue.Load(files.write("input.xml", bytes)))
        return 0;
    kelvanefuzz::require(catalogue.Save(files.file("first.xml")), "a loaded catalogue saves", bytes);
    const std::string first = files.read("first.xml");
    CLomarInstructions reloaded;
    kelvanefuzz::require(reloaded.Load(files.file("first.xml")), "a saved catalogue loads", first);
    kelvanefuzz::require(contents(reloaded) == contents(catalogue), "a saved catalogue loads with the same contents",
                         bytes + "\n-- saved:\n" + first + "\n-- loaded:\n" + joined(contents(reloaded)));
    kelvanefuzz::require(reloaded.Save(files.file("second.xml")) &&
                             files.read("second.xml") == first,
                         "a catalogue saves the same bytes again", first);
    return 0;
}
