/*
 * Drives one CEditor per test through its COM interface and compares lines, saved bytes, result
 * codes and events. load writes program.mod and has the editor read it, setLines fills the list
 * without a file, and lines reads the whole text back through get_Line. advise connects a sink
 * that records events as strings, so the moment it is called decides which changes a test sees.
 */
#include "Components/Text/TorvoEditor/CEditor.h"
#include "Components/Text/TorvoEditor/tests/EditorEventSink.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using torvoeditor::CEditor;
using TorvoEditorLib::invalidIndex;
using torvoeditor_test::EditorEventSink;

namespace {

class CEditorTest : public ::testing::Test {
protected:
    CEditorTest() { EXPECT_EQ(com::ComObject<CEditor>::create(editor), S_OK); }

    BSTR name(const std::string& file) const { return BSTR::fromUtf8(folder.file(file).string()); }

    HRESULT load(const std::string& bytes)
    {
        folder.write("program.mod", bytes);
        return editor->put_File(name("program.mod"));
    }

    // The strings are turned back into 8-bit bytes, so comparisons are with what the editor
    // stores.
    std::vector<std::string> lines()
    {
        LONG count = 0;
        EXPECT_EQ(editor->get_Lines(&count), S_OK);
        std::vector<std::string> result;
        for (LONG line = 0; line < count; ++line) {
            BSTR text;
            EXPECT_EQ(editor->get_Line(line, &text), S_OK);
            result.push_back(text.toAnsi());
        }
        return result;
    }

    void setLines(std::initializer_list<const char*> texts)
    {
        // Reset tells nothing, but a sink already connected gets one LinesInserted for each text.
        editor->Reset();
        for (const char* text : texts)
            editor->AddTail(BSTR::fromAnsi(text));
    }

