/*
 * Reads and writes moves whose keyword and argument order are defined in a movement catalogue.
 * SetMovements must come first: it copies name, positional count and catalogue index of each
 * definition of the class's own kind. ParseString then finds the definition that fits the line,
 * and ReadArguments walks its parameters to learn which argument is the point, speed, zone, tool
 * or work object. Format walks the same parameters again and puts the current fields into those
 * places. The catalogue stays referenced between the calls, because parameter types and names are
 * asked for each time.
 */
#include "Shared/LomarModel/CLomar_UserDefinedMove.h"

#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarParseResult.h"
#include "Shared/ProgramText/AsciiText.h"

#include "Platform/Com/ComError.h"

namespace kelvane {

using namespace TORVOMOTIONBANKLib;

namespace {

constexpr VARIANT_BOOL kAllParameters = 1;
// Leaves the optional parameters out of the count, which makes it comparable with the number of
// positional arguments in a line.
constexpr VARIANT_BOOL kPositionalParameters = 0;

int ParameterCount(IMotionbank& catalogue, int movement)
{
    int count = 0;
    com::ComError::check(catalogue.GetMovementParameterCount(movement, kAllParameters, &count));
    return count;
}

int ParameterType(IMotionbank& catalogue, int movement, int parameter)
{
    int type = paramUserDefined;
    com::ComError::check(catalogue.GetParameterType(movement, parameter, kAllParameters, &type));
    return type;
}

std::string ParameterName(IMotionbank& catalogue, int movement, int parameter)
{
    BSTR name;
    com::ComError::check(catalogue.GetParameterName(movement, parameter, kAllParameters, &name));
    return name.toUtf8();
}

} // namespace

bool IsCatalogueMovement(IUnknown* movements, std::string_view keyword)
{
    // The cast gives null for an object that is no catalogue, so this must be tested before the
    // first call on it.
    const com::ComPtr<IMotionbank> catalogue = com::ComPtr<IUnknown>(movements).as<IMotionbank>();
    if (!catalogue || keyword.empty())
        return false;
    int count = 0;
    com::ComError::check(catalogue->GetNumberOfMovements(&count));
    for (int movement = 0; movement < count; ++movement) {
        BSTR name;
        com::ComError::check(catalogue->GetMovementName(movement, &name));
        // Letter case is ignored here as in FindDefinition, so both agree on whether a keyword is
        // known.
        if (kvtext::AsciiText::EqualNoCase(name.toUtf8(), keyword))
            return true;
    }
    return false;
}

template <typename Move>
CLomar_UserDefinedMove<Move>::CLomar_UserDefinedMove()
    : Move(kCircular ? LomarItemType::kUserDefinedCircular : LomarItemType::kUserDefinedLinear,
           std::string(CLomar_Instruction::kKeywordFromLine), -1)
{
    // No argument has a place until a definition has been matched; -1 marks that.
    this->SetToPointIndex(-1);
    if constexpr (kCircular)
        this->SetCirPointIndex(-1);
}

template <typename Move>
bool CLomar_UserDefinedMove<Move>::IsOwnKind(int movementType) const
{
    // Joint movements share the linear class, since neither has a via point. Movement types
    // outside these three belong to neither class.
    return kCircular ? movementType == movementCircular
                     : movementType == movementLinear || movementType == movementJoint;
}

template <typename Move>
void CLomar_UserDefinedMove<Move>::SetMovements(IUnknown* movements)
{
    // The old definitions go before anything else, so a null or foreign object leaves the lists
    // empty and ParseString then refuses each line.
    m_pMovements.reset();
    m_lstMovementNames.clear();
    m_arrRequiredCounts.clear();
    m_arrMovementIndexes.clear();
    if (!movements)
        return;
    m_pMovements = com::ComPtr<IUnknown>(movements).template as<IUnknown>();
    const com::ComPtr<IMotionbank> catalogue = m_pMovements.template as<IMotionbank>();
    if (!catalogue)
        return;
    int count = 0;
    com::ComError::check(catalogue->GetNumberOfMovements(&count));
    for (int movement = 0; movement < count; ++movement) {
        int type = movementLinear;
        com::ComError::check(catalogue->get_MovementType(movement, &type));
        if (!IsOwnKind(type))
            continue;
        BSTR name;
        int required = 0;
        // Both calls stand before the first push_back, so a catalogue error thrown here cannot
        // leave the three lists with different lengths. They are parallel: one place describes one
        // definition.
        com::ComError::check(catalogue->GetMovementName(movement, &name));
        com::ComError::check(catalogue->GetMovementParameterCount(movement, kPositionalParameters, &required));
        m_lstMovementNames.push_back(name.toUtf8());
        m_arrRequiredCounts.push_back(static_cast<std::uint16_t>(required));
        // The place in the lists differs from the catalogue index once a movement is skipped. With
        // linear, circular and joint movements in the catalogue, the linear class stores indexes 0
        // and 2, so its place 1 means movement 2.
        m_arrMovementIndexes.push_back(static_cast<std::uint16_t>(movement));
    }
}

template <typename Move>
int CLomar_UserDefinedMove<Move>::FindDefinition(const std::string& keyword, int positionalCount) const
{
    for (std::size_t place = 0; place < m_lstMovementNames.size(); ++place) {
        // The count lets two definitions share a name: with 3 and 4 required parameters, a line
        // with 4 positional arguments takes the second. If both name and count are equal, the
        // first one listed wins.
        if (m_arrRequiredCounts[place] == positionalCount
            && kvtext::AsciiText::EqualNoCase(m_lstMovementNames[place], keyword))
            return static_cast<int>(place);
    }
    return -1;
}

template <typename Move>
int CLomar_UserDefinedMove<Move>::ParseString(const std::string& line)
{
    if (!m_pMovements || m_lstMovementNames.empty())
        return LomarParseResult::kNotThisKind;
    // Calls the instruction's own parser directly, past any parser of Move, because the places of
    // the arguments are known only from the definition looked up below.
    const int result = CLomar_Instruction::ParseString(line);
    if (result != LomarParseResult::kRead)
        return result;
    this->ClearValues();
    const com::ComPtr<IMotionbank> catalogue = m_pMovements.template as<IMotionbank>();
    if (!catalogue)
        return LomarParseResult::kNotThisKind;
    const int place = FindDefinition(this->GetName(), this->GetParameters().GetPositionalCount());
    // ReadArguments has to run before ReadPoints, as it sets the point indexes for this
    // definition.
    if (place < 0 || !ReadArguments(*catalogue, m_arrMovementIndexes[static_cast<std::size_t>(place)]))
        return LomarParseResult::kNotThisKind;
    if (!this->ReadPoints()) {
        this->ClearValues();
        return LomarParseResult::kNotThisKind;
    }
    this->ReadWObjValue();
    // Stored only after everything has been read. It is a place in the lists, not a catalogue
    // index, and Format translates it.
    m_nMovement = place;
    return LomarParseResult::kRead;
}

template <typename Move>
bool CLomar_UserDefinedMove<Move>::ReadArguments(IMotionbank& catalogue, int movement)
{
    // Places from a definition matched earlier must not survive, as the new one may lack that
    // parameter.
    m_nSpeedIndex = m_nZoneIndex = m_nToolIndex = m_nWObjIndex = -1;
    m_strOptionalWObjName.clear();
    this->SetToPointIndex(-1);
    // Start from the current texts, so a field without a parameter in the definition is handed
    // back unchanged to SetFieldTexts.
    std::string speed = this->GetSpeed();
    std::string zone = this->GetZone();
    std::string tool = this->GetTool();
    std::string wobj = this->GetWObj();
    const int count = ParameterCount(catalogue, movement);
    // Counts positional arguments only, so it falls behind the parameter number after an optional
    // one. For point, speed, optional work object and tool, the places are 0, 1, none and 2.
    int positional = 0;
    for (int parameter = 0; parameter < count; ++parameter) {
        switch (ParameterType(catalogue, movement, parameter)) {
        case paramDestinationTarget:
            this->SetToPointIndex(positional++);
            break;
        case paramViaTarget:
            // A linear move has nowhere to keep a via point, so such a definition is refused.
            if constexpr (!kCircular)
                return false;
            else
                this->SetCirPointIndex(positional++);
            break;
        case paramSpeed:
            speed = this->GetArgument(m_nSpeedIndex = positional++);
            break;
        case paramZone:
            zone = this->GetArgument(m_nZoneIndex = positional++);
            break;
        case paramTool:
            tool = this->GetArgument(m_nToolIndex = positional++);
            break;
        case paramWorkobject:
            wobj = this->GetArgument(m_nWObjIndex = positional++);
            break;
        case paramOptionalWorkobject: {
            const std::string name = ParameterName(catalogue, movement, parameter);
            wobj = this->GetOptionalArgument(name);
            // The name is remembered only if the line gave the argument; ArgumentsFromFields uses
            // it to decide whether to write the work object back.
            if (!wobj.empty())
                m_strOptionalWObjName = name;
            break;
        }
        case paramOptionalUserDefined:
        case paramOptionalUserFlag:
            break;
        default:
            // A positional parameter of another type has no field, but it still takes up a place;
            // without this step all later arguments would be read one too early.
            ++positional;
            break;
        }
    }
    this->SetFieldTexts(speed, zone, tool, wobj);
    return true;
}

// The argument lists with the fields that editing may have changed written into their places.
template <typename Move>
CLomarParameters CLomar_UserDefinedMove<Move>::ArgumentsFromFields() const
{
    // Works on a copy, so formatting leaves the parsed arguments alone, and those without a field
    // keep their text.
    CLomarParameters arguments = this->GetParameters();
    arguments.SetPositional(this->GetToPointIndex(), this->GetToPointText());
    if constexpr (kCircular)
        arguments.SetPositional(this->GetCirPointIndex(), this->GetPointName(CLomar_Move::kCirPoint));
    arguments.SetPositional(m_nSpeedIndex, this->GetSpeed());
    arguments.SetPositional(m_nZoneIndex, this->GetZone());
    arguments.SetPositional(m_nToolIndex, this->GetTool());
    if (!m_strOptionalWObjName.empty() && m_nWObjIndex == -1)
        arguments.SetOptional(m_strOptionalWObjName, this->GetWObj());
    return arguments;
}

template <typename Move>
std::string CLomar_UserDefinedMove<Move>::Format() const
{
    const com::ComPtr<IMotionbank> catalogue =
        m_pMovements ? m_pMovements.template as<IMotionbank>() : com::ComPtr<IMotionbank>();
    // Without a matched definition there is no parameter order to write, so the text is empty.
    if (!catalogue || m_nMovement < 0)
        return {};
    const CLomarParameters arguments = ArgumentsFromFields();
    const int movement = m_arrMovementIndexes[static_cast<std::size_t>(m_nMovement)];
    std::string text = this->GetName() + " ";
    const int count = ParameterCount(*catalogue, movement);
    int positional = 0;
    for (int parameter = 0; parameter < count; ++parameter) {
        const int type = ParameterType(*catalogue, movement, parameter);
        if (type == paramOptionalUserDefined || type == paramOptionalWorkobject || type == paramOptionalUserFlag) {
            const std::string name = ParameterName(*catalogue, movement, parameter);
            const std::string value = arguments.GetOptional(name);
            if (name.empty() || value.empty())
                continue;
            // Optional arguments get no comma in front, and a flag is written without a value.
            // Point p1, speed v100, optional Opt with value x and tool t1 give "p1,v100\Opt:=x,t1"
            // after the keyword.
            text += type == paramOptionalUserFlag ? "\\" + name : "\\" + name + ":=" + value;
            continue;
        }
        if (parameter > 0)
            text += ",";
        text += arguments.GetPositional(positional++);
    }
    return text;
}

// The member bodies are in this source file and the header declares these two instantiations
// extern, so a further Move type needs its own line here and there.
template class CLomar_UserDefinedMove<CLomar_MoveL>;
template class CLomar_UserDefinedMove<CLomar_MoveC>;

} // namespace kelvane
