#pragma once
// The base of every document of the main program: it remembers the last-write time of its file so that a
// change by someone else is told once, and brackets the document's own writes (BeginSave, EndSave) so that
// they never count as such a change.

#include "Platform/App/CDocument.h"

#include <cstdint>
#include <string>

namespace kelvane {

class CFileServicesDocument : public platform::app::CDocument {
public:
    bool OnNewDocument() override;
    // Before the derived document reads the file: only the file's time is taken; it reads no content.
    bool OnOpenDocument(const std::string& path) override;
    // After the derived document has written the file.
    bool OnSaveDocument(const std::string& path) override;

    // True once per outside change: the file is newer than the time last seen and that was not told yet.
    virtual bool IsModifiedOnDisk(bool bUpdate);
    bool BeginSave(const std::string& path);
    void EndSave();
    void ClearChangeNotified() { m_bChangeNotified = false; }

private:
    void takeFileTime(const std::string& path);

    std::int64_t m_timeLastWrite = 0;
    bool m_bChangeNotified = false;
    bool m_bSaving = false;
};

} // namespace kelvane
