#pragma once
// The process-window bar: hosts the paint process server's process window and gives it the instruction on the
// program line selected in the program document. When the process window changes the instruction, the
// instruction's new text replaces that line.

#include "Applications/Kelvane/shell/CProcessWindowParent.h"
#include "Applications/Kelvane/shell/CTorvoCoatix.h"
#include "Platform/Com/ComObject.h"

#include <QDockWidget>

#include <string>

namespace kelvane {

class IKelvaneTextDocument;

class CDlgProcessWindow : public QDockWidget {
public:
    // The bar's window id, which its process window shares.
    static constexpr int barId = 2073;

    explicit CDlgProcessWindow(QWidget* parent);
    ~CDlgProcessWindow() override;

    // Creates the process window inside the bar; without it the bar stays empty and instructions are kept only.
    void CreateProcessWindow();

    // The line's instruction into the process window; an empty text and -1 when nothing is selected, and no
    // document when the document closes.
    void SetInstruction(const std::string& strInstructionLine, int nLine, IKelvaneTextDocument* pDoc);
    // The instruction's new text over the stored line.
    void ReplaceLine(const std::u16string& newLine);
    // The declaration of a data name of the shown line's program, of the type named, as an item of the object
    // model whose changes report to the parent object; null when the program declares no such data.
    com::ComPtr<TORVOLOMARLib::IItem> FindData(const BSTR& name, const BSTR& typeName);
    // A declaration's new text over its own line, while that line still declares the item's name.
    void ReplaceDataLine(TORVOLOMARLib::IItem& declaration, const std::u16string& newLine);

    CTorvoCoatix& ProcessWindow() { return m_wndProcessWindow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showInstruction(const std::string& strInstructionLine, int nLine);
    bool isTextReadOnly() const;
    // The object model that parses the lines, made on first use; null, reported once, when it cannot be made.
    TORVOLOMARLib::IProgram* Program();
    void reportMissingProgram();
    void placeProcessWindow();
    // The line of the shown program that declares the name; -1 when none does.
    int declarationLine(const std::string& name) const;
    void replaceProgramLine(int line, const std::u16string& newLine);

    QWidget* m_inside;
    CTorvoCoatix m_wndProcessWindow;
    com::ComPtr<TORVOLOMARLib::IInstruction> m_pInstruction;
    com::ComPtr<TORVOLOMARLib::IProgram> m_pProgram;
    bool m_bProgramMissing = false;
    int m_nLine = 0;
    IKelvaneTextDocument* m_pDoc = nullptr;
    bool m_bBusy = false;
    com::ComPtr<com::ComObject<CProcessWindowParent>> m_pProcessWindowParent;
};

} // namespace kelvane
