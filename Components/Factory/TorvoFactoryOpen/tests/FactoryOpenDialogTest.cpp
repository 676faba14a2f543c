// Opening a program through the factory open server: an alias of the robot chosen in the tree, the tabs that
// filter the aliases, browsing the robot's folder, and the choice remembered for the next time.

#include "FactoryOpenFixture.h"

#include "Components/Factory/TorvoFactoryOpen/CDlgFactoryOpen.h"

#include "Platform/Com/Variant.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Shared/Registry/CRegistry.h"

#include <QTabBar>
#include <QTreeWidget>

#include <pugixml.hpp>

namespace torvofactoryopentest {

namespace {

using torvofactoryopen::CDlgFactoryOpen;

// The doubled backslash is a single one in the file, the Windows form; the path handed out has
// "Controller/Main.prg" instead.
const std::string mainEntry = "<Program Alias=\"Main\" File=\"Controller\\Main.prg\" Editor=\"Text\"/>";

// A text that does not parse reads as "<no entry>", so it is not mistaken for an entry whose
// attribute is missing or empty, which reads as an empty string.
std::string attributeOf(const std::string& entryText, const char* name)
{
    pugi::xml_document entry;
    if (!entry.load_string(entryText.c_str()))
        return "<no entry>";
    return entry.child("Program").attribute(name).value();
}

} // namespace

// A newline or a mark that turns the writing direction would hide what an alias holds: its row shows their
// codes, and the choice hands out the entry as its file has it.
TEST_F(FactoryOpen, AnAliasGivesItsProgramAndItsEntry)
{
    const struct {
        std::string entry;
        QString row;
        std::string alias;
    } cases[] = {
        {mainEntry, "Main", "Main"},
        {"<Program Alias=\"Main&#10;\xE2\x80\xAE" "gnp\" File=\"Controller\\Main.prg\" Editor=\"Text\"/>",
         "Main\\x0A\\u202Egnp", "Main\n\xE2\x80\xAE" "gnp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias);
        writeAliases(c.entry);
        const Result result = open([&c](QDialog& dialog) {
            selectRobot(dialog);
            EXPECT_EQ(rows(dialog), QStringList{c.row});
            selectRow(dialog, c.row);
            clickOk(dialog);
        });
        EXPECT_EQ(result.hr, S_OK);
        EXPECT_EQ(result.file, robotFolder() + "Controller/Main.prg");
        // Parsing the returned text again resolves its character references, so the comparison is
        // with the real newline and not with the codes of the row.
        EXPECT_EQ(attributeOf(result.data, "Alias"), c.alias);
        // The entry keeps the Windows form of its file, although the path in the first string is
        // native.
        EXPECT_EQ(attributeOf(result.data, "File"), "Controller\\Main.prg");
    }
}

// The five entries differ in one point each: "T" drops out under the Graphics tab, "N" stays
// because it names no editor, "g" stays because "graphics" matches in spite of its case. The entry
// without an alias appears in neither list.
TEST_F(FactoryOpen, AnEditorTabListsItsEditorAndEntriesWithoutOne)
{
    writeAliases("<Program Alias=\"G\" File=\"G.prg\" Editor=\"Graphics\"/>"
                 "<Program Alias=\"T\" File=\"T.prg\" Editor=\"Text\"/>"
                 "<Program Alias=\"N\" File=\"N.prg\"/>"
                 "<Program Alias=\"g\" File=\"g.prg\" Editor=\"graphics\"/>"
                 "<Program File=\"NoAlias.prg\" Editor=\"Graphics\"/>");
    open([](QDialog& dialog) {
        selectRobot(dialog);
        EXPECT_EQ(rows(dialog), (QStringList{"G", "T", "N", "g"}));
        selectTab(dialog, CDlgFactoryOpen::tabGraphics);
        EXPECT_EQ(rows(dialog), (QStringList{"G", "N", "g"}));
        dialog.reject();
    });
}

TEST_F(FactoryOpen, CancelGivesTwoNullStrings)
{
    writeAliases(mainEntry);
    const Result result = open([](QDialog& dialog) {
        selectRobot(dialog);
        // A row is chosen before the cancel, so the null strings come from the cancel and not from
        // an empty choice.
        selectRow(dialog, "Main");
        dialog.reject();
    });
    EXPECT_EQ(result.hr, S_OK);
    EXPECT_EQ(result.file, "<null>");
    EXPECT_EQ(result.data, "<null>");
}

// Null is tried in both positions, with a valid pointer in the other one, whose text must survive
// both calls.
TEST_F(FactoryOpen, ANullPointerIsRefusedWithoutADialog)
{
    const com::ComPtr<TorvoFactoryOpenLib::IFactory> server = newServer();
    BSTR kept = qorfactorytest::text("kept");
    EXPECT_EQ(server->Open(nullptr, &kept), E_POINTER);
    EXPECT_EQ(server->Open(&kept, nullptr), E_POINTER);
    EXPECT_EQ(kept.toUtf8(), "kept");
}

// Takes the way of a scripting client: the method is found by its name, then called through Invoke
// with the two results as references.
TEST_F(FactoryOpen, LateBoundCallersPassBothStringsByReference)
{
    writeAliases(mainEntry);
    const com::ComPtr<TorvoFactoryOpenLib::IFactory> server = newServer();
    // Written in lower case on purpose: the look-up has to find Open whatever the case of the
    // name.
    std::u16string name = u"open";
    LPOLESTR names[] = {name.data()};
    DISPID dispid = 0;
    ASSERT_EQ(server->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid), S_OK);
    EXPECT_EQ(dispid, TorvoFactoryOpenLib::dispid::IFactory::Open);
    // Registered before Invoke, which does not return until the dialog has ended.
    testing_support::ModalDialogWatch::whenShown("CDlgFactoryOpen", [](QDialog& dialog) {
        selectRobot(dialog);
        selectRow(dialog, "Main");
        clickOk(dialog);
    });
    BSTR file;
    BSTR data;
    // DISPPARAMS holds the arguments last first, so strData stands before strFile. Swapped, the
    // path would arrive in the variable for the entry.
    VARIANT arguments[] = {VARIANT::byRef(&data), VARIANT::byRef(&file)};
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    EXPECT_EQ(server->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                             nullptr),
              S_OK);
    EXPECT_EQ(shown(file), robotFolder() + "Controller/Main.prg");
    EXPECT_EQ(attributeOf(shown(data), "Alias"), "Main");
}

