#include "Platform/Registry/KeptHiveText.h"

#include "Platform/Registry/HiveWriter.h"

namespace platform::registry {

KeptHiveText::KeptHiveText(std::string rootName) : m_rootName(std::move(rootName))
{
}

const std::string& KeptHiveText::update(RegistryKey& root)
{
    if (root.isKept())
        return m_text;
    std::string text;
    text.reserve(m_text.size() + m_text.size() / 16);
    text = HiveWriter::firstLine;
    std::string path = m_rootName;
    writeKey(text, root, path, HiveWriter::firstLine.size(), true);
    root.markKept();
    m_text = std::move(text);
    return m_text;
}

void KeptHiveText::forget()
{
    m_text = std::string();
}

// path is the key's own path; it is lengthened for each subkey and given back as it came. keptStart is where
// the key's tree started in the kept text, which a kept subkey's place counts from.
void KeptHiveText::writeKey(std::string& text, RegistryKey& key, std::string& path, std::size_t keptStart,
                            bool isRoot) const
{
    const std::size_t start = text.size();
    HiveWriter::writeOwnLines(text, key, path, isRoot);
    const std::size_t length = path.size();
    key.forEachSubkeyAndPlace([&](RegistryKey& subkey, KeptTextPlace& place) {
        const std::size_t subkeyStart = text.size();
        if (place.kept) {
            text.append(m_text, keptStart + place.start, place.length);
        } else {
            path.append("\\").append(subkey.name());
            writeKey(text, subkey, path, keptStart + place.start, false);
            path.resize(length);
            subkey.markKept();
        }
        place = {subkeyStart - start, text.size() - subkeyStart, true};
    });
}

} // namespace platform::registry
