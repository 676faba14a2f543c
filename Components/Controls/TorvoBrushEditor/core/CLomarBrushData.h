#pragma once
// One brush of a brush table: a brushdata record of one to five channel values, read from and
// written to its bracketed text.

#include "Shared/LomarModel/CLomarNum.h"

namespace torvobrush {

class CLomarBrushData : public kelvane::CLomarDataType {
public:
    static constexpr int kMaxChannels = 5;

    CLomarBrushData();
    CLomarBrushData(const CLomarBrushData& other);
    CLomarBrushData& operator=(const CLomarBrushData& other);

    // "[v1,...,vk]" with k the channel count; numbers as the brush file writes them ("1E-005").
    std::string Format() const override;
    // On failure the record and the position are unchanged.
    bool Parse(const kelvane::CLomarText& text, int& line, int& column) override;

    kelvane::CLomarNum& GetChannels() { return m_channelCount; }
    const kelvane::CLomarNum& GetChannels() const { return m_channelCount; }
    kelvane::CLomarNum& GetChannel1() { return m_channels[0]; }
    kelvane::CLomarNum& GetChannel2() { return m_channels[1]; }
    kelvane::CLomarNum& GetChannel3() { return m_channels[2]; }
    kelvane::CLomarNum& GetChannel4() { return m_channels[3]; }
    kelvane::CLomarNum& GetChannel5() { return m_channels[4]; }
    // Channel 0..4; the record keeps exactly five.
    kelvane::CLomarNum& GetChannel(int index) { return m_channels[index]; }
    const kelvane::CLomarNum& GetChannel(int index) const { return m_channels[index]; }

    bool SetChannels(const kelvane::CLomarNum& value);
    bool SetChannel1(const kelvane::CLomarNum& value) { return SetChannel(0, value); }
    bool SetChannel2(const kelvane::CLomarNum& value) { return SetChannel(1, value); }
    bool SetChannel3(const kelvane::CLomarNum& value) { return SetChannel(2, value); }
    bool SetChannel4(const kelvane::CLomarNum& value) { return SetChannel(3, value); }
    bool SetChannel5(const kelvane::CLomarNum& value) { return SetChannel(4, value); }
    bool SetChannel(int index, const kelvane::CLomarNum& value);
    bool SetValues(const kelvane::CLomarNum& v1, const kelvane::CLomarNum& v2, const kelvane::CLomarNum& v3,
                   const kelvane::CLomarNum& v4, const kelvane::CLomarNum& v5);

    // A value as the brush file writes it: "%G" with a three-digit exponent.
    static std::string FormatValue(double value);

private:
    // Kept so that the record has the language type's layout; nothing reads or writes it.
    kelvane::CLomarNum m_reserved;
    kelvane::CLomarNum m_channelCount;
    kelvane::CLomarNum m_channels[kMaxChannels];
};

} // namespace torvobrush
