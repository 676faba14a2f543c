#include "Components/Text/LomarOp/robtarget.h"

namespace lomarop {

bool robtarget::FromText(std::string_view text)
{
    ValueText reader(text);
    robtarget value;
    if (!(reader.Open() && value.trans.Read(reader) && reader.Separator() && value.rot.Read(reader) &&
          reader.Separator() && value.robconf.Read(reader) && reader.Separator() && value.extax.Read(reader) &&
          reader.CloseWhole()))
        return false;
    *this = value;
    return true;
}

void robtarget::AppendText(std::string& text) const
{
    ValueText::AppendCompound(text, trans, rot, robconf, extax);
}

void robtarget::Mirror(int plane, double offset, const MirrorConfiguration& settings)
{
    trans.Mirror(plane, offset);
    rot.Mirror(plane, offset);
    robconf.Mirror(settings);
}

} // namespace lomarop
