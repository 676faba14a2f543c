#pragma once
// The module of the brush editor control: its language, loaded when the library serves its first class
// object, and the user's decimal separator, with which the grid shows numbers that files write with a point.

#include <string>

namespace torvobrush {

class CTorvoBrushEditorApp {
public:
    // The one instance of the binary this code is linked into.
    static CTorvoBrushEditorApp& theApp();

    virtual ~CTorvoBrushEditorApp() = default;

    // Loads the translation beside the module (once), then reads the decimal separator of the user's locale.
    bool InitInstance();

    // Every "." becomes the user's separator; true when there was one.
    bool DotToLocale(std::u16string& text) const;
    // Every user's separator becomes "."; true when there was one.
    bool LocaleToDot(std::u16string& text) const;
    // The module's file as the shell gives it.
    virtual std::u16string GetModulePath();

    // The module's text for an English source text: the translation, or the source itself.
    static std::u16string Text(const char* source);

    char16_t GetDecimal() const { return m_chDecimal; }

private:
    char16_t m_chDecimal = u'.';
};

} // namespace torvobrush
