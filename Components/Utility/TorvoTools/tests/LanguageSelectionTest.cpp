// The language of the calling thread and the user's choice of one.

#include "ToolsFixture.h"

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Shared/Language/ThreadLocale.h"

#include <QListWidget>

#include <thread>

namespace torvotoolstest {

namespace {

using namespace TORVOTOOLSLib;

// Each test gets its own language object, while the thread language it sets belongs to the running
// thread, so tests set the language they start from.
class LanguageSelection : public ToolsFixture {
protected:
    // Members are built after the ToolsFixture base, whose constructor has registered the library
    // by then, so the object can be created by its name.
    com::ComPtr<ILanguage> m_language = create<ILanguage>(u"TorvoTools.Language");

    std::string threadLanguage()
    {
        BSTR name;
        EXPECT_EQ(m_language->GetThreadLanguage(&name), S_OK);
        return shown(name);
    }

    // The listed names and the selected one, then the dialog is closed with the given button.
    struct Shown {
        std::vector<std::string> items;
        std::string selected;
    };
    // Must be called before SelectLanguage, which blocks while its dialog is open. The lambda
    // keeps a reference to seen, so that object has to outlive the dialog.
    static void inspectAndClose(Shown& seen, bool ok)
    {
        whenShown("SelectLanguage", [&seen, ok](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("Languages");
            for (int row = 0; row < list->count(); ++row)
                seen.items.push_back(list->item(row)->text().toStdString());
            // With no current row the selected name stays empty, which a test can tell from a
            // wrong selection.
            if (list->currentItem())
                seen.selected = list->currentItem()->text().toStdString();
            ok ? dialog.accept() : dialog.reject();
        });
    }
};

TEST_F(LanguageSelection, NamesSetTheThreadLanguageIgnoringCase)
{
    // "Italian" comes right after "german", so the expected English shows that an unlisted name
    // sets English, still with S_OK, and does not leave the previous language in place.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"german", "German"},
        {u"Italian", "English"},
        {u"FRENCH", "French"},
        {u"Chinese Traditional", "Chinese Traditional"},
        {u"chinese simplified", "Chinese Simplified"},
        {u"Japanese", "Japanese"},
        {u"Spanish", "Spanish"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(m_language->SetThreadLanguage(BSTR(name)), S_OK);
        EXPECT_EQ(threadLanguage(), expected);
    }
}

TEST_F(LanguageSelection, ChineseLocalesOtherThanTaiwanAreSimplified)
{
    // The low ten bits of an LCID are the primary language: 0x0C07 & 0x3FF is 0x07, German,
    // whatever the region. For Chinese, 0x04, the region decides between the two scripts.
    const std::pair<QorLanguage::LCID, const char*> cases[] = {
        {0x0404, "Chinese Traditional"}, {0x0804, "Chinese Simplified"}, {0x1004, "Chinese Simplified"},
        {0x0C04, "Chinese Simplified"},  {0x0419, "English"},            {0x0C07, "German"},
    };
    for (const auto& [locale, expected] : cases) {
        QorLanguage::SetThreadLocale(locale);
        EXPECT_EQ(threadLanguage(), expected) << std::hex << locale;
    }
}

TEST_F(LanguageSelection, UserAndSystemTakeTheEnvironmentsLocale)
{
    // LC_ALL outranks LC_MESSAGES, so it gets no value here and the French setting counts.
    testing_support::ScopedEnvironmentVariable all("LC_ALL", nullptr), messages("LC_MESSAGES", "fr_FR.UTF-8");
    for (const char16_t* name : {u"User", u"system"}) {
        // Moves away from French before each name; otherwise the second pass would succeed on what
        // the first one left behind.
        m_language->SetThreadLanguage(BSTR(u"German"));
        m_language->SetThreadLanguage(BSTR(name));
        EXPECT_EQ(threadLanguage(), "French");
    }
}

TEST_F(LanguageSelection, EachThreadHasItsOwnLanguage)
{
    testing_support::ScopedEnvironmentVariable all("LC_ALL", nullptr), messages("LC_MESSAGES", "ja_JP");
    m_language->SetThreadLanguage(BSTR(u"Spanish"));
    QorLanguage::LCID other = 0;
    // The new thread has chosen nothing, so it reports the environment's Japanese. The join comes
    // before other is read, so the two threads never touch it at once.
    std::thread([&other] { other = QorLanguage::GetThreadLocale(); }).join();
    EXPECT_EQ(other, 0x0411u);
    EXPECT_EQ(threadLanguage(), "Spanish");
}

TEST_F(LanguageSelection, TheSupportedLanguagesAreListedWithTheThreadsPreselected)
{
    m_language->SetThreadLanguage(BSTR(u"English"));
    Shown seen;
    inspectAndClose(seen, true);
    BSTR chosen;
    EXPECT_EQ(m_language->SelectLanguage(BSTR(u"english;JAPANESE"), &chosen), S_OK);
    // The names come back in their standard spelling and in the order given, whatever case the
    // caller used.
    EXPECT_EQ(seen.items, (std::vector<std::string>{"English", "Japanese"}));
    EXPECT_EQ(seen.selected, "English");
    EXPECT_EQ(shown(chosen), "English");
}

TEST_F(LanguageSelection, ATextNamingNoLanguageListsEnglishAlone)
{
    m_language->SetThreadLanguage(BSTR(u"German"));
    Shown seen;
    inspectAndClose(seen, false);
    // Starts non-null so that the IsNull check proves the call cleared it when the dialog was
    // cancelled.
    BSTR chosen(u"x");
    EXPECT_EQ(m_language->SelectLanguage(BSTR(u"Klingon;Italian"), &chosen), S_FALSE);
    EXPECT_EQ(seen.items, std::vector<std::string>{"English"});
    EXPECT_EQ(seen.selected, "English");
    EXPECT_TRUE(chosen.IsNull());
}

TEST_F(LanguageSelection, AnEmptyListShowsNoDialog)
{
    BSTR chosen(u"x");
    EXPECT_EQ(m_language->SelectLanguage(BSTR(u""), &chosen), S_FALSE);
    EXPECT_TRUE(chosen.IsNull());
    // A null result pointer is an error even when the list itself is usable.
    EXPECT_EQ(m_language->SelectLanguage(BSTR(u"English"), nullptr), E_POINTER);
    EXPECT_EQ(m_language->GetThreadLanguage(nullptr), E_POINTER);
}

} // namespace

} // namespace torvotoolstest
