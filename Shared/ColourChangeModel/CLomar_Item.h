#pragma once
// One item of the colour-change program model, standing on a line of the text: zero-based, -1 when not set.

#include <string>
#include <string_view>

namespace kvcolourchange {

// Item kinds, told apart by bit group.
constexpr int moduleType = 6;
constexpr int routineType = 7;
constexpr int dataTypeGroup = 0x00F0;
constexpr int moveTypeGroup = 0x0F00;
constexpr int instructionTypeGroup = 0xF000;
constexpr int setTMSignalType = 0x4000;

class CLomar_Item {
public:
    virtual ~CLomar_Item() = default;
    CLomar_Item(const CLomar_Item&) = delete;
    CLomar_Item& operator=(const CLomar_Item&) = delete;

    // An instruction answers its instruction name, every other item its own name.
    virtual std::u16string GetName() const { return m_name; }
    void SetName(std::u16string_view name) { m_name = name; }
    int GetType() const { return m_type; }
    int GetLine() const { return m_line; }
    void SetLine(int line) { m_line = line; }

    bool IsModule() const { return m_type == moduleType; }
    bool IsRoutine() const { return m_type == routineType; }
    bool IsBlock() const { return IsModule() || IsRoutine(); }
    bool IsData() const { return (m_type & dataTypeGroup) != 0; }
    bool IsMove() const { return (m_type & moveTypeGroup) != 0; }
    bool IsInstruction() const { return (m_type & instructionTypeGroup) != 0; }

    virtual void ShiftLines(int fromLine, int delta);

protected:
    explicit CLomar_Item(int type) : m_type(type) {}
    static void ShiftLine(int& line, int fromLine, int delta);

    std::u16string m_name;
    int m_type;
    int m_line = -1;
};

} // namespace kvcolourchange
