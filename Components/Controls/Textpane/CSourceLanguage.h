#pragma once
// The language object of the control: comment and string rules and the four word lists of its colouring.

#include "Components/Controls/Textpane/SourceText.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <memory>

namespace textpane {

class CSourceLanguage : public com::ObjectRoot, public com::DispatchImpl<CSourceLanguage, TextpaneLib::ISourceLanguage> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CSourceLanguage>;
    static std::span<const Member> dispatchMembers() { return {}; }

    void attach(std::shared_ptr<SourceText> text) { m_text = std::move(text); }

    HRESULT SetLineComment(const BSTR& text) override;
    HRESULT SetStringDelimiter(const BSTR& text) override;
    HRESULT SetFlags(LONG flags) override;
    HRESULT LoadWordList(LONG wordClass, const BSTR& path) override;

private:
    void restyle();

    std::shared_ptr<SourceText> m_text;
};

} // namespace textpane
