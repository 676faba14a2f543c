#pragma once
// The dispensing process's bead-data object as the model sees it; the main program implements it
// over the plug-in server's "TorvoBeadix.BeadData" object.

#include <string>

namespace kelvane {

class ILomarBeadData {
public:
    // The plug-in's parse result when the line is its bead data.
    static constexpr int kParseOk = 1;

    virtual ~ILomarBeadData() = default;
    // False when the call itself failed; otherwise result holds the plug-in's parse result.
    virtual bool Parse(const std::string& line, int& result) = 0;
    // False when the call failed.
    virtual bool GetValue(std::string& valueText) = 0;
};

} // namespace kelvane
