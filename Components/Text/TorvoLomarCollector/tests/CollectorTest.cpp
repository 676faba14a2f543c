/*
 * Runs the registered collector component against small program files written to a temporary
 * folder. Each module has its own name but declares a robtarget with the shared name p10, so
 * looking up a module name shows whether a file was taken in, and the x coordinate of p10 shows
 * which file answered. The fixture registers the library first, because the tests create the
 * collector by its prog id. The tests then cover adding folders and single files, lookups, null
 * arguments, clearing and the item members.
 */
#include "Platform/Testing/BuildFolders.h"
#include "Shared/Testing/RegisteredProgram.h"
#include "Components/Text/TorvoLomarCollector/TorvoLomarCollectorInterfaces.h"

#include <filesystem>

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;
using TORVOLOMARCOLLECTORLib::ICollector;

const std::string collectorPath = testing_support::BuildFolders::programFolder() + "/libTorvoLomarCollector.so";

// A module named moduleName declaring the robtarget p10 with x as its first coordinate.
std::string programText(const std::string& moduleName, int x)
{
    // The x value is the fingerprint of a program: with x = 2 the declaration reads
    // p10:=[[2,0,0],... and a lookup that yields 2 was answered by that module.
    return "MODULE " + moduleName + "\r\n  PERS robtarget p10:=[[" + std::to_string(x) +
           ",0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];\r\n  PROC main()\r\n"
           "    MoveL p10,v100,fine,tool0;\r\n  ENDPROC\r\nENDMODULE\r\n";
}

// Registration happens in the constructor, before a test body runs, so that create can resolve the
// prog id there.
class Collector : public RegisteredProgram {
protected:
    Collector() { EXPECT_EQ(runRegistrationTool({collectorPath}), 0); }

    // A.PRG, b.mod and c.Sys are programs; d.txt, the file named .mod and the folder e.mod hold programs too,
    // which the collector must leave out.
    std::filesystem::path programFolder()
    {
        // The x values number the files 1 to 6 in this order. The mixed case of .PRG, .mod and
        // .Sys shows that extensions are compared without regard to case.
        m_folder.write("programs/A.PRG", programText("ModA", 1));
        m_folder.write("programs/b.mod", programText("ModB", 2));
        m_folder.write("programs/c.Sys", programText("ModC", 3));
        m_folder.write("programs/d.txt", programText("ModD", 4));
        m_folder.write("programs/.mod", programText("ModDot", 5));
        // Covers two mistakes at once: taking a folder for a program because its name ends in
        // .mod, and descending into subfolders.
        m_folder.write("programs/e.mod/inner.mod", programText("ModE", 6));
        return m_folder.path() / "programs";
    }

    // Answers -1 for a null item or one that is no robtarget. No test file uses a negative x, so a
    // failed lookup cannot pass for a real coordinate.
    static double xOf(IUnknown* item)
    {
        com::ComPtr<IRobTarget> target;
        if (!item || FAILED(item->QueryInterface(IID_IRobTarget, target.putVoid())) || !target)
            return -1;
        com::ComPtr<IPos> trans;
        target->trans(trans.put());
        double x = -1;
        trans->get_X(&x);
        return x;
    }

    // Get answers S_OK for an unknown name too, so only the returned pointer tells whether the
    // module is there.
    static bool knows(ICollector* collector, const char16_t* name)
    {
        com::ComPtr<IUnknown> item;
        EXPECT_EQ(collector->Get(BSTR(name), item.put()), S_OK);
        return static_cast<bool>(item);
    }
};

TEST_F(Collector, AFolderGivesItsProgramFilesAndTheFirstAndLastAddedAnswer)
{
    const auto folder = programFolder();
    {
        // The collector and the items fetched from it live in this inner block, so that they are
        // released before the last check asks whether the server can unload.
        auto collector = create<ICollector>("TorvoLomarCollector.Collector");
        int result = 0;
        ASSERT_EQ(collector->AddDirectory(bstr(folder.string()), &result), S_OK);
        EXPECT_EQ(result, 0);
        for (const char16_t* name : {u"ModA", u"ModB", u"ModC"})
            EXPECT_TRUE(knows(collector.get(), name)) << utf8(BSTR(name));
        for (const char16_t* name : {u"ModD", u"ModDot", u"ModE"})
            EXPECT_FALSE(knows(collector.get(), name)) << utf8(BSTR(name));

        // All three programs hold a p10; Get answers with the one added first, x = 1 from A.PRG.
        com::ComPtr<IUnknown> first;
        ASSERT_EQ(collector->Get(BSTR(u"p10"), first.put()), S_OK);
        EXPECT_EQ(xOf(first.get()), 1);
        // AllDataOf yields one entry per name and the last added program wins: three p10
        // declarations give a count of 1 and x = 3 from c.Sys.
        com::ComPtr<IDataCollection> robtargets;
        ASSERT_EQ(collector->AllDataOf(BSTR(u"robtarget"), robtargets.put()), S_OK);
        LONG count = 0;
        robtargets->get_Count(&count);
        ASSERT_EQ(count, 1);
        com::ComPtr<IData> last;
        robtargets->get_Item(VARIANT(LONG{1}), last.put());
        EXPECT_EQ(xOf(last.get()), 3);
        // The live objects keep the server loaded; once the block has released them the answer
        // turns to S_OK.
        EXPECT_NE(serverCanUnloadNow(), S_OK);
    }
    EXPECT_EQ(serverCanUnloadNow(), S_OK);
}

