#pragma once
// The conversion of a side or top machine's program file between its editing form and its controller form,
// in which every paint move that fires queued brush events is followed by one untriggered SetBrush per
// applicator (`    SetBrush <brush>\App:=<a>;`). The removal runs before the file is loaded for editing, the
// re-creation after it was saved; both work through the program object model and the paint process
// equipment, and write the file only when the whole walk succeeded.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include <string>

namespace torvosideandtopmachines {

class CRoZiTouchUp {
public:
    using IProgram = TORVOLOMARLib::IProgram;

    LONG applicators() const { return m_applicators; }
    void setApplicators(LONG count) { m_applicators = count; }

    // S_OK, the file untouched, for a file that is no loadable program; the failure of Save when the file
    // could not be written back.
    HRESULT _PreLoad(const std::u16string& fileName);
    HRESULT _PostSave(const std::u16string& fileName);

    HRESULT _DeleteSetBrush(IProgram* program);
    HRESULT _InsertSetBrush(IProgram* program);

private:
    LONG m_applicators = 1;
};

} // namespace torvosideandtopmachines
