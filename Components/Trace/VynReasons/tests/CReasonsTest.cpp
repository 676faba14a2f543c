// The reasons catalogue in the test's own process: languages, categories, reasons and descriptions in the
// registry, and the events of each change.

#include "Components/Trace/VynReasons/CReasons.h"
#include "Components/Trace/VynReasons/CReasonsLanguage.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace VYNREASONSLib;
using vynreasons::CReasons;
using vynreasons::CReasonsLanguage;

// Records each event as "<dispid>:<arguments in call order, comma-separated>".
class EventRecorder : public com::ObjectRoot, public IDispatch {
public:
    // The recorder answers to both event interface ids with its one IDispatch, so the same object
    // can be advised on either connection point.
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<EventRecorder, IDispatch>(),
            com::interfaceEntryFor<EventRecorder, IDispatch>(IID__IReasonsEvents),
            com::interfaceEntryFor<EventRecorder, IDispatch>(IID__ILanguageEvents),
        };
        return map;
    }
    // Events arrive by dispid, so type information and name lookup are not needed.
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override
    {
        std::string event = std::to_string(dispid) + ":";
        // Automation passes arguments last first, so the walk goes down from the end. For an added
        // category rgvarg[1] is "eng" and rgvarg[0] is "Brush", which is recorded as
        // "2:eng,Brush".
        for (UINT i = parameters->cArgs; i > 0; --i)
            event += parameters->rgvarg[i - 1].bstrVal().toUtf8() + (i > 1 ? "," : "");
        events.push_back(event);
        return S_OK;
    }
    std::vector<std::string> events;
};

// Gives each test a catalogue object, a language object and one recorder listening to both. The
// recorder therefore holds the events of the two objects as a single sequence in the order they
// were fired.
class CReasonsTest : public ::testing::Test {
protected:
    CReasonsTest()
    {
        com::ComObject<CReasons>::create(reasons);
        com::ComObject<CReasonsLanguage>::create(language);
        com::ComObject<EventRecorder>::create(recorder);
        // The cookie is overwritten by the second Advise, which does no harm because no test ends
        // a connection.
        DWORD cookie = 0;
        com::ComPtr<IConnectionPoint> point;
        reasons->FindConnectionPoint(IID__IReasonsEvents, point.put());
        point->Advise(static_cast<IDispatch*>(recorder.get()), &cookie);
        language->FindConnectionPoint(IID__ILanguageEvents, point.put());
        point->Advise(static_cast<IDispatch*>(recorder.get()), &cookie);
    }

    // Reads the registry directly, past the classes under test, to check the stored layout. The
    // path below is empty or starts with a backslash.
    kvshared::CRegistry<std::u16string> key(const std::u16string& below) const
    {
        kvshared::CRegistry<std::u16string> registry;
        registry.Open(HKEY_LOCAL_MACHINE, u"Software\\Vyn\\Tg\\reasons" + below);
        return registry;
    }

    std::string reasonsOf(const char16_t* category)
    {
        BSTR text;
        EXPECT_EQ(reasons->GetReasons(BSTR(u"eng"), BSTR(category), &text), S_OK);
        // Null is spelled out so that a test can tell it from an empty text.
        return text.IsNull() ? "<null>" : text.toUtf8();
    }

    std::string categories()
    {
        BSTR text;
        reasons->GetCategories(BSTR(u"eng"), &text);
        return text.toUtf8();
    }

    // Declared first, so the store is set up before the objects that use the registry and goes
    // after them.
    testing_support::TemporaryRegistryStore store;
    com::ComPtr<com::ComObject<CReasons>> reasons;
    com::ComPtr<com::ComObject<CReasonsLanguage>> language;
    com::ComPtr<com::ComObject<EventRecorder>> recorder;
};

