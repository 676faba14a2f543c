/*
 * Holds what the modifiers share: a list of names already handled, and the walk over a paint
 * line's events. The list lasts as long as the modifier, so a second command needs a new instance
 * or its named values would be skipped.
 */
#include "Applications/Kelvane/scene/CRobtarget_Modifier.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

bool CRobtarget_Modifier::TakeOnce(const std::string& name)
{
    if (IsDone(name))
        return false;
    MarkDone(name);
    return true;
}

void CRobtarget_Modifier::MarkDone(const std::string& name)
{
    if (!name.empty())
        m_listDone.AddTail(name);
}

void CRobtarget_Modifier::ModifyPaintEvents(CInventorLomarDocument& document, CLomar_Program& program,
                                            CLomar_Move& movement,
                                            const std::function<bool(CLomarEventData&)>& change)
{
    auto* paint = dynamic_cast<CLomar_PaintL*>(&movement);
    // The type is tested besides the class, so an object of this class with another item type is
    // left alone.
    if (!paint || paint->GetType() != LomarItemType::kPaintL)
        return;
    for (int slot = 0; slot < CLomar_PaintL::kEventSlots; ++slot) {
        std::unique_ptr<CLomarEventData> value = paint->GetEventValue(slot, &program);
        if (!value)
            continue;
        const bool isNamed = !paint->IsEventInlineOrEmpty(slot);
        const std::string name = isNamed ? paint->GetEventText(slot) : std::string();
        // The name is marked before the change is tried, so a named event that the change declines
        // is not offered again. An inline event has an empty name here and passes each time.
        if (!TakeOnce(name) || !change(*value))
            continue;
        // The value is stored before the document is told, so the notified line already has the
        // new value behind it.
        paint->SetEventValue(slot, *value, &program);
        if (const CLomar_Item* declaration = isNamed ? program.FindData(name) : nullptr)
            document.NotifyModify(declaration->GetLine(), HintOrigin::model);
    }
}

} // namespace kelvane
