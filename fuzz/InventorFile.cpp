// Any file a workpiece or tool import takes as an Inventor or VRML file, once its scene is saved as the
// document saves it, loads again, and saving that gives the same scene text (numbers to a float's precision).

#include "fuzz/CoinDatabase.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"
#include "fuzz/SameSceneText.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/Ivf/CIvfDocument.h"

#include <Inventor/nodes/SoSeparator.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using kvshared::CIvfDocument;
using testing_support::TemporaryFolder;

// The scene of the file saved under name, or nothing when it is not taken as a scene.
bool saveSceneOf(const std::filesystem::path& file, const std::filesystem::path& saved)
{
    if (!CIvfDocument::IvfIsInventorFile(file.string()))
        return false;
    SoSeparator* scene = CIvfDocument::IvfReadAll(file.string());
    if (scene == nullptr)
        return false;
    CIvfDocument document;
    document.IvfSetSceneGraph(scene);
    return document.IvfOnSaveDocument(saved.string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes hold every shape of node and field.
    if (size > 64 * 1024)
        return 0;
    kelvanefuzz::initCoinDatabase();
    static const TemporaryFolder folder;
    const kelvanefuzz::InputDeadline deadline(size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!saveSceneOf(folder.write("input.iv", bytes), folder.file("first.iv")))
        return 0;
    const std::string first = TemporaryFolder::read(folder.file("first.iv"));
    kelvanefuzz::require(saveSceneOf(folder.file("first.iv"), folder.file("second.iv")), "a saved scene loads",
                         bytes + "\n-- saved:\n" + first);
    const std::string second = TemporaryFolder::read(folder.file("second.iv"));
    kelvanefuzz::require(kelvanefuzz::sameSceneText(second, first), "a saved scene saves the same text again",
                         bytes + "\n-- saved:\n" + first + "\n-- again:\n" + second);
    return 0;
}
