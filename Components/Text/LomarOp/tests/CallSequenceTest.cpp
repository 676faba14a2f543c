// The calls around a run: opening the files, their order, and what a run does without them.

#include "Components/Text/LomarOp/tests/LomarOpTesting.h"

using lomarop_testing::kFailed;
using lomarop_testing::kSucceeded;
using lomarop_testing::LomarOpTest;

namespace {

constexpr const char* kOneTarget = "PERS robtarget p1:=[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n";
constexpr const char* kOneTargetMirrored = "PERS robtarget p1:=[[1,-2,3],[1,-0,0,-0],[0,0,0,0],[0,0,0,0,0,0]];\n";

class CallSequence : public LomarOpTest {
protected:
    std::string Input() const { return Folder().write("input.mod", Crlf(kOneTarget)).string(); }
    std::string Output() const { return Folder().file("output.mod").string(); }
    std::string OutputText() const { return testing_support::TemporaryFolder::read(Output()); }
};

} // namespace

TEST_F(CallSequence, OpeningAFileTwiceWithoutARunFails)
{
    EXPECT_EQ(Library().SetInputFileName(Input()), kSucceeded);
    EXPECT_EQ(Library().SetInputFileName(Input()), kFailed);
    EXPECT_EQ(Library().SetOutputFileName(Output()), kSucceeded);
    EXPECT_EQ(Library().SetOutputFileName(Output()), kFailed);
}

TEST_F(CallSequence, FilesThatCannotBeOpenedFail)
{
    EXPECT_EQ(Library().SetInputFileName(Folder().file("missing.mod").string()), kFailed);
    EXPECT_EQ(Library().SetOutputFileName(Folder().file("missing/output.mod").string()), kFailed);
    EXPECT_EQ(Library().SetOutputFileName(Folder().path().string()), kFailed);
}

TEST_F(CallSequence, RunWithoutInputWritesNothingAndSucceeds)
{
    Library().FilterClear();
    EXPECT_EQ(Library().SetOutputFileName(Output()), kSucceeded);
    EXPECT_EQ(Library().Mirror(0, 0, 0.0), kSucceeded);
    EXPECT_EQ(OutputText(), "");
}

TEST_F(CallSequence, RunWithoutOutputSucceedsAndTheNextRunWorks)
{
    Library().FilterClear();
    Library().FilterIncludeAllAutonamed();
    EXPECT_EQ(Library().SetInputFileName(Input()), kSucceeded);
    EXPECT_EQ(Library().Mirror(0, 0, 0.0), kSucceeded);
    EXPECT_FALSE(std::filesystem::exists(Output()));

    EXPECT_EQ(Library().MirrorProgram(0, 0.0, Input(), Output()), kSucceeded);
    EXPECT_EQ(OutputText(), Crlf(kOneTargetMirrored));
}

// An illegal plane used to end the whole host process at the first value; now Mirror refuses it
// before it touches anything, and the next call sequence runs normally.
TEST_F(CallSequence, IllegalPlaneFailsWithoutTouchingTheOutput)
{
    Folder().write("output.mod", "previous");
    for (const int plane : {2, -1}) {
        EXPECT_EQ(Library().MirrorProgram(plane, 0.0, Input(), Output()), kFailed);
        EXPECT_EQ(OutputText(), "previous");
    }
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    EXPECT_EQ(Library().MirrorProgram(0, 0.0, Input(), Output()), kSucceeded);
    EXPECT_EQ(OutputText(), Crlf(kOneTargetMirrored));
}

// The main program gives up when an open fails and unloads the library, which may stay in memory:
// its next call sequence must still start with both files closed.
TEST_F(CallSequence, UnfinishedSequenceDoesNotBlockTheNextOne)
{
    EXPECT_EQ(Library().MirrorProgram(0, 0.0, Input(), Folder().file("missing/output.mod").string()), kFailed);
    EXPECT_EQ(Library().MirrorProgram(0, 0.0, Input(), Output()), kSucceeded);
    EXPECT_EQ(OutputText(), Crlf(kOneTargetMirrored));
}

TEST_F(CallSequence, OutputThatCannotBeSavedFailsTheRun)
{
    const auto folder = Folder().path() / "vanishing";
    std::filesystem::create_directory(folder);
    Library().FilterClear();
    Library().FilterIncludeAllAutonamed();
    EXPECT_EQ(Library().SetInputFileName(Input()), kSucceeded);
    EXPECT_EQ(Library().SetOutputFileName((folder / "output.mod").string()), kSucceeded);
    std::filesystem::remove(folder);
    EXPECT_EQ(Library().Mirror(0, 0, 0.0), kFailed);
}

TEST_F(CallSequence, ProgramCanBeMirroredInPlace)
{
    const std::string program = Input();
    EXPECT_EQ(Library().MirrorProgram(0, 0.0, program, program), kSucceeded);
    EXPECT_EQ(testing_support::TemporaryFolder::read(program), Crlf(kOneTargetMirrored));
}
