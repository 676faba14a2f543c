#include "Components/Controls/Textpane/CSourceLanguage.h"

#include "Components/Controls/Textpane/SyntaxStyler.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ErrorObject.h"

#include <Qsci/qsciscintilla.h>

namespace textpane {

using namespace TextpaneLib;

std::span<const com::InterfaceEntry> CSourceLanguage::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CSourceLanguage, ISourceLanguage>(),
        com::interfaceEntryVia<CSourceLanguage, IDispatch, ISourceLanguage>(),
    };
    return map;
}

// The colouring is worked out again from the first line on, as far as the window shows the text: colouring a
// range that ends at the first line marks the rest unstyled, and the window asks for the lines it paints.
void CSourceLanguage::restyle()
{
    m_text->editor().SendScintilla(QsciScintilla::SCI_COLOURISE, 0UL, 0L);
}

HRESULT CSourceLanguage::SetLineComment(const BSTR& text)
{
    m_text->styler().setLineComment(text.toAnsi());
    restyle();
    return S_OK;
}

HRESULT CSourceLanguage::SetStringDelimiter(const BSTR& text)
{
    m_text->styler().setStringDelimiter(text.toAnsi());
    restyle();
    return S_OK;
}

HRESULT CSourceLanguage::SetFlags(LONG flags)
{
    m_text->styler().setIgnoreCase((flags & ignoreCaseFlag) != 0);
    restyle();
    return S_OK;
}

HRESULT CSourceLanguage::LoadWordList(LONG wordClass, const BSTR& path)
{
    if (!m_text->styler().loadWords(wordClass, com::toPath(path)))
        return com::ErrorObject::report(E_FAIL, BSTR(u"The word list cannot be read: " + path.text()),
                                        GUID_SourceLanguageErrors);
    restyle();
    return S_OK;
}

} // namespace textpane
