#pragma once
// Base of the language's value types: each reads its value from program text and writes it back
// in the language's literal syntax.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class CLomarText;

class CLomarDataType {
public:
    CLomarDataType();
    virtual ~CLomarDataType();

    virtual std::string Format() const;
    // Format's text appended to the text: composite values write their parts into one string.
    virtual void AppendFormat(std::string& text) const { text += Format(); }
    // Reads the value at (line, column) of the text; on success the position moves behind it.
    virtual bool Parse(const CLomarText& text, int& line, int& column);
    // Reads the value from text that stands alone, such as an argument or a declaration's value.
    virtual bool ParseText(std::string_view text);

    const std::string& GetName() const;
    void SetName(const std::string& name);
    std::string_view GetTypeName() const { return m_typeName; }
    // True when the value stands for a name that no declaration of the program supplies.
    bool IsDefined() const { return m_undefined; }
    void SetDefined(bool undefined) { m_undefined = undefined; }

    void AddComponent(std::unique_ptr<CLomarDataType> component);
    int GetComponentCount() const { return m_extras ? static_cast<int>(m_extras->components.size()) : 0; }

protected:
    // Copies keep the type name and the undefined flag; the value types decide about the name.
    CLomarDataType(const CLomarDataType& other);
    CLomarDataType& operator=(const CLomarDataType& other);
    // A literal: the text is not copied, as every value of a type shares it.
    void SetTypeName(const char* typeName) { m_typeName = typeName; }

private:
    // Only the generic records have components and most values are parts of a record without a name:
    // the others keep one null pointer for both, to stay small (a robtarget holds some twenty values).
    struct Extras {
        std::vector<std::unique_ptr<CLomarDataType>> components;
        std::string name;
    };
    Extras& GetExtras();

    std::unique_ptr<Extras> m_extras;
    const char* m_typeName = "";
    bool m_undefined = false;
};

} // namespace kelvane
