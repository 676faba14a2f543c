#pragma once
// What the applicators paint with while the scene walks through a routine: a brush per applicator, the
// current applicator, and the triggered brush changes still waiting for the next paint line.

#include <string>
#include <vector>

namespace kelvane {

class CLomar_Instruction;
class CLomar_Move;
class CLomar_SetBrush;

class CProcessEquipment {
public:
    CProcessEquipment() = default;
    virtual ~CProcessEquipment() = default;

    void DestroyMembers();
    void SetApplicatorCount(int count);
    int SetCurrentApplicator(int applicator);
    int GetCurrentApplicator() const { return m_nApplicator; }
    // 0 when no single applicator within the array is current.
    int GetCurrentBrush() const;
    // Applicator 1..count; 0 outside.
    int GetBrush(int applicator) const;
    int GetApplicatorCount() const { return static_cast<int>(m_arrBrushes.size()); }
    // Applicator 0 sets every slot; a later one grows the array to reach it; a negative one is ignored.
    void SetApplicatorBrush(int brush, int applicator);
    // A SetBrush (any case) with a trigger is queued; one without acts at once. Other instructions do nothing.
    virtual void ApplySetBrush(CLomar_Instruction& instruction);
    // The last queued brush change, or null when none is queued.
    virtual CLomar_SetBrush* RemoveLastEvent();
    // The paint line's brushes and path events are cleared, then the queue is handed over from its tail.
    void FlushEventsInto(CLomar_Move& paintLine);
    int GetQueuedEventCount() const { return static_cast<int>(m_listEvents.size()); }
    void Reset();

private:
    int m_nApplicator = 1;
    // Not owned: the instructions belong to the program model.
    std::vector<CLomar_SetBrush*> m_listEvents;
    std::vector<int> m_arrBrushes;
};

} // namespace kelvane
