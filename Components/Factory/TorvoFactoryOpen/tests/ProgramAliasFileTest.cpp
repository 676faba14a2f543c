// The alias file of a robot: reading its entries, adding and removing them, and where their programs lie.

#include "Components/Factory/TorvoFactoryOpen/ProgramAliasFile.h"

#include "Platform/Files/WholeFile.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace torvofactoryopentest {

namespace {

using torvofactoryopen::ProgramAlias;
using torvofactoryopen::ProgramAliasFile;

// Adding and listing construct a new ProgramAliasFile each time, so what a test sees has gone
// through the file on disk and not just through memory.
class AliasFile : public testing::Test {
protected:
    std::string folder() const { return m_folder.path().string() + "/R1/"; }
    std::string filePath() const { return folder() + "FactoryOpen.xml"; }
    void writeFile(const std::string& bytes) const { m_folder.write("R1/FactoryOpen.xml", bytes); }
    std::string fileBytes() const { return platform::readWholeFile(filePath()).value_or("<none>"); }

    void add(const std::string& alias, const std::string& file, const std::string& editor = "Text") const
    {
        std::string error;
        EXPECT_TRUE(ProgramAliasFile(folder()).Add(alias, file, editor, error)) << error;
    }

    std::vector<std::string> aliases() const
    {
        std::vector<std::string> found;
        for (const ProgramAlias& entry : ProgramAliasFile(folder()).Entries())
            found.push_back(entry.Alias.value_or("<none>"));
        return found;
    }

    testing_support::TemporaryFolder m_folder;
};

} // namespace

TEST_F(AliasFile, TheFirstAddCreatesTheFileWithItsAttributesInOrder)
{
    // The robot folder is made by hand, as no alias file has been written into it yet and the save
    // needs a folder to write to.
    std::filesystem::create_directories(folder());
    add("Main", "Controller\\Main.prg", "Graphics");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(filePath().c_str()));
    const pugi::xml_node program = document.child("FactoryOpen").child("Programs").child("Program");
    ASSERT_TRUE(program);
    // Gathered as "name=value" in the order of the file, so that comparing the lists checks the
    // order along with the values.
    std::vector<std::string> attributes;
    for (const pugi::xml_attribute attribute : program.attributes())
        attributes.push_back(std::string(attribute.name()) + "=" + attribute.value());
    EXPECT_EQ(attributes, (std::vector<std::string>{"Alias=Main", "File=Controller\\Main.prg", "Editor=Graphics"}));
}

// The file is rewritten three times, by two adds and a removal, and the children of the first
// entry have to outlast them all.
TEST_F(AliasFile, EntriesKeepTheirOrderAndTheMainProgramsWorkpieces)
{
    writeFile("<FactoryOpen><Programs><Program Alias=\"a\" File=\"A.prg\" Editor=\"Text\">"
              "<Workpieces><Workpiece>door.wrl</Workpiece></Workpieces></Program></Programs></FactoryOpen>");
    add("b", "B.prg");
    add("c", "C.prg");
    std::string error;
    EXPECT_TRUE(ProgramAliasFile(folder()).Remove("b", error)) << error;
    EXPECT_EQ(aliases(), (std::vector<std::string>{"a", "c"}));
    const std::optional<std::string> text = ProgramAliasFile(folder()).EntryText("a");
    ASSERT_TRUE(text);
    // The entry is printed without indentation or line breaks, so the element can be searched for
    // as one piece of text.
    EXPECT_NE(text->find("<Workpiece>door.wrl</Workpiece>"), std::string::npos) << *text;
}

// Here the root exists but has no Programs child; the add has to create it there and not start a
// second root.
TEST_F(AliasFile, AProgramsElementIsMadeUnderTheRoot)
{
    writeFile("<FactoryOpen/>");
    add("a", "A.prg");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(filePath().c_str()));
    EXPECT_TRUE(document.child("FactoryOpen").child("Programs").find_child_by_attribute("Program", "Alias", "a"));
}

TEST_F(AliasFile, AnAliasOfAnyCharactersFindsOnlyItsOwnEntry)
{
    // Inside an XPath string the third alias would close the quotes and make the condition true
    // for all entries. "a" and "A" show that letter case counts.
    const std::vector<std::string> all = {"a", "a\"b", "x\" or \"1\"=\"1", "A", "b"};
    std::filesystem::create_directories(folder());
    for (const std::string& alias : all)
        add(alias, alias + ".prg");
    // Each file name was built from its alias, so the File attribute tells which entry was really
    // found.
    for (const std::string& alias : {std::string("a\"b"), std::string("x\" or \"1\"=\"1")}) {
        const std::optional<std::string> text = ProgramAliasFile(folder()).EntryText(alias);
        ASSERT_TRUE(text) << alias;
        pugi::xml_document entry;
        ASSERT_TRUE(entry.load_string(text->c_str()));
        EXPECT_EQ(std::string(entry.child("Program").attribute("File").value()), alias + ".prg");
    }
    // "x" is the beginning of an existing alias; a match on the beginning alone would wrongly
    // succeed.
    EXPECT_FALSE(ProgramAliasFile(folder()).Contains("x"));
    std::string error;
    ASSERT_TRUE(ProgramAliasFile(folder()).Remove("x\" or \"1\"=\"1", error)) << error;
    ASSERT_TRUE(ProgramAliasFile(folder()).Remove("a\"b", error)) << error;
    // The three other entries remain in their old order, so neither removal took a neighbour with
    // it.
    EXPECT_EQ(aliases(), (std::vector<std::string>{"a", "A", "b"}));
}

