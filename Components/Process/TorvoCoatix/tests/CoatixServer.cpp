/*
 * Lets tests create a paint item by progId, feed it a line and read the line back as UTF-8.
 */
#include "Components/Process/TorvoCoatix/tests/CoatixServer.h"

namespace torvocoatixtest {

using torvolomartest::bstr;
using torvolomartest::utf8;

CoatixServer::CoatixServer() { EXPECT_EQ(torvolomartest::runRegistrationTool({coatixPath}), 0); }

com::ComPtr<TORVOLOMARLib::IItem> CoatixServer::parsedLine(const std::string& progId, const std::string& line,
                                                           int& result)
{
    auto item = create<TORVOLOMARLib::IItem>(progId);
    // Neither parse result is expected to be -1, so a Parse that sets nothing shows up in the
    // caller's check.
    result = -1;
    if (item) {
        // S_OK is expected even for rejected lines; the verdict is in result.
        EXPECT_EQ(item->Parse(bstr(line), &result), S_OK) << line;
    }
    return item;
}

std::string CoatixServer::writtenLine(TORVOLOMARLib::IItem* item)
{
    BSTR line;
    if (item->GetAsLine(&line) != S_OK)
        return "<no line>";
    return utf8(line);
}

} // namespace torvocoatixtest
