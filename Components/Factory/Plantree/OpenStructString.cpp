/*
 * Splits an open-struct string into its fields from left to right and maps the kind field to its
 * enumPlantree number.
 */
#include "Components/Factory/Plantree/OpenStructString.h"

#include "Components/Factory/Plantree/PlantreeInterfaces.h"

#include "Platform/Files/NameCase.h"
#include "Shared/TokenString/CTokenString.h"

namespace torvoplantree {

using namespace TORVOPLANTREELib;

std::optional<OpenStructString> OpenStructString::Parse(const std::string& text)
{
    kvshared::CTokenString<char> fields(text, '|');
    OpenStructString parsed;
    parsed.station = fields.NextToken();
    parsed.robot = fields.NextToken();
    parsed.kind = fields.NextToken();
    // Tested before the entry is taken, while the remaining text is still what follows the kind:
    // "S|R|Movement" gives nothing, "S|R|Movement|E" gives the entry E.
    if (fields.GetText().empty())
        return std::nullopt;
    parsed.entry = fields.NextToken();
    parsed.option = fields.NextToken();
    return parsed;
}

int OpenStructString::Type() const
{
    using platform::NameCase;
    if (NameCase::equal(kind, "Movement"))
        return fsMovement;
    if (NameCase::equal(kind, "Brushes"))
        return fsBrushes;
    if (NameCase::equal(kind, "ColorChange"))
        return fsColorChange;
    return fsText;
}

} // namespace torvoplantree
