#pragma once
// Values read between two text markers, as the clipboard text and the configuration line hold them. A missing
// marker, or nothing readable between them, gives the default.

#include <string>
#include <string_view>

namespace kvcolourchange {

// The number leading the text between the end of the first start and the first end at or after that start.
double ReadDoubleBetweenMarkers(std::u16string_view text, std::u16string_view start, std::u16string_view end,
                                double defaultValue);
int ReadIntBetweenMarkers(std::u16string_view text, std::u16string_view start, std::u16string_view end,
                          int defaultValue);
std::u16string ReadTextBetweenMarkers(std::u16string_view text, std::u16string_view start, std::u16string_view end,
                                      std::u16string_view defaultValue);

} // namespace kvcolourchange
