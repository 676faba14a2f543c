#pragma once
// One SetTMSignal line of a colour-change sequence: a signal, its new value and the delay in seconds after the
// sequence's previous SetTMSignal, with the switches \Wait and \Reset.

#include "Shared/ColourChangeModel/CLomar_Instruction.h"

#include <cstdint>

namespace kvcolourchange {

class CLomar_SetTMSignal : public CLomar_Instruction {
public:
    CLomar_SetTMSignal();

    int ParseString(std::u16string_view line) override;
    // The line without indentation and ";". An empty value is written, and kept, as "0".
    std::u16string Format() override;

    std::u16string GetSignalName() const;
    void SetSignalName(std::u16string_view name);
    std::u16string GetValueText() const { return m_value; }
    void SetValueText(std::u16string_view text) { m_value = text; }
    // Both true only for "0" and "0.0".
    bool IsValueZero() const;

    // The delay rounded to 0.001 s.
    double GetTime() const;
    // Rounds to 0.001 s; a result below 0.001 s is stored as 0.
    void SetTime(double seconds);
    // The delay as GetTime rounds it, in whole milliseconds: sums of these are exact, sums of seconds are not.
    std::int64_t GetDelayMilliseconds() const { return m_delayMilliseconds; }

    int GetWait() const { return m_wait; }
    void SetWait(int wait) { m_wait = wait; }
    int GetReset() const { return m_reset; }
    void SetReset(int reset) { m_reset = reset; }

private:
    std::u16string m_signalName;
    std::u16string m_value;
    // As read from the line, so that an untouched line is written back with its own digits.
    double m_time = 0.0;
    int m_wait = 0;
    int m_reset = 0;
    std::int64_t m_delayMilliseconds = 0;
};

} // namespace kvcolourchange
