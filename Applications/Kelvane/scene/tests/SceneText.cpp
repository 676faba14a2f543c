/*
 * Writes a node as Inventor text in memory, and reads and writes text files in binary mode so that
 * line endings stay as they are.
 */
#include "SceneText.h"
#include "Platform/Testing/BuildFolders.h"

#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace scene_test {

std::string WriteScene(SoNode* node)
{
    SoOutput output;
    // SoOutput may move the buffer as it grows, so the pointer to free is the one getBuffer
    // returns.
    output.setBuffer(std::malloc(1024), 1024, std::realloc);
    SoWriteAction writer(&output);
    writer.apply(node);
    void* buffer = nullptr;
    size_t size = 0;
    output.getBuffer(buffer, size);
    std::string text(static_cast<const char*>(buffer), size);
    std::free(buffer);
    return text;
}

std::string ReadGolden(const std::string& name)
{
    // A file that cannot be opened gives an empty string.
    std::ifstream stream(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void KeepActual(const std::string& name, const std::string& text)
{
    std::ofstream(name + ".actual", std::ios::binary) << text;
}

} // namespace scene_test
