#pragma once
// A data declaration of a module: [LOCAL] VAR|PERS|CONST type name [:= value]; with its parts kept
// as written.

#include "Shared/LomarModel/CLomar_IndexedItem.h"

namespace kelvane {

class CLomarDataType;

class CLomar_Data : public CLomar_IndexedItem {
public:
    // 0 when the line is a declaration of this class; the item then takes its parts.
    virtual int ParseString(const std::string& line);
    // The declaration line without indentation and without the terminating ";".
    virtual std::string Format();
    // The whole statement as the program text holds it: Format, the ";" and what followed it on the
    // line (a trailing comment), so that rewriting an edited declaration keeps the comment.
    std::string FormatStatement();
    const std::string& GetTrailingText() const { return m_trailing; }
    virtual void UpdateValueText() = 0;

    bool GetLocal() const { return m_local; }
    const std::string& GetStorage() const { return m_storage; }
    const std::string& GetTypeName() const { return m_typeName; }
    const std::string& GetValueText() const { return m_valueText; }

    // Reads one word of a declaration; brackets keep a record value with blanks together. The position
    // moves behind the word and the blanks, ":" and "=" after it.
    static std::string ReadToken(const std::string& line, std::size_t& position);

protected:
    explicit CLomar_Data(int type);
    void SetLocal(bool local) { m_local = local; }
    void SetStorage(const std::string& storage) { m_storage = storage; }
    void SetTypeName(const std::string& typeName) { m_typeName = typeName; }
    void StoreValueText(const std::string& valueText) { m_valueText = valueText; }
    // The declaration parse of the typed classes: the type must be the value's and the value must read.
    int ParseTypedString(const std::string& line, CLomarDataType& value);

private:
    bool m_local = false;
    std::string m_storage;
    std::string m_typeName;
    std::string m_valueText;
    std::string m_trailing;
};

} // namespace kelvane
