/*
 * Builds a small instruction class on the CInstruction template and checks that it behaves as an
 * item of the model. A changed field travels from the instruction to the sinks advised on it and
 * to its parent, and a change deep inside a data object takes the same way once that object has
 * the instruction as its parent. The test ends by releasing the instruction to show that the data
 * object held no reference to it.
 */
#include "Shared/Testing/RegisteredServer.h"
#include "Shared/Testing/TestItems.h"

#include "Shared/ObjectModel/CInstruction.h"

#include "Platform/Com/ComObject.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

// An instruction in the shape of the settings instructions, built on the template as the instruction
// classes and the plug-ins build theirs.
class CTestAccSet : public kvshared::CInstruction<CTestAccSet, IAccSet> {
public:
    using Member = com::DispatchMember<CTestAccSet>;
    static std::span<const Member> dispatchMembers()
    {
        // The inherited members come first and the two Acc entries are joined to them. Getter and
        // putter share one name and one dispid, so only the kind of call tells them apart. The
        // table is static because the returned span merely points at it.
        static constexpr auto members = kvshared::joinMembers(instructionMembers(), std::array{
            Member::propertyGet<&CTestAccSet::get_Acc>(u"Acc", dispid::IAccSet::Acc),
            Member::propertyPut<&CTestAccSet::put_Acc>(u"Acc", dispid::IAccSet::Acc),
        });
        return members;
    }

    // The test calls none of these, nor the Ramp pair below.
    HRESULT Parse(const BSTR&, int*) override { return E_NOTIMPL; }
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem**) override { return E_NOTIMPL; }
    HRESULT GetAsLine(BSTR*) override { return E_NOTIMPL; }
    HRESULT InstructionName(BSTR* strInstruction) override
    {
        if (!strInstruction)
            return E_POINTER;
        *strInstruction = BSTR(u"AccSet");
        return S_OK;
    }
    HRESULT get_Acc(double* value) override { return GetField(m_acc, value); }
    // PutField does more than store: the single put_Acc(50) below raises one event on the
    // instruction and one report to its parent.
    HRESULT put_Acc(double value) override { return PutField(m_acc, value); }
    HRESULT get_Ramp(double*) override { return E_NOTIMPL; }
    HRESULT put_Ramp(double) override { return E_NOTIMPL; }

private:
    double m_acc = 100;
};

using InstructionTemplate = RegisteredServer;

TEST_F(InstructionTemplate, AnInstructionIsAnItemOfKindFourThatReportsItselfWithItsLine)
{
    com::ComPtr<com::ComObject<CTestAccSet>> accSet;
    ASSERT_EQ(com::ComObject<CTestAccSet>::create(accSet), S_OK);
    com::ComPtr<IInstruction> instruction;
    com::ComPtr<IItem> item;
    ASSERT_EQ(accSet->QueryInterface(IID_IInstruction, instruction.putVoid()), S_OK);
    ASSERT_EQ(accSet->QueryInterface(IID_IItem, item.putVoid()), S_OK);
    // The IItem base of the instruction and the queried IItem must be one pointer, as sinks and
    // parents compare items by address.
    EXPECT_EQ(static_cast<IItem*>(instruction.get()), item.get());
    LONG type = -1;
    ASSERT_EQ(item->get_Type(&type), S_OK);
    EXPECT_EQ(type, typeInstruction);

    const com::ComPtr<RecordingParent> parent = RecordingParent::create();
    ASSERT_EQ(item->put_Line(12), S_OK);
    ASSERT_EQ(item->put_Parent(parent.get()), S_OK);
    const auto counter = ChangedCounter::adviseTo(item.get());
    ASSERT_EQ(accSet->put_Acc(50), S_OK);
    EXPECT_EQ(counter->count(), 1);
    ASSERT_EQ(parent->reports().size(), 1u);
    EXPECT_EQ(parent->reports()[0].first, item.get());
    EXPECT_EQ(parent->reports()[0].second, 12);

    // The server's data objects take the instruction as their parent without keeping it alive.
    com::ComPtr<IRobTarget> inlineTarget = create<IRobTarget>("TorvoLomar.RobTarget");
    ASSERT_EQ(inlineTarget->put_Parent(item.get()), S_OK);
    com::ComPtr<IPos> trans;
    ASSERT_EQ(inlineTarget->trans(trans.put()), S_OK);
    // The change climbs from trans to inlineTarget, from there to the instruction and on to the
    // recording parent, which takes both totals from 1 to 2.
    ASSERT_EQ(trans->put_X(1), S_OK);
    EXPECT_EQ(counter->count(), 2);
    EXPECT_EQ(parent->reports().size(), 2u);

    // LPOLESTR is not const, though GetIDsOfNames only reads the name.
    LPOLESTR names[] = {const_cast<char16_t*>(u"InstructionName")};
    DISPID dispid = 0;
    ASSERT_EQ(item->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid), S_OK);
    EXPECT_EQ(dispid, dispid::IInstruction::InstructionName);

    // These three pointers keep the instruction alive, so all of them must go before get_Parent
    // can show that inlineTarget answers null instead of a dangling pointer.
    instruction.reset();
    item.reset();
    accSet.reset();
    com::ComPtr<IItem> gone;
    ASSERT_EQ(inlineTarget->get_Parent(gone.put()), S_OK);
    EXPECT_FALSE(gone);
}

} // namespace

} // namespace torvolomartest
