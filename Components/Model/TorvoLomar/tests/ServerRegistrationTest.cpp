/*
 * Checks what registering the server leaves in the registry and that its data classes can be
 * created from those entries. One table of classes drives the creation test and the key test, so a
 * row added there is covered by both. The unregistration test takes the entries away, compares
 * text dumps of the registry and registers the server again before it ends.
 */
#include "Shared/Testing/RegisteredServer.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/tests/RegistryDump.h"
#include "Platform/Text/CodePage.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;
using com::RegistryText;

// The name serves twice: "Pos" gives the ProgId "TorvoLomar.Pos" and the key text "Pos Class". The
// typeName is the lower-case word that the created object reports about itself.
struct DataClass {
    std::string name;
    std::string typeName;
    CLSID clsid;
    IID iid;
};

const DataClass dataClasses[] = {
    {"Pos", "pos", CLSID_Pos, IID_IPos},
    {"Orient", "orient", CLSID_Orient, IID_IOrient},
    {"Pose", "pose", CLSID_Pose, IID_IPose},
    {"ConfData", "confdata", CLSID_ConfData, IID_IConfData},
    {"RobJoint", "robjoint", CLSID_RobJoint, IID_IRobJoint},
    {"ExtJoint", "extjoint", CLSID_ExtJoint, IID_IExtJoint},
    {"JointTarget", "jointtarget", CLSID_JointTarget, IID_IJointTarget},
    {"RobTarget", "robtarget", CLSID_RobTarget, IID_IRobTarget},
    {"LoadData", "loaddata", CLSID_LoadData, IID_ILoadData},
    {"ToolData", "tooldata", CLSID_ToolData, IID_IToolData},
    {"WObjData", "wobjdata", CLSID_WObjData, IID_IWObjData},
    {"SpeedData", "speeddata", CLSID_SpeedData, IID_ISpeedData},
    {"ZoneData", "zonedata", CLSID_ZoneData, IID_IZoneData},
};

std::u16string utf16(const std::string& text) { return platform::CodePage::utf8ToUtf16(text); }

// The id starts zeroed, so a failed lookup also fails the caller's comparison instead of comparing
// an undefined value.
CLSID classOf(const std::string& progId)
{
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(utf16(progId).c_str(), &clsid), S_OK) << progId;
    return clsid;
}

// A text dump of the machine-wide classes lets a test search for leftovers and compare two states
// as plain strings.
std::string classesRoot() { return comtest::dumpRegistry(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes"); }

using ServerRegistration = RegisteredServer;

TEST_F(ServerRegistration, EachDataClassIsCreatedByItsProgIdAndItsVersionedProgId)
{
    for (const DataClass& dataClass : dataClasses) {
        const std::string progId = "TorvoLomar." + dataClass.name;
        EXPECT_EQ(classOf(progId), dataClass.clsid) << progId;
        EXPECT_EQ(classOf(progId + ".1"), dataClass.clsid) << progId;
        // Both forms, such as "TorvoLomar.Pos" and "TorvoLomar.Pos.1", have to create a working
        // object and not just resolve to the same class id.
        for (const std::string& name : {progId, progId + ".1"}) {
            com::ComPtr<IData> data = create<IData>(name);
            ASSERT_TRUE(data) << name;
            BSTR typeName;
            LONG type = -1;
            EXPECT_EQ(data->get_TypeName(&typeName), S_OK);
            EXPECT_EQ(utf8(typeName), dataClass.typeName);
            EXPECT_EQ(data->get_Type(&type), S_OK);
            EXPECT_EQ(type, typeData);
            // The own interface, IData, IItem and IDispatch are one pointer.
            void* own = nullptr;
            void* item = nullptr;
            void* dispatch = nullptr;
            ASSERT_EQ(data->QueryInterface(dataClass.iid, &own), S_OK);
            ASSERT_EQ(data->QueryInterface(IID_IItem, &item), S_OK);
            ASSERT_EQ(data->QueryInterface(IID_IDispatch, &dispatch), S_OK);
            EXPECT_EQ(own, data.get());
            EXPECT_EQ(item, data.get());
            EXPECT_EQ(dispatch, data.get());
            // The three successful QueryInterface calls each added a reference that the raw
            // pointers do not give back. As all three equal the data pointer, releasing through it
            // balances them.
            for (int i = 0; i < 3; ++i)
                data->Release();
            com::ComPtr<IConnectionPointContainer> container;
            ASSERT_EQ(data.queryInterface(container), S_OK);
            com::ComPtr<IConnectionPoint> point;
            EXPECT_EQ(container->FindConnectionPoint(IID__IItemEvents, point.put()), S_OK);
            // The object is a source of item events only; asking for the data event interface is
            // refused.
            EXPECT_EQ(container->FindConnectionPoint(IID__IDataEvents, point.put()), CONNECT_E_NOCONNECTION);
        }
    }
}

TEST_F(ServerRegistration, RobtargetIsFoundWhateverTheCaseOfItsProgId)
{
    // Differs from the table's "RobTarget" only in the case of one letter.
    EXPECT_EQ(classOf("TorvoLomar.Robtarget"), CLSID_RobTarget);
    EXPECT_TRUE(create<IRobTarget>("TorvoLomar.Robtarget"));
}

TEST_F(ServerRegistration, WritesTheTypeLibraryAndNoThreadingModel)
{
    for (const DataClass& dataClass : dataClasses) {
        const std::u16string key = u"CLSID\\" + com::GuidText::format(dataClass.clsid);
        EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, key + u"\\TypeLib"),
                  std::u16string(u"{28701A1C-9A29-4103-9103-1BE4D38372B1}"));
        EXPECT_EQ(RegistryText::read(HKEY_CLASSES_ROOT, key), utf16(dataClass.name + " Class"));
        // Without this value COM places the objects in the main single-threaded apartment of the
        // process.
        EXPECT_FALSE(RegistryText::read(HKEY_CLASSES_ROOT, key + u"\\InprocServer32", u"ThreadingModel"));
        // Shows that the server key itself exists, so the absent ThreadingModel above is not just
        // the result of an absent key.
        EXPECT_TRUE(RegistryText::read(HKEY_CLASSES_ROOT, key + u"\\InprocServer32"));
    }
}

TEST_F(ServerRegistration, UnregisteringRemovesEveryKeyItWroteAndKeepsTheClsidKey)
{
    ASSERT_EQ(runRegistrationTool({"-u", serverPath}), 0);
    const std::string unregistered = classesRoot();
    // Searching the whole dump for the ProgId prefix and the start of the type library id catches
    // leftovers under any key.
    EXPECT_EQ(unregistered.find("TorvoLomar"), std::string::npos) << unregistered;
    EXPECT_EQ(unregistered.find("28701A1C"), std::string::npos) << unregistered;
    // The closing bracket pins the CLSID key itself; without it a mere subkey would satisfy the
    // search.
    EXPECT_NE(unregistered.find("SOFTWARE\\Classes\\CLSID]"), std::string::npos);
    // Unregistering again is no failure and changes nothing.
    ASSERT_EQ(runRegistrationTool({"-u", serverPath}), 0);
    EXPECT_EQ(classesRoot(), unregistered);
    // Puts the registration back, and creating a Pos object proves that the entries work again
    // after two removals.
    ASSERT_EQ(runRegistrationTool({serverPath}), 0);
    EXPECT_TRUE(create<IPos>("TorvoLomar.Pos"));
}

} // namespace

} // namespace torvolomartest