TEST_F(CReasonsTest, ACategoryNeedsItsLanguageAndIsAnnouncedEachTimeItIsAdded)
{
    // The language has no key yet, so this gives 2, the Win32 code for something not found.
    EXPECT_EQ(reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush")), 2);
    EXPECT_EQ(language->Add(BSTR(u"eng")), S_OK);
    // The second Add finds the entry and returns before the event, which is why "1:eng" is
    // expected only once below.
    EXPECT_EQ(language->Add(BSTR(u"eng")), S_OK);
    BSTR languages;
    language->GetLanguages(&languages);
    EXPECT_EQ(languages.toUtf8(), "eng");

    EXPECT_EQ(reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush")), S_OK);
    // Unlike a language, a category that is already there is announced again, though the list
    // keeps a single entry.
    EXPECT_EQ(reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush")), S_OK);
    EXPECT_EQ(categories(), "Brush");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"1:eng", "2:eng,Brush", "2:eng,Brush"}));
}

TEST_F(CReasonsTest, ReasonsAreReplacedWholeAndReadBackAtAnyLength)
{
    language->Add(BSTR(u"eng"));
    reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush"));
    // Long, but under the 512 character limit, so it has to come back whole.
    const std::u16string longReason(300, u'r');
    EXPECT_EQ(reasons->SetReasons(BSTR(u"eng"), BSTR(u"Brush"), BSTR(u"Worn\r\n" + longReason + u"\r\nThird")), S_OK);
    EXPECT_EQ(reasonsOf(u"Brush"), "Worn\r\n" + std::string(300, 'r') + "\r\nThird");

    EXPECT_EQ(reasons->SetReasons(BSTR(u"eng"), BSTR(u"Brush"), BSTR(u"Worn\r\nNew")), S_OK);
    EXPECT_EQ(reasonsOf(u"Brush"), "Worn\r\nNew");
    const auto category = key(u"\\eng\\Brush");
    // The shorter text must leave nothing of the longer one behind. The three values are the
    // count, R1 and R2; R3 has gone.
    EXPECT_EQ(category.GetDWordValue(u"Reasons", 0), 2u);
    EXPECT_EQ(category.GetValue(u"R3"), u"");
    EXPECT_EQ(category.GetValueCount(), 3u);

    // A text ending in CR LF has an empty last piece that counts, hence 3, and the empty text is
    // one empty piece, hence 1.
    const struct {
        const char16_t* text;
        const char* readBack;
        DWORD count;
    } cases[] = {{u"a\r\nb\r\n", "a\r\nb\r\n", 3}, {u"", "", 1}};
    for (const auto& item : cases) {
        EXPECT_EQ(reasons->SetReasons(BSTR(u"eng"), BSTR(u"Brush"), BSTR(item.text)), S_OK);
        EXPECT_EQ(reasonsOf(u"Brush"), item.readBack);
        EXPECT_EQ(key(u"\\eng\\Brush").GetDWordValue(u"Reasons", 0), item.count);
    }
    // A piece that a CR LF ends is cut to 512 characters; the last piece is stored whole.
    const std::u16string tooLong(600, u'x');
    reasons->SetReasons(BSTR(u"eng"), BSTR(u"Brush"), BSTR(tooLong + u"\r\n" + tooLong));
    EXPECT_EQ(reasonsOf(u"Brush"), std::string(512, 'x') + "\r\n" + std::string(600, 'x'));
}