// The user is told, and may choose another alias: the dialog stays open.
TEST_F(FactoryOpen, AProgramOutsideTheRobotFolderIsNotHandedOut)
{
    // The file really exists in the neighbouring folder, so the refusal is due to where it lies
    // and not to a missing file.
    write("S1/R2/Secret.prg", "MODULE SECRET\r\nENDMODULE\r\n");
    // The second path differs from the robot's folder R1 in letter case alone; on a case-sensitive
    // file system r1 is another folder.
    for (const char* file : {"..\\R2\\Secret.prg", "..\\r1\\Controller\\Main.prg"}) {
        writeAliases(std::string("<Program Alias=\"Out\" File=\"") + file + "\" Editor=\"Text\"/>");
        // The answer is set before the dialog opens, because the message box appears within the
        // click on OK and would wait there.
        m_prompts.answerMessageBox(IDOK);
        const Result result = open([](QDialog& dialog) {
            selectRobot(dialog);
            EXPECT_EQ(rows(dialog), QStringList{"Out"});
            selectRow(dialog, "Out");
            clickOk(dialog);
            // The refused choice must not end the dialog. The test then closes it itself, as
            // open() reports a dialog left open as a failure.
            EXPECT_TRUE(dialog.isVisible());
            dialog.reject();
        });
        EXPECT_EQ(m_prompts.prompts().back().text,
                  "The program of this alias lies outside the robot folder and cannot be opened.")
            << file;
        EXPECT_EQ(result.file, "<null>") << file;
        EXPECT_EQ(result.data, "<null>") << file;
    }
}

TEST_F(FactoryOpen, AnAliasAtAnyDepthIsListedAndOpened)
{
    // The root element is Plant, so FactoryOpen lies one level down. Reading searches at any
    // depth, whereas adding an alias to this file would be refused.
    write("S1/R1/FactoryOpen.xml", "<Plant><FactoryOpen><Programs>" + mainEntry + "</Programs></FactoryOpen></Plant>");
    const Result result = open([](QDialog& dialog) {
        selectRobot(dialog);
        EXPECT_EQ(rows(dialog), QStringList{"Main"});
        selectRow(dialog, "Main");
        clickOk(dialog);
    });
    EXPECT_EQ(result.file, robotFolder() + "Controller/Main.prg");
}

// A robot folder's name need not be UTF-8: its programs are browsed and handed out as any other robot's.
TEST_F(FactoryOpen, ARobotFolderWhoseNameIsNotUtf8IsBrowsedAndItsProgramHandedOut)
{
    // The byte FF occurs in no UTF-8 text. The robot can still be chosen by its label, which comes
    // from the name in Robot.xml and not from the folder.
    write("S1/R\xff/Robot.xml", "<Robot><Name>Robot 9</Name></Robot>");
    write("S1/R\xff/Controller/NINE.PRG", "MODULE NINE\r\nENDMODULE\r\n");
    const Result result = open([](QDialog& dialog) {
        selectRobot(dialog, "Robot 9");
        selectTab(dialog, CDlgFactoryOpen::tabBrowse);
        selectFiles(dialog, {"NINE.PRG"});
        clickOk(dialog);
    });
    // The path must come back with the byte FF unchanged; a detour through text that replaces
    // invalid bytes would name a folder that does not exist.
    EXPECT_EQ(result.file, root() + "S1/R\xff/Controller/NINE.PRG");
}

