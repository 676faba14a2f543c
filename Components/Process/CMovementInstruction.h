#pragma once
// What the movement instructions of the dispensing, arc-welding and conveyor plug-ins share: positional
// arguments (data arguments or plain texts), the \WObj option, reading a line, and the generic movement
// interface. T is the instruction class; it names `instructionName`, its `positionalArguments`, the places
// `toPointPlace`, `speedPlace`, `zonePlace`, `toolPlace` and `cirPointPlace` (noPlace for a linear move), and
// may read options of its own into Options in `readOption`. Interface is its own interface (derived from
// IMovement).

#include "Shared/ObjectModel/CInstruction.h"
#include "Shared/ObjectModel/DataArgument.h"
#include "Shared/ObjectModel/ItemName.h"

#include <array>
#include <span>
#include <string>

namespace processplugin {

// One positional argument: a data argument of progId's class and typeName, or (progId null) a plain text.
struct PositionalKind {
    const char16_t* progId;
    const char16_t* typeName;
};

// The options of an instruction that reads none but \WObj.
struct NoOptions {};

template <typename T, typename Interface, typename Options = NoOptions>
class CMovementInstruction : public kvshared::CInstruction<T, Interface> {
public:
    using IItem = TORVOLOMARLib::IItem;
    using IRobTarget = TORVOLOMARLib::IRobTarget;
    using ISpeedData = TORVOLOMARLib::ISpeedData;
    using IZoneData = TORVOLOMARLib::IZoneData;
    using IToolData = TORVOLOMARLib::IToolData;
    using IWObjData = TORVOLOMARLib::IWObjData;
    using DataArgument = kvshared::DataArgument;

    static constexpr std::size_t noPlace = static_cast<std::size_t>(-1);
    static constexpr std::size_t maximumArguments = 8;

    // The arguments of one line; a line is read into a fresh set and kept only when read in whole, so that
    // a line that cannot be read leaves the instruction as it was.
    struct Arguments {
        std::array<DataArgument, maximumArguments> data;
        std::array<std::u16string, maximumArguments> texts;
        DataArgument wobj;
        Options options{};
    };

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override
    {
        if (!nParseResult)
            return E_POINTER;
        *nParseResult = TORVOLOMARLib::parseNotOk;
        kvshared::SplitArguments split;
        if (!this->SplitInstructionArguments(strLine.view(), &split))
            return S_OK;
        Arguments read;
        if (!readPositional(split.arguments, read) || !readOptions(split.switches, split.switchValues, read))
            return S_OK;
        m_arguments = std::move(read);
        *nParseResult = TORVOLOMARLib::parseOk;
        return S_OK;
    }

    HRESULT Clean() override
    {
        m_arguments = Arguments();
        return S_OK;
    }

    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        if (!ppItem)
            return E_POINTER;
        *ppItem = nullptr;
        return S_OK;
    }

    // The dispensing and arc-welding instructions never write their line.
    HRESULT GetAsLine(BSTR* strLine) override { return strLine ? E_NOTIMPL : E_POINTER; }

    HRESULT InstructionName(BSTR* strInstruction) override
    {
        if (!strInstruction)
            return E_POINTER;
        *strInstruction = BSTR(T::instructionName);
        return S_OK;
    }

    HRESULT get_SubMovements(LONG* nCount) override { return this->GetField(LONG{isCircular() ? 2 : 1}, nCount); }
    HRESULT get_MovementType(LONG* nType) override
    {
        return this->GetField(LONG{isCircular() ? TORVOLOMARLib::moveCircular : TORVOLOMARLib::moveLinear}, nType);
    }
    HRESULT get_Tool(IToolData** ppTool) override { return getArgument(T::toolPlace, ppTool); }
    HRESULT put_Tool(IToolData* pTool) override { return putArgument(T::toolPlace, pTool); }
    HRESULT GetZone(IZoneData** ppZone) override { return getArgument(T::zonePlace, ppZone); }
    HRESULT GetSpeed(ISpeedData** ppSpeed) override { return getArgument(T::speedPlace, ppSpeed); }
    HRESULT GetWObj(IWObjData** ppWObj) override
    {
        return m_arguments.wobj.Get(u"wobjdata", this->selfItem(), this->m_pParent.get().get(), ppWObj);
    }
    // A circular move gives its circle point for 0 and its target for any other number.
    HRESULT get_Movement(int nMovement, IRobTarget** ppTarget) override
    {
        return getArgument(targetPlace(nMovement), ppTarget);
    }
    HRESULT put_Movement(int nMovement, IRobTarget* pTarget) override
    {
        return putArgument(targetPlace(nMovement), pTarget);
    }

protected:
    CMovementInstruction() = default;

    static constexpr bool isCircular() { return T::cirPointPlace != noPlace; }
    static constexpr std::size_t targetPlace(int movement)
    {
        return isCircular() && movement == 0 ? T::cirPointPlace : T::toPointPlace;
    }

    // The text an argument writes: the inline value's, else the name; nothing for an empty argument.
    static std::u16string writtenText(const DataArgument& argument)
    {
        return argument.IsSet() ? argument.Text() : std::u16string();
    }

    template <typename I>
    HRESULT getArgument(std::size_t place, I** out)
    {
        return m_arguments.data[place].Get(T::positionalArguments[place].typeName, this->selfItem(),
                                           this->m_pParent.get().get(), out);
    }
    HRESULT putArgument(std::size_t place, IUnknown* value)
    {
        const HRESULT hr = m_arguments.data[place].Put(value, T::positionalArguments[place].typeName);
        if (hr != S_OK)
            return hr;
        return this->ReportChange();
    }

    // Options other than \WObj are ignored unless the instruction reads them.
    static void readOption(const std::u16string&, const std::u16string&, Options&) {}

    Arguments m_arguments;

private:
    bool readPositional(std::span<const std::u16string> tokens, Arguments& read)
    {
        const std::span<const PositionalKind> kinds = T::positionalArguments;
        if (tokens.size() != kinds.size())
            return false;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (tokens[i].empty())
                return false;
            if (!kinds[i].progId)
                read.texts[i] = tokens[i];
            else if (!read.data[i].Parse(tokens[i], kinds[i].progId, this->selfItem()))
                return false;
        }
        return true;
    }

    bool readOptions(std::span<const std::u16string> names, std::span<const std::u16string> values, Arguments& read)
    {
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
            if (kvshared::ItemName::equal(names[i], u"WObj")) {
                if (!read.wobj.Parse(values[i], u"TorvoLomar.WObjData", this->selfItem()))
                    return false;
            } else {
                T::readOption(names[i], values[i], read.options);
            }
        }
        return true;
    }
};

} // namespace processplugin
