#pragma once
// The brush file as lines of the line editor: finding the tables and their configuration lines,
// the lines written for new files and tables, and the store of the active group's tables.

#include "Components/Controls/TorvoBrushEditor/core/CBrushTableGroup.h"

#include <array>
#include <string>
#include <vector>

namespace TORVOEDITORSIMULATORLib {
struct ITorvoEditorSimulator;
}

namespace torvobrush {

class CBrushProgramParser;
class CBrushTableSet;
class CLomar_BrushDataArray;

class CBrushFileText {
public:
    static constexpr int kMaxChannels = 5;
    static constexpr double kDefaultChannelMax = 1000.0;
    using ChannelMaxima = std::array<double, kMaxChannels>;

    CBrushFileText(CBrushProgramParser& parser, CBrushTableSet& tables);

    // Rebuilds the model and the tables from the lines; the groups in order of first appearance.
    // The number of tables found (0: not a brush file).
    int LoadTables();
    std::vector<CLomar_BrushDataArray*> CollectBrushTables() const;
    // The line above the declaration, whatever it holds; empty for a declaration on line 0.
    std::string GetConfigLine(const CLomar_BrushDataArray& item) const;
    // Only a line with the marker sets the maxima; a missing or unreadable value gives 1000.
    static void ReadChannelMaxima(const std::string& configLine, ChannelMaxima& maxima);
    // 1..4 for the first of "A1".."A4" in the name, else 0.
    static int GetApplicatorNumber(const std::string& tableName);

    std::string WriteBrushtableConfigLine(const std::string& alias) const;
    std::string WriteBrushdataDeclaration(const std::string& tableName, int brushCount, int channelCount,
                                          bool fresh) const;
    static std::string StoredDeclarationLine(CLomar_BrushDataArray& item);
    // The item's declaration written over its line; false when the line editor refuses.
    bool WriteDeclarationLine(CLomar_BrushDataArray& item) const;
    // The program of a new file with one table, appended to the (empty) text.
    bool GenerateBrushProgram(const std::string& tableName, int brushCount);
    // The active group's tables written back inside one undo block. False when it stopped early (a
    // table name without a brushdata item, or a declaration on line 0); tables before it are written.
    bool StoreBrushTables();

    const std::vector<CBrushTableGroup>& GetGroups() const { return m_groups; }
    // The brushdata array of that name in the program model; null when there is none.
    CLomar_BrushDataArray* FindBrushTable(const std::string& tableName) const;
    const CBrushTableGroup* FindGroup(const std::string& name) const;
    // Whether any line of the text declares data of that name, of any type (names compared as the language does,
    // case ignored).
    bool HasDeclaration(const std::string& name) const;
    // The line of the last UseBrushTab instruction of a routine Main; -1 when there is none.
    int GetLastUseBrushTabLineOfMain() const;
    // The line after the first MODULE line; 0 when there is none.
    int GetLineAfterModuleHeader() const;
    void SetActiveGroup(const std::string& name) { m_activeGroup = name; }
    const std::string& GetActiveGroup() const { return m_activeGroup; }
    void SetChannelCount(int count) { m_channelCount = count; }
    int GetChannelCount() const { return m_channelCount; }
    ChannelMaxima& GetChannelMaxima() { return m_maxima; }

private:
    TORVOEDITORSIMULATORLib::ITorvoEditorSimulator* Simulator() const;
    bool AddLine(const std::string& line) const;
    bool StoreTable(const std::string& tableName);
    void AddToGroup(const std::string& groupName, const std::string& tableName);

    CBrushProgramParser& m_parser;
    CBrushTableSet& m_tables;
    std::vector<CBrushTableGroup> m_groups;
    std::string m_activeGroup;
    int m_channelCount = 0;
    ChannelMaxima m_maxima = {kDefaultChannelMax, kDefaultChannelMax, kDefaultChannelMax, kDefaultChannelMax,
                              kDefaultChannelMax};
};

} // namespace torvobrush
