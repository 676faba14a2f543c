#pragma once
// The archive a program text segment is read from or written to: loading from lines, or storing into text.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvcolourchange {

class CTextArchive {
public:
    // A loading archive over lines.
    explicit CTextArchive(std::vector<std::u16string> lines) : m_loading(true), m_lines(std::move(lines)) {}
    // A storing archive.
    CTextArchive() = default;

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }

    // The next line of a loading archive, nothing at its end.
    std::optional<std::u16string> ReadLine();
    void WriteText(std::u16string_view text) { m_stored.append(text); }
    const std::u16string& GetStoredText() const { return m_stored; }

private:
    bool m_loading = false;
    std::vector<std::u16string> m_lines;
    std::size_t m_next = 0;
    std::u16string m_stored;
};

} // namespace kvcolourchange
