/*
 * Describes the server's two classes and hands the tables to LocalServerMain, which runs the
 * program.
 */
#include "Components/Trace/VynReasons/VynReasonsServer.h"

#include "Components/Trace/VynReasons/CReasons.h"
#include "Components/Trace/VynReasons/CReasonsLanguage.h"
#include "Platform/Com/ClassFactoryImpl.h"

namespace vynreasons {

namespace {

// These must match APPID_VynReasons and LIBID_VYNREASONSLib.
constexpr const char16_t* appIdText = u"{3A406D31-526B-11D4-9B65-0006292EEC22}";
constexpr const char16_t* libraryIdText = u"{3A406D30-526B-11D4-9B65-0006292EEC22}";

// Each entry joins a class id and a program id to the factory of the implementing class, so a
// client can ask by either one. The table is static, so it outlives the server object that refers
// to it.
const com::ClassEntry classes[] = {
    {.clsid = VYNREASONSLib::CLSID_Reasons,
     .progId = u"VynReasons.Reasons",
     .description = u"Reasons Class",
     .getClassObject = &com::ClassFactoryImpl<CReasons>::getClassObject,
     .typeLibrary = libraryIdText,
     .appId = appIdText},
    {.clsid = VYNREASONSLib::CLSID_Language,
     .progId = u"VynReasons.Language",
     .description = u"Language Class",
     .getClassObject = &com::ClassFactoryImpl<CReasonsLanguage>::getClassObject,
     .typeLibrary = libraryIdText,
     .appId = appIdText},
};

const com::LocalServerApplication application{.appId = appIdText, .name = u"VynReasons"};

} // namespace

VynReasonsServer::VynReasonsServer() : LocalServerMain(application, classes) {}

} // namespace vynreasons
