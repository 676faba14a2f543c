/*
 * Holds the module-wide state of the editor: one lazily built instance that keeps the decimal
 * separator. InitInstance has to run before the two number conversions follow the user's locale;
 * until then the separator is a point.
 */
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"

#include "Components/Controls/TorvoBrushEditor/CShellPath.h"
#include "Platform/Com/Module.h"
#include "Platform/Text/CodePage.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QLocale>

#include <algorithm>

namespace torvobrush {

namespace {

constexpr const char* textContext = "TorvoBrushEditor";

bool ReplaceAll(std::u16string& text, char16_t from, char16_t to)
{
    // Lets the caller learn whether the character occurred; replacing a point by a point still
    // answers true.
    if (text.find(from) == std::u16string::npos)
        return false;
    std::replace(text.begin(), text.end(), from, to);
    return true;
}

} // namespace

CTorvoBrushEditorApp& CTorvoBrushEditorApp::theApp()
{
    static CTorvoBrushEditorApp app;
    return app;
}

bool CTorvoBrushEditorApp::InitInstance()
{
    QorLanguage::ModuleLanguage::LoadOnce();
    const QChar decimal = QLocale().decimalPoint();
    // A locale without a usable separator falls back to the point.
    m_chDecimal = decimal.isNull() ? u'.' : static_cast<char16_t>(decimal.unicode());
    return true;
}

bool CTorvoBrushEditorApp::DotToLocale(std::u16string& text) const
{
    return ReplaceAll(text, u'.', m_chDecimal);
}

bool CTorvoBrushEditorApp::LocaleToDot(std::u16string& text) const
{
    return ReplaceAll(text, m_chDecimal, u'.');
}

std::u16string CTorvoBrushEditorApp::GetModulePath()
{
    // The binary's path passes through UTF-8 on its way to the shell lookup.
    const CShellPath shellPath;
    return shellPath.GetLongPath(platform::CodePage::utf8ToUtf16(com::Module::binaryPath().string()));
}

std::u16string CTorvoBrushEditorApp::Text(const char* source)
{
    return platform::CodePage::utf8ToUtf16(QorLanguage::ModuleLanguage::Text(textContext, source));
}

} // namespace torvobrush
