// The program text control created through "Textpane.SourceDoc" from its library, registered into a store of
// the test's own: files kept byte for byte, positions, events, search, replacement, modified state, colouring.

#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Components/Controls/Textpane/tests/SourceDocEventSink.h"

#include "Platform/Com/ComError.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/IControlWidget.h"

#include <QApplication>
#include <QKeyEvent>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace TextpaneLib;
using testing_support::TemporaryFolder;

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
const std::filesystem::path dataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

// Qt needs a QApplication before a widget is made. The function-local static builds it on the
// first call and leaves later calls without effect, so the tests of one process share it.
// QApplication keeps references to argc and argv, which is why these are static too.
void application()
{
    static int argc = 1;
    static char name[] = "TextpaneTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

BSTR text(const char* ansi)
{
    return BSTR::fromAnsi(ansi);
}

// Gives each test its own registry store, folder and control. A test loads text through load(),
// works on it through document or call(), and reads it back through line(), a saved file or the
// window of editor().
class SourceDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        // The registration has to succeed first, as the next step looks the control up by its
        // ProgID.
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / "libTextpane.so").string()}),
                  0);
        ASSERT_EQ(com::InstanceCreation::create(u"Textpane.SourceDoc", control), S_OK);
        VARIANT result;
        DISPPARAMS none{};
        // The control hands out its document as a property. It comes back as a plain IDispatch, so
        // the typed interface has to be queried from it.
        ASSERT_EQ(control->Invoke(dispids::Document, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                                  nullptr),
                  S_OK);
        ASSERT_EQ(result.pdispVal()->QueryInterface(IID_ISourceDocument, document.putVoid()), S_OK);
    }

    void TearDown() override
    {
        // A zero cookie means that the test never called advise(), and then point is null and must
        // not be used.
        if (cookie != 0)
            point->Unadvise(cookie);
    }

    HRESULT call(DISPID dispid, std::vector<VARIANT> reversedArguments, VARIANT* result = nullptr)
    {
        DISPPARAMS parameters{.rgvarg = reversedArguments.data(), .cArgs = static_cast<UINT>(reversedArguments.size())};
        VARIANT ignored;
        return control->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &parameters, result ? result : &ignored, nullptr,
                               nullptr);
    }

    // What the failure of a call tells the user.
    static std::string message(HRESULT result)
    {
        // An HRESULT is only a number and cannot carry the path that the tests expect in the text.
        // So the tests pass the failing call directly as the argument, with no other call between
        // it and this check.
        try {
            com::ComError::check(result);
        } catch (const com::ComError& error) {
            return std::string(error.what());
        }
        // A call that succeeds against expectation yields a text that matches none of the expected
        // messages.
        return std::string("no error");
    }

    // Writes the bytes to a file and loads that. Each call uses the same file name again. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void load(std::string_view bytes)
    {
        ASSERT_EQ(document->LoadFile(BSTR::fromUtf8(folder.write("program.prg", bytes).string())), S_OK);
    }

    // Gives a line without its line end, as ANSI bytes. It uses EXPECT because a function that
    // returns a value cannot use ASSERT.
    std::string line(LONG index)
    {
        BSTR lineText;
        EXPECT_EQ(document->GetLine(index, &lineText), S_OK);
        return lineText.toAnsi();
    }

    // Connects a new sink to the control's events. The connection point and the cookie stay in the
    // fixture for TearDown, which has room for one connection, so a test calls this once. Tests
    // that load a text first and advise afterwards see only the events of their own edits.
    com::ComPtr<com::ComObject<textpane_test::SourceDocEventSink>> advise()
    {
        com::ComPtr<com::ComObject<textpane_test::SourceDocEventSink>> sink;
        EXPECT_EQ(com::ComObject<textpane_test::SourceDocEventSink>::create(sink), S_OK);
        com::ComPtr<IConnectionPointContainer> container;
        EXPECT_EQ(control.queryInterface(container), S_OK);
        EXPECT_EQ(container->FindConnectionPoint(IID__ISourceDocEvents, point.put()), S_OK);
        EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
        return sink;
    }

    // Gives the Scintilla widget behind the control, for keys, scrolling and messages that the COM
    // interfaces do not offer. It is asked for without a parent, so no other widget will delete
    // it: the tests that take the window delete it themselves at their end, before the fixture
    // lets go of the control.
    QsciScintilla& editor()
    {
        com::ComPtr<IControlWidget> widget;
        EXPECT_EQ(control.queryInterface(widget), S_OK);
        return *qobject_cast<QsciScintilla*>(widget->widget(nullptr));
    }

    // Members are destroyed in reverse order, so the connection point, the document and the
    // control are released while the folder and the registry store still exist.
    testing_support::TemporaryRegistryStore store;
    TemporaryFolder folder;
    com::ComPtr<IDispatch> control;
    com::ComPtr<ISourceDocument> document;
    com::ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
};

