#pragma once
// The program: finds and loads the catalogue beside the program, runs the dialog, and the program ends
// when it closes. The catalogue is written back where it was read, whatever the current folder is.

#include "Applications/Tools/LomarInstructionCreator/CLomarInstructionCreatorDlg.h"

#include <filesystem>

namespace lomarinstructioncreator {

class CLomarInstructionCreatorApp {
public:
    // Runs the dialog; false, so that the program ends with it.
    bool InitInstance();

    // Loads the catalogue of the folder into the dialog (or, with only the legacy file, writes an empty
    // catalogue there; with neither, warns) and makes that catalogue the one OK writes.
    static void Prepare(const std::filesystem::path& programFolder, CLomarInstructionCreatorDlg& dialog);
};

} // namespace lomarinstructioncreator
