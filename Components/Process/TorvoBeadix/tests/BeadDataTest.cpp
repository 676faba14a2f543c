// beaddata: value texts read and written back, the fields they give, and the texts refused.

#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"
#include "Components/Process/tests/ProcessServers.h"

namespace torvobeadixtest {

namespace {

using TORVOBEADIXLib::IBeadData;
using TORVOLOMARLib::parseNotOk;
using TORVOLOMARLib::parseOk;
using torvolomartest::bstr;
using torvolomartest::utf8;

class BeadData : public processservertest::ProcessServers {
protected:
    BeadData() : ProcessServers({"TorvoBeadix"}) {}

    // Parses the text and expects the given result code. The pointer stays null when no object
    // came back, so callers assert it before use.
    com::ComPtr<IBeadData> bead(const std::string& text, int expected = parseOk)
    {
        com::ComPtr<IBeadData> bead;
        if (const auto data = parsed("TorvoBeadix.BeadData", text, expected))
            data->QueryInterface(TORVOBEADIXLib::IID_IBeadData, bead.putVoid());
        return bead;
    }
};

TEST_F(BeadData, ValueTextsComeBackAsTheyWereRead)
{
    // The cases after the first hold an eighth element, a nested list with a quoted bracket, and a
    // quoted comma, none of which may split or end the value early.
    for (const std::string text : {
             "[\"seam 1\",12.5,10,1,2,1,3]",
             "[\"a\",1,2,3,4,5,6,7,8]",
             "[\"a\",1,2,3,4,5,6,[7,8],\"x]\"]",
             "[\"a, b\",1E+07,-0.25,1,2,3,4]",
         }) {
        const auto value = bead(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(valueOf(value.get()), text);
    }
}

TEST_F(BeadData, ElementsGiveTheirFields)
{
    // The numbers are read with C-style prefixes: 010 is octal and gives 8, 0x10 is hexadecimal
    // and gives 16.
    const auto value = bead("[\"a\",x,2,010,0x10,-1,70000]");
    ASSERT_TRUE(value);
    BSTR info;
    value->get_Info(&info);
    EXPECT_EQ(utf8(info), "\"a\"");
    double flow = -1;
    value->get_Flow1(&flow);
    EXPECT_EQ(flow, 0.0) << "a number that does not convert reads 0";
    SHORT number = 0;
    value->get_Fl1_Type(&number);
    EXPECT_EQ(number, 8);
    value->get_Fl2_Type(&number);
    EXPECT_EQ(number, 16);
    value->get_Equip_No(&number);
    EXPECT_EQ(number, -1);
    value->get_Gun_No(&number);
    EXPECT_EQ(number, 4464) << "the low 16 bits of 70000";
    // The gun number is stored as a LONG, so the text keeps 70000 although the SHORT getter gave
    // 70000 - 65536 = 4464. The x is not kept: its field was read as 0 and is written as 0.
    EXPECT_EQ(valueOf(value.get()), "[\"a\",0,2,8,16,-1,70000]");
}

TEST_F(BeadData, TextsOfAnotherShapeAreRefused)
{
    // In turn: no text, one number short, an unquoted text with too few numbers, an empty number,
    // no opening bracket and no closing one.
    for (const std::string text : {"[,1,2,3,4,5,6]", "[\"a\",1,2,3,4,5]", "[a,1,2,3,4]", "[\"a\",1,,3,4,5,6]",
                                   "\"a\",1,2,3,4,5,6", "[\"a\",1,2,3,4,5,6"})
        bead(text, parseNotOk);
}

TEST_F(BeadData, DeclarationsAndPutsKeepTheirRules)
{
    const auto declared = parsed("TorvoBeadix.BeadData", "PERS beaddata bead1:=[\"seam 1\",12.5,10,1,2,1,3];");
    ASSERT_TRUE(declared);
    EXPECT_EQ(lineOf(declared.get()), "  PERS beaddata bead1:=[\"seam 1\",12.5,10,1,2,1,3];");
    // put_Value answers S_OK even for a text it refuses, so only reading the value again shows
    // that nothing was stored.
    EXPECT_EQ(declared->put_Value(bstr("[1,2]")), S_OK);
    EXPECT_EQ(valueOf(declared.get()), "[\"seam 1\",12.5,10,1,2,1,3]") << "a refused text changes nothing";
    EXPECT_EQ(declared->Clean(), S_OK);
    // Clean leaves the text without its quotes, so nothing stands before the first comma; a fresh
    // object starts with an empty quoted text instead.
    EXPECT_EQ(valueOf(declared.get()), "[,12.5,10,1,2,1,3]");

    const auto fresh = create<IBeadData>("TorvoBeadix.BeadData");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(valueOf(fresh.get()), "[\"\",0,0,0,0,0,0]");
    BSTR typeName;
    fresh->get_TypeName(&typeName);
    EXPECT_EQ(utf8(typeName), "beaddata");
    com::ComPtr<TORVOLOMARLib::IItem> found;
    EXPECT_EQ(fresh->GetItem(bstr("x"), 3, bstr("beaddata"), nullptr, found.put()), E_NOTIMPL);
}

} // namespace

} // namespace torvobeadixtest
