/*
 * Exercises the TriggL, TriggJ and TriggC moves: parsing a line, late-bound property access, their
 * points and their behaviour inside a loaded program. The trigger argument is held as plain text,
 * while points are objects that can be put and fetched. The parse test reads properties by name
 * through IDispatch, so one loop serves three interfaces.
 */
#include "Shared/Testing/RegisteredProgram.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

using Trigg = RegisteredProgram;

// Resolves the name to a DISPID and then invokes a property get without arguments. The name is
// taken by value because GetIDsOfNames wants a writable string pointer.
VARIANT propertyOf(IDispatch* object, std::u16string name)
{
    LPOLESTR names[] = {name.data()};
    DISPID dispid = DISPID_UNKNOWN;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid), S_OK);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT value;
    EXPECT_EQ(object->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                             nullptr),
              S_OK);
    return value;
}

TEST_F(Trigg, ParseTakesTheTriggerAsTextBetweenSpeedAndZone)
{
    struct Case {
        std::string progId;
        std::string line;
        int result;
        std::string trigger;
        VARIANT_BOOL conc;
    };
    // TriggL and TriggJ have one point before the speed, TriggC has two. A line without a trigger,
    // or a TriggC line with one point, is therefore one argument short and is rejected with an
    // empty trigger. A second trigger in \T2 does not become part of the text. Conc reads as 1,
    // not as VARIANT_TRUE, which is -1.
    const Case cases[] = {
        {"TorvoLomar.TriggL", "TriggL p10,v500,gun1,z10,tool0;", parseOk, "gun1", 0},
        {"TorvoLomar.TriggL", "    TriggL p10,v500,gun1\\T2:=gun2,fine,tool0\\WObj:=wobj0;", parseOk, "gun1", 0},
        // \V and \T are no speed or time switches here: the line parses and they change nothing.
        {"TorvoLomar.TriggJ", "TriggJ \\Conc,p10,v500\\V:=x,gun1\\T:=y,z10,tool0;", parseOk, "gun1", 1},
        {"TorvoLomar.TriggC", "TriggC p10,p20,v500,gun1,z10,tool0;", parseOk, "gun1", 0},
        {"TorvoLomar.TriggL", "TriggL p10,v500,z10,tool0;", parseNotOk, "", 0},
        {"TorvoLomar.TriggC", "TriggC p10,v500,gun1,z10,tool0;", parseNotOk, "", 0},
    };
    for (const Case& c : cases) {
        const auto move = create<IInstruction>(c.progId);
        int result = -1;
        ASSERT_EQ(move->Parse(bstr(c.line), &result), S_OK) << c.line;
        EXPECT_EQ(result, c.result) << c.line;
        const auto dispatch = move.as<IDispatch>();
        EXPECT_EQ(utf8(propertyOf(dispatch.get(), u"Trigg_1").bstrVal()), c.trigger) << c.line;
        EXPECT_EQ(propertyOf(dispatch.get(), u"Conc").boolVal(), c.conc) << c.line;
    }
}

TEST_F(Trigg, MembersHaveTheirOwnDispidsAndNoSpeedSwitches)
{
    struct Case {
        std::string progId;
        std::u16string name;
        DISPID dispid;
    };
    // TriggC has CirPoint in first place, so its later members sit one higher: Trigg_1 is 4
    // instead of 3, Zone 5 instead of 4 and Conc 7 instead of 6. The last three names must not
    // resolve at all.
    const Case cases[] = {
        {"TorvoLomar.TriggL", u"ToPoint", 1}, {"TorvoLomar.TriggL", u"Speed", 2},
        {"TorvoLomar.TriggL", u"Trigg_1", 3}, {"TorvoLomar.TriggL", u"Zone", 4},
        {"TorvoLomar.TriggJ", u"Conc", 6},    {"TorvoLomar.TriggC", u"CirPoint", 1},
        {"TorvoLomar.TriggC", u"Trigg_1", 4}, {"TorvoLomar.TriggC", u"Zone", 5},
        {"TorvoLomar.TriggC", u"Conc", 7},    {"TorvoLomar.TriggL", u"V", DISPID_UNKNOWN},
        {"TorvoLomar.TriggC", u"HasT", DISPID_UNKNOWN}, {"TorvoLomar.TriggJ", u"WObj", DISPID_UNKNOWN},
    };
    for (const Case& c : cases) {
        const auto dispatch = create<IDispatch>(c.progId);
        std::u16string name = c.name;
        LPOLESTR names[] = {name.data()};
        DISPID dispid = DISPID_UNKNOWN;
        // The status is not checked, since some rows expect failure; the DISPID alone decides.
        dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid);
        EXPECT_EQ(dispid, c.dispid) << c.progId;
    }
}

