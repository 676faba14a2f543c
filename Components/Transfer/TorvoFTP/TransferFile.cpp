#include "Components/Transfer/TorvoFTP/TransferFile.h"

#include "Platform/Files/StandardLocations.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

namespace torvoftp {

TransferFile::~TransferFile()
{
    remove();
}

bool TransferFile::create()
{
    remove();
    std::string pattern;
    try {
        pattern = (platform::StandardLocations::runtimeFolder() / "MoxXXXXXX").string();
    } catch (const std::runtime_error&) {
        return false;
    }
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    m_path = pattern;
    return true;
}

void TransferFile::remove()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
    m_path.clear();
}

} // namespace torvoftp