TEST_F(SourceDocTest, LoadAndSaveKeepEveryByteAndLineEnd)
{
    const std::string original = TemporaryFolder::read(dataFolder / "all_byte_values.prg");
    ASSERT_EQ(document->LoadFile(BSTR::fromUtf8((dataFolder / "all_byte_values.prg").string())), S_OK);
    const std::filesystem::path copy = folder.file("copy.prg");
    ASSERT_EQ(document->SaveFile(BSTR::fromUtf8(copy.string())), S_OK);
    EXPECT_EQ(TemporaryFolder::read(copy), original);

    LONG count = 0;
    document->GetLineCount(&count);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(line(2), "lone lf");
    EXPECT_EQ(line(5), "ENDMODULE");
    LONG length = 0;
    document->GetLineLength(1, &length);
    EXPECT_EQ(length, 254);
    EXPECT_EQ(line(1), original.substr(17, 254));
}

TEST_F(SourceDocTest, TheLinesAsBytesAreTheLinesOfTheTextWithoutTheirEnds)
{
    const std::string original = TemporaryFolder::read(dataFolder / "all_byte_values.prg");
    ASSERT_EQ(document->LoadFile(BSTR::fromUtf8((dataFolder / "all_byte_values.prg").string())), S_OK);
    const com::ComPtr<ISourceBytes> bytes = document.as<ISourceBytes>();
    ASSERT_TRUE(bytes);
    LONG count = 0;
    document->GetLineCount(&count);
    // The old content must not survive a call: if GetLineBytes left the string alone for the index
    // before the first line, the comparison would fail.
    std::string lineBytes = "left over";
    // The range runs from one before the first line to one past the last. Both outer indexes
    // succeed too and must give what GetLine gives for them.
    for (LONG index = -1; index <= count; ++index) {
        ASSERT_EQ(bytes->GetLineBytes(index, &lineBytes), S_OK);
        EXPECT_EQ(lineBytes, line(index)) << "line " << index;
    }
    ASSERT_EQ(bytes->GetLineBytes(1, &lineBytes), S_OK);
    EXPECT_EQ(lineBytes, original.substr(17, 254));
    EXPECT_EQ(bytes->GetLineBytes(0, nullptr), E_POINTER);
}

