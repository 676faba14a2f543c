#pragma once
// Keeps the parser's model in step with an edited text without parsing it all again, and changes
// the model by name. Each change reaches the views as a notification with the caller's origin.
// The parser's edit operations delegate here; the object lives for one call.

#include "Shared/LomarModel/HintOrigin.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvane {

class CLomarParser;
class CLomarRobtarget;
class CLomar_Item;
class CLomar_Module;
class CLomar_Robtarget;

class LomarModelSync {
public:
    explicit LomarModelSync(CLomarParser& parser) : m_parser(parser) {}

    void ShiftLines(int line, int delta, HintOrigin origin);
    void ParseLines(int line, HintOrigin origin);
    void DeleteItem(const std::string& name, HintOrigin origin, bool deletePoints);
    int DeleteUnusedRobtargets();
    // Pattern: one "%i" (or "%d") for the number, "%%" for a percent sign; any other "%" stays
    // as written. Empty means "p%i0"; a pattern without a number field gets "%i" appended.
    // With nextNumber, the search starts there and nextNumber is left after the number taken, so that a caller
    // naming many points in a row does not search from 1 each time.
    // The value text is left to Format, which writes it afresh anyway: generators name thousands of points.
    std::unique_ptr<CLomar_Robtarget> CreateRobtargetData(const CLomarRobtarget& value, const std::string& pattern,
                                                          int* nextNumber = nullptr);
    // The name CreateRobtargetData would give, for a caller that writes the declaration as text itself.
    std::string FreeRobtargetName(const std::string& pattern, int* nextNumber = nullptr);

private:
    // False when the line held a declaration or an instruction: without it no block can have become
    // whole that was not whole before. A line the model holds nothing for may have been a stray
    // block line that kept one from being read.
    bool RemoveLine(int line);
    void ParseLineInPlace(int line, const std::string& text, HintOrigin origin);
    void CompleteBlockAt(int line, HintOrigin origin);
    void ReparseSameKind(CLomar_Item& old, CLomar_Item& fresh, const std::string& text, HintOrigin origin);
    void ReplaceItem(int line, std::unique_ptr<CLomar_Item> fresh, HintOrigin origin);
    void InsertIntoBlock(std::unique_ptr<CLomar_Item> fresh, int line, HintOrigin origin);
    void UnlinkAndDelete(int line, HintOrigin origin, const std::string& moduleName);
    void RebuildBrokenBlock(CLomar_Item& old, int line, HintOrigin origin);
    void BuildNewBlock(std::unique_ptr<CLomar_Item> fresh, int line, HintOrigin origin);
    void AddBuiltModule(const CLomar_Item& range, HintOrigin origin);
    void DeleteRoutinePoints(const CLomar_Item& item);
    // After a line that opens, closes or breaks blocks was edited at the line: the modules whose reading
    // passes it are read again, and replace those the model holds where they differ.
    // A module and where its header stands once the edit is made; -1 for a header on a removed line.
    struct HeldModule {
        CLomar_Module* module;
        int header;
    };
    std::vector<HeldModule> HeldModules(int line, int removedCount) const;
    void ResyncModules(int line, HintOrigin origin, const std::vector<HeldModule>& before);
    // The top line of the modules whose reading may reach the line: below the nearest line that ends
    // every reading reaching it.
    int FirstLineOfModulesReaching(int line);

    CLomarParser& m_parser;
};

} // namespace kelvane
