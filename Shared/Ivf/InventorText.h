#pragma once
// Scene nodes as Inventor text in memory, and the header test of such a text's first line.

#include <string>

class SoNode;

namespace kvshared {

class InventorText {
public:
    // The node written as ASCII text, under the header given or Coin's own.
    static std::string write(SoNode* node, const char* header = nullptr);
    // Whether the line (a trailing CR allowed) is an Inventor or VRML header.
    static bool isHeader(std::string firstLine);
};

} // namespace kvshared
