/*
 * Declares a COM object without colours of its own: SetColor passes them on to the styler and
 * editor of the attached SourceText.
 */
#pragma once
// The syntax colours object of the control: one colour per syntax class.

#include "Components/Controls/Textpane/SourceText.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <memory>

namespace textpane {

class CSyntaxColors : public com::ObjectRoot, public com::DispatchImpl<CSyntaxColors, TextpaneLib::ISyntaxColors> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CSyntaxColors>;
    static std::span<const Member> dispatchMembers() { return {}; }

    // Must come before SetColor, which uses the text for any class within its range.
    void attach(std::shared_ptr<SourceText> text) { m_text = std::move(text); }

    HRESULT SetColor(LONG syntaxClass, LONG colour, LONG inUse) override;

private:
    std::shared_ptr<SourceText> m_text;
};

} // namespace textpane