TEST_F(FactoryOpen, BrowseNeedsExactlyOneFile)
{
    write("S1/R1/Controller/OTHER.PRG", "MODULE OTHER\r\nENDMODULE\r\n");
    const Result result = open([this](QDialog& dialog) {
        selectRobot(dialog);
        selectTab(dialog, CDlgFactoryOpen::tabBrowse);
        // Tries both sides of the rule, no file and two files. The dialog has to stay open after
        // either click.
        for (const QStringList& names : {QStringList{}, QStringList{"MAIN.PRG", "OTHER.PRG"}}) {
            selectFiles(dialog, names);
            clickOk(dialog);
            EXPECT_TRUE(dialog.isVisible()) << names.join(";").toStdString();
        }
        // One message for each of the two refused clicks, counted before the valid choice so that
        // a later one could not make up the number.
        EXPECT_EQ(m_prompts.prompts().size(), 2u);
        selectFiles(dialog, {"MAIN.PRG"});
        clickOk(dialog);
    });
    EXPECT_EQ(result.file, robotFolder() + "Controller/MAIN.PRG");
    // A browsed file has no alias entry, so the second string is empty. It is not null, which
    // would mean Cancel.
    EXPECT_EQ(result.data, "");
}

TEST_F(FactoryOpen, TheLastRobotAndTabAreRestored)
{
    writeAliases(mainEntry);
    open([](QDialog& dialog) {
        selectRobot(dialog);
        selectTab(dialog, CDlgFactoryOpen::tabText);
        selectRow(dialog, "Main");
        clickOk(dialog);
    });
    // Reads the stored values directly, so a mistake in saving is told apart from one in
    // restoring.
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, TorvoFactoryOpenLib::settingsKey);
    // The robot is remembered by the path of its Robot.xml, not by its label, which two robots may
    // share.
    EXPECT_EQ(registry.GetValue(TorvoFactoryOpenLib::lastSelectionValue), robotFolder() + "Robot.xml");
    // 99 comes back when the value is absent, so that a tab never written shows up in the
    // comparison.
    EXPECT_EQ(registry.GetDWordValue(TorvoFactoryOpenLib::lastTabValue, 99), DWORD(CDlgFactoryOpen::tabText));
    // Nothing is selected in this second dialog; the tab, the robot and the rows must come from
    // the stored choice.
    open([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QTabBar*>("tabs")->currentIndex(), CDlgFactoryOpen::tabText);
        EXPECT_EQ(dialog.findChild<QTreeWidget*>("FactoryTreeView")->currentItem()->text(0), "Robot 1");
        EXPECT_EQ(rows(dialog), QStringList{"Main"});
        dialog.reject();
    });
}

// Two robots of one name under two stations of one name: the second lists and opens its own aliases, and is
// the one selected again on the next opening.
TEST_F(FactoryOpen, TheSecondOfTwoSameNamedRobotsListsOpensAndIsRestoredAsItself)
{
    writeAliases(mainEntry);
    write("S4/R2/Robot.xml", "<Robot><Name>Robot 1</Name></Robot>");
    write("S4/R2/FactoryOpen.xml", "<FactoryOpen><Programs><Program Alias=\"Second\" File=\"Controller\\Second.prg\" "
                                   "Editor=\"Text\"/></Programs></FactoryOpen>");
    // Walks the tree by position: first top item, its second child, that one's first child.
    // selectRobot would not do, as it takes the first item labelled "Robot 1". The item is looked
    // up anew in each dialog, since items belong to their tree.
    const auto secondRobot = [](QDialog& dialog) {
        return dialog.findChild<QTreeWidget*>("FactoryTreeView")->topLevelItem(0)->child(1)->child(0);
    };
    const Result result = open([&secondRobot](QDialog& dialog) {
        dialog.findChild<QTreeWidget*>("FactoryTreeView")->setCurrentItem(secondRobot(dialog));
        EXPECT_EQ(rows(dialog), QStringList{"Second"});
        selectRow(dialog, "Second");
        clickOk(dialog);
    });
    EXPECT_EQ(result.file, root() + "S4/R2/Controller/Second.prg");
    open([&secondRobot](QDialog& dialog) {
        // Compares the items themselves, because the text "Robot 1" would be the same for the
        // wrong robot.
        EXPECT_EQ(dialog.findChild<QTreeWidget*>("FactoryTreeView")->currentItem(), secondRobot(dialog));
        EXPECT_EQ(rows(dialog), QStringList{"Second"});
        dialog.reject();
    });
}

} // namespace torvofactoryopentest
