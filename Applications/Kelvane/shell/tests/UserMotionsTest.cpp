// The frame's catalogue of user-defined movements: where its definitions are read from and saved to.

#include "ShellFixture.h"

#include "Applications/Kelvane/shell/CUserMotions.h"
#include "Platform/Testing/ModalDialogWatch.h"

namespace kelvanetest {

namespace {

using kelvane::CUserMotions;

// A catalogue with a single linear movement that takes one target parameter. The name goes into
// the XML unescaped, so it must not contain markup characters.
std::string definitions(const std::string& name)
{
    return "<Movements><Instruction><Name>" + name
           + "</Name><Parameters><Parameter><Name>T</Name><Type>DestinationTarget</Type></Parameter>"
             "</Parameters><Movement>Linear</Movement></Instruction></Movements>";
}

std::string firstName(const CUserMotions& motions)
{
    com::ComPtr<IUnknown> catalogue(motions.Get());
    const auto motionbank = catalogue.as<TORVOMOTIONBANKLib::IMotionbank>();
    BSTR name;
    if (!motionbank || motionbank->GetMovementName(0, &name) != S_OK)
        return "<none>";
    return name.toUtf8();
}

class UserMotionsTest : public ShellFixture {
protected:
    UserMotionsTest() { registerComponents(); }

    // Accepts the definitions dialog unchanged.
    static void editUnchanged(CUserMotions& motions)
    {
        // Set up before Edit, which does not return until its dialog is closed.
        testing_support::ModalDialogWatch::whenShown("UserMovements", [](QDialog& dialog) { dialog.accept(); });
        EXPECT_TRUE(motions.Edit());
    }

    std::string factory() const { return (m_folder.path() / "factory").string(); }
    std::filesystem::path programCopy() const { return m_folder.path() / "bin"; }
};

} // namespace

TEST_F(UserMotionsTest, EditsAreSavedWhereTheNextStartReadsThem)
{
    EXPECT_EQ(CUserMotions::UserFile(factory()), m_folder.path() / "factory" / "Settings" / "UserMotions.xml");
    // No user file exists yet, so the first start takes its definitions from the program's copy in
    // bin.
    m_folder.write("bin/UserMotions.xml", definitions("Shipped"));
    CUserMotions first;
    first.Create(factory(), programCopy());
    EXPECT_EQ(firstName(first), "Shipped");
    editUnchanged(first);
    const std::string saved = testing_support::TemporaryFolder::read(CUserMotions::UserFile(factory()));
    EXPECT_NE(saved.find("<Name>Shipped</Name>"), std::string::npos) << saved;

    // The program's copy now differs from the saved user file. Reading "Shipped" below proves that
    // the user's file takes precedence over it.
    m_folder.write("bin/UserMotions.xml", definitions("Reinstalled"));
    CUserMotions next;
    next.Create(factory(), programCopy());
    EXPECT_EQ(firstName(next), "Shipped");
}

TEST_F(UserMotionsTest, AFileThatDoesNotParseIsReportedAndKeptUntilTheUserSaves)
{
    const std::string broken = "<Movements><Instruction>";
    m_folder.write("factory/Settings/UserMotions.xml", broken);
    m_folder.write("bin/UserMotions.xml", definitions("Shipped"));
    // Answers the message box that reports the broken file during Create.
    m_prompts.answerMessageBox(IDOK);
    CUserMotions motions;
    motions.Create(factory(), programCopy());
    EXPECT_TRUE(motions.IsAvailable());
    // The program's valid copy does not step in for the broken user file: the catalogue is
    // available but empty.
    EXPECT_EQ(firstName(motions), "<none>");
    // The broken text must still be there unchanged, so that the user can repair it by hand.
    EXPECT_EQ(testing_support::TemporaryFolder::read(CUserMotions::UserFile(factory())), broken);
}

} // namespace kelvanetest
