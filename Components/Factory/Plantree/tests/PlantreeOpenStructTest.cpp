// Open-struct strings taken apart and resolved through the mapping files of their robot.

#include "PlantreeFixture.h"

namespace torvoplantreetest {

namespace {

using namespace TORVOPLANTREELib;

// Robot 1 of "Line 1" maps styles, brushes and colour changes; Robot 2 has a style table without a Name
// column and no other mapping files; Robot 3 has a style table with stray quotes, an index row without a
// cleaning program and a brushes file that is not XML.
class PlantreeOpenStruct : public PlantreeTree {
protected:
    explicit PlantreeOpenStruct(Servers servers = {}) : PlantreeTree(servers)
    {
        write("S1/R1/Mappings/Movements.xml", "<Movements><Directory>Styles/</Directory></Movements>");
        // The Blue program has no file on disk, Green differs from its file in letter case, and
        // Escape climbs five folders up from Styles, past the factory root.
        write("S1/R1/Mappings/Movements.csv",
              "Name,Program\r\nBlue,blue.prg\r\nGreen,GREEN.prg\r\nEscape,../../../../../etc/passwd\r\n");
        write("S1/R1/Styles/green.prg", "MODULE GREEN\r\nENDMODULE\r\n");
        write("S1/R1/Mappings/Brushes.xml", "<Brushes><Directory>Brush\\</Directory></Brushes>");
        // There is no Program column: B1 is found but has no program to give, while B9 is not
        // found at all. The two end in different results.
        write("S1/R1/Mappings/Brushes.csv", "Name,Other\r\nB1,x\r\n");
        write("S1/R1/Mappings/A1cc.xml", "<ColorChange><Directory>CC</Directory></ColorChange>");
        // Five empty lines stand before the rows. A row holds a number, the colour, the fill
        // program and the cleaning program, and the programs may come with or without ".prg".
        write("S1/R1/Controller/Index/A1cc.ndx",
              "\r\n\r\n\r\n\r\n\r\n0,Red,fill,clean\r\n1,Blue,fillb.prg,cleanb\r\n");
        write("S1/R1/CC/CLEAN.PRG", "");
        write("S1/R1/CC/fillb.prg", "");
        write("S1/R2/Mappings/Movements.xml", "<Movements><Directory>Styles</Directory></Movements>");
        write("S1/R2/Mappings/Movements.csv", "Title,Program\r\nBlue,blue.prg\r\n");
        write("S1/R3/Robot.xml", "<Robot><Name>Robot 3</Name></Robot>");
        write("S1/R3/Mappings/Movements.xml", "<Movements><Directory>S</Directory></Movements>");
        // The first row opens a quote that it does not close, the second has quotes in the middle
        // of a field. Lookups of either row are expected to fail.
        write("S1/R3/Mappings/Movements.csv", "Name,Program\r\n\"Blue,blue.prg\r\nRed,\"red\".prg\r\n");
        write("S1/R3/Mappings/A1cc.xml", "<ColorChange><Directory>CC</Directory></ColorChange>");
        // The row ends after the fill program, so Load can be answered and Clean cannot.
        write("S1/R3/Controller/Index/A1cc.ndx", "\r\n\r\n\r\n\r\n\r\n0,Red,fill\r\n");
        write("S1/R3/Mappings/Brushes.xml", "not XML");
    }

