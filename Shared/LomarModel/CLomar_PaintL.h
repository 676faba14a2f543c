#pragma once
// PaintL: a linear paint move with up to ten paint events \E1..\E10 (eventdata values that switch
// brushes where the path crosses a position along an axis or the conveyor). It also holds the
// tables through which the 3D scene links triggered SetBrush instructions and events to its path.

#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/LomarEventSlots.h"

#include <array>

namespace kelvane {

class ILomarPrompts;

class ILomarProcessErrors;

class CLomar_PaintL : public CLomar_Move {
public:
    static constexpr int kEventSlots = LomarEventSlots::kSlotCount;
    static constexpr int kConveyorAxis = 3;
    // Tables that SortEvents orders.
    static constexpr int kEventTable = 1;
    static constexpr int kLinkedEventTable = 2;
    static constexpr int kPathEventTable = 3;

    CLomar_PaintL();
    ~CLomar_PaintL() override;

    int ParseString(const std::string& line) override;
    void UpdatePointText() override;
    void TransformToPoint(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget) override;
    // A SetBrush with a trigger becomes a path event of this move; one without acts on the applicators.
    void ApplySetBrush(CLomar_SetBrush& setBrush) override;
    void ClearApplicatorBrushes() override;
    virtual void SetEventSetBrush(int index, CLomar_SetBrush* setBrush);

    void ClearValues() override;
    // ClearValues and the argument lists emptied.
    void ClearAll();
    int GetEventCount() const;
    int IsEventInlineOrEmpty(int slot) const;
    const std::string& GetEventText(int slot) const;
    // A copy in the first slot without an inline value, also written as its argument; -1 when none is free.
    int AddEvent(const CLomarEventData* value);
    // The later slots move down; the argument lists stay.
    void RemoveEvent(int slot);
    // A slot that names an eventdata declaration names the other one; an inline or empty slot stays.
    void RenameEvent(int slot, const std::string& name);
    // A copy of the slot's value (inline, else the declaration the program holds), or null.
    std::unique_ptr<CLomarEventData> GetEventValue(int slot, const CLomar_Program* program) const;
    void SetEventValue(int slot, const CLomarEventData& value, const CLomar_Program* program);

    // More events than slots are reported through the prompts, when given.
    void CollectLinkedEvents(ILomarPrompts* prompts);
    int GetLinkedEventCount() const;
    std::unique_ptr<CLomarEventData> GetLinkedEventData(int index) const;
    std::unique_ptr<CLomarEventData> GetPathEventData(int index) const;
    CLomar_SetBrush* GetEventSetBrush(int index) const;
    void RemoveEventLink(int index);

    // Unit vector of an event's axis: X, Y, Z for 0, 1, 2, the zero vector otherwise.
    static kvmath::CVector3 GetEventAxisVector(const CLomarEventData& value);
    // A point beyond either end of the move is reported and clamped to that end.
    kvmath::CVector3 ClampEventPoint(const kvmath::CVector3& start, const kvmath::CVector3& end,
                                     const kvmath::CVector3& point, ILomarProcessErrors* errors) const;

    // Closes gaps in \E1..\E10, then sorts the events along the move; the tracked slot follows its event.
    void RenumberEvents(const CLomar_Program& program, const CLomarRobtarget* start, int* trackedSlot);
    void SortEvents(const CLomar_Program& program, const CLomarRobtarget& start, int* trackedSlot, int table);
    void SortLinkedEvents(const CLomar_Program& program, const CLomarRobtarget* start, int* trackedSlot);
    void SortPathEvents(const CLomar_Program& program, const CLomarRobtarget* start, int* trackedSlot);
    // The world point at which the event fires on this move.
    kvmath::CVector3 GetEventPoint(const CLomar_Program& program, const CLomarEventData* event,
                                   const CLomarRobtarget& start, ILomarProcessErrors* errors = nullptr) const;
    kvmath::CVector3 GetEventPointAt(const CLomar_Program& program, int slot, const CLomarRobtarget& start,
                                     ILomarProcessErrors* errors = nullptr) const;
    // A new event halfway along the move on its main axis, then the events renumbered.
    void AddEventAtPoint(const CLomar_Program& program, const CLomarRobtarget& start, int brush);
    // A new SetBrush that triggers halfway along the move; null when every slot holds an inline event.
    std::unique_ptr<CLomar_SetBrush> CreateEventSetBrush(const CLomar_Program& program, const CLomarRobtarget& start,
                                                         int brush, int applicator, int axis) const;

protected:
    CLomar_PaintL(int type, const std::string& keyword);
    std::string FormatFields() const override;
    bool IsModelledOptional(const std::string& name) const override;
    // Fills the fields from the argument lists.
    virtual int ParseArguments();
    // The argument that ends the line: \WObj for PaintL.
    virtual void ReadClosingArgument();
    virtual std::string FormatClosingArgument() const;

private:
    // "E1" to "E10"; the slot must be in range.
    static const std::string& EventName(int slot);
    const CLomarEventData* SlotEvent(const CLomar_Program& program, int slot) const;
    const CLomarEventData* TableEvent(const CLomar_Program& program, int slot, int table) const;
    double SortKey(const CLomar_Program& program, const CLomarRobtarget& start, const kvmath::CVector3& startInWObj,
                   double length, const CLomarEventData& event) const;
    void ExchangeSlots(int slot, int other, int table);
    void SetPathEvent(int index, CLomar_SetBrush& setBrush);

    // Events of triggered SetBrush instructions on the path and the events the scene draws: made when the scene
    // first links one, as most moves never have any.
    struct EventLinks {
        std::array<std::unique_ptr<CLomarEventData>, kEventSlots> pathEvent;
        std::array<CLomarEventData*, kEventSlots> linkedEvent{};
        std::array<CLomar_SetBrush*, kEventSlots> eventSetBrush{};
    };
    EventLinks& Links();

    LomarEventSlots m_events;
    std::unique_ptr<EventLinks> m_pLinks;
};

} // namespace kelvane
