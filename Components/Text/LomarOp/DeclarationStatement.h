#pragma once
// A data declaration: [LOCAL] VAR|PERS|CONST type name[{dimensions}] [:= value];

#include "Components/Text/LomarOp/Statement.h"

#include <string>

namespace lomarop {

class DeclarationStatement : public Statement {
public:
    explicit DeclarationStatement(std::string_view firstText) : Statement(StatementKind::Declaration, firstText)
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
    // The position of the first word after the storage words; npos when the declaration ends first.
    std::size_t TypePosition() const;
    std::string_view TypeAt(std::size_t typeAt) const;
    std::string_view NameAfter(std::size_t typeAt) const;
    bool Passes(const Filter& filter, std::size_t typeAt) const;
    // The change is given each element's range, which it may replace.
    template <typename Change>
    void ChangeElements(const Change& change);
    std::string_view StorageWord() const;
};

} // namespace lomarop
