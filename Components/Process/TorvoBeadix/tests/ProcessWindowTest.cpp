// The dispensing process window: a fixed form that no instruction changes.

#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"
#include "Components/Process/tests/ProcessServers.h"

#include "Platform/Ui/IControlWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace torvobeadixtest {

namespace {

using namespace TORVOLOMARLib;
using TORVOBEADIXLib::IProcessWindow;

void application()
{
    static int argc = 1;
    static char name[] = "TorvoBeadixTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

class DispenseProcessWindow : public processservertest::ProcessServers {
protected:
    DispenseProcessWindow() : ProcessServers({"TorvoBeadix", "TorvoCoatix"})
    {
        application();
        control = create<IProcessWindow>("TorvoBeadix.ProcessWindow");
        com::ComPtr<IControlWidget> host;
        if (control)
            control->QueryInterface(com::interfaceId<IControlWidget>(), host.putVoid());
        if (host)
            form.reset(host->widget(nullptr));
    }

    com::ComPtr<IInstruction> instruction(const std::string& progId, const std::string& line)
    {
        int result = -1;
        const auto item = parsedLine(progId, line, result);
        com::ComPtr<IInstruction> parsed;
        if (item)
            item->QueryInterface(com::interfaceId<IInstruction>(), parsed.putVoid());
        return parsed;
    }

    // What the user set in the form.
    std::string face()
    {
        std::string text;
        for (QRadioButton* button : form->findChildren<QRadioButton*>())
            text += button->isChecked() ? '1' : '0';
        const auto* beads = form->findChild<QListWidget*>("bead");
        return text + '|' + std::to_string(beads->count()) + '|' +
               form->findChild<QLineEdit*>("distance")->text().toStdString();
    }

    com::ComPtr<IProcessWindow> control;
    std::unique_ptr<QWidget> form;
};

TEST_F(DispenseProcessWindow, InstructionsLeaveTheFormAsTheUserSetIt)
{
    ASSERT_TRUE(form);
    form->findChild<QRadioButton*>("gunOn")->setChecked(true);
    form->findChild<QLineEdit*>("distance")->setText("12");
    const std::string before = face();
    const std::pair<const char*, const char*> lines[] = {
        {"TorvoBeadix.DispL", "DispL \\On,p10,v200,bead1,z5,tool1;"},
        {"TorvoBeadix.DispC", "DispC p10,p20,v200,bead1,z5,tool1;"},
        {"TorvoCoatix.PaintL", "PaintL p10,v500\\E1:=[0,150,3],z10,tool0;"},
    };
    for (const auto& [progId, line] : lines) {
        const auto shown = instruction(progId, line);
        ASSERT_TRUE(shown) << line;
        EXPECT_EQ(control->SetInstruction(shown.get()), S_OK) << line;
        EXPECT_EQ(face(), before) << line;
    }
    EXPECT_EQ(control->SetInstruction(nullptr), S_OK);
    EXPECT_EQ(face(), before);
}

TEST_F(DispenseProcessWindow, EditChangesNothing)
{
    ASSERT_TRUE(form);
    const std::string before = face();
    form->findChild<QPushButton*>("edit")->click();
    EXPECT_EQ(face(), before);
}

} // namespace

} // namespace torvobeadixtest
