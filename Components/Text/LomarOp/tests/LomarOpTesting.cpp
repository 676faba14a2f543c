/*
 * Runs a program text through the loaded library and hands back the status with the output file's
 * text. A run writes the input file, removes any earlier output, calls the client and then reads
 * what was written. Input, output and settings all live in the fixture's temporary folder, so
 * SetUp has to come before any run.
 */
#include "Components/Text/LomarOp/tests/LomarOpTesting.h"
#include "Platform/Testing/BuildFolders.h"

#include <cstdlib>

namespace lomarop_testing {

namespace {

constexpr const char* kInputName = "input.mod";
constexpr const char* kOutputName = "output.mod";

} // namespace

void LomarOpTest::SetUp()
{
    ::setenv("XDG_CONFIG_HOME", m_folder.file("config").c_str(), 1);
    // XDG_CONFIG_HOME is set before loading, so the library finds its settings in the temporary
    // folder from the start.
    m_library = std::make_unique<lomarop_client::LomarOpClient>(std::filesystem::path(testing_support::BuildFolders::programFolder()) /
                                                                "libLomarOp.so");
    // A fatal failure in SetUp keeps gtest from running the test body.
    ASSERT_TRUE(m_library->IsLoaded()) << m_library->Error();
}

std::string LomarOpTest::Crlf(std::string_view text)
{
    std::string converted;
    for (const char character : text) {
        // The text must hold bare line feeds: an existing "\r\n" would become "\r\r\n".
        if (character == '\n')
            converted += '\r';
        converted += character;
    }
    return converted;
}

std::string LomarOpTest::Fixture(std::string_view name)
{
    return testing_support::TemporaryFolder::read(std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA)) / name);
}

std::filesystem::path LomarOpTest::SettingsFile() const
{
    return m_folder.file("config") / "kelvane" / "LomarOp.ini";
}

void LomarOpTest::WriteSettings(std::string_view text) const
{
    m_folder.write("config/kelvane/LomarOp.ini", Crlf(text));
}

std::string LomarOpTest::WriteInput(std::string_view program) const
{
    return m_folder.write(kInputName, program).string();
}

RunResult LomarOpTest::OutputOf(int result) const
{
    const std::filesystem::path output = m_folder.file(kOutputName);
    // A run that leaves no output file gives an empty text, the same as an empty file.
    return {result, std::filesystem::exists(output) ? testing_support::TemporaryFolder::read(output) : std::string()};
}

RunResult LomarOpTest::MirrorText(std::string_view program, int plane, double offset)
{
    const std::string input = WriteInput(program);
    // Without this, output left by an earlier run in the same test could pass for the result of
    // this one.
    std::filesystem::remove(m_folder.file(kOutputName));
    return OutputOf(Library().MirrorProgram(plane, offset, input, m_folder.file(kOutputName).string()));
}

RunResult LomarOpTest::MirrorFixture(std::string_view name, int plane, double offset)
{
    return MirrorText(Fixture(name), plane, offset);
}

RunResult LomarOpTest::OperateText(std::string_view program)
{
    const std::string input = WriteInput(program);
    std::filesystem::remove(m_folder.file(kOutputName));
    // OperationsDo takes no file names, so both files are opened first.
    EXPECT_EQ(Library().SetInputFileName(input), kSucceeded);
    EXPECT_EQ(Library().SetOutputFileName(m_folder.file(kOutputName).string()), kSucceeded);
    return OutputOf(Library().OperationsDo());
}

} // namespace lomarop_testing
