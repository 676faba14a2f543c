#pragma once
// Scene graphs as the Inventor text SoWriteAction writes, and the golden texts they are compared with.

#include <string>

class SoNode;

namespace scene_test {

std::string WriteScene(SoNode* node);
// The golden file under tests/data; on a difference the written text is left beside the test program as
// <name>.actual for review.
std::string ReadGolden(const std::string& name);
void KeepActual(const std::string& name, const std::string& text);

} // namespace scene_test
