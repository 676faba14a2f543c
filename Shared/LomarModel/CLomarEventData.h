#pragma once

#include "Shared/LomarModel/CLomarNum.h"

namespace kelvane {

// A paint event [event_axis,event_pos,brush_no]. Two further numbers (the applicator and a mark set
// by the paint moves) are kept with the value but are not part of its text. Assignment carries the name.
class CLomarEventData : public CLomarDataType {
public:
    CLomarEventData();
    CLomarEventData(const CLomarEventData& other) = default;
    CLomarEventData& operator=(const CLomarEventData& other);

    std::string Format() const override;
    // Reads the three numbers of the text; the two further numbers keep their values.
    bool Parse(const CLomarText& text, int& line, int& column) override;

    const CLomarNum& GetEventAxis() const { return m_eventAxis; }
    const CLomarNum& GetEventPos() const { return m_eventPos; }
    const CLomarNum& GetBrushNo() const { return m_brushNo; }
    const CLomarNum& GetFourth() const { return m_fourth; }
    const CLomarNum& GetFifth() const { return m_fifth; }
    bool SetEventAxis(const CLomarNum& eventAxis);
    bool SetEventPos(const CLomarNum& eventPos);
    bool SetBrushNo(const CLomarNum& brushNo);
    bool SetFourth(const CLomarNum& fourth);
    bool SetFifth(const CLomarNum& fifth);
    bool GetComponents(CLomarNum& eventAxis, CLomarNum& eventPos, CLomarNum& brushNo, CLomarNum& fourth,
                       CLomarNum& fifth) const;
    bool SetComponents(const CLomarNum& eventAxis, const CLomarNum& eventPos, const CLomarNum& brushNo,
                       const CLomarNum& fourth, const CLomarNum& fifth);

private:
    CLomarNum m_eventAxis;
    CLomarNum m_eventPos;
    CLomarNum m_brushNo;
    CLomarNum m_fourth;
    CLomarNum m_fifth;
};

} // namespace kelvane
