#pragma once
// Where the Windows locations of the original live here. Folders are created (0700) on first use.

#include <filesystem>

namespace platform {

class StandardLocations {
public:
    // The folder of the running executable: build/bin, with every program and library.
    static std::filesystem::path programFolder();
    // $XDG_CONFIG_HOME/kelvane: settings files ("C:\Qor\..." defaults, the Windows folder's LomarOp.ini).
    static std::filesystem::path settingsFolder();
    // $XDG_STATE_HOME/kelvane: trace file and logs.
    static std::filesystem::path stateFolder();
    // $XDG_DATA_HOME/kelvane.
    static std::filesystem::path dataFolder();
    // Private per-user folder for sockets and temporary work files: $XDG_RUNTIME_DIR/kelvane, or
    // kelvane-<uid> in the temporary directory when that variable is unset. Throws std::runtime_error when
    // the folder is a link, no folder, or another user's.
    static std::filesystem::path runtimeFolder();
    // $KELVANE_REGISTRY when set, else dataFolder()/registry. A folder that OwnershipRule refuses is returned
    // as it is: the store refuses to read or write it, naming the folder and the reason.
    static std::filesystem::path registryFolder();
};

} // namespace platform
