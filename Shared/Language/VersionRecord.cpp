/*
 * Finds the version record by walking the ELF structures: file header, section headers, table of
 * section names, then the section with the record's name. Its bytes are copied into memory and
 * searched as pairs of texts. Sizes taken from the file are held to limits, and a failed step
 * gives an empty optional instead of an error.
 */
#include "Shared/Language/VersionRecord.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace QorLanguage {

namespace {

// A record holds a handful of short texts; anything larger is not ours.
constexpr std::uint64_t maxRecordBytes = 64 * 1024;
constexpr std::uint64_t maxNameTableBytes = 1024 * 1024;

// An earlier read past the end leaves the stream failed and seeking would then fail too, so the
// state is cleared first. A read that gets fewer than size bytes answers false.
bool readAt(std::ifstream& file, std::uint64_t offset, void* target, std::uint64_t size)
{
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(target), static_cast<std::streamsize>(size));
    return file.good();
}

std::optional<std::string> readBytes(std::ifstream& file, std::uint64_t offset, std::uint64_t size, std::uint64_t limit)
{
    // The size comes from the file, so it is checked before memory is reserved for it.
    if (size > limit)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!readAt(file, offset, bytes.data(), size))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> recordSection(std::ifstream& file)
{
    Elf64_Ehdr header;
    // The entry size must equal the structure's because the headers are read as one array. The
    // last comparison also rules out a file with no sections, so the name table's index is valid
    // below.
    if (!readAt(file, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!readAt(file, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return std::nullopt;
    const Elf64_Shdr& nameTable = sections[header.e_shstrndx];
    const std::optional<std::string> names =
        readBytes(file, nameTable.sh_offset, nameTable.sh_size, maxNameTableBytes);
    if (!names)
        return std::nullopt;
    for (const Elf64_Shdr& section : sections) {
        // A NOBITS section occupies no bytes in the file. A name offset must lie inside the table;
        // the comparison below then stops at the string's own terminator at the latest.
        if (section.sh_name >= names->size() || section.sh_type == SHT_NOBITS)
            continue;
        if (std::strcmp(names->c_str() + section.sh_name, VersionRecord::sectionName) == 0)
            return readBytes(file, section.sh_offset, section.sh_size, maxRecordBytes);
    }
    return std::nullopt;
}

// The zero-terminated text at offset, moving offset behind it; nothing when the record ends first.
std::optional<std::string_view> nextText(std::string_view record, std::size_t& offset)
{
    const std::size_t end = record.find('\0', offset);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view text = record.substr(offset, end - offset);
    offset = end + 1;
    return text;
}

} // namespace

std::optional<std::string> VersionRecord::read(const std::filesystem::path& binary, std::string_view topic)
{
    std::ifstream file(binary, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::optional<std::string> record = recordSection(file);
    return record ? find(*record, topic) : std::nullopt;
}

std::optional<std::string> VersionRecord::find(std::string_view record, std::string_view topic)
{
    std::size_t offset = 0;
    while (const std::optional<std::string_view> name = nextText(record, offset)) {
        if (name->empty())
            break;
        // A topic whose value has no terminator counts as the end of the record, even if it is the
        // one sought.
        const std::optional<std::string_view> value = nextText(record, offset);
        if (!value)
            break;
        if (*name == topic)
            return std::string(*value);
    }
    return std::nullopt;
}

} // namespace QorLanguage