TEST_F(CReasonsTest, MissingKeysGiveTheirCodeAndChangeNothing)
{
    language->Add(BSTR(u"eng"));
    EXPECT_EQ(reasons->SetReasons(BSTR(u"eng"), BSTR(u"Nowhere"), BSTR(u"a")), 2);
    // Starts with a text, so the null check shows that the failing call cleared it.
    BSTR text(u"old");
    EXPECT_EQ(reasons->GetReasons(BSTR(u"eng"), BSTR(u"Nowhere"), &text), 2);
    EXPECT_TRUE(text.IsNull());
    EXPECT_EQ(reasons->GetCategoryDescription(BSTR(u"eng"), BSTR(u"Nowhere"), &text), 2);
    EXPECT_EQ(text.toUtf8(), "");
    // A missing category is reported as success here, while SetReasons gives 2. The RemoveCategory
    // that follows still finds no such category.
    EXPECT_EQ(reasons->SetCategoryDescription(BSTR(u"eng"), BSTR(u"Nowhere"), BSTR(u"d")), S_OK);
    EXPECT_EQ(reasons->RemoveCategory(BSTR(u"eng"), BSTR(u"Nowhere")), 2);

    reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush"));
    // The category exists now but has no description yet, and that gives the same code as a
    // missing category.
    EXPECT_EQ(reasons->GetCategoryDescription(BSTR(u"eng"), BSTR(u"Brush"), &text), 2);
    EXPECT_EQ(text.toUtf8(), "");
    reasons->SetCategoryDescription(BSTR(u"eng"), BSTR(u"Brush"), BSTR(u"Brush changes"));
    EXPECT_EQ(reasons->GetCategoryDescription(BSTR(u"eng"), BSTR(u"Brush"), &text), S_OK);
    EXPECT_EQ(text.toUtf8(), "Brush changes");
    // A null name is a pointer error, whereas an empty one is refused as an invalid name with 123.
    EXPECT_EQ(reasons->GetReasons(BSTR(), BSTR(u"Brush"), &text), E_POINTER);
}

TEST_F(CReasonsTest, RemovingTheMiddleCategoryMovesTheLastOneDown)
{
    language->Add(BSTR(u"eng"));
    for (const char16_t* name : {u"A", u"B", u"C"})
        reasons->AddCategory(BSTR(u"eng"), BSTR(name));
    // Drops the four events of the setup, one language and three categories, so that only the
    // removal is compared.
    recorder->events.clear();
    EXPECT_EQ(reasons->RemoveCategory(BSTR(u"eng"), BSTR(u"B")), S_OK);
    const auto eng = key(u"\\eng");
    // The layout that ReasonsKey::removeAt leaves for position 2 of 3: the count is lowered, C
    // moves into Cat2 and Cat3 is deleted.
    EXPECT_EQ(eng.GetDWordValue(u"Categories", 0), 2u);
    EXPECT_EQ(eng.GetValue(u"Cat1"), u"A");
    EXPECT_EQ(eng.GetValue(u"Cat2"), u"C");
    EXPECT_EQ(eng.GetValue(u"Cat3"), u"");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"3:eng,B"}));
}

TEST_F(CReasonsTest, NamesThatWouldReachAnotherKeyAreRefused)
{
    language->Add(BSTR(u"eng"));
    reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush"));
    // An empty name would mean the language's own key, and the other two hold a backslash. 123 is
    // ReasonsKey::invalidName.
    for (const char16_t* name : {u"", u"..\\eng", u"Brush\\x"})
        EXPECT_EQ(reasons->RemoveCategory(BSTR(u"eng"), BSTR(name)), 123);
    // An empty language would stand for the reasons key itself, so accepting it would put the
    // whole catalogue at stake.
    EXPECT_EQ(language->Remove(BSTR(u"")), 123);
    EXPECT_EQ(categories(), "Brush");

    recorder->events.clear();
    EXPECT_EQ(language->Remove(BSTR(u"eng")), S_OK);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"2:eng"}));
    BSTR languages;
    language->GetLanguages(&languages);
    EXPECT_EQ(languages.toUtf8(), "");
    // The language's key went with it, so adding a category fails as it did before the language
    // was first added.
    EXPECT_EQ(reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush")), 2);
}

TEST_F(CReasonsTest, TheCurrentLanguageIsKeptFromCreationOn)
{
    BSTR code;
    language->get_Language(&code);
    // Nothing has been stored yet, so this is the fallback.
    EXPECT_EQ(code.toUtf8(), "eng");
    language->put_Language(BSTR(u"deu"));
    // A second object shows that the put reached the registry, since it reads its language when it
    // is created.
    com::ComPtr<com::ComObject<CReasonsLanguage>> later;
    com::ComObject<CReasonsLanguage>::create(later);
    later->get_Language(&code);
    EXPECT_EQ(code.toUtf8(), "deu");
    EXPECT_EQ(key(u"").GetValue(u"Language"), u"deu");
}

} // namespace