    std::string robot1() const { return root() + "S1/R1/"; }
};

// The XML server stays unregistered, so the robot and mapping files cannot be read.
class PlantreeOpenStructWithoutXmlServer : public PlantreeOpenStruct {
protected:
    PlantreeOpenStructWithoutXmlServer() : PlantreeOpenStruct({.xml = false, .csv = true}) {}
};

// The XML server is there but the CSV and editor servers are not, so the lookup gets as far as the
// mapping table and fails on it.
class PlantreeOpenStructWithoutCsvServer : public PlantreeOpenStruct {
protected:
    PlantreeOpenStructWithoutCsvServer() : PlantreeOpenStruct({.xml = true, .csv = false}) {}
};

// Station and robot with the closing separator; a case appends the kind, the alias and, for colour
// changes, the action.
const std::string line1 = "Line 1|Robot 1|";

} // namespace

// Three outcomes are kept apart: S_OK with a null file when the alias has no row, S_FALSE when the
// string's kind, colour or action leads to nothing, and E_FAIL when a part is missing or the path
// or table is refused.
TEST_F(PlantreeOpenStruct, TheProgramFileComesFromTheMappingFiles)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    struct Case {
        std::string openStruct;
        HRESULT result;
        std::string file;
    };
    // BLUE matches the row Blue and yields Styles/blue.prg although no such file exists. Green's
    // row says GREEN.prg, but the answer is spelled green.prg as on disk; likewise "clean" becomes
    // CLEAN.PRG. "fill" gains ".prg", while "fillb.prg" keeps the one it has. Leading blanks are
    // dropped, yet the trailing blank in "Robot 1 " makes it another robot. A table without a Name
    // column gives S_FALSE, a missing table E_FAIL. The run of 100000 separators has nothing but
    // empty parts and gives S_FALSE, unlike the empty string.
    const Case cases[] = {
        {line1 + "movement|BLUE", S_OK, robot1() + "Styles/blue.prg"},
        {"  " + line1 + "Movement|  Green", S_OK, robot1() + "Styles/green.prg"},
        {line1 + "Movement|Nobody", S_OK, "<null>"},
        {line1 + "Movement|Escape", E_FAIL, "<null>"},
        {line1 + "Brushes|B1", E_FAIL, "<null>"},
        {line1 + "Brushes|B9", S_OK, "<null>"},
        {line1 + "ColorChange|red|Clean", S_OK, robot1() + "CC/CLEAN.PRG"},
        {line1 + "ColorChange|Red|LOAD", S_OK, robot1() + "CC/fill.prg"},
        {line1 + "ColorChange|Blue|Load", S_OK, robot1() + "CC/fillb.prg"},
        {line1 + "ColorChange|Red", S_FALSE, "<null>"},
        {line1 + "ColorChange|Red|Other", S_FALSE, "<null>"},
        {line1 + "ColorChange|Green|Load", S_FALSE, "<null>"},
        {line1 + "ColorChange||Load", S_FALSE, "<null>"},
        {line1 + "Paint|x", S_FALSE, "<null>"},
        {line1 + "Movement", E_FAIL, "<null>"},
        {line1 + "Movement|", E_FAIL, "<null>"},
        {"Line 1|Robot 2|Movement|Blue", S_FALSE, "<null>"},
        {"Line 1|Robot 2|Brushes|Blue", E_FAIL, "<null>"},
        {"Line 1|Robot 1 |Movement|Blue", E_FAIL, "<null>"},
        {"..|Robot 1|Movement|Blue", E_FAIL, "<null>"},
        {"Line 1|../../S1/R1|Movement|Blue", E_FAIL, "<null>"},
        {"Line 1|Robot 3|Movement|Blue", E_FAIL, "<null>"},
        {"Line 1|Robot 3|Movement|Red", E_FAIL, "<null>"},
        {"Line 1|Robot 3|ColorChange|Red|Load", S_OK, root() + "S1/R3/CC/fill.prg"},
        {"Line 1|Robot 3|ColorChange|Red|Clean", E_FAIL, "<null>"},
        {"Line 1|Robot 3|Brushes|Red", E_FAIL, "<null>"},
        {"", E_FAIL, "<null>"},
        {std::string(100000, '|'), S_FALSE, "<null>"},
    };
    for (const Case& c : cases) {
        const BSTR openStruct = BSTR::fromUtf8(c.openStruct);
        // The old text must be gone afterwards even when the call fails, so the caller is not left
        // with a stale path.
        BSTR file(u"old");
        EXPECT_EQ(plantree->GetFileFromOpenStruct(openStruct, &file), c.result) << c.openStruct.substr(0, 80);
        EXPECT_EQ(shown(file), c.file) << c.openStruct.substr(0, 80);
        // The caller's string must come back unchanged, however the server cuts it into parts.
        EXPECT_EQ(openStruct.toUtf8(), c.openStruct);
    }
    EXPECT_EQ(plantree->GetFileFromOpenStruct(BSTR(u"a|b|Movement|x"), nullptr), E_POINTER);
}

// A mapping folder's "." and ".." step by name, as on the system the mapping files are written on: a folder they
// step out of need not exist, and the file named is the one on disk that the boundary was judged on.
TEST_F(PlantreeOpenStruct, AMappingFolderStepsOutOfFoldersByName)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    // In the first folder " ." with its blank is a name of its own, so ".." takes it away again
    // and R1/Styles remains; read as a plain ".", it would lead to S1/Styles. In the second, ".."
    // takes away Old, which does not exist on disk.
    for (const std::string directory : {" .\\..\\Styles", "Styles\\Old\\..\\"}) {
        write("S1/R1/Mappings/Movements.xml", "<Movements><Directory>" + directory + "</Directory></Movements>");
        BSTR file;
        EXPECT_EQ(plantree->GetFileFromOpenStruct(BSTR::fromUtf8(line1 + "Movement|GREEN"), &file), S_OK)
            << directory;
        EXPECT_EQ(shown(file), robot1() + "Styles/green.prg") << directory;
    }
}

