// The in-place upload against a controller that fails at each of its steps: whatever fails, the controller holds
// the old program or the whole new one under the program's name, and every file it holds beside it is named.

#include "Shared/ControllerAccess/IUploadClient.h"
#include "Shared/ControllerAccess/InPlaceUpload.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using kvshared::InPlaceUpload;
using Outcome = InPlaceUpload::Outcome;

const std::string newProgram = "new program";

// How the controller answers one store: confirmed or not, and how many of the bytes it keeps.
struct StoreAnswer {
    bool confirmed;
    std::size_t keptBytes;
};
constexpr StoreAnswer whole{true, std::string::npos};
constexpr StoreAnswer broken{false, 4};
constexpr StoreAnswer confirmedShort{true, 4};

// A controller's folder with "PROG.PRG" in it. Stores and renames are answered in turn from the lists, and as
// whole or accepted once a list runs out; a refused rename may be refused as a command the controller does not
// know.
class ScriptedController : public kvshared::IUploadClient {
public:
    ScriptedController(std::deque<StoreAnswer> stores, std::deque<bool> renames, bool knowsNoRename,
                       bool showsSizes)
        : m_stores(std::move(stores)), m_renames(std::move(renames)), m_knowsNoRename(knowsNoRename),
          m_showsSizes(showsSizes)
    {
    }

    bool store(const std::string& name) override
    {
        const StoreAnswer answer = next(m_stores, whole);
        files[name] = newProgram.substr(0, answer.keptBytes);
        return answer.confirmed;
    }
    std::optional<std::uint64_t> storedSize(const std::string& name) override
    {
        const auto file = files.find(name);
        if (!m_showsSizes || file == files.end())
            return std::nullopt;
        return file->second.size();
    }
    bool rename(const std::string& from, const std::string& to) override
    {
        renamesUncancelled.push_back(m_cancelIgnored);
        m_lastRefusedAsUnknown = false;
        if (!next(m_renames, true) || !files.count(from)) {
            m_lastRefusedAsUnknown = m_knowsNoRename;
            return false;
        }
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    void remove(const std::string& name) override { files.erase(name); }
    bool refusedAsUnknown() const override { return m_lastRefusedAsUnknown; }
    void ignoreCancel(bool ignored) override { m_cancelIgnored = ignored; }

    bool cancelIgnored() const { return m_cancelIgnored; }
    // Each file as name=content, in name order.
    std::string held() const
    {
        std::string text;
        for (const auto& [name, content] : files)
            text += (text.empty() ? "" : " ") + name + "=" + content;
        return text;
    }

    std::map<std::string, std::string> files = {{"PROG.PRG", "old"}};
    // For each rename asked, whether the user's cancel was ignored then.
    std::vector<bool> renamesUncancelled;

private:
    template <typename Answer>
    static Answer next(std::deque<Answer>& answers, Answer otherwise)
    {
        if (answers.empty())
            return otherwise;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<StoreAnswer> m_stores;
    std::deque<bool> m_renames;
    bool m_knowsNoRename;
    bool m_showsSizes;
    bool m_lastRefusedAsUnknown = false;
    bool m_cancelIgnored = false;
};

struct UploadCase {
    const char* label;
    std::deque<StoreAnswer> stores;
    // In the order the upload asks: the new file onto the name, the old file aside, the new file onto the name,
    // the old file back.
    std::deque<bool> renames;
    bool knowsNoRename;
    bool showsSizes;
    Outcome outcome;
    const char* held;
};

TEST(InPlaceUpload, WhateverFailsTheControllerHoldsTheOldProgramOrTheWholeNewOne)
{
    const UploadCase cases[] = {
        {"renamed onto the old file", {}, {}, false, true, Outcome::replaced, "PROG.PRG=new program"},
        {"store broken", {broken}, {}, false, true, Outcome::notStored, "PROG.PRG=old"},
        {"store confirmed short", {confirmedShort}, {}, false, true, Outcome::storedShort, "PROG.PRG=old"},
        {"no size shown", {}, {}, false, false, Outcome::storedShort, "PROG.PRG=old"},
        {"not renamed onto the old file", {}, {false}, false, true, Outcome::replaced, "PROG.PRG=new program"},
        {"old file kept from stepping aside", {}, {false, false}, false, true, Outcome::renameRefused, "PROG.PRG=old"},
        {"new file refused the name, old one back", {}, {false, true, false, true}, false, true,
         Outcome::renameRefused, "PROG.PRG=old"},
        {"new file refused the name, old one kept aside", {}, {false, true, false, false}, false, true,
         Outcome::oldAside, "~PROG.PRG=new program ~~PROG.PRG=old"},
        {"renames nothing, written over", {}, {false, false}, true, true, Outcome::replaced, "PROG.PRG=new program"},
        {"renames nothing, writing over broken", {whole, broken}, {false, false}, true, true,
         Outcome::notWrittenOver, "PROG.PRG=new  ~PROG.PRG=new program"},
        {"renames nothing, written over short", {whole, confirmedShort}, {false, false}, true, true,
         Outcome::writtenOverShort, "PROG.PRG=new  ~PROG.PRG=new program"},
    };
    for (const UploadCase& row : cases) {
        SCOPED_TRACE(row.label);
        ScriptedController controller(row.stores, row.renames, row.knowsNoRename, row.showsSizes);
        InPlaceUpload upload(controller, newProgram.size());
        EXPECT_EQ(upload.replace("PROG.PRG"), row.outcome);
        EXPECT_EQ(controller.held(), row.held);
        EXPECT_FALSE(controller.cancelIgnored());
    }
}

TEST(InPlaceUpload, AShortFileGivesTheBytesTheControllerShowed)
{
    ScriptedController controller({confirmedShort}, {}, false, true);
    InPlaceUpload upload(controller, newProgram.size());
    EXPECT_EQ(upload.replace("PROG.PRG"), Outcome::storedShort);
    EXPECT_EQ(upload.shownBytes(), 4u);
}

TEST(InPlaceUpload, NoCancelKeepsTheOldFileAside)
{
    ScriptedController controller({}, {false, true, false, true}, false, true);
    InPlaceUpload upload(controller, newProgram.size());
    EXPECT_EQ(upload.replace("PROG.PRG"), Outcome::renameRefused);
    EXPECT_EQ(controller.renamesUncancelled, (std::vector<bool>{false, false, true, true}));
    EXPECT_FALSE(controller.cancelIgnored());
}

} // namespace
