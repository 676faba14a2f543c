// Any clipboard text Vistagen pastes as a scene, copied again, pastes back as a scene whose copy is that text:
// the same nodes, names and texts, and the same numbers to a float's precision (Coin normalises a rotation's
// axis on each read, which may move its last digit).

#include "fuzz/CoinDatabase.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"
#include "fuzz/SameSceneText.h"

#include "Applications/Tools/Vistagen/SceneClipboardText.h"

#include <Inventor/nodes/SoSeparator.h>

#include <cstddef>
#include <cstdint>
#include <string>

using vistagen::SceneClipboardText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes hold every shape of node and field.
    if (size > 64 * 1024)
        return 0;
    kelvanefuzz::initCoinDatabase();
    const kelvanefuzz::InputDeadline deadline(size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    SoSeparator* pasted = SceneClipboardText::Read(text, reason);
    if (pasted == nullptr)
        return 0;
    pasted->ref();
    const std::string copied = SceneClipboardText::Write(pasted);
    pasted->unref();
    SoSeparator* pastedAgain = SceneClipboardText::Read(copied, reason);
    kelvanefuzz::require(pastedAgain != nullptr, "a copied scene pastes", copied + "\n-- " + reason);
    pastedAgain->ref();
    const std::string copiedAgain = SceneClipboardText::Write(pastedAgain);
    pastedAgain->unref();
    kelvanefuzz::require(kelvanefuzz::sameSceneText(copiedAgain, copied), "a pasted scene copied again is the same text",
                         text + "\n-- copied:\n" + copied + "\n-- copied again:\n" + copiedAgain);
    return 0;
}