// Every line at once is the line GetLineBytes gives, wherever the last edit left the text's gap: only the line the
// gap runs through is copied, and a CR LF the gap splits stays one line end.
TEST_F(SourceDocTest, AllLinesAtOnceAreTheLinesOfTheTextWhereverItsEditGapLies)
{
    const com::ComPtr<ISourceBytes> bytes = document.as<ISourceBytes>();
    ASSERT_TRUE(bytes);
    const struct {
        const char* name;
        std::string text;
        LONG removedLine;
        LONG removedColumn;
        std::string copied;
    } cases[] = {
        {"as loaded", "MODULE m\r\n  a\n  b\r  c\r\nENDMODULE\r", -1, 0, ""},
        {"inside a line", "MODULE m\r\n  aXb\nENDMODULE", 1, 3, "  ab"},
        {"between CR and LF", "MODULE m\rX\nENDMODULE", 1, 0, ""},
        {"at the end after a lone CR", "a\rb\rX", 2, 0, ""},
        {"at the start", "X\n\nb", 0, 0, ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        load(item.text);
        if (item.removedLine >= 0) {
            ASSERT_EQ(document->DeleteText(item.removedColumn, item.removedLine, item.removedColumn + 1, item.removedLine),
                      S_OK);
        }
        std::vector<std::string_view> lines;
        std::string storage;
        // The views point into the document's own text or into storage, so storage has to outlive
        // them and no edit may come before the comparison below.
        ASSERT_EQ(bytes->GetLineViews(&lines, &storage), S_OK);
        LONG count = 0;
        document->GetLineCount(&count);
        ASSERT_EQ(static_cast<LONG>(lines.size()), count);
        std::string lineBytes;
        for (LONG index = 0; index < count; ++index) {
            ASSERT_EQ(bytes->GetLineBytes(index, &lineBytes), S_OK);
            EXPECT_EQ(lines[static_cast<std::size_t>(index)], lineBytes) << "line " << index;
        }
        // What was copied is compared only where a deletion has put the gap in a known place.
        if (item.removedLine >= 0) {
            EXPECT_EQ(storage, item.copied);
        }
    }
    std::vector<std::string_view> lines;
    // Without a storage there is no place for a line that the gap runs through, so the call is
    // refused whatever the text is.
    EXPECT_EQ(bytes->GetLineViews(&lines, nullptr), E_POINTER);
}

// A command that writes several places of the program is taken back by one Undo, and brought again by one Redo;
// a group inside a group joins it.
TEST_F(SourceDocTest, TheEditsOfAnUndoGroupAreUndoneAndRedoneAsOneStep)
{
    load("MODULE m\r\nENDMODULE");
    const com::ComPtr<ISourceUndoGroup> group = document.as<ISourceUndoGroup>();
    ASSERT_TRUE(group);
    // This edit is a step of its own before the group. It shows that undoing the group stops at
    // the group's start and goes no further back.
    ASSERT_EQ(document->InsertText(0, 1, text("  ! kept\r\n")), S_OK);
    const auto lines = [this] {
        LONG count = 0;
        document->GetLineCount(&count);
        std::vector<std::string> all;
        for (LONG index = 0; index < count; ++index)
            all.push_back(line(index));
        return all;
    };
    const std::vector<std::string> before = lines();

    ASSERT_EQ(group->BeginUndoGroup(), S_OK);
    ASSERT_EQ(document->InsertText(0, 1, text("  VAR num a := 1;\r\n")), S_OK);
    ASSERT_EQ(group->BeginUndoGroup(), S_OK);
    ASSERT_EQ(document->ReplaceText(2, 2, 8, 2, text("changed")), S_OK);
    // Ending the inner group must not end the step. The deletion that follows still belongs to the
    // outer group, and the single Undo below has to bring "MODULE" back with the rest.
    ASSERT_EQ(group->EndUndoGroup(), S_OK);
    ASSERT_EQ(document->DeleteText(0, 0, 6, 0), S_OK);
    ASSERT_EQ(group->EndUndoGroup(), S_OK);
    const std::vector<std::string> after = lines();
    ASSERT_EQ(after, (std::vector<std::string>{" m", "  VAR num a := 1;", "  changed", "ENDMODULE"}));

    ASSERT_EQ(document->Undo(), S_OK);
    EXPECT_EQ(lines(), before);
    ASSERT_EQ(document->Redo(), S_OK);
    EXPECT_EQ(lines(), after);
    // The first Undo takes back the redone group, the second the insertion made before it, which
    // leaves the file as loaded.
    ASSERT_EQ(document->Undo(), S_OK);
    ASSERT_EQ(document->Undo(), S_OK);
    EXPECT_EQ(lines(), (std::vector<std::string>{"MODULE m", "ENDMODULE"}));
}

TEST_F(SourceDocTest, NewLineBreaksTakeTheFilesOwnLineEnd)
{
    const struct {
        const char* file;
        const char* saved;
    } cases[] = {
        {"a\nb", "a\nx\ny\nz b"},
        {"a\r\nb", "a\r\nx\r\ny\r\nz b"},
        {"a\rb", "a\rx\ry\rz b"},
        {"ab", "abx\r\ny\r\nz "},
    };
    for (const auto& testCase : cases) {
        load(testCase.file);
        ASSERT_EQ(document->InsertText(0, 1, text("x\r\ny\nz ")), S_OK);
        ASSERT_EQ(document->SaveFile(BSTR::fromUtf8(folder.file("saved.prg").string())), S_OK);
        EXPECT_EQ(TemporaryFolder::read(folder.file("saved.prg")), testCase.saved) << testCase.file;
    }
}

TEST_F(SourceDocTest, TheWholeTextIsReadAndReplacedAsOneEdit)
{
    const auto wholeText = [this] {
        VARIANT result;
        DISPPARAMS none{};
        EXPECT_EQ(control->Invoke(dispids::Text, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
                  S_OK);
        return result.bstrVal().toAnsi();
    };
    const auto putText = [this](const std::string& ansi) {
        VARIANT value(BSTR::fromAnsi(ansi));
        // A property put passes its value as an argument named DISPID_PROPERTYPUT; IDispatch
        // requires that name even for a single value.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{.rgvarg = &value, .rgdispidNamedArgs = &named, .cArgs = 1, .cNamedArgs = 1};
        return control->Invoke(dispids::Text, IID_NULL, 0, DISPATCH_PROPERTYPUT, &parameters, nullptr, nullptr,
                               nullptr);
    };
    load("old\r\ntext");
    EXPECT_EQ(wholeText(), "old\r\ntext");
    const auto sink = advise();
    ASSERT_EQ(putText("one\r\ntwo\r\n"), S_OK);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"TextDeleted(0,0,4,1)", "TextInserted(0,0,0,2)"}));
    EXPECT_EQ(wholeText(), "one\r\ntwo\r\n");

    const std::string everyByte = TemporaryFolder::read(dataFolder / "all_byte_values.prg");
    ASSERT_EQ(putText(everyByte), S_OK);
    EXPECT_EQ(wholeText(), everyByte);

    ASSERT_EQ(document->SetReadOnly(VARIANT_TRUE), S_OK);
    // A read-only document refuses the new text before the old one is removed, as the next check
    // shows.
    EXPECT_EQ(putText("lost"), E_ACCESSDENIED);
    EXPECT_EQ(wholeText(), everyByte);
}