TEST_F(AliasFile, AFileThatCannotBeReadHasNoEntriesAndRefusesAnAdd)
{
    struct Case {
        const char* label;
        std::string bytes;
    };
    // Each case is stopped at a different point. The first lacks its closing tags and fails to
    // parse. The second parses, but its root is Robot, which the query does not match and Add
    // refuses. The third is well formed and fails by size alone: 16 MiB of blanks plus the markup
    // exceed the limit.
    const Case cases[] = {
        {"does not parse", "<FactoryOpen><Programs><Program Alias=\"a\" File=\"A.prg\"/>"},
        {"another root element", "<Robot><Programs><Program Alias=\"a\" File=\"A.prg\"/></Programs></Robot>"},
        {"over 16 MiB", "<FactoryOpen><Programs><Program Alias=\"a\" File=\"A.prg\"/></Programs>" +
                            std::string(ProgramAliasFile::maxFileBytes, ' ') + "</FactoryOpen>"},
    };
    for (const Case& c : cases) {
        writeFile(c.bytes);
        ProgramAliasFile file(folder());
        EXPECT_TRUE(file.Entries().empty()) << c.label;
        std::string error;
        EXPECT_FALSE(file.Add("b", "B.prg", "Text", error)) << c.label;
        // The message has to name the file, so that the user knows which robot is concerned.
        EXPECT_NE(error.find(filePath()), std::string::npos) << c.label << ": " << error;
        // A refused add must leave the bytes as they were, down to the blanks of the large file.
        EXPECT_EQ(fileBytes(), c.bytes) << c.label;
    }
}

// An empty file does not parse either, but holds no aliases that could be lost, so unlike the
// broken ones it accepts an entry.
TEST_F(AliasFile, AnEmptyFileHasNoEntriesAndTakesAnAdd)
{
    writeFile("");
    EXPECT_TRUE(ProgramAliasFile(folder()).Entries().empty());
    add("a", "A.prg");
    EXPECT_EQ(aliases(), std::vector<std::string>{"a"});
}

TEST_F(AliasFile, MissingAttributesReadAsAbsentAndFilesBecomeNative)
{
    writeFile("<FactoryOpen><Programs><Program File=\"Controller\\Main.prg\"/><Program Alias=\"b\"/>"
              "</Programs></FactoryOpen>");
    const std::vector<ProgramAlias> entries = ProgramAliasFile(folder()).Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].Alias);
    // Comparing the optional with a text also fails when there is no value, so no separate check
    // is needed.
    EXPECT_EQ(entries[0].File, "Controller/Main.prg");
    EXPECT_FALSE(entries[1].File);
    EXPECT_FALSE(entries[1].Editor);
}

TEST_F(AliasFile, SavingIntoAReadOnlyFileIsRefusedAndChangesNothing)
{
    writeFile("<FactoryOpen><Programs><Program Alias=\"a\" File=\"A.prg\"/></Programs></FactoryOpen>");
    const std::string before = fileBytes();
    // With the right to read alone the file still loads, so the refusals below come from the save.
    std::filesystem::permissions(filePath(), std::filesystem::perms::owner_read);
    // One object serves for both attempts, so the second starts from what the first left in
    // memory.
    ProgramAliasFile file(folder());
    std::string error;
    EXPECT_FALSE(file.Add("b", "B.prg", "Text", error));
    EXPECT_FALSE(file.Remove("a", error));
    EXPECT_EQ(fileBytes(), before);
    // These two ask the same object, not the disk: the failed removal must have brought "a" back
    // and the failed add must have taken "b" out again.
    EXPECT_TRUE(file.Contains("a"));
    EXPECT_FALSE(file.Contains("b"));
}

TEST_F(AliasFile, AProgramOutsideTheRobotFolderHasNoPath)
{
    struct Case {
        const char* file;
        std::optional<std::string> expected;
    };
    // R10 begins with the same letters as R1, so comparing the bare beginnings of the paths would
    // let /f/R10/Main.prg through. The paths with r1 and F differ from the robot's folder in case
    // alone. "." leads to the folder itself, which is no program.
    const Case cases[] = {
        {"Controller\\Main.prg", "/f/R1/Controller/Main.prg"},
        {"Controller/Main.prg", "/f/R1/Controller/Main.prg"},
        {"Controller\\..\\Main.prg", "/f/R1/Main.prg"},
        {"..\\R2\\Main.prg", std::nullopt},
        {"Controller\\..\\..\\R10\\Main.prg", std::nullopt},
        {"..\\r1\\Main.prg", std::nullopt},
        {"..\\..\\F\\R1\\Main.prg", std::nullopt},
        {"\\etc\\passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
    };
    // The folder is given with and without its final "/", and both forms must give the same
    // result.
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramAliasFile::FullPath("/f/R1/", c.file), c.expected) << c.file;
        EXPECT_EQ(ProgramAliasFile::FullPath("/f/R1", c.file), c.expected) << c.file;
    }
}

} // namespace torvofactoryopentest