TEST_F(Collector, AFolderNameWithATrailingSeparatorOrNoneFindsTheSameFiles)
{
    const auto folder = programFolder().string();
    // A backslash counts as a trailing separator as well as a slash.
    for (const std::string& name : {folder, folder + "/", folder + "\\"}) {
        auto collector = create<ICollector>("TorvoLomarCollector.Collector");
        int result = 0;
        ASSERT_EQ(collector->AddDirectory(bstr(name), &result), S_OK) << name;
        EXPECT_TRUE(knows(collector.get(), u"ModC")) << name;
        EXPECT_FALSE(knows(collector.get(), u"ModE")) << name;
    }
}

TEST_F(Collector, MissingFoldersAndFilesAddNothing)
{
    auto collector = create<ICollector>("TorvoLomarCollector.Collector");
    int result = 0;
    EXPECT_EQ(collector->AddDirectory(bstr((m_folder.path() / "missing").string()), &result), S_OK);
    // A missing folder is reported through result, 1 instead of 0, while the call itself succeeds.
    EXPECT_EQ(result, 1);
    result = 0;
    EXPECT_EQ(collector->AddFile(bstr((m_folder.path() / "missing.mod").string()), &result), S_OK);
    // Unlike a missing folder, a missing file leaves 0 in result.
    EXPECT_EQ(result, 0);
    com::ComPtr<IDataCollection> robtargets;
    ASSERT_EQ(collector->AllDataOf(BSTR(u"robtarget"), robtargets.put()), S_OK);
    // Starting from -1 proves that the 0 was written by the collection.
    LONG count = -1;
    robtargets->get_Count(&count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(collector->AddDirectory(BSTR(u"x"), nullptr), E_POINTER);
    EXPECT_EQ(collector->AddFile(BSTR(u"x"), nullptr), E_POINTER);
}

// Any file can be added, whatever its extension; the same file twice gives two programs.
TEST_F(Collector, FilesAreAddedOneByOneAndReleasedTogether)
{
    const auto folder = programFolder();
    auto collector = create<ICollector>("TorvoLomarCollector.Collector");
    int result = 0;
    // AddDirectory leaves d.txt out because of its extension, but AddFile takes it.
    EXPECT_EQ(collector->AddFile(bstr((folder / "d.txt").string()), &result), S_OK);
    EXPECT_EQ(collector->AddFile(bstr((folder / "b.mod").string()), &result), S_OK);
    EXPECT_EQ(collector->AddFile(bstr((folder / "b.mod").string()), &result), S_OK);
    com::ComPtr<IUnknown> p10;
    collector->Get(BSTR(u"p10"), p10.put());
    // d.txt was added first, so its x = 4 answers for p10 and not the 2 of b.mod.
    EXPECT_EQ(xOf(p10.get()), 4);

    com::ComPtr<IItem> resolved;
    EXPECT_EQ(collector->GetItem(BSTR(u"p10"), typeData, BSTR(u"robtarget"), nullptr, resolved.put()), S_OK);
    EXPECT_EQ(xOf(resolved.get()), 4);
    // The name exists but not as a routine: the call succeeds, and the pointer that held p10 until
    // now comes back empty.
    EXPECT_EQ(collector->GetItem(BSTR(u"p10"), typeRoutine, BSTR(u""), nullptr, resolved.put()), S_OK);
    EXPECT_FALSE(resolved);

    EXPECT_EQ(collector->Clean(), S_OK);
    EXPECT_FALSE(knows(collector.get(), u"ModD"));
}

TEST_F(Collector, TheItemMembersOfACollectionOfPrograms)
{
    auto collector = create<ICollector>("TorvoLomarCollector.Collector");
    LONG type = -1;
    EXPECT_EQ(collector->get_Type(&type), S_OK);
    EXPECT_EQ(type, typeProgramCollection);
    EXPECT_EQ(collector->get_Type(nullptr), E_POINTER);
    LONG line = 0;
    EXPECT_EQ(collector->get_Line(&line), E_NOTIMPL);
    EXPECT_EQ(collector->put_Line(3), E_NOTIMPL);
    int parsed = 0;
    EXPECT_EQ(collector->Parse(BSTR(u"MODULE x"), &parsed), E_NOTIMPL);
    // The null check comes before the refusal, so a null result pointer gives E_POINTER although
    // Parse is not implemented here.
    EXPECT_EQ(collector->Parse(BSTR(u"MODULE x"), nullptr), E_POINTER);
    BSTR text;
    EXPECT_EQ(collector->GetAsLine(&text), E_NOTIMPL);
    EXPECT_EQ(collector->GetAsLine(nullptr), E_POINTER);
    EXPECT_EQ(collector->ShiftLines(0, 4), S_OK);
    EXPECT_EQ(collector->ReportModification(nullptr, 2), E_PENDING);
    EXPECT_EQ(collector->put_Name(BSTR(u"Station")), S_OK);
    EXPECT_EQ(collector->get_Name(&text), S_OK);
    EXPECT_EQ(text, BSTR(u"Station"));
    com::ComPtr<IDataCollection> data;
    EXPECT_EQ(collector->AllDataOf(BSTR(u""), data.put()), E_PENDING);
    // A null target gives E_PENDING here, whereas Get and GetItem answer E_POINTER.
    EXPECT_EQ(collector->AllDataOf(BSTR(u"robtarget"), nullptr), E_PENDING);
    EXPECT_EQ(collector->Get(BSTR(u"p10"), nullptr), E_POINTER);
    EXPECT_EQ(collector->GetItem(BSTR(u"p10"), typeData, BSTR(u""), nullptr, nullptr), E_POINTER);
}

} // namespace

} // namespace torvolomartest