TEST_F(SourceDocTest, EditsFireOneEventWithTheirRange)
{
    load("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0123456789\r\n8\r\n");
    const auto sink = advise();
    ASSERT_EQ(document->InsertText(3, 7, text("a\r\nb")), S_OK);
    EXPECT_EQ(sink->events, std::vector<std::string>{"TextInserted(3,7,1,8)"});
    EXPECT_EQ(line(7), "012a");
    EXPECT_EQ(line(8), "b3456789");

    sink->events.clear();
    LONG length = 0;
    document->GetLineLength(7, &length);
    ASSERT_EQ(document->DeleteText(length, 7, 0, 8), S_OK);
    EXPECT_EQ(sink->events, std::vector<std::string>{"TextDeleted(4,7,0,8)"});
    EXPECT_EQ(line(7), "012ab3456789");

    sink->events.clear();
    ASSERT_EQ(document->ReplaceText(0, 2, 1, 2, text("two")), S_OK);
    // A replacement is reported as a deletion and an insertion, in that order. Both start at the
    // same place, and the second ends behind the three letters of "two".
    EXPECT_EQ(sink->events, (std::vector<std::string>{"TextDeleted(0,2,1,2)", "TextInserted(0,2,3,2)"}));
}

TEST_F(SourceDocTest, WhatTheUserTypesIsReportedOnceTheInputWasHandled)
{
    load("MoveL p1;\r\nEND");
    const auto sink = advise();
    QsciScintilla& window = editor();
    call(dispids::SetCaretPos, {VARIANT(LONG{0}), VARIANT(LONG{3})});
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent lets the window handle the key at once. processEvents then runs what was posted
    // meanwhile, so that a report made after the input has arrived before the checks.
    QApplication::sendEvent(&window, &enter);
    QApplication::processEvents();
    EXPECT_EQ(sink->events, std::vector<std::string>{"TextInserted(3,0,0,1)"});
    EXPECT_EQ(line(0), "Mov");
    EXPECT_EQ(line(1), "eL p1;");

    sink->events.clear();
    call(dispids::SetSelection, {VARIANT(LONG{1}), VARIANT(LONG{2}), VARIANT(LONG{1}), VARIANT(LONG{0})});
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&window, &letter);
    QApplication::processEvents();
    EXPECT_EQ(sink->events, (std::vector<std::string>{"TextDeleted(0,1,2,1)", "TextInserted(0,1,1,1)"}));
    delete &window;
}

