// The server's German texts come from a translation file beside it that was made for the same build.

#include "Platform/Testing/BuildFolders.h"
#include "Shared/Testing/FactoryTreeFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Shared/Language/ThreadLocale.h"

namespace qorfactorytest {

namespace {

using namespace QorFactoryLib;
using testing_support::ScopedEnvironmentVariable;

// A copy of the server in a folder of its own, with a German translation beside it, registered in place of
// the built one; the copy is loaded afresh, so it chooses its language on its first class-object request.
// The thread reads its locale from the environment once and keeps it, so a test before this one may have
// fixed it already: the German environment's locale is given to the thread, and the one it had is put back.
class FactoryLanguage : public FactoryTreeWithoutXmlServer {
protected:
    FactoryLanguage() { QorLanguage::SetThreadLocale(QorLanguage::LOCALE_USER_DEFAULT); }
    ~FactoryLanguage() override { QorLanguage::SetThreadLocale(m_previousLocale); }

    std::string messageWithTranslation(const std::string& translation)
    {
        const std::filesystem::path folder = m_folder.path() / "program";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(testing_support::BuildFolders::programFolder() + "/libQorFactory.so",
                                   folder / "libQorFactory.so");
        std::filesystem::copy_file(testing_support::BuildFolders::inBuild(KELVANE_TRANSLATIONS) + "/" + translation,
                                   folder / "libQorFactory_deu.qm");
        EXPECT_EQ(testing_support::ComponentRegistration::run({testing_support::BuildFolders::programFolder() + "/kvregsvr",
                                                      (folder / "libQorFactory.so").string()}),
                  0);
        m_prompts.answerMessageBox(IDOK);
        int type = -1;
        EXPECT_EQ(newFactory()->GetType(text(root() + "Factory.xml"), &type), S_OK);
        EXPECT_EQ(type, typeUnknown);
        return m_prompts.prompts().empty() ? "" : m_prompts.prompts().back().text;
    }

    const QorLanguage::LCID m_previousLocale = QorLanguage::GetThreadLocale();
    ScopedEnvironmentVariable m_all{"LC_ALL", nullptr};
    ScopedEnvironmentVariable m_messages{"LC_MESSAGES", nullptr};
    ScopedEnvironmentVariable m_lang{"LANG", "de_DE.UTF-8"};
};

} // namespace

TEST_F(FactoryLanguage, ATranslationOfTheSameBuildIsLoaded)
{
    EXPECT_EQ(messageWithTranslation("QorFactory_deu_same.qm"),
              "QorXml.dll oder eine seiner Komponenten ist nicht richtig installiert!");
}

TEST_F(FactoryLanguage, ATranslationOfAnotherBuildIsNot)
{
    EXPECT_EQ(messageWithTranslation("QorFactory_deu_other.qm"),
              "QorXml.dll or one of it's components not installed properly!");
}

} // namespace qorfactorytest
