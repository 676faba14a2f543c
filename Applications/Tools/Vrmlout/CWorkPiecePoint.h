#pragma once
// One line of a workpiece point file: a point of the outline with its flag, or a comment line kept verbatim.

#include <string>
#include <string_view>

namespace vrmlout {

class CWorkPiecePoint {
public:
    static constexpr float kLowest = -32768.0F;
    static constexpr float kHighest = 32767.0F;

    void Reset();

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZ() const { return m_z; }
    void SetX(double x);
    void SetY(double y);
    void SetZ(double z);
    int GetFlag() const { return m_flag; }
    void SetFlag(int flag) { m_flag = flag; }
    bool IsComment() const { return m_isComment; }
    const std::string& GetComment() const { return m_comment; }

    // Reads a point line from position on; a text that starts no number becomes a comment when comments are
    // accepted, else the call fails. position ends after the last field read.
    bool ParseLine(std::string_view text, std::size_t& position, bool acceptComments);
    // The comment, or "%.8f %.8f %.8f %d" of the point; without line feed.
    std::string FormatLine() const;

private:
    static float clamped(double value);

    float m_x = 0;
    float m_y = 0;
    float m_z = 0;
    int m_flag = 0;
    std::string m_comment;
    bool m_isComment = false;
};

} // namespace vrmlout
