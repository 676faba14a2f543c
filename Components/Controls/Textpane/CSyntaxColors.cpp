/*
 * Checks a syntax class and gives its colour to both the styler and the window.
 */
#include "Components/Controls/Textpane/CSyntaxColors.h"

#include "Components/Controls/Textpane/SyntaxStyler.h"

#include <Qsci/qsciscintilla.h>

namespace textpane {

using namespace TextpaneLib;

namespace {

// Scintilla keeps 256 styles; the classes above them are no syntax classes.
constexpr LONG maxSyntaxClass = 255;

} // namespace

std::span<const com::InterfaceEntry> CSyntaxColors::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CSyntaxColors, ISyntaxColors>(),
        com::interfaceEntryVia<CSyntaxColors, IDispatch, ISyntaxColors>(),
    };
    return map;
}

HRESULT CSyntaxColors::SetColor(LONG syntaxClass, LONG colour, LONG)
{
    if (syntaxClass < 0 || syntaxClass > maxSyntaxClass)
        return E_INVALIDARG;
    // The styler keeps the colour because styles belong to a window: makeEditor applies the kept
    // ones to the window it creates, and the next line reaches the one already shown.
    m_text->styler().setClassColour(syntaxClass, colour);
    m_text->editor().SendScintilla(QsciScintilla::SCI_STYLESETFORE, syntaxClass, colour);
    return S_OK;
}

} // namespace textpane