// Kind and alias come from the string alone, so they are found even for a robot that does not
// exist; the mapping file also needs folders that stay below the root.
TEST_F(PlantreeOpenStruct, KindAliasAndMappingFileOfAString)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    struct Case {
        std::string openStruct;
        HRESULT typeResult;
        int type;
        std::string alias;
        HRESULT mappingResult;
        std::string mappingFile;
    };
    // Movement is the one kind here with a mapping file to answer. An unknown kind such as Paint
    // counts as fsText and keeps its alias, which loses its leading blank but not its trailing
    // one. An empty last part counts as missing, so "Movement|" fails, while the empty alias in
    // "ColorChange||Load" is accepted because another part follows.
    const Case cases[] = {
        {line1 + "movement|BLUE", S_OK, fsMovement, "BLUE", S_OK, robot1() + "Mappings/Movements.csv"},
        {line1 + "Brushes|B1", S_OK, fsBrushes, "B1", E_FAIL, "<null>"},
        {line1 + "COLORCHANGE|Red|Load", S_OK, fsColorChange, "Red", E_FAIL, "<null>"},
        {line1 + "ColorChange||Load", S_OK, fsColorChange, "", E_FAIL, "<null>"},
        {line1 + "Paint| spaced |x", S_OK, fsText, "spaced ", E_FAIL, "<null>"},
        {line1 + "Movement", E_FAIL, fsText, "<null>", E_FAIL, "<null>"},
        {line1 + "Movement|", E_FAIL, fsText, "<null>", E_FAIL, "<null>"},
        {"Line 1|Robot 7|Movement|x", S_OK, fsMovement, "x", S_OK, root() + "S1/Robot 7/Mappings/Movements.csv"},
        {"Line 1|..|Movement|x", S_OK, fsMovement, "x", E_FAIL, "<null>"},
        {"", E_FAIL, fsText, "<null>", E_FAIL, "<null>"},
    };
    for (const Case& c : cases) {
        const BSTR openStruct = BSTR::fromUtf8(c.openStruct);
        int type = 9;
        BSTR alias;
        BSTR mappingFile;
        // Kind and alias share one expected result: where the string is too short, both calls
        // fail, the type is fsText and the alias is null.
        EXPECT_EQ(plantree->GetTypeFromOpenStruct(openStruct, &type), c.typeResult) << c.openStruct;
        EXPECT_EQ(type, c.type) << c.openStruct;
        EXPECT_EQ(plantree->GetAliasFromOpenStruct(openStruct, &alias), c.typeResult) << c.openStruct;
        EXPECT_EQ(shown(alias), c.alias) << c.openStruct;
        EXPECT_EQ(plantree->GetMappingFileFromOpenStruct(openStruct, &mappingFile), c.mappingResult) << c.openStruct;
        EXPECT_EQ(shown(mappingFile), c.mappingFile) << c.openStruct;
        EXPECT_EQ(openStruct.toUtf8(), c.openStruct);
    }
    const BSTR movement = BSTR::fromUtf8(line1 + "Movement|Blue");
    // A null type pointer gives E_FAIL, unlike the two calls below, which answer E_POINTER.
    EXPECT_EQ(plantree->GetTypeFromOpenStruct(movement, nullptr), E_FAIL);
    EXPECT_EQ(plantree->GetAliasFromOpenStruct(movement, nullptr), E_POINTER);
    EXPECT_EQ(plantree->GetMappingFileFromOpenStruct(movement, nullptr), E_POINTER);
}

TEST_F(PlantreeOpenStructWithoutXmlServer, TheFileIsPendingAndLeftAlone)
{
    // Setting the root needs no XML, so newPlantree succeeds here and the missing server shows up
    // at the lookups.
    const com::ComPtr<IPlantree> plantree = newPlantree();
    BSTR file(u"old");
    EXPECT_EQ(plantree->GetFileFromOpenStruct(BSTR::fromUtf8(line1 + "Movement|Blue"), &file), E_PENDING);
    // E_PENDING leaves the caller's string as it was, whereas the failure without the CSV server
    // clears it.
    EXPECT_EQ(shown(file), "old");
    BSTR folder;
    // The controller folder is named in the robot file, so this call depends on the XML server
    // too.
    EXPECT_EQ(plantree->GetPathToRobotControllerInStation(BSTR(u"Line 1"), BSTR(u"Robot 1"), &folder), E_PENDING);
}

TEST_F(PlantreeOpenStructWithoutCsvServer, TheFileFails)
{
    const com::ComPtr<IPlantree> plantree = newPlantree();
    BSTR file(u"old");
    EXPECT_EQ(plantree->GetFileFromOpenStruct(BSTR::fromUtf8(line1 + "Movement|Blue"), &file), E_FAIL);
    EXPECT_EQ(shown(file), "<null>");
}

} // namespace torvoplantreetest
