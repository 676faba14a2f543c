#pragma once
// A move instruction that the user defined in the movement catalogue: the keyword and the places of its
// arguments come from the definition that the line matches by name and by its number of positional
// arguments; afterwards it behaves as the linear or circular move it derives from. The catalogue's
// failure codes reach the caller as com::ComError.

#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/CLomar_MoveL.h"

#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"
#include "Platform/Com/ComPtr.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kelvane {

// Whether the catalogue defines a movement of that name, of any kind: a line whose keyword names none is no
// user's movement, told so without the catalogue's definitions being copied into a move. False for anything
// that is no catalogue.
bool IsCatalogueMovement(IUnknown* movements, std::string_view keyword);

template <typename Move>
class CLomar_UserDefinedMove : public Move {
public:
    static constexpr bool kCircular = std::is_same_v<Move, CLomar_MoveC>;

    CLomar_UserDefinedMove();

    // Keeps the catalogue and the definitions of this class's kind; anything that is no catalogue
    // leaves none.
    void SetMovements(IUnknown* movements);
    int ParseString(const std::string& line) override;
    // The definition's parameters in its order, from the fields as they stand now.
    std::string Format() const override;

protected:
    int SpeedIndex() const override { return m_nSpeedIndex; }
    int ZoneIndex() const override { return m_nZoneIndex; }
    int ToolIndex() const override { return m_nToolIndex; }

private:
    using IMotionbank = TORVOMOTIONBANKLib::IMotionbank;

    bool IsOwnKind(int movementType) const;
    // The place in the lists of the definition the keyword names with that many positional arguments, or -1.
    int FindDefinition(const std::string& keyword, int positionalCount) const;
    // False when the definition cannot describe a line of this class.
    bool ReadArguments(IMotionbank& catalogue, int movement);
    CLomarParameters ArgumentsFromFields() const;

    com::ComPtr<IUnknown> m_pMovements;
    std::vector<std::string> m_lstMovementNames;
    std::vector<std::uint16_t> m_arrRequiredCounts;
    std::vector<std::uint16_t> m_arrMovementIndexes;
    int m_nMovement = -1;
    int m_nSpeedIndex = -1;
    int m_nZoneIndex = -1;
    int m_nToolIndex = -1;
    int m_nWObjIndex = -1;
    std::string m_strOptionalWObjName;
};

extern template class CLomar_UserDefinedMove<CLomar_MoveL>;
extern template class CLomar_UserDefinedMove<CLomar_MoveC>;

} // namespace kelvane
