// Creating the factory server, its dispatch names, and the factory root it keeps in the registry store.

#include "Shared/Testing/FactoryTreeFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/Variant.h"
#include "Shared/Registry/CRegistry.h"

namespace qorfactorytest {

namespace {

using namespace QorFactoryLib;

// Reads the store through a registry object of its own, so a test sees what was written and not
// what a factory object holds in memory.
std::string storedRoot()
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, settingsKey);
    return registry.GetValue(factoryRootValue);
}

std::string rootOf(IFactory& factory)
{
    BSTR root;
    EXPECT_EQ(factory.get_FactoryRoot(&root), S_OK);
    return root.toUtf8();
}

using FactoryServer = FactoryTree;

} // namespace

TEST_F(FactoryServer, BothProgIdsCreateTheServer)
{
    // The class table lists only the first form; the form with the version suffix and the one in
    // other letter case must lead to the same class.
    for (const char16_t* name : {u"QorFactory.Factory", u"QorFactory.Factory.1", u"qorfactory.factory"}) {
        com::ComPtr<IFactory> factory;
        EXPECT_EQ(com::InstanceCreation::create(name, factory), S_OK);
        EXPECT_TRUE(factory);
    }
}

TEST_F(FactoryServer, DispatchNamesGiveMembersAndParameterPositions)
{
    const com::ComPtr<IFactory> factory = newFactory();
    struct Case {
        std::vector<std::u16string> names;
        std::vector<DISPID> dispids;
        HRESULT result;
    };
    // The first name is the member, and the names after it are parameters answered by position.
    // GetFile has dispid 6 and strRobotName is its second parameter, hence {6, 1}. A get_ or put_
    // prefix leads to the same property dispid, and letter case is ignored.
    const Case cases[] = {
        {{u"get_FactoryRoot"}, {1}, S_OK},
        {{u"PUT_FACTORYROOT"}, {1}, S_OK},
        {{u"FactoryRoot"}, {1}, S_OK},
        {{u"GetFile", u"strRobotName"}, {6, 1}, S_OK},
        {{u"getfile", u"STRSTATIONNAME"}, {6, 0}, S_OK},
        {{u"GetName"}, {7}, S_OK},
        {{u"Unknown"}, {DISPID_UNKNOWN}, DISP_E_UNKNOWNNAME},
    };
    for (const Case& c : cases) {
        std::vector<LPOLESTR> names;
        for (const std::u16string& name : c.names)
            names.push_back(const_cast<LPOLESTR>(name.c_str()));
        // The value -2 is neither an expected dispid nor DISPID_UNKNOWN, which is -1, so a slot
        // that was not written shows up.
        std::vector<DISPID> dispids(names.size(), -2);
        EXPECT_EQ(factory->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), 0, dispids.data()),
                  c.result);
        EXPECT_EQ(dispids, c.dispids);
    }
}

TEST_F(FactoryServer, TheRootIsStoredWithItsSeparatorAndFoundByNewObjects)
{
    const com::ComPtr<IFactory> factory = newFactory();
    // Nothing is stored yet: the root is empty and GetFactory answers null instead of a bare
    // "/Factory.xml".
    EXPECT_EQ(rootOf(*factory), "");
    BSTR none;
    EXPECT_EQ(factory->GetFactory(&none), S_OK);
    EXPECT_TRUE(none.IsNull());

    const std::string plant = m_folder.path().string() + "/plant";
    EXPECT_EQ(factory->put_FactoryRoot(text(plant)), S_OK);
    EXPECT_EQ(rootOf(*factory), plant + "/");
    EXPECT_EQ(storedRoot(), plant + "/");
    // A new object gets the root from the store, so the value outlives the object that set it.
    EXPECT_EQ(rootOf(*newFactory()), plant + "/");

    // An empty root is accepted but changes neither the held value nor the stored one.
    EXPECT_EQ(factory->put_FactoryRoot(text("")), S_OK);
    EXPECT_EQ(rootOf(*factory), plant + "/");
    EXPECT_EQ(storedRoot(), plant + "/");

    BSTR factoryFile;
    EXPECT_EQ(factory->GetFactory(&factoryFile), S_OK);
    EXPECT_EQ(shown(factoryFile), plant + "/Factory.xml");
    // The two getters refuse a null pointer with different codes.
    EXPECT_EQ(factory->get_FactoryRoot(nullptr), E_PENDING);
    EXPECT_EQ(factory->GetFactory(nullptr), E_POINTER);
}

TEST_F(FactoryServer, AWindowsFormRootInTheStoreBecomesNative)
{
    {
        // The inner block ends this registry object before a server reads the value.
        kvshared::CRegistry<std::string> registry;
        registry.Open(HKEY_LOCAL_MACHINE, settingsKey);
        registry.SetValue(factoryRootValue, "\\srv\\Linje ø");
    }
    // Reading through a new object turns the backslashes into slashes and adds the missing
    // separator. The next check shows that the converted form also replaces the stored one.
    EXPECT_EQ(rootOf(*newFactory()), "/srv/Linje ø/");
    EXPECT_EQ(storedRoot(), "/srv/Linje ø/");
}

TEST_F(FactoryServer, TheRootIsReachedThroughDispatch)
{
    const com::ComPtr<IFactory> factory = newFactory();
    VARIANT value(text(root()));
    // A property put passes its new value as a named argument with this dispid, hence one argument
    // and one named argument in the DISPPARAMS below.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS put{&value, &putId, 1, 1};
    EXPECT_EQ(factory->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
    VARIANT result;
    DISPPARAMS none{};
    EXPECT_EQ(factory->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    // The getter must return a string variant; the root is then read once more through the
    // interface to show that the put took effect.
    EXPECT_EQ(result.vt(), VT_BSTR);
    EXPECT_EQ(rootOf(*factory), root());
}

} // namespace qorfactorytest