TEST_F(Trigg, ATriggerPutOfNullEmptiesTheTextAndNoLineIsWritten)
{
    const auto move = create<ITriggL>("TorvoLomar.TriggL");
    int result = -1;
    ASSERT_EQ(move->Parse(bstr("TriggL p10,v500,gun1,z10,tool0;"), &result), S_OK);
    // The trigger was "gun1" after the parse, so an empty text afterwards shows that the null
    // string replaced it and was not ignored.
    ASSERT_EQ(move->put_Trigg_1(BSTR()), S_OK);
    BSTR text;
    ASSERT_EQ(move->get_Trigg_1(&text), S_OK);
    EXPECT_EQ(utf8(text), "");
    EXPECT_EQ(move->get_Trigg_1(nullptr), E_POINTER);
    BSTR line;
    EXPECT_EQ(move->GetAsLine(&line), E_NOTIMPL);
}

TEST_F(Trigg, TriggCMovementZeroIsTheCirclePoint)
{
    const auto move = create<ITriggC>("TorvoLomar.TriggC");
    int result = -1;
    ASSERT_EQ(move->Parse(bstr("TriggC p10,p20,v500,gun1,z10,tool0;"), &result), S_OK);
    const auto circle = create<IRobTarget>("TorvoLomar.RobTarget");
    const auto to = create<IRobTarget>("TorvoLomar.RobTarget");
    // Movement 0 is the circle point and 1 the end point. Comparing pointers below shows that each
    // slot returns the object put into it, not a copy and not the other one.
    ASSERT_EQ(move->put_Movement(0, circle.get()), S_OK);
    ASSERT_EQ(move->put_Movement(1, to.get()), S_OK);
    com::ComPtr<IRobTarget> got;
    move->get_Movement(0, got.put());
    EXPECT_EQ(got.get(), circle.get());
    move->get_Movement(1, got.put());
    EXPECT_EQ(got.get(), to.get());
    LONG count = 0;
    move->get_SubMovements(&count);
    EXPECT_EQ(count, 2);
}

TEST_F(Trigg, InAProgramNamesResolveAndAPutLeavesTheLineAsItWas)
{
    const auto program = loaded(dataFolder / "Trigg.mod");
    const auto routine = routineOf(moduleOf(program.get(), u"Trigg").get(), u"main");
    const auto before = linesOf(program.get());
    const auto move = instructionAt(routine.get(), 1).as<ITriggL>();
    ASSERT_TRUE(move);
    com::ComPtr<IRobTarget> target;
    ASSERT_EQ(move->get_ToPoint(target.put()), S_OK);
    ASSERT_TRUE(target);
    BSTR name;
    // The point named in the line comes back as an item with that name, so it was resolved and is
    // not just text.
    target.as<IItem>()->get_Name(&name);
    EXPECT_EQ(utf8(name), "p10");
    // Puts back the same target it has just fetched; the program's lines must stay identical.
    EXPECT_EQ(move->put_ToPoint(target.get()), S_OK);
    EXPECT_EQ(linesOf(program.get()), before);
}

} // namespace

} // namespace torvolomartest