    com::ComPtr<EditorEventSink> advise()
    {
        com::ComPtr<com::ComObject<EditorEventSink>> sink;
        com::ComObject<EditorEventSink>::create(sink);
        com::ComPtr<IConnectionPoint> point;
        EXPECT_EQ(editor->FindConnectionPoint(TorvoEditorLib::IID__IEditorEvents, point.put()), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
        return com::ComPtr<EditorEventSink>(sink.get());
    }

    testing_support::TemporaryFolder folder;
    com::ComPtr<com::ComObject<CEditor>> editor;
};

struct ByteCase {
    const char* title;
    std::string file;
    std::vector<std::string> lines;
    std::string saved;
};

TEST_F(CEditorTest, FileBytesSplitIntoLinesAndSaveBack)
{
    // The lengths 8, 3 and 9 are given because a string built from a plain literal would end at
    // the NUL. In "A\rB\nC\r" neither CR stands before an LF, so both stay text.
    const ByteCase cases[] = {
        {"empty file", "", {""}, ""},
        {"CR LF line ends", "A\r\nB\r\n", {"A", "B", ""}, "A\r\nB\r\n"},
        {"LF line ends written as CR LF", "A\nB\n", {"A", "B", ""}, "A\r\nB\r\n"},
        {"lone CR kept in its line", "A\rB\nC\r", {"A\rB", "C\r"}, "A\rB\r\nC\r"},
        {"NUL kept in its line", std::string("A\nB\0C\r\nD", 8), {"A", std::string("B\0C", 3), "D"},
         std::string("A\r\nB\0C\r\nD", 9)},
        {"leading empty lines", "\n\nX", {"", "", "X"}, "\r\n\r\nX"},
        {"8-bit bytes kept", "p\xE4\x81\xFF", {"p\xE4\x81\xFF"}, "p\xE4\x81\xFF"},
    };
    // The cases share one editor and one file, so each load must also clear away the lines of the
    // case before.
    for (const ByteCase& byteCase : cases) {
        ASSERT_EQ(load(byteCase.file), S_OK) << byteCase.title;
        EXPECT_EQ(lines(), byteCase.lines) << byteCase.title;
        ASSERT_EQ(editor->Save(), S_OK) << byteCase.title;
        EXPECT_EQ(testing_support::TemporaryFolder::read(folder.file("program.mod")), byteCase.saved)
            << byteCase.title;
    }
}

TEST_F(CEditorTest, ALongBinaryFileLoadsWithoutHarm)
{
    std::string bytes(300000, 'x');
    // Every seventh byte becomes a value from 0x80 to 0xE3 (0x80 + 99). None is an LF, so the
    // whole file must come back as one line.
    for (std::size_t at = 0; at < bytes.size(); at += 7)
        bytes[at] = static_cast<char>(0x80 + at % 100);
    ASSERT_EQ(load(bytes), S_OK);
    EXPECT_EQ(lines(), std::vector<std::string>{bytes});
}

TEST_F(CEditorTest, AnUnreadableFileChangesNothing)
{
    ASSERT_EQ(load("A\nB"), S_OK);
    const BSTR loaded = name("program.mod");
    EXPECT_TRUE(FAILED(editor->put_File(name("missing.mod"))));
    EXPECT_TRUE(FAILED(editor->put_File(BSTR(folder.path().u16string()))));
    EXPECT_TRUE(FAILED(editor->put_File(BSTR())));
    BSTR file;
    EXPECT_EQ(editor->get_File(&file), S_OK);
    EXPECT_EQ(file, loaded);
    EXPECT_EQ(lines(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(CEditorTest, ASaveThatCannotCompleteLeavesTheOldFile)
{
    // No file has been loaded yet, so there is no name to save under; a null or empty name given
    // to SaveAs leaves it that way.
    EXPECT_EQ(editor->Save(), E_PENDING);
    EXPECT_EQ(editor->SaveAs(BSTR()), E_PENDING);
    EXPECT_EQ(editor->SaveAs(BSTR(u"")), E_PENDING);
    BSTR file;
    editor->get_File(&file);
    EXPECT_EQ(file, BSTR(u""));

    ASSERT_EQ(load("old"), S_OK);
    // Without write permission the save must fail, name the file in its error text and leave the
    // old bytes.
    std::filesystem::permissions(folder.file("program.mod"), std::filesystem::perms::owner_read);
    editor->put_Line(0, BSTR(u"new"));
    EXPECT_EQ(editor->Save(), E_PENDING);
    EXPECT_NE(com::ErrorObject::takenDescription().toUtf8().find("program.mod"), std::string::npos);
    EXPECT_EQ(testing_support::TemporaryFolder::read(folder.file("program.mod")), "old");
    std::filesystem::create_directory(folder.file("folder.mod"));
    EXPECT_EQ(editor->SaveAs(name("folder.mod")), E_PENDING);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("folder.mod")));
}

TEST_F(CEditorTest, LineNumbersPastTheEndAnswer1413AndChangeNothing)
{
    const auto sink = advise();
    // Starts with a text so that the null afterwards shows that get_Line overwrote it.
    BSTR text(u"kept");
    EXPECT_EQ(editor->get_Line(0, &text), invalidIndex);
    EXPECT_TRUE(text.IsNull());
    // In an empty list even 0 and -1 reach no line.
    for (LONG line : {-1, 0, 3}) {
        EXPECT_EQ(editor->Delete(line), invalidIndex);
        EXPECT_EQ(editor->InsertBefore(line, BSTR(u"X")), invalidIndex);
        EXPECT_EQ(editor->InsertAfter(line, BSTR(u"X")), invalidIndex);
    }
    setLines({"A", "B"});
    // Drops the two events setLines caused, so that an event from a refused call would show.
    sink->events.clear();
    EXPECT_EQ(editor->get_Line(2, &text), invalidIndex);
    EXPECT_EQ(editor->put_Line(2, BSTR(u"X")), invalidIndex);
    EXPECT_EQ(editor->Delete(2), invalidIndex);
    EXPECT_EQ(editor->InsertBefore(2, BSTR(u"X")), invalidIndex);
    EXPECT_EQ(editor->InsertAfter(2, BSTR(u"X")), invalidIndex);
    EXPECT_EQ(editor->get_Line(0, nullptr), E_POINTER);
    EXPECT_EQ(editor->get_Lines(nullptr), E_POINTER);
    EXPECT_EQ(editor->get_File(nullptr), E_POINTER);
    EXPECT_TRUE(sink->events.empty());
    EXPECT_EQ(lines(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(CEditorTest, EachLineChangeIsToldAfterItWasMade)
{
    setLines({"A", "B"});
    const auto sink = advise();
    EXPECT_EQ(editor->AddTail(BSTR(u"X")), S_OK);
    // -1 reaches the first line, and the event repeats -1 as given. The list is then H, A, B, X,
    // so InsertAfter(1) puts its empty line at 2.
    EXPECT_EQ(editor->InsertBefore(-1, BSTR(u"H")), S_OK);
    EXPECT_EQ(editor->InsertAfter(1, BSTR()), S_OK);
    EXPECT_EQ(editor->AddHead(BSTR(u"0")), S_OK);
    // Windows-1252 has the euro sign as 0x80 and no place for U+4E00, which becomes a question
    // mark in the line and in the event alike.
    EXPECT_EQ(editor->put_Line(1, BSTR(u"\u20ac\u4e00")), S_OK);
    // The list is now 0, the changed line, A, the empty line, B, X; number 3 is the empty line.
    EXPECT_EQ(editor->Delete(3), S_OK);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"LinesInserted(2,1)", "LinesInserted(-1,1)",
                                                       "LinesInserted(2,1)", "LinesInserted(0,1)",
                                                       "LineChanged(1,\u20ac?)", "LinesDeleted(3,1)"}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"0", "\x80?", "A", "B", "X"}));

    sink->events.clear();
    // A failing sink must not make put_Line fail, and Reset and load must add no event after it.
    sink->answer = E_FAIL;
    EXPECT_EQ(editor->put_Line(0, BSTR(u"Z")), S_OK);
    editor->Reset();
    EXPECT_EQ(load("A\nB"), S_OK);
    EXPECT_EQ(sink->events, std::vector<std::string>{"LineChanged(0,Z)"});
}

} // namespace
