/*
 * Checks the model's data values, from single numbers up to robtargets and tool data, mostly by
 * reading text into them and comparing what they write back. The table tests build a value from
 * its type name with MakeValue, and Read lays lines into a CLomarText, parses them and reports
 * where the parse stopped. Further tests cover numbers to the last bit, copying, rotations and
 * offsets, and the questions put to the user about unused external axes. Each test builds its own
 * values, so their order does not matter.
 */
#include "Shared/LomarModel/CLomarBool.h"
#include "Shared/LomarModel/CLomarConfData.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomarExtJoint.h"
#include "Shared/LomarModel/CLomarLoadData.h"
#include "Shared/LomarModel/CLomarNum.h"
#include "Shared/LomarModel/CLomarPose.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomarString.h"
#include "Shared/LomarModel/CLomarText.h"
#include "Shared/LomarModel/CLomarToolData.h"
#include "Shared/LomarModel/CLomarWobjData.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelvane;

namespace {

// Format writes the unused mark 9E9 as 9E+09, so a text spelled with 9E9 reads to the same value
// but does not come back letter for letter.
const char* const kFreshRobtarget = "[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";

std::unique_ptr<CLomarDataType> MakeValue(const std::string& typeName)
{
    // The table is built once, on the first call; its entries are factories, so each call still
    // gets a new value with untouched defaults.
    static const std::map<std::string, std::function<std::unique_ptr<CLomarDataType>()>> factories = {
        {"bool", [] { return std::make_unique<CLomarBool>(); }},
        {"num", [] { return std::make_unique<CLomarNum>(); }},
        {"string", [] { return std::make_unique<CLomarString>(); }},
        {"orient", [] { return std::make_unique<CLomarOrient>(); }},
        {"pos", [] { return std::make_unique<CLomarPos>(); }},
        {"pose", [] { return std::make_unique<CLomarPose>(); }},
        {"confdata", [] { return std::make_unique<CLomarConfData>(); }},
        {"extjoint", [] { return std::make_unique<CLomarExtJoint>(); }},
        {"loaddata", [] { return std::make_unique<CLomarLoadData>(); }},
        {"robtarget", [] { return std::make_unique<CLomarRobtarget>(); }},
        {"wobjdata", [] { return std::make_unique<CLomarWobjData>(); }},
        {"tooldata", [] { return std::make_unique<CLomarToolData>(); }},
        {"eventdata", [] { return std::make_unique<CLomarEventData>(); }},
    };
    // An unknown type name throws std::out_of_range here, which fails the test at once instead of
    // handing a null value to the caller.
    return factories.at(typeName)();
}

struct ReadPosition {
    bool read;
    int line;
    int column;
};

ReadPosition Read(CLomarDataType& value, std::initializer_list<const char*> lines)
{
    CLomarText text;
    for (const char* line : lines)
        text.Add(line);
    ReadPosition position{false, 0, 0};
    position.read = value.Parse(text, position.line, position.column);
    return position;
}

} // namespace

TEST(LomarValues, FreshValuesWriteTheirDefaults)
{
    const std::map<std::string, std::string> defaults = {
        {"bool", "FALSE"},
        {"num", "0"},
        {"string", "\"\""},
        {"orient", "[1,0,0,0]"},
        {"pos", "[0,0,0]"},
        {"pose", "[[0,0,0],[1,0,0,0]]"},
        {"confdata", "[0,0,0,0]"},
        {"extjoint", "[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]"},
        {"loaddata", "[0,[0,0,0],[1,0,0,0],0,0,0]"},
        {"robtarget", kFreshRobtarget},
        {"wobjdata", "[FALSE,FALSE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]]"},
        {"tooldata", "[FALSE,[[0,0,0],[1,0,0,0]],[0,[0,0,0],[1,0,0,0],0,0,0]]"},
        {"eventdata", "[0,0,0]"},
    };
    for (const auto& [typeName, text] : defaults) {
        const auto value = MakeValue(typeName);
        // This also guards the factory table: an entry that built the wrong type would show up
        // here.
        EXPECT_EQ(value->GetTypeName(), typeName);
        EXPECT_EQ(value->Format(), text) << typeName;
    }
}

