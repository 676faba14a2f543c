// The applicator dialog on a robot document: records made by Add, orientations stored as quaternions, the
// limit of three, and records that are only looked at staying as they were.

#include "PlantreeFixture.h"

#include "Components/Factory/QorPlantree/CDlgConfigureApplicators.h"

#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <QComboBox>
#include <QLineEdit>

#include <pugixml.hpp>

namespace qorplantreetest {

namespace {

using qorplantree::CDlgConfigureApplicators;

class ApplicatorDialog : public Plantree {
protected:
    // The robot XML handed back after act, which ends by closing the dialog; nothing when it was not closed.
    static std::optional<std::string> run(const std::string& robotXml, const std::function<void(QDialog&)>& act)
    {
        whenShown("CDlgConfigureApplicators", act);
        CDlgConfigureApplicators dialog(robotXml);
        dialog.exec();
        return dialog.RobotXml();
    }

    // The four quaternion texts of the record named name.
    static std::vector<std::string> quaternion(const std::string& robotXml, const char* name)
    {
        pugi::xml_document document;
        document.load_string(robotXml.c_str());
        pugi::xpath_variable_set variables;
        variables.set("name", name);
        const pugi::xml_node rotation =
            document.select_node(pugi::xpath_query("//Applicator[Name=$name]/Transform/Rotation", &variables))
                .node();
        std::vector<std::string> parts;
        for (const char* part : {"Q0", "Q1", "Q2", "Q3"})
            parts.emplace_back(rotation.child(part).text().get());
        return parts;
    }
};

TEST_F(ApplicatorDialog, TheFirstAddMakesRecordOneAndAnglesAreStoredAsAQuaternion)
{
    const std::optional<std::string> edited = run("<Robot><Name>R</Name></Robot>", [](QDialog& dialog) {
        click(dialog, "add");
        EXPECT_EQ(dialog.findChild<QComboBox*>("applicators")->currentText(), "1");
        click(dialog, "more");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("angleY")->text(), "0.00");
        type(dialog, "angleX", "0");
        type(dialog, "angleY", "45");
        type(dialog, "angleZ", "0");
        click(dialog, "close");
    });
    ASSERT_TRUE(edited);
    EXPECT_EQ(quaternion(*edited, "1"), (std::vector<std::string>{"0.92388", "0", "0.382683", "0"}));
}

TEST_F(ApplicatorDialog, AFourthAddIsRefused)
{
    m_prompts.answerMessageBox(IDOK);
    run("<Robot><Process><Applicators><Applicator><Name>1</Name></Applicator><Applicator><Name>3</Name>"
        "</Applicator></Applicators></Process></Robot>",
        [](QDialog& dialog) {
            click(dialog, "add");
            EXPECT_EQ(dialog.findChild<QComboBox*>("applicators")->currentText(), "2");
            click(dialog, "add");
            click(dialog, "close");
        });
    EXPECT_EQ(lastPrompt(), "All three applicators have been added");
}

TEST_F(ApplicatorDialog, ShowingARecordChangesNothing)
{
    const std::string robot =
        "<Robot><Process><Applicators><Applicator><Name>1</Name><Transform><Translation><X>1</X><Y>2</Y><Z>3</Z>"
        "</Translation><Rotation><Q0>0.9238795</Q0><Q1>0</Q1><Q2>0.3826834</Q2><Q3>0</Q3></Rotation></Transform>"
        "</Applicator></Applicators></Process></Robot>";
    std::optional<kvshared::FactoryXmlDocument> reference = kvshared::FactoryXmlDocument::create();
    ASSERT_TRUE(reference && reference->SetXml(robot));
    const std::optional<std::string> edited = run(robot, [](QDialog& dialog) {
        click(dialog, "more");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("angleY")->text(), "45.00");
        click(dialog, "less");
        click(dialog, "close");
    });
    EXPECT_EQ(edited, reference->GetXml());
}

TEST_F(ApplicatorDialog, EscapeLeavesTheDialogOpen)
{
    const std::optional<std::string> edited = run("<Robot/>", [](QDialog& dialog) {
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "close");
    });
    EXPECT_TRUE(edited);
}

} // namespace

} // namespace qorplantreetest
