/*
 * Turns model change hints into line edits of the document's program text. OnUpdate lets through
 * only objects that are a CHint, and follow deletes or rewrites the lines such a hint names; hint
 * numbers other than delete and modify leave the text alone.
 */
#pragma once

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Platform/App/CView.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <string>

namespace kelvane_testing {

// Writes the model's changes into the text as the program's text view does, so that the full parse that ends
// a command reads them back.
class TextFollowingView : public platform::app::CView {
public:
    explicit TextFollowingView(kelvane::CKelvaneDoc& document) : m_document(document) {}

    void OnUpdate(platform::app::CView*, long hintNumber, platform::app::CObject* object) override
    {
        auto* hint = dynamic_cast<kelvane::CHint*>(object);
        if (hint)
            follow(static_cast<int>(hintNumber), *hint);
    }

private:
    void follow(int hintNumber, kelvane::CHint& hint)
    {
        // A change with this origin is in the text already; following its delete again would take
        // out whatever line has moved up.
        if (hint.GetOrigin() == kelvane::HintOrigin::text)
            return;
        const int line = hint.GetFirstLine();
        if (hintNumber == kelvane::CHint::kDelete) {
            // A block spans several lines, which go together; for other items the last line isn't
            // consulted.
            if (kelvane::LomarItemType::IsBlock(hint.GetItemType()))
                m_document.DeleteLines(line, hint.GetLastLine());
            else
                m_document.DeleteProgramLine(line);
            return;
        }
        if (hintNumber != kelvane::CHint::kModify)
            return;
        // The lookup may find nothing: both casts then give null and the line stays as it is.
        kelvane::CLomar_Item* item = m_document.GetProgram().FindItemByLine(line);
        std::string text;
        if (auto* instruction = dynamic_cast<kelvane::CLomar_Instruction*>(item))
            text = "    " + instruction->Format() + ";";
        else if (auto* data = dynamic_cast<kelvane::CLomar_Data*>(item))
            text = "  " + data->Format() + ";";
        else
            return;
        m_document.ReplaceProgramLine(line, text);
    }

    // Held by reference, so the document must outlive the view.
    kelvane::CKelvaneDoc& m_document;
};

} // namespace kelvane_testing