TEST_F(SourceDocTest, LoadingFiresNothingAndLeavesTheTextUnmodified)
{
    // The sink is connected before the load here, since the point is that loading stays silent.
    const auto sink = advise();
    load("MODULE m\r\nENDMODULE\r\n");
    EXPECT_TRUE(sink->events.empty());
    // The flag starts with the opposite of the expected value, so that a call that does not write
    // it is noticed.
    VARIANT_BOOL flag = VARIANT_TRUE;
    document->CanUndo(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    document->GetModified(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);

    document->InsertText(0, 1, text("x"));
    document->GetModified(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    // Saving moves the point at which the text counts as unmodified, but keeps the undo steps.
    // Undo then leads away from that point: the text equals the loaded file again and still counts
    // as modified.
    document->NotifySaved();
    document->GetModified(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    document->CanUndo(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    document->Undo();
    document->GetModified(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    EXPECT_EQ(line(1), "ENDMODULE");
}

// A file opened over an edited text in a scrolled window shows from its start with nothing to undo or save, and
// the edit gap stands behind its first line: the first key there moves no more than that line.
TEST_F(SourceDocTest, AReloadShowsTheFileFromItsStartUneditedWithTheEditGapThere)
{
    std::string lines;
    for (int index = 0; index < 500; ++index)
        lines += "line " + std::to_string(index) + "\r\n";
    load(lines);
    QsciScintilla& window = editor();
    window.resize(400, 200);
    window.show();
    window.SendScintilla(QsciScintilla::SCI_GOTOLINE, 400);
    ASSERT_GT(window.SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE), 0);
    // The edit and the bookmark are there to be dropped by the reload, along with the scroll
    // position and the caret.
    ASSERT_EQ(document->InsertText(0, 400, text("x")), S_OK);
    ASSERT_EQ(document->SetBookmark(300), S_OK);
    const auto sink = advise();

    const std::string firstLine = "MODULE m\r\n";
    load(firstLine + lines);
    EXPECT_TRUE(sink->events.empty());
    EXPECT_EQ(line(0), "MODULE m");
    EXPECT_EQ(line(401), "line 400");
    VARIANT_BOOL flag = VARIANT_TRUE;
    document->CanUndo(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    document->GetModified(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    LONG bookmarks = -1;
    document->GetBookmarkCount(&bookmarks);
    EXPECT_EQ(bookmarks, 0);
    EXPECT_EQ(window.SendScintilla(QsciScintilla::SCI_GETCURRENTPOS), 0);
    EXPECT_EQ(window.SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE), 0);
    // "MODULE m" and its CR LF take 10 bytes, so the gap is expected at position 10.
    EXPECT_EQ(window.SendScintilla(QsciScintilla::SCI_GETGAPPOSITION), static_cast<long>(firstLine.size()));
    delete &window;
}

// A file goes into an empty text block by block as it is read, and over a text shown once it was read whole. Either
// way the text is the file's bytes with nothing to undo or save, and the edit gap stands behind the first line:
// the first key at the start lands there, and Undo takes it back to the file.
TEST_F(SourceDocTest, ALoadedFileIsItsBytesWithTheEditGapBehindTheFirstLine)
{
    std::string moves;
    for (int index = 0; index < 3000; ++index)
        moves += "    MoveL p" + std::to_string(index) + ",v500,z10,tool0;\r\n";
    // With its CR LF this line takes 70002 bytes, so the first line end lies beyond the first
    // block.
    const std::string longLine(70000, 'a');
    // With the 10 bytes of the first line these letters fill 65535 bytes. The CR behind them is
    // the last byte of the first 65536, and the LF is the first byte of what follows. A change of
    // the block size in the loader needs a new count here.
    const std::string acrossBlocks(65525, 'a');
    // firstLine is the length of the first line in bytes with its end, which is where the gap has
    // to be; without a line end it is the length of the file. lines counts the empty line behind a
    // final line end too, so 3001 line ends make 3002 lines.
    const struct {
        const char* name;
        std::string file;
        long firstLine;
        LONG lines;
    } cases[] = {
        {"CR LF", "MODULE m\r\n" + moves, 10, 3002},
        {"LF", "MODULE m\n  x\n", 9, 3},
        {"CR", "MODULE m\r  x\r", 9, 3},
        {"one line", "MODULE m", 8, 1},
        {"one line and its end", "MODULE m\r\n", 10, 2},
        {"empty", "", 0, 1},
        {"a first line longer than a block", longLine + "\r\nb", 70002, 2},
        {"a CR LF across two blocks", "MODULE m\r\n" + acrossBlocks + "\r\nb\r\n", 10, 4},
    };
    const std::filesystem::path saved = folder.file("saved.prg");
    const auto savedText = [&] {
        EXPECT_EQ(document->SaveFile(BSTR::fromUtf8(saved.string())), S_OK);
        return TemporaryFolder::read(saved);
    };
    QsciScintilla& window = editor();
    for (const auto& testCase : cases)
        for (const char* shown : {"", "a text shown\r\n"}) {
            SCOPED_TRACE(std::string(testCase.name) + (*shown ? " over a text shown" : " into an empty text"));
            // This load decides which way the next one takes: the empty string leaves an empty
            // text, the other one a text that has to be replaced.
            load(shown);
            load(testCase.file);
            EXPECT_EQ(window.SendScintilla(QsciScintilla::SCI_GETGAPPOSITION), testCase.firstLine);
            EXPECT_EQ(savedText(), testCase.file);
            LONG lines = 0;
            document->GetLineCount(&lines);
            EXPECT_EQ(lines, testCase.lines);
            VARIANT_BOOL flag = VARIANT_TRUE;
            document->CanUndo(&flag);
            EXPECT_EQ(flag, VARIANT_FALSE);
            document->GetModified(&flag);
            EXPECT_EQ(flag, VARIANT_FALSE);

            ASSERT_EQ(document->InsertText(0, 0, text("x")), S_OK);
            // Saving after an insertion at the very start shows that the bytes on both sides of
            // the gap still join up correctly.
            EXPECT_EQ(savedText(), "x" + testCase.file);
            ASSERT_EQ(document->Undo(), S_OK);
            EXPECT_EQ(savedText(), testCase.file);
        }
    EXPECT_EQ(line(1), acrossBlocks);
    delete &window;
}

TEST_F(SourceDocTest, FindTextNeitherWrapsNorStartsInsideTheStart)
{
    load("MoveL p1;\r\nmovel p10;\r\nSetBrush 1;");
    const struct {
        const char* pattern;
        LONG column, line, direction;
        bool matchCase, wholeWord;
        LONG foundColumn, foundLine;
    } cases[] = {
        {"MoveL", 0, 0, searchBackward, false, false, -1, -1},
        {"MoveL", 0, 0, searchForward, false, false, 0, 0},
        {"MoveL", 1, 0, searchForward, false, false, 0, 1},
        {"MoveL", 1, 0, searchForward, true, false, -1, -1},
        {"p1", 0, 1, searchForward, false, true, -1, -1},
        {"p1", 0, 1, searchForward, false, false, 6, 1},
        {"MoveL", 4, 1, searchBackward, false, false, 0, 0},
        {"MoveL", 5, 1, searchBackward, false, false, 0, 1},
        {"Brush", 0, 2, searchForward, false, false, 3, 2},
    };
    for (const auto& testCase : cases) {
        LONG column = -1;
        LONG line = -1;
        VARIANT_BOOL found = VARIANT_FALSE;
        // A search without a match succeeds as well; only the found flag tells the two apart.
        ASSERT_EQ(document->FindText(text(testCase.pattern), testCase.column, testCase.line, testCase.direction,
                                     testCase.matchCase ? VARIANT_TRUE : VARIANT_FALSE,
                                     testCase.wholeWord ? VARIANT_TRUE : VARIANT_FALSE, &column, &line, &found),
                  S_OK);
        EXPECT_EQ(found != VARIANT_FALSE, testCase.foundLine >= 0) << testCase.pattern << " " << testCase.column;
        if (testCase.foundLine >= 0) {
            EXPECT_EQ(column, testCase.foundColumn) << testCase.pattern;
            EXPECT_EQ(line, testCase.foundLine) << testCase.pattern;
        }
    }
}

TEST_F(SourceDocTest, ReplaceAllReplacesTheMatchesStartingInTheRange)
{
    load("a1 a1\r\na1\r\na1");
    LONG count = 0;
    ASSERT_EQ(document->ReplaceAll(text("A1"), text("b22"), 1, 0, 0, 2, searchForward, VARIANT_FALSE, VARIANT_FALSE,
                                   &count),
              S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(line(0), "a1 b22");
    EXPECT_EQ(line(1), "b22");
    EXPECT_EQ(line(2), "a1");
    ASSERT_EQ(document->ReplaceAll(text("b22"), text("c"), 0, 0, 0, 0, searchForward, VARIANT_TRUE, VARIANT_TRUE, &count),
              S_OK);
    EXPECT_EQ(count, 2);
    document->Undo();
    EXPECT_EQ(line(1), "b22");
}

TEST_F(SourceDocTest, AFailedLoadOrSaveChangesNothing)
{
    load("kept\r\n");
    const std::filesystem::path target = folder.write("target.prg", "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    EXPECT_TRUE(FAILED(document->SaveFile(BSTR::fromUtf8(target.string()))));
    EXPECT_EQ(TemporaryFolder::read(target), "old");
    // A folder in the place of the target file makes the save fail, and the folder has to be there
    // afterwards.
    std::filesystem::create_directory(folder.file("folder.prg"));
    EXPECT_TRUE(FAILED(document->SaveFile(BSTR::fromUtf8(folder.file("folder.prg").string()))));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("folder.prg")));

    EXPECT_TRUE(FAILED(document->LoadFile(BSTR::fromUtf8(folder.file("missing.prg").string()))));
    EXPECT_TRUE(FAILED(document->LoadFile(BSTR::fromUtf8(folder.file("folder.prg").string()))));
    EXPECT_EQ(line(0), "kept");
}

// An empty text takes a file block by block as it is read: one that cannot be read leaves the text as it was,
// with its edits to undo and its modified state.
TEST_F(SourceDocTest, AFailedLoadIntoAnEmptyTextLeavesItAsItWas)
{
    load("");
    // The insertion and the deletion leave an empty text that still has two steps to undo and
    // counts as modified. A failed load has to preserve exactly this state.
    ASSERT_EQ(document->InsertText(0, 0, text("x")), S_OK);
    ASSERT_EQ(document->DeleteText(0, 0, 1, 0), S_OK);
    std::filesystem::create_directory(folder.file("folder.prg"));
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"missing.prg", "(No such file or directory)"}, {"folder.prg", "(it is a folder)"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string path = folder.file(testCase.name).string();
        EXPECT_EQ(message(document->LoadFile(BSTR::fromUtf8(path))),
                  "The file cannot be read: " + path + " " + testCase.why);
        LONG lines = 0;
        document->GetLineCount(&lines);
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(line(0), "");
        VARIANT_BOOL flag = VARIANT_FALSE;
        document->GetModified(&flag);
        EXPECT_EQ(flag, VARIANT_TRUE);
        // Undo takes back the deletion, so the x returns. The Redo below empties the text again
        // and gives the next case the same start.
        ASSERT_EQ(document->Undo(), S_OK);
        EXPECT_EQ(line(0), "x");
        ASSERT_EQ(document->Redo(), S_OK);
    }
}

// The user is told what went wrong with which file, so that it can be mended.
TEST_F(SourceDocTest, AFailedLoadOrSaveSaysWhy)
{
    load("kept\r\n");
    std::filesystem::create_directory(folder.file("folder.prg"));
    const std::string missing = folder.file("missing.prg").string();
    const std::string aFolder = folder.file("folder.prg").string();
    const std::string underAFile = folder.write("file.prg", "x").string() + "/inner.prg";
    // The calls are made while the table is built, in the order of its rows, and each message is
    // fetched before the next call. The save row stops at the opening bracket and so leaves the
    // reason open. The last row has two spaces because the empty path stands between them.
    const struct {
        std::string told;
        std::string expected;
    } cases[] = {
        {message(document->LoadFile(BSTR::fromUtf8(missing))),
         "The file cannot be read: " + missing + " (No such file or directory)"},
        {message(document->LoadFile(BSTR::fromUtf8(aFolder))),
         "The file cannot be read: " + aFolder + " (it is a folder)"},
        {message(document->LoadFile(BSTR::fromUtf8(underAFile))),
         "The file cannot be read: " + underAFile + " (Not a directory)"},
        {message(document->SaveFile(BSTR::fromUtf8(aFolder))), "The file cannot be saved: " + aFolder + " ("},
        {message(document->LoadFile(BSTR())), "The file cannot be read:  (no file was named)"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.told.rfind(test.expected, 0), 0u) << test.told;
}

TEST_F(SourceDocTest, SelectionsKeepTheirAnchorAndAnEmptyOneKeepsTheCaret)
{
    load("    MoveL p1,v500,z80,tool0;\r\nnext");
    ASSERT_EQ(call(dispids::SetSelection, {VARIANT(LONG{0}), VARIANT(LONG{2}), VARIANT(LONG{0}), VARIANT(LONG{8})}),
              S_OK);
    LONG startColumn = -1, startLine = -1, endColumn = -1;
    VARIANT endLine;
    // The three leading results are passed by reference, last one first. The fourth, the end line,
    // comes back as the result of the method.
    ASSERT_EQ(call(dispids::GetSelection,
                   {VARIANT::byRef(&endColumn), VARIANT::byRef(&startLine), VARIANT::byRef(&startColumn)}, &endLine),
              S_OK);
    EXPECT_EQ(startColumn, 8);
    EXPECT_EQ(endColumn, 2);
    EXPECT_EQ(endLine.lVal(), 0);

    call(dispids::SetCaretPos, {VARIANT(LONG{1}), VARIANT(LONG{3})});
    // This selection is empty and names the start of the text, yet the caret stays at column 3,
    // where the call before put it.
    call(dispids::SetSelection, {VARIANT(LONG{0}), VARIANT(LONG{0}), VARIANT(LONG{0}), VARIANT(LONG{0})});
    VARIANT caret;
    DISPPARAMS none{};
    control->Invoke(dispids::CaretColumn, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &caret, nullptr, nullptr);
    EXPECT_EQ(caret.lVal(), 3);
}

TEST_F(SourceDocTest, WordListsColourTheirWords)
{
    com::ComPtr<IDispatch> languageObject;
    ASSERT_EQ(document->GetLanguage(languageObject.put()), S_OK);
    com::ComPtr<ISourceLanguage> language;
    ASSERT_EQ(languageObject.queryInterface(language), S_OK);
    EXPECT_TRUE(FAILED(language->LoadWordList(1, BSTR::fromUtf8(folder.file("missing.rw").string()))));
    const std::filesystem::path words = programFolder / "Qor/Zidarudu/Yx/Lomar Editor/LomarInstructions.rw";
    ASSERT_EQ(language->LoadWordList(1, BSTR::fromUtf8(words.string())), S_OK);
    // A word list may hold bytes that are no words: behind 300 zero bytes, two bytes above 127 and
    // an empty line, MODULE still has to be taken up. The first style check below depends on it.
    ASSERT_EQ(language->LoadWordList(0, BSTR::fromUtf8(folder.write("junk.rw", std::string(300, '\0') + "\x80\x9f\r\n\r\nMODULE").string())), S_OK);
    language->SetLineComment(text("!"));
    language->SetStringDelimiter(text("\""));
    // The text is in small letters and the word in the list in capitals, so "module" is coloured
    // only because of this flag.
    language->SetFlags(ignoreCaseFlag);
    load("module m\r\nmovel p1; ! MoveL \"x\"\r\nTPWrite \"MoveL\", 12;");

    QsciScintilla& window = editor();
    // Styles the whole text at once, so that the checks do not depend on what a window would show.
    window.SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    const auto styleAt = [&](LONG column, LONG line) {
        const long position = window.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line) + column;
        return window.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, position);
    };
    EXPECT_EQ(styleAt(0, 0), syntax::reservedWords);
    EXPECT_EQ(styleAt(0, 1), syntax::instructions);
    EXPECT_EQ(styleAt(6, 1), 0);
    EXPECT_EQ(styleAt(12, 1), syntax::comments);
    EXPECT_EQ(styleAt(10, 2), syntax::strings);
    EXPECT_EQ(styleAt(18, 2), syntax::numbers);
    delete &window;
}

// The view sets the language after the file is in: only what the window shows is styled then, as the whole text
// would style it, and the rest when it comes into view.
TEST_F(SourceDocTest, ALanguageSetAfterALoadStylesTheShownLinesAsTheWholeTextWould)
{
    const std::vector<std::string> kinds = {"MODULE m", "  movel p1, v500; ! MoveL \"x\"", "  TPWrite \"MoveL\", 12;",
                                            "", "  VAR num n := 3.5E2;", "ENDPROC"};
    constexpr int lines = 3000;
    std::string bytes;
    for (int index = 0; index < lines; ++index)
        bytes += kinds[static_cast<std::size_t>(index) % kinds.size()] + "\r\n";
    load(bytes);
    com::ComPtr<IDispatch> languageObject;
    ASSERT_EQ(document->GetLanguage(languageObject.put()), S_OK);
    com::ComPtr<ISourceLanguage> language;
    ASSERT_EQ(languageObject.queryInterface(language), S_OK);
    const std::filesystem::path wordFolder = programFolder / "Qor/Zidarudu/Yx/Lomar Editor";
    ASSERT_EQ(language->LoadWordList(0, BSTR::fromUtf8((wordFolder / "LomarReservedWords.rw").string())), S_OK);
    ASSERT_EQ(language->LoadWordList(1, BSTR::fromUtf8((wordFolder / "LomarInstructions.rw").string())), S_OK);
    language->SetLineComment(text("!"));
    language->SetStringDelimiter(text("\""));
    language->SetFlags(ignoreCaseFlag);

    QsciScintilla& window = editor();
    window.resize(500, 300);
    window.show();
    // Rendering the window into a picture paints it at once, without waiting for the event loop,
    // and painting is what makes Scintilla style the shown lines.
    window.grab();
    const long shownLines = window.SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    ASSERT_GT(shownLines, 3);
    const auto shownStyles = [&] {
        std::vector<long> styles;
        const long end = window.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, shownLines);
        for (long position = 0; position < end; ++position)
            styles.push_back(window.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, position));
        return styles;
    };
    // The styles are taken before the whole text is coloured below, as they would otherwise be
    // compared with themselves.
    const std::vector<long> shown = shownStyles();
    // Styling has to have stopped before the middle of the text, which shows that the lines far
    // below the window were left alone.
    EXPECT_LT(window.SendScintilla(QsciScintilla::SCI_GETENDSTYLED),
              window.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, lines / 2));
    window.SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    EXPECT_EQ(shown, shownStyles());
    // Two lists without any colouring would be equal too, so the shown part must really contain
    // instructions and comments.
    EXPECT_NE(std::count(shown.begin(), shown.end(), syntax::instructions), 0);
    EXPECT_NE(std::count(shown.begin(), shown.end(), syntax::comments), 0);

    window.SendScintilla(QsciScintilla::SCI_GOTOLINE, lines - 1);
    window.grab();
    const long lastModuleLine = window.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, lines - 6);
    EXPECT_EQ(window.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, lastModuleLine), syntax::reservedWords);
    delete &window;
}

} // namespace