// Each line is read into a fresh value of the type and written back; no expected text means the
// read must fail and leave the value as it was.
TEST(LomarValues, ReadAndWriteBackTable)
{
    // Digits on one side of the point are enough, so ".5" and "+5." are numbers, while "-", "."
    // and "1.5E" are not. Bool words are read in any case and written in capitals.
    struct Case {
        const char* typeName;
        const char* text;
        const char* written;
    };
    // Orientations are scaled to length one when read: [2,0,0,0] comes back as [1,0,0,0], and
    // [0.7071,0,0.7071,0], of length 0.99999, with 0.707107. All zeros, or a length of only
    // 0.0005, fails the read, and an all-zero orientation fails the robtarget around it. Numbers
    // are written with six significant digits, so 1234567.891 becomes 1.23457E+06.
    const Case cases[] = {
        {"robtarget", kFreshRobtarget, kFreshRobtarget},
        {"robtarget", "[[100,0,50],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]",
         "[[100,0,50],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
        {"robtarget", "[[1.25,-2,3E2],[0,0,1,0],[-1,0,-1,1],[100,9E9,9E9,9E9,9E9,12.5]]",
         "[[1.25,-2,300],[0,0,1,0],[-1,0,-1,1],[100,9E+09,9E+09,9E+09,9E+09,12.5]]"},
        {"robtarget", "[[0,0,0],[0,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]", nullptr},
        {"robtarget", "[[0,0,0],[1,0,0,0],[0,0,0,0]]", nullptr},
        {"orient", "[ 0.7071 , 0 , 0.7071 , 0 ]", "[0.707107,0,0.707107,0]"},
        {"orient", "[2,0,0,0]", "[1,0,0,0]"},
        {"orient", "[1,0,4,0]", "[0.242536,0,0.970142,0]"},
        {"orient", "[0.242536,0,0.970142,0]", "[0.242536,0,0.970142,0]"},
        {"orient", "[0,0,0,0]", nullptr},
        {"orient", "[0.0005,0,0,0]", nullptr},
        {"num", "1234567.891", "1.23457E+06"},
        {"num", "1234.5678", "1234.57"},
        {"num", ".5", "0.5"},
        {"num", "+5.", "5"},
        {"num", "1.5E", nullptr},
        {"num", "-", nullptr},
        {"num", ".", nullptr},
        {"bool", "true", "TRUE"},
        {"bool", "False", "FALSE"},
        {"bool", "yes", nullptr},
        {"string", "\"tool 1\"", "\"tool 1\""},
        {"string", "\"open", nullptr},
        {"confdata", "[0.5,-1,2,3]", "[0.5,-1,2,3]"},
        {"pose", "[[1,2,3],[1,0,0,0]]", "[[1,2,3],[1,0,0,0]]"},
        {"pose", "[[1,2,3] [1,0,0,0]]", nullptr},
        {"loaddata", "[5,[0,0,10],[1,0,0,0],0.1,0.2,0.3]", "[5,[0,0,10],[1,0,0,0],0.1,0.2,0.3]"},
        {"wobjdata", "[FALSE,TRUE,\"\",[[100,200,0],[1,0,0,0]],[[0,0,0],[0,0,0,1]]]",
         "[FALSE,TRUE,\"\",[[100,200,0],[1,0,0,0]],[[0,0,0],[0,0,0,1]]]"},
        {"tooldata", "[TRUE,[[0,0,100],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]]",
         "[TRUE,[[0,0,100],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]]"},
        {"eventdata", "[2,150.5,3]", "[2,150.5,3]"},
        {"eventdata", "[2,150.5]", nullptr},
    };
    for (const Case& c : cases) {
        const auto value = MakeValue(c.typeName);
        // Taken before the read, so that a half-finished parse shows: "[2,150.5]" fails after two
        // good numbers, and the event data must still write [0,0,0].
        const std::string before = value->Format();
        const ReadPosition position = Read(*value, {c.text});
        if (c.written == nullptr) {
            EXPECT_FALSE(position.read) << c.typeName << " " << c.text;
            EXPECT_EQ(value->Format(), before) << c.typeName << " " << c.text;
            // A failed read also leaves the column where it began, so the caller can try something
            // else from the same place.
            EXPECT_EQ(position.column, 0) << c.text;
        } else {
            EXPECT_TRUE(position.read) << c.typeName << " " << c.text;
            EXPECT_EQ(value->Format(), c.written) << c.typeName << " " << c.text;
        }
    }
}

TEST(LomarValues, ReadersLeaveWhatFollowsTheValueToTheCaller)
{
    CLomarNum number;
    ReadPosition position = Read(number, {"1.5]"});
    ASSERT_TRUE(position.read);
    EXPECT_EQ(number.GetValue(), 1.5);
    // The three characters of 1.5 are used up; the bracket at column 3 is left for whoever reads
    // the enclosing list.
    EXPECT_EQ(position.column, 3);

    CLomarBool flag;
    position = Read(flag, {"  TRUEX"});
    ASSERT_TRUE(position.read);
    EXPECT_TRUE(flag.GetValue());
    // Two skipped blanks and four letters make 6. The X right behind the word neither fails the
    // read nor is used up.
    EXPECT_EQ(position.column, 6);

    CLomarString text;
    position = Read(text, {"\"say \"\"hi\"\"\""});
    ASSERT_TRUE(position.read);
    // A string ends at the next quote, and a doubled quote is not taken as an escaped one: the
    // opening quote, four characters and the closing quote make column 6.
    EXPECT_EQ(text.GetValue(), "say ");
    EXPECT_EQ(position.column, 6);
}

TEST(LomarValues, RobtargetSpreadOverTwoLinesIsReadWhole)
{
    CLomarRobtarget target;
    const ReadPosition position = Read(target, {"[[1,2,3],[1,0,0,0],", "  [0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];"});
    ASSERT_TRUE(position.read);
    // Lines count from zero, and the column belongs to the line where the value ends: two blanks
    // and 36 characters of value put it at 38, on the semicolon, which is not read.
    EXPECT_EQ(position.line, 1);
    EXPECT_EQ(position.column, 38);
    EXPECT_EQ(target.Format(), "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]");
}

namespace {

// The numbers of a robtarget in order, for comparing two values to the last bit.
std::vector<double> NumbersOf(const CLomarRobtarget& value)
{
    std::vector<double> numbers = {value.GetTrans().GetX().GetValue(), value.GetTrans().GetY().GetValue(),
                                   value.GetTrans().GetZ().GetValue(),  value.GetRot().GetQ1().GetValue(),
                                   value.GetRot().GetQ2().GetValue(),   value.GetRot().GetQ3().GetValue(),
                                   value.GetRot().GetQ4().GetValue(),   value.GetRobConf().GetCf1().GetValue(),
                                   value.GetRobConf().GetCf4().GetValue(), value.GetRobConf().GetCf6().GetValue(),
                                   value.GetRobConf().GetCfx().GetValue()};
    // Eleven numbers of position, orientation and configuration come first, so an index of 11 or
    // more in a failure message points to an external axis.
    for (int axis = 0; axis < CLomarExtJoint::kAxisCount; ++axis)
        numbers.push_back(value.GetExtAx().GetAxis(axis)->GetValue());
    return numbers;
}

} // namespace

// ReadWritten is the strict reader next to Parse: it must give the same bits for a text of the
// written shape and refuse the rest. Each text is read by Parse, ParseText and ReadWritten into
// separate values, with the result of Parse as the measure.
TEST(LomarValues, ARobtargetReadFromItsWrittenFormIsWhatParsingThatTextGives)
{
    // Texts as Format writes them: digits beyond what is written, an orientation that reading normalises, signed
    // zeros, exponents and the unused-axis mark.
    // Other spellings without blanks read the same way, and so does reading a robtarget's text alone.
    const char* const written[] = {
        "[[250.123,0.000123457,-33.3333],[0.5,0.5,0.5,0.49],[0,-1,2,1],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]",
        "[[-0,1E-07,1.23457E+08],[2,0,0,0],[1,0,0,0],[0,-0,1,2,3,-4.5]]",
        "[[1,2,3],[0.707107,0,0.707107,0],[-1,-1,-1,-1],[1e+09,2E-05,0,0,0,0]]",
        "[[1200.50,.5,+5.],[0.70710678118,0,0.70710678118,0],[0,-1,0,0],[9E9,9e9,3E2,0.0,-0,1.5e-3]]",
        "[[123456789.123456789,-000.25,1E300],[1,1,1,1],[1.5,-2.5,0,9],[1E-300,-1E-320,0,0,0,0]]",
    };
    for (const char* text : written) {
        CLomarRobtarget parsed;
        ASSERT_TRUE(Read(parsed, {text}).read) << text;
        CLomarRobtarget alone;
        ASSERT_TRUE(alone.ParseText(text)) << text;
        EXPECT_EQ(NumbersOf(alone), NumbersOf(parsed)) << text;
        CLomarRobtarget read;
        ASSERT_TRUE(read.ReadWritten(text)) << text;
        const std::vector<double> expected = NumbersOf(parsed);
        const std::vector<double> actual = NumbersOf(read);
        // Signs are compared on their own because -0 == 0 holds for doubles, so the vector
        // comparison below would not notice a lost sign. The second text has a -0 both in its
        // position and among its axes.
        for (std::size_t index = 0; index < expected.size(); ++index)
            EXPECT_EQ(std::signbit(actual[index]), std::signbit(expected[index])) << text << " number " << index;
        EXPECT_EQ(actual, expected) << text;
        EXPECT_EQ(read.Format(), parsed.Format()) << text;
    }
    // Anything else is left to the reader: blanks, another shape, a number that is none, an orientation of zeros.
    const char* const notWritten[] = {
        "[[1, 2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];",
        "[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0]]", "[[1,2,nan],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]",
        "[[1,2,3],[0,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]",
    };
    for (const char* text : notWritten) {
        CLomarRobtarget value;
        // The starting position differs from the 1 and 2 that the refused texts begin with, so a
        // reader that stored some numbers before giving up would be caught.
        value.SetTransValues(7, 8, 9);
        EXPECT_FALSE(value.ReadWritten(text)) << text;
        EXPECT_EQ(value.Format(), "[[7,8,9],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]") << text;
    }
}

// The fourth and fifth numbers are held by the value but have no place in its text: reading three
// numbers must not reset them, and Format leaves them out.
TEST(LomarValues, EventDataKeepsItsTwoHiddenNumbers)
{
    CLomarEventData event;
    event.SetFourth(CLomarNum(2));
    event.SetFifth(CLomarNum(1));
    ASSERT_TRUE(Read(event, {"[2,150.5,3]"}).read);
    EXPECT_EQ(event.GetFourth().GetValue(), 2);
    EXPECT_EQ(event.GetFifth().GetValue(), 1);
    EXPECT_EQ(event.GetEventPos().GetValue(), 150.5);
    EXPECT_EQ(event.Format(), "[2,150.5,3]");
}

TEST(LomarValues, WholeNumberIsRoundedDownAndClampedToTheIntRange)
{
    // Rounding goes towards minus infinity, so -0.5 gives -1 where a plain cast would give 0.
    // Casting a double outside the int range is undefined in C++, so large values have to stop at
    // the limits and NaN has to get a fixed result, 0.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.7, 2},
        {-0.5, -1},
        {9E9, std::numeric_limits<int>::max()},
        {-9E9, std::numeric_limits<int>::min()},
        {HUGE_VAL, std::numeric_limits<int>::max()},
        {std::nan(""), 0},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(CLomarNum(entry.value).GetInt(), entry.expected) << entry.value;
}

// Assignment and copy construction are checked separately because they can differ: a robtarget
// keeps its name both ways, an assigned pos gets the numbers without the name, and event data
// passes its name on by assignment but not to a copy-constructed value.
TEST(LomarValues, CopiesCarryTheNameOnlyWhereTheTypeSaysSo)
{
    CLomarRobtarget target;
    target.SetName("p10");
    target.SetDefined(true);
    CLomarRobtarget copy;
    copy = target;
    EXPECT_EQ(copy.GetName(), "p10");
    EXPECT_TRUE(copy.IsDefined());
    EXPECT_EQ(CLomarRobtarget(target).GetName(), "p10");

    CLomarPos pos(1, 2, 3);
    pos.SetName("a");
    CLomarPos other;
    other = pos;
    EXPECT_EQ(other.GetName(), "");
    EXPECT_EQ(other.Format(), "[1,2,3]");

    CLomarEventData event;
    event.SetName("e1");
    CLomarEventData assigned;
    assigned = event;
    EXPECT_EQ(assigned.GetName(), "e1");
    EXPECT_EQ(CLomarEventData(event).GetName(), "");
}

TEST(LomarValueGeometry, RotateAboutOriginTurnsPositionAndOrientation)
{
    // The arc cosine of 0 is half of pi, a quarter turn in radians.
    const double quarterTurn = std::acos(0.0);
    CLomarRobtarget target;
    target.SetTransValues(0, 100, 0);
    // The third angle turns about x, which carries the point from y = 100 to z = 100. The matching
    // quaternion is the cosine and sine of 45 degrees, both the square root of 0.5, in its first
    // two places.
    target.RotateAboutOrigin(0, 0, quarterTurn);
    EXPECT_NEAR(target.GetTrans().GetXValue(), 0, 1e-9);
    EXPECT_NEAR(target.GetTrans().GetYValue(), 0, 1e-9);
    EXPECT_NEAR(target.GetTrans().GetZValue(), 100, 1e-9);
    double quaternion[4];
    target.GetRot().GetQuaternion(quaternion);
    // The matrix-to-quaternion step takes square roots of rounding errors: 1e-8 is its noise.
    EXPECT_NEAR(quaternion[0], std::sqrt(0.5), 1e-7);
    EXPECT_NEAR(quaternion[1], std::sqrt(0.5), 1e-7);
    EXPECT_NEAR(quaternion[2], 0, 1e-7);
    EXPECT_NEAR(quaternion[3], 0, 1e-7);

    // RotateRot turns the orientation alone: the position must stay as it was, while the
    // orientation must equal the one RotateAboutOrigin gave for the same angles.
    CLomarRobtarget turnedInPlace;
    turnedInPlace.SetTransValues(0, 100, 0);
    turnedInPlace.RotateRot(0, 0, quarterTurn);
    EXPECT_EQ(turnedInPlace.GetTrans().Format(), "[0,100,0]");
    double turnedQuaternion[4];
    turnedInPlace.GetRot().GetQuaternion(turnedQuaternion);
    for (int index = 0; index < 4; ++index)
        EXPECT_NEAR(turnedQuaternion[index], quaternion[index], 1e-7);
}

TEST(LomarValueGeometry, OffsetInToolFrameFollowsTheOrientation)
{
    CLomarRobtarget target;
    CLomarText text;
    text.Add("[[10,0,0],[0,1,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]");
    int line = 0;
    int column = 0;
    ASSERT_TRUE(target.Parse(text, line, column));
    // The orientation [0,1,0,0] is a half turn about x, so the tool's z axis points against the
    // outer one and an offset of 5 takes z from 0 to -5. OffsetTrans ignores the orientation and
    // adds directly: 10+1, 0+1, -5+1.
    target.OffsetInToolFrame(0, 0, 5);
    EXPECT_EQ(target.GetTrans().Format(), "[10,0,-5]");
    target.OffsetTrans(1, 1, 1);
    EXPECT_EQ(target.GetTrans().Format(), "[11,1,-4]");
}

TEST(LomarValueGeometry, UnusedExternalAxisIsNotOffsetAndTheUserIsTold)
{
    model_testing::RecordingPrompts prompts;
    CLomarRobtarget target;
    // A fresh axis holds the unused mark, which is no position to add 10 to. The value has to stay
    // exactly 9E9, since a changed mark would look like a real position.
    target.OffsetExternalAxis(5, 10, &prompts);
    EXPECT_EQ(target.GetExtAx().GetAxis(5)->GetValue(), 9E9);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "This external axis is not enabled (9E+09). Set the axis to a valid value first.");
    EXPECT_EQ(prompts.messages[0].caption, "Error");
    EXPECT_EQ(prompts.messages[0].style, MB_OK | MB_ICONERROR);

    // With the warning off, the mark is replaced without a question. The axis then holds 100, the
    // offset gives 110, and no prompts object is needed.
    target.SetExternalAxis(5, 100, false, nullptr);
    target.OffsetExternalAxis(5, 10, nullptr);
    EXPECT_EQ(target.GetExtAx().GetAxis(5)->GetValue(), 110);
    // The axes run from 0 to 5, so index 6 names none: the call does nothing and adds no message.
    target.OffsetExternalAxis(6, 10, &prompts);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST(LomarValueGeometry, ChangingAnUnusedAxisWithWarningNeedsYes)
{
    model_testing::RecordingPrompts prompts;
    // Answers are used up in this order, No for the first question and Yes for the second.
    prompts.answers = {IDNO, IDYES};
    CLomarRobtarget target;
    // With nobody to ask, the change is refused just as after No. This call uses no answer, which
    // is why three calls leave two messages.
    target.SetExternalAxis(0, 50, true, nullptr);
    EXPECT_EQ(target.GetExtAx().GetAxis(0)->GetValue(), 9E9);
    target.SetExternalAxis(0, 50, true, &prompts);
    EXPECT_EQ(target.GetExtAx().GetAxis(0)->GetValue(), 9E9);
    target.SetExternalAxis(0, 50, true, &prompts);
    EXPECT_EQ(target.GetExtAx().GetAxis(0)->GetValue(), 50);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text,
              "External axis is marked as unused (9E+09). Do you want to change the value anyway?");
}

TEST(LomarValues, GenericValueReadsAndWritesItsComponentList)
{
    // Without components there is nothing to write and nothing that could take a number, so even
    // "1" fails to read.
    CLomarDataType empty;
    EXPECT_EQ(empty.Format(), "");
    EXPECT_FALSE(Read(empty, {"1"}).read);

    // A single component is read and written bare, without brackets around it.
    CLomarDataType single;
    single.AddComponent(std::make_unique<CLomarNum>());
    ASSERT_TRUE(Read(single, {"2.5"}).read);
    EXPECT_EQ(single.Format(), "2.5");

    // Two components make a bracketed list, which may run over a line end. Each part is written by
    // its own type, so "true" comes back as TRUE.
    CLomarDataType record;
    record.AddComponent(std::make_unique<CLomarBool>());
    record.AddComponent(std::make_unique<CLomarPos>());
    ASSERT_TRUE(Read(record, {"[true,", " [1,2,3]]"}).read);
    EXPECT_EQ(record.Format(), "[TRUE,[1,2,3]]");
}
