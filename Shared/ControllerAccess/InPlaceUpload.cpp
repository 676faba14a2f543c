#include "Shared/ControllerAccess/InPlaceUpload.h"

#include "Shared/ControllerAccess/IUploadClient.h"

namespace kvshared {

InPlaceUpload::Outcome InPlaceUpload::replace(const std::string& name)
{
    const std::string arriving = arrivingNameOf(name);
    if (const std::optional<Outcome> missed = storeWhole(arriving, Outcome::notStored, Outcome::storedShort)) {
        m_client.remove(arriving);
        return *missed;
    }
    if (m_client.rename(arriving, name))
        return Outcome::replaced;
    return replaceWithoutRenamingOnto(name);
}

std::optional<InPlaceUpload::Outcome> InPlaceUpload::storeWhole(const std::string& name, Outcome failed,
                                                                Outcome cameOutShort)
{
    if (!m_client.store(name))
        return failed;
    // A controller may confirm a store that fewer bytes reached: only the size it shows tells.
    m_shownBytes = m_client.storedSize(name);
    if (m_shownBytes != m_localBytes)
        return cameOutShort;
    return std::nullopt;
}

InPlaceUpload::Outcome InPlaceUpload::replaceWithoutRenamingOnto(const std::string& name)
{
    const bool renamesNothing = m_client.refusedAsUnknown();
    if (m_client.rename(name, oldNameOf(name))) {
        // Once the old file has stepped aside, no cancel may keep it there.
        m_client.ignoreCancel(true);
        const Outcome outcome = bringInBesideOld(name);
        m_client.ignoreCancel(false);
        return outcome;
    }
    if (renamesNothing)
        return writeOver(name);
    m_client.remove(arrivingNameOf(name));
    return Outcome::renameRefused;
}

InPlaceUpload::Outcome InPlaceUpload::bringInBesideOld(const std::string& name)
{
    const std::string arriving = arrivingNameOf(name);
    const std::string old = oldNameOf(name);
    if (m_client.rename(arriving, name)) {
        m_client.remove(old);
        return Outcome::replaced;
    }
    if (m_client.rename(old, name)) {
        m_client.remove(arriving);
        return Outcome::renameRefused;
    }
    return Outcome::oldAside;
}

InPlaceUpload::Outcome InPlaceUpload::writeOver(const std::string& name)
{
    // The whole new file stays as "~NAME" until the name holds all of it.
    if (const std::optional<Outcome> missed = storeWhole(name, Outcome::notWrittenOver, Outcome::writtenOverShort))
        return *missed;
    m_client.remove(arrivingNameOf(name));
    return Outcome::replaced;
}

} // namespace kvshared
