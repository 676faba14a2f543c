/*
 * Drives the BrushData and EventData objects of the TorvoCoatix server through their COM
 * interfaces. A text or a whole declaration goes in by parsing, and the tests compare the parse
 * result, the text written back and the values behind the getters. The objects keep their state
 * between calls, so some tests also look at what a shorter or refused text leaves behind.
 */
#include "Components/Process/TorvoCoatix/tests/CoatixServer.h"

namespace torvocoatixtest {

namespace {

using namespace TORVOLOMARLib;
using TORVOCOATIXLib::IBrushData;
using TORVOCOATIXLib::IEventData;

class PaintData : public CoatixServer {};

struct ValueCase {
    const char* progId;
    const char* text;
    int result;
    const char* written;
};

TEST_F(PaintData, ValueTextsAreReadAndWrittenBack)
{
    // BrushData takes three to five numbers in closed brackets, so two or six are refused. For
    // EventData a first value of 2 passes and 3 does not, and the last value must be a whole
    // number in range, which 2.5 and 99999999999 are not.
    const ValueCase cases[] = {
        {"TorvoCoatix.BrushData", "[80,100,120]", parseOk, "[80,100,120]"},
        {"TorvoCoatix.BrushData", "[80,100,120,60000]", parseOk, "[80,100,120,60000]"},
        {"TorvoCoatix.BrushData", "[80,100,120,60000,30000]", parseOk, "[80,100,120,60000,30000]"},
        {"TorvoCoatix.BrushData", "[1,2,3]", parseOk, "[1,2,3]"},
        {"TorvoCoatix.BrushData", "[1,2]", parseNotOk, ""},
        {"TorvoCoatix.BrushData", "[1,2,3", parseNotOk, ""},
        {"TorvoCoatix.BrushData", "[1,2,3,4,5,6]", parseNotOk, ""},
        {"TorvoCoatix.EventData", "[2,150.5,4]", parseOk, "[2,150.5,4]"},
        {"TorvoCoatix.EventData", "[3,0,1]", parseNotOk, ""},
        {"TorvoCoatix.EventData", "[0,1,99999999999]", parseNotOk, ""},
        {"TorvoCoatix.EventData", "[0,1,2.5]", parseNotOk, ""},
        {"TorvoCoatix.EventData", "[0,1]", parseNotOk, ""},
    };
    for (const ValueCase& c : cases) {
        const auto data = parsed(c.progId, c.text, c.result);
        ASSERT_TRUE(data) << c.text;
        // For a refused text just the parse result counts; written is not compared.
        if (c.result == parseOk) {
            EXPECT_EQ(valueOf(data.get()), c.written) << c.text;
        }
    }
}

TEST_F(PaintData, ChannelsFollowTheValuesOfEveryText)
{
    const auto data = parsed("TorvoCoatix.BrushData", "[80,100,120,60000,30000]");
    com::ComPtr<IBrushData> brush;
    ASSERT_EQ(data->QueryInterface(com::interfaceId<IBrushData>(), brush.putVoid()), S_OK);
    SHORT channels = 0;
    brush->get_Channels(&channels);
    EXPECT_EQ(channels, 5);
    double voltage = 0;
    EXPECT_EQ(brush->get_voltage(&voltage), S_OK);
    EXPECT_EQ(voltage, 60000);

    int result = -1;
    ASSERT_EQ(brush->ParseValues(torvolomartest::bstr("[1,2,3]"), &result), S_OK);
    EXPECT_EQ(result, parseOk);
    brush->get_Channels(&channels);
    EXPECT_EQ(channels, 3);
    // Three numbers leave no fourth one for the voltage, so the getter refuses instead of
    // repeating the earlier 60000.
    EXPECT_EQ(brush->get_voltage(&voltage), E_ACCESSDENIED);
    EXPECT_EQ(brush->put_Channels(6), E_INVALIDARG);
    EXPECT_EQ(valueOf(data.get()), "[1,2,3]");
}

TEST_F(PaintData, DeclarationsAreWrittenBackWhole)
{
    // The object returned by parsed is a temporary that lives to the end of the full expression,
    // so lineOf still reads a live object.
    EXPECT_EQ(lineOf(parsed("TorvoCoatix.BrushData", "  PERS brushdata bd1:=[80,100,120];").get()),
              "  PERS brushdata bd1:=[80,100,120];");
    EXPECT_EQ(lineOf(parsed("TorvoCoatix.EventData", "  LOCAL VAR eventdata ev1:=[1,20,3];").get()),
              "  LOCAL VAR eventdata ev1:=[1,20,3];");
}

TEST_F(PaintData, AnEventAxisOutsideTheTriggerAxesIsRefused)
{
    const auto event = create<IEventData>("TorvoCoatix.EventData");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->put_event_axis(3), E_INVALIDARG);
    EXPECT_EQ(event->put_event_axis(2), S_OK);
    // S_OK does not mean that the text was taken: with two values it is too short, and the axis
    // read below is still 2, not 1.
    EXPECT_EQ(event->put_Value(torvolomartest::bstr("[1,2]")), S_OK);
    SHORT axis = 0;
    event->get_event_axis(&axis);
    EXPECT_EQ(axis, 2);
}

} // namespace

} // namespace torvocoatixtest
