#pragma once
// One item of the program model. Every item but the program stands for one or two lines of the
// program text; line numbers are zero-based, -1 when not set.

#include <string>

namespace kelvane {

class CLomar_Item {
public:
    virtual ~CLomar_Item();
    CLomar_Item(const CLomar_Item&) = delete;
    CLomar_Item& operator=(const CLomar_Item&) = delete;

    // The item's own name. CLomar_Instruction hides it with the instruction keyword, so what a call
    // answers depends on the pointer it is made through, as the views and hints expect.
    std::string GetName() const { return OwnName(); }
    void SetName(const std::string& name)
    {
        NameChanging(name);
        StoreName(name);
    }
    int GetType() const { return m_type; }
    // Routines below an edit move as a whole and give their instructions the new lines when next
    // asked for them: read an instruction's line through a pointer its routine handed out since.
    int GetLine() const { return m_line; }
    void SetLine(int line) { m_line = line; }
    // A block (module or routine) spans from its header to its end line; any other item stands on one line.
    virtual int GetFirstLine() const { return m_line; }
    virtual int GetLastLine() const { return m_line; }
    bool StandsOn(int line) const { return GetFirstLine() == line || GetLastLine() == line; }
    // After lines were inserted (delta > 0) or removed at fromLine.
    virtual void ShiftLines(int fromLine, int delta);
    // The line moved by delta; a move past the int range stops at its end.
    static int MovedLine(int line, int delta);

protected:
    explicit CLomar_Item(int type) : m_type(type) {}
    void SetType(int type) { m_type = type; }
    // Before the name changes, so an item found by name can tell whoever finds it.
    virtual void NameChanging(const std::string& /*newName*/) {}
    // Where the name is kept (CLomar_NamedItem): an instruction keeps none, its name being its keyword, so that
    // most items of a program do without the string.
    virtual std::string OwnName() const { return {}; }
    virtual void StoreName(const std::string& /*name*/) {}
    static void ShiftLine(int& line, int fromLine, int delta);

private:
    int m_type;
    int m_line = -1;
};

} // namespace kelvane
