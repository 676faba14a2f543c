#pragma once
// The text of one hive as its last save made it, kept so that the next save writes anew only the trees of the
// keys that changed since (RegistryKey marks them) and copies every other tree from it: a value set in a hive of
// thousands of keys then costs about the copy of the hive's bytes, not a walk over each of its keys and values.
// The text is the one HiveWriter::write gives for the same tree, byte for byte.

#include "Platform/Registry/RegistryKey.h"

#include <string>
#include <string_view>

namespace platform::registry {

class KeptHiveText {
public:
    explicit KeptHiveText(std::string rootName);

    // The text of root's tree. root is the tree this text was kept for, or one whose keys are all new (as a
    // hive just read has them).
    const std::string& update(RegistryKey& root);
    // Lets the kept text go when the tree it was kept for is replaced: only then, as that tree's kept keys
    // point into it.
    void forget();

private:
    // Writes the key's own lines anew, and the tree of each subkey: copied from the kept text when kept.
    void writeKey(std::string& text, RegistryKey& key, std::string& path, std::size_t keptStart, bool isRoot) const;

    std::string m_rootName;
    std::string m_text;
};

} // namespace platform::registry
