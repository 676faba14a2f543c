#include "Components/Process/PlugInRegistration.h"
#include "Components/Process/TorvoCoatix/tests/CoatixServer.h"

#include "Shared/Registry/CRegistry.h"

#include "Platform/Text/CodePage.h"

#include <map>

namespace torvocoatixtest {

namespace {

using processplugin::PlugInRegistration;
using Values = std::map<std::string, std::string>;

Values valuesOf(const std::u16string& keyPath)
{
    kvshared::CRegistry<std::u16string> registry;
    Values values;
    if (!registry.Open(HKEY_LOCAL_MACHINE, keyPath))
        return values;
    for (DWORD index = 0; index < registry.GetValueCount(); ++index) {
        const std::u16string name = registry.GetValueName(index);
        values[platform::CodePage::utf16ToUtf8(name)] = platform::CodePage::utf16ToUtf8(registry.GetValue(name));
    }
    return values;
}

void writeValue(const std::u16string& keyPath, const std::u16string& name, const std::u16string& text)
{
    kvshared::CRegistry<std::u16string> registry;
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, keyPath));
    registry.SetValue(name, text);
}

class PlugInNames : public CoatixServer {};

TEST_F(PlugInNames, TheServerEntersItsNamesUnderTheModelsKeys)
{
    EXPECT_EQ(valuesOf(PlugInRegistration::dataObjectsKey()),
              (Values{{"EventData", "TorvoCoatix.EventData"}, {"BrushData", "TorvoCoatix.BrushData"}}));
    EXPECT_EQ(valuesOf(PlugInRegistration::instructionObjectsKey()),
              (Values{{"PaintL", "TorvoCoatix.PaintL"},
                      {"PaintC", "TorvoCoatix.PaintC"},
                      {"SetBrush", "TorvoCoatix.SetBrush"}}));
}

TEST_F(PlugInNames, OnlySetBrushCarriesAThreadingModel)
{
    kvshared::CRegistry<std::u16string> registry;
    ASSERT_TRUE(registry.Open(HKEY_CLASSES_ROOT, u"CLSID\\{93D513F3-DB6A-427B-8615-EEA2E6F68F00}\\InprocServer32"));
    EXPECT_EQ(registry.GetValue(u"ThreadingModel"), u"Apartment");
    ASSERT_TRUE(registry.Open(HKEY_CLASSES_ROOT, u"CLSID\\{9F9D8057-08ED-4A57-B371-3A8C962E73C8}\\InprocServer32"));
    EXPECT_EQ(registry.GetValue(u"ThreadingModel"), u"");
}

TEST_F(PlugInNames, UnregistrationRemovesExactlyItsOwnNamesAndKeepsTheKeys)
{
    writeValue(PlugInRegistration::instructionObjectsKey(), u"DispL", u"TorvoBeadix.DispL");
    writeValue(PlugInRegistration::dataObjectsKey(), u"BeadData", u"TorvoBeadix.BeadData");
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", coatixPath}), 0);
    EXPECT_EQ(valuesOf(PlugInRegistration::instructionObjectsKey()), (Values{{"DispL", "TorvoBeadix.DispL"}}));
    EXPECT_EQ(valuesOf(PlugInRegistration::dataObjectsKey()), (Values{{"BeadData", "TorvoBeadix.BeadData"}}));
    com::ComPtr<TORVOLOMARLib::IItem> gone;
    EXPECT_NE(createObject("TorvoCoatix.PaintL", TORVOLOMARLib::IID_IItem, gone.putVoid()), S_OK);
}

TEST_F(PlugInNames, RegisteringTwiceLeavesOneValuePerName)
{
    EXPECT_EQ(torvolomartest::runRegistrationTool({coatixPath}), 0);
    EXPECT_EQ(valuesOf(PlugInRegistration::instructionObjectsKey()).size(), 3u);
    EXPECT_EQ(valuesOf(PlugInRegistration::dataObjectsKey()).size(), 2u);
}

} // namespace

} // namespace torvocoatixtest
