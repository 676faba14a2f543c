/*
 * Gives the editor one brush table: the values of a brushdata array together with the comments and
 * alias from its configuration line. Values are read and written straight in the array item, while
 * comments live here and go back into the configuration text when their items are written. Brushes
 * are numbered from 1 and channels from 0 throughout.
 */
#include "Components/Controls/TorvoBrushEditor/core/CBrushTable.h"

#include "Components/Controls/TorvoBrushEditor/core/BrushConfigKeys.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Platform/Text/NumberText.h"

namespace torvobrush {

namespace {

const std::string kMissingComment = "E_EMPTY";
const std::string kCommentKey = "Comment";

} // namespace

// Without ownership the item must outlive the table, as with items of the parsed program.
CBrushTable::CBrushTable(CLomar_BrushDataArray* item, bool ownsItem) : m_item(item)
{
    if (ownsItem)
        m_ownedItem.reset(item);
}

// The owner is initialised from m_item, which relies on m_item being declared before it.
CBrushTable::CBrushTable() : m_item(new CLomar_BrushDataArray), m_ownedItem(m_item)
{
}

CBrushTable::~CBrushTable() = default;

bool CBrushTable::LoadConfig(const std::string& configText)
{
    m_configText = configText;
    // One empty comment per brush to start with: 3 brushes and two stored comments give two texts
    // and an empty one. Stored comments beyond the brush count are appended, not dropped.
    m_comments.assign(m_item && m_item->GetElementCount() > 0 ? static_cast<std::size_t>(m_item->GetElementCount()) : 0,
                      std::string());
    const std::vector<std::string> comments = BrushConfigKeys::NumberedValues(configText, kCommentKey);
    for (std::size_t index = 0; index < comments.size() && comments[index] != kMissingComment; ++index) {
        if (index < m_comments.size())
            m_comments[index] = comments[index];
        else
            m_comments.push_back(comments[index]);
    }
    return true;
}

std::string CBrushTable::GetAlias() const
{
    return BrushConfigKeys::ValueBetween(m_configText, "Alias=[", "]", "");
}

std::string CBrushTable::GetComment(int brush) const
{
    if (brush < 1 || brush > GetCommentCount())
        return {};
    return m_comments[static_cast<std::size_t>(brush - 1)];
}

bool CBrushTable::SetComment(int brush, const std::string& text)
{
    // A closing bracket would end the value early when read back, and a line break would split the
    // configuration line.
    if (brush < 1 || brush > GetCommentCount() || text.find_first_of("]\r\n") != std::string::npos)
        return false;
    m_comments[static_cast<std::size_t>(brush - 1)] = text;
    return true;
}

// A count of 0 means all comments held; a count above that number adds empty items. Comments "a"
// and "" give "Comment0=[a] Comment1=[] ".
std::string CBrushTable::GetCommentItems(int count)
{
    const int itemCount = count == 0 ? GetCommentCount() : count;
    std::string items;
    for (int index = 0; index < itemCount; ++index)
        items += BrushConfigKeys::Key(kCommentKey.c_str(), index) + GetComment(index + 1) + "] ";
    const std::size_t firstComment = m_configText.find(kCommentKey);
    // Everything from the first comment key on is replaced, so no other setting may follow the
    // comments. A text without such a key stays unchanged.
    if (firstComment != std::string::npos && firstComment > 0)
        m_configText = m_configText.substr(0, firstComment) + items;
    return items;
}

std::string CBrushTable::GetConfigText()
{
    // Called for its effect on the stored text, which brings in comments changed since loading.
    GetCommentItems(0);
    return m_configText;
}

double CBrushTable::GetValue(int brush, int channel) const
{
    CLomarBrushData* record = m_item ? m_item->GetElement(brush) : nullptr;
    // A missing brush or channel reads as 0.0, which the caller cannot tell from a stored zero.
    if (!record || channel < 0 || channel >= kChannels)
        return 0.0;
    return record->GetChannel(channel).GetValue();
}

bool CBrushTable::SetValue(int brush, int channel, double value)
{
    CLomarBrushData* record = m_item ? m_item->GetElement(brush) : nullptr;
    if (!record || channel < 0 || channel >= kChannels)
        return false;
    // The change is made on a copy and handed to the record, whose answer becomes the result.
    kelvane::CLomarNum number(record->GetChannel(channel));
    number.SetValue(value);
    return record->SetChannel(channel, number);
}

bool CBrushTable::SetValueText(int brush, int channel, const std::string& text)
{
    double value = 0.0;
    // Unreadable text is not refused but stored as 0, so false from here means that the brush or
    // channel was not accepted.
    if (!platform::NumberText::parseDouble(text, value))
        value = 0.0;
    return SetValue(brush, channel, value);
}

} // namespace torvobrush
