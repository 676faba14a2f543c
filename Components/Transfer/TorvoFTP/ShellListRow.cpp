/*
 * Builds the column texts of a list row from a transfer entry and orders rows by those texts.
 * InsertRow fills the row once; CompareRows then keeps folders and files apart, compares the
 * column the sort state names and mostly falls back on the name. The order is read back from the
 * shown texts, not from the entry, so a change to the size or time format must be matched in
 * compareSizes and timeParts.
 */
#include "Components/Transfer/TorvoFTP/ShellListRow.h"

#include "Components/Transfer/TorvoFTP/EntryText.h"
#include "Platform/Text/CodePage.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/ObjectModel/ItemName.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace torvoftp {

namespace {

// strcmp promises only the sign of its result; reducing it to -1, 0 or 1 lets CompareRows multiply
// it by the direction.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

// The order names have in the suite's collections: without regard to case, lower case first among names that
// differ only in case.
int compareNames(const std::string& left, const std::string& right)
{
    const std::u16string leftText = platform::CodePage::utf8ToUtf16(left);
    const std::u16string rightText = platform::CodePage::utf8ToUtf16(right);
    if (kvshared::ItemName::before(leftText, rightText))
        return -1;
    // Names are equal only when neither goes before the other.
    return kvshared::ItemName::before(rightText, leftText) ? 1 : 0;
}

// By the leading numbers of the "Size" texts.
int compareSizes(const std::string& left, const std::string& right)
{
    // strtoll stops at the first character that is no digit, so "12 KB" counts as 12, and a
    // folder's " " as 0.
    const long long leftSize = std::strtoll(left.c_str(), nullptr, 10);
    const long long rightSize = std::strtoll(right.c_str(), nullptr, 10);
    return (leftSize > rightSize) - (leftSize < rightSize);
}

// "dd.mm.yyyy hh:mm" as its parts in the order they are compared: year, month, day, hour, minute.
std::array<std::string, 5> timeParts(std::string text)
{
    // With one separator, "05.03.2024 14:07" becomes "05.03.2024.14.07", splits into 05, 03, 2024,
    // 14, 07 and is returned as 2024, 03, 05, 14, 07.
    for (char& c : text)
        if (c == ' ' || c == ':')
            c = '.';
    std::array<std::string, 5> split;
    std::size_t part = 0;
    for (const char c : text) {
        if (c == '.') {
            // A sixth part would lie past the array, so whatever follows the minutes is dropped.
            // Missing parts stay empty and sort before any digits.
            if (++part == split.size())
                break;
        } else {
            split[part] += c;
        }
    }
    return {split[2], split[1], split[0], split[3], split[4]};
}

int compareTimes(const std::string& left, const std::string& right)
{
    const auto leftParts = timeParts(left);
    const auto rightParts = timeParts(right);
    // The first differing part decides. Parts are compared as text, which agrees with their
    // numbers only while they are padded to equal width: "9" would go after "10".
    for (std::size_t index = 0; index < leftParts.size(); ++index)
        if (const int order = sign(std::strcmp(leftParts[index].c_str(), rightParts[index].c_str())))
            return order;
    return 0;
}

} // namespace

const std::string& ShellListRow::column(int index) const
{
    switch (index) {
    case 1:
        return size;
    case 2:
        return type;
    case 3:
        return modified;
    default:
        return name;
    }
}

std::string ShellListRow::folderTypeText()
{
    return QorLanguage::ModuleLanguage::Text("TorvoFTP", "File Directory");
}

std::string ShellListRow::typeTextOf(const std::string& name)
{
    const std::string file = QorLanguage::ModuleLanguage::Text("TorvoFTP", "File");
    const std::size_t dot = name.rfind('.');
    // The last dot counts: "a.tar.gz" gives GZ, and ".profile" gives PROFILE.
    if (dot == std::string::npos)
        return file;
    std::string extension = name.substr(dot + 1);
    // Only ASCII letters are raised, so the bytes of other UTF-8 characters stay intact.
    for (char& c : extension)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return extension + " " + file;
}

ShellListRow ShellListRow::InsertRow(const TransferEntry& entry)
{
    ShellListRow row;
    row.name = entry.name;
    // An entry that is neither file nor folder gets a file row.
    row.kind = entry.isFolder() ? folderKind : fileKind;
    row.size = entry.isFolder() ? " " : EntryText::sizeText(entry);
    row.type = entry.isFolder() ? folderTypeText() : typeTextOf(entry.name);
    row.modified = EntryText::timeText(entry.time);
    return row;
}

int ShellListRow::CompareRows(const ShellListRow& left, const ShellListRow& right, int sortState)
{
    // Sort state 5, for example, is column 2 in descending order.
    const int direction = sortState % 2 == 0 ? 1 : -1;
    const int column = sortState / 2;
    if (left.isFolder() != right.isFolder())
        return left.isFolder() ? -direction : direction;
    int order = 0;
    if (column == 1)
        order = compareSizes(left.size, right.size);
    else if (column == 2)
        order = compareNames(left.type, right.type);
    else if (column == 3)
        return compareTimes(left.modified, right.modified) * direction;
    // Column 0, an unknown column and equal sizes or types are settled here by name; the time
    // column has already returned, so rows of equal time compare as 0.
    if (order == 0)
        order = compareNames(left.name, right.name);
    return order * direction;
}

} // namespace torvoftp
