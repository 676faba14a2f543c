/*
 * Checks what the TorvoCoatix server writes to the registry and what it takes away again. The
 * names are in place when a test body starts, so the tests read the plug-in keys directly and run
 * the registration tool only to register again or, with -u, to unregister. Object creation by name
 * serves as a second witness that a class is gone.
 */
#include "Components/Process/PlugInRegistration.h"
#include "Components/Process/TorvoCoatix/tests/CoatixServer.h"
#include "Components/Process/tests/ProcessServers.h"

#include "Shared/Registry/CRegistry.h"

namespace torvocoatixtest {

namespace {

using processplugin::PlugInRegistration;
using Values = processservertest::PlugInValues;
using processservertest::valuesOf;
using processservertest::writeValue;

// Class key of the process window: it must carry the control entries after registration and be
// gone after unregistration.
const std::u16string processWindowKey = u"CLSID\\{5ACFEC5F-ABF0-415C-A71D-0383926AF67D}";

class PlugInNames : public CoatixServer {};

TEST_F(PlugInNames, TheServerEntersItsNamesUnderTheModelsKeys)
{
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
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
    // The same registry object is opened on a second class, so the next GetValue reads from that
    // key and no longer from the first.
    ASSERT_TRUE(registry.Open(HKEY_CLASSES_ROOT, u"CLSID\\{9F9D8057-08ED-4A57-B371-3A8C962E73C8}\\InprocServer32"));
    EXPECT_EQ(registry.GetValue(u"ThreadingModel"), u"");
}

TEST_F(PlugInNames, UnregistrationRemovesExactlyItsOwnNamesAndKeepsTheKeys)
{
    // Entries of another plug-in are added first. Without them the test could not tell removing
    // the server's own names from deleting the whole key.
    writeValue(PlugInRegistration::instructionObjectsKey(), u"DispL", u"TorvoBeadix.DispL");
    writeValue(PlugInRegistration::dataObjectsKey(), u"BeadData", u"TorvoBeadix.BeadData");
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", coatixPath}), 0);
    EXPECT_EQ(valuesOf(PlugInRegistration::instructionObjectsKey()), (Values{{"DispL", "TorvoBeadix.DispL"}}));
    EXPECT_EQ(valuesOf(PlugInRegistration::dataObjectsKey()), (Values{{"BeadData", "TorvoBeadix.BeadData"}}));
    com::ComPtr<TORVOLOMARLib::IItem> gone;
    // Just the absence of S_OK is required, so the test does not depend on which error code a
    // missing class produces.
    EXPECT_NE(createObject("TorvoCoatix.PaintL", TORVOLOMARLib::IID_IItem, gone.putVoid()), S_OK);
    com::ComPtr<IUnknown> window;
    EXPECT_NE(createObject("TorvoCoatix.ProcessWindow", IID_IUnknown, window.putVoid()), S_OK);
    kvshared::CRegistry<std::u16string> registry;
    EXPECT_FALSE(registry.OpenForReading(HKEY_CLASSES_ROOT, processWindowKey));
}

TEST_F(PlugInNames, TheProcessWindowIsRegisteredAsAControl)
{
    kvshared::CRegistry<std::u16string> registry;
    ASSERT_TRUE(registry.OpenForReading(HKEY_CLASSES_ROOT, processWindowKey + u"\\MiscStatus\\1"));
    EXPECT_EQ(registry.GetValue(u""), u"131473");
    EXPECT_TRUE(registry.OpenForReading(HKEY_CLASSES_ROOT, processWindowKey + u"\\Insertable"));
}

TEST_F(PlugInNames, RegisteringTwiceLeavesOneValuePerName)
{
    EXPECT_EQ(torvolomartest::runRegistrationTool({coatixPath}), 0);
    // Three instructions (PaintL, PaintC, SetBrush) and two data types (EventData, BrushData) must
    // remain; a second set of entries would raise these counts.
    EXPECT_EQ(valuesOf(PlugInRegistration::instructionObjectsKey()).size(), 3u);
    EXPECT_EQ(valuesOf(PlugInRegistration::dataObjectsKey()).size(), 2u);
}

} // namespace

} // namespace torvocoatixtest
