// Any file the brush editor opens as a brush file, saved with no edit, opens again with the same tables, and its
// next save writes the same bytes. The file goes through the registered line editor, as the control's does.

#include "fuzz/FuzzCheck.h"
#include "fuzz/ServedFolder.h"

#include "Components/Controls/TorvoBrushEditor/core/CBrushFileText.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushProgramParser.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/InstanceCreation.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using torvobrush::CBrushFileText;

// A brush file open in its own line editor, its tables loaded and its first group chosen as the control does.
class OpenBrushFile {
public:
    explicit OpenBrushFile(const std::filesystem::path& file)
    {
        const bool opened = m_lineEditor->OpenFile(BSTR::fromUtf8(file.string())) == S_OK;
        m_tableCount = opened ? m_fileText.LoadTables() : 0;
        if (m_tableCount > 0)
            chooseFirstGroup();
    }

    int tableCount() const { return m_tableCount; }

    bool store() { return m_fileText.StoreBrushTables(); }

    bool saveAs(const std::filesystem::path& file) { return m_lineEditor->SaveAs(BSTR::fromUtf8(file.string())) == S_OK; }

    // Each table's name and declaration, in the order of the file.
    std::vector<std::string> tables() const
    {
        std::vector<std::string> all;
        for (torvobrush::CLomar_BrushDataArray* table : m_fileText.CollectBrushTables())
            all.push_back(table->GetName() + " " + table->Format());
        return all;
    }

private:
    using LineEditor = TORVOEDITORSIMULATORLib::ITorvoEditorSimulator;

    static com::ComPtr<LineEditor> newLineEditor()
    {
        com::ComPtr<LineEditor> lineEditor;
        kelvanefuzz::require(com::InstanceCreation::create(TORVOEDITORSIMULATORLib::progId, lineEditor) == S_OK,
                             "a line editor is made");
        return lineEditor;
    }

    void chooseFirstGroup()
    {
        const auto& group = m_fileText.GetGroups().front();
        const torvobrush::CLomar_BrushDataArray* item = m_fileText.FindBrushTable(group.m_tableNames.front());
        const int channels = item ? item->GetChannelCount() : 0;
        if (channels < 3 || channels > CBrushFileText::kMaxChannels || !m_tables.SelectTable(group.m_tableNames.front()))
            return;
        m_fileText.SetChannelCount(channels);
        CBrushFileText::ReadChannelMaxima(m_fileText.GetConfigLine(*m_tables.GetCurrentTable()->GetItem()),
                                          m_fileText.GetChannelMaxima());
        m_fileText.SetActiveGroup(group.m_strName);
    }

    com::ComPtr<LineEditor> m_lineEditor = newLineEditor();
    torvobrush::CBrushProgramParser m_parser{m_lineEditor.get()};
    torvobrush::CBrushTableSet m_tables;
    CBrushFileText m_fileText{m_parser, m_tables};
    int m_tableCount = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes hold every shape of table and configuration line.
    if (size > 64 * 1024)
        return 0;
    static const kelvanefuzz::ServedFolder files{"libTorvoEditorSimulator.so"};
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    OpenBrushFile file(files.write("input.prg", bytes));
    // A store that stops early is refused by the control, which then saves nothing.
    if (file.tableCount() == 0 || !file.store())
        return 0;
    kelvanefuzz::require(file.saveAs(files.file("first.prg")), "an open brush file saves", bytes);
    const std::string first = files.read("first.prg");
    OpenBrushFile reopened(files.file("first.prg"));
    kelvanefuzz::require(reopened.tableCount() == file.tableCount() && reopened.tables() == file.tables(),
                         "a saved brush file opens with the same tables", bytes + "\n-- saved:\n" + first);
    kelvanefuzz::require(reopened.store() && reopened.saveAs(files.file("second.prg")) &&
                             files.read("second.prg") == first,
                         "a brush file saves the same bytes again", first);
    return 0;
}
