#pragma once
// One brush table: its brushdata array and the comments of its configuration line. Brushes count
// from 1, channels from 0 to 4.

#include <memory>
#include <string>
#include <vector>

namespace torvobrush {

class CLomar_BrushDataArray;

class CBrushTable {
public:
    static constexpr int kChannels = 5;

    // Wraps an item; with ownsItem the table deletes it.
    CBrushTable(CLomar_BrushDataArray* item, bool ownsItem);
    // Owns a new empty item.
    CBrushTable();
    ~CBrushTable();
    CBrushTable(const CBrushTable&) = delete;
    CBrushTable& operator=(const CBrushTable&) = delete;

    CLomar_BrushDataArray* GetItem() const { return m_item; }
    bool OwnsItem() const { return m_ownedItem != nullptr; }

    // Reads Comment0, Comment1, ... up to the first missing one.
    bool LoadConfig(const std::string& configText);
    std::string GetAlias() const;
    std::string GetComment(int brush) const;
    // False, and nothing changed, for a brush outside the comments or a text holding "]" or a line
    // break: the configuration line cannot carry it and the rest of the line would be lost on reading.
    bool SetComment(int brush, const std::string& text);
    int GetCommentCount() const { return static_cast<int>(m_comments.size()); }
    // "Comment%i=[%s] " for count comments (0: all); replaces the comment items of the config text.
    std::string GetCommentItems(int count);
    std::string GetConfigText();

    double GetValue(int brush, int channel) const;
    bool SetValue(int brush, int channel, double value);
    // "%lf" with a decimal point; text without a number stores 0.
    bool SetValueText(int brush, int channel, const std::string& text);

private:
    CLomar_BrushDataArray* m_item;
    std::unique_ptr<CLomar_BrushDataArray> m_ownedItem;
    std::string m_configText;
    std::vector<std::string> m_comments;
};

} // namespace torvobrush
