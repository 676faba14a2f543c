#pragma once
// A data declaration: [LOCAL] VAR|PERS|CONST type name[{dimensions}] [:= value];

#include "Components/Text/LomarOp/Filter.h"
#include "Components/Text/LomarOp/Statement.h"

#include <string>

namespace lomarop {

class DeclarationStatement : public Statement {
public:
    explicit DeclarationStatement(std::string_view text) : Statement(StatementKind::Declaration, text)
    {
    }

    void Mirror(const MirrorRun& run) override;
    void Apply(const Operation& operation, const Filter& filter) override;

    // The filter's kind: 1 for a LOCAL declaration, else 2.
    int IsLocal() const;
    // 0 VAR, 1 PERS, 2 CONST; -1 for another word.
    int StorageClass() const;
    // Views of the text, which hold until it changes.
    std::string_view DeclaredType() const;
    std::string_view DeclaredName() const;
    int ArrayDimensions() const;
    std::size_t ElementStart(int number, int dimensions) const;

private:
    // The words before the type, read in one walk: the filter's kind (IsLocal), the storage class and the position
    // of the first word after the storage words (npos when the declaration ends first).
    struct Head {
        int kind = kDeclaration;
        int storage = -1;
        std::size_t typeAt = StatementText::npos;
    };
    Head ReadHead() const;
    std::string_view TypeAt(std::size_t typeAt) const;
    std::string_view NameAfter(std::size_t typeAt) const;
    bool Passes(const Filter& filter, const Head& head) const;
    // The change is given each element that reads as a Value, and answers whether its text is to be replaced.
    template <typename Value, typename Change>
    void ChangeElements(const Change& change);
};

} // namespace lomarop
