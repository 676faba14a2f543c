/*
 * Gives each test a fresh control inside a running Qt application and turns the control's calls
 * into plain strings and numbers. The application comes first because widgets need it, then the
 * libraries are registered, and only then is the control created. Tests queue their dialog answers
 * before the call that opens the dialogs; what the dialogs showed is recorded in the fixture for
 * later checks. The call wrappers expect S_OK and hand back the separate LONG result.
 */
#include "ControlFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Ui/IControlWidget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace colorchangecontroltest {

namespace {

const std::string programFolder = testing_support::BuildFolders::programFolder();

} // namespace

// Left to the end of the process: Qt's own clean-up at exit needs the font caches that painting text filled, and
// a static application is destroyed after them.
void application()
{
    // QApplication keeps references to these, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "TorvoColorChangeTests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

void registerLibrary(const std::string& library)
{
    EXPECT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/" + library}), 0);
}

QWidget* registeredControlWindow(com::ComPtr<TORVOCOLORCHANGELib::_DTorvoColorChange>& control, QWidget& parent)
{
    // Creation by program id relies on the registration, so this comes first. A failed creation or
    // a missing widget interface gives null.
    registerLibrary("libTorvoColorChange.so");
    com::ComPtr<IControlWidget> host;
    if (com::InstanceCreation::create(TORVOCOLORCHANGELib::progId, control) != S_OK ||
        control.queryInterface(host) != S_OK)
        return nullptr;
    QWidget* window = host->widget(&parent);
    if (window)
        window->resize(parent.size());
    return window;
}

std::string shown(const BSTR& value)
{
    // Keeps a null string apart from an empty one in comparisons.
    return value.IsNull() ? "<null>" : value.toUtf8();
}

ControlFixture::ControlFixture()
{
    application();
    for (const char* library : {"libTorvoEditorSimulator.so", "libTorvoEditor.so", "libTorvoColorChangeConfig.so"})
        registerLibrary(library);
    m_control = newControl();
}

ControlFixture::~ControlFixture()
{
    // The control goes first, so faults raised while it shuts down are still counted. The message
    // is built only on failure, so front() never meets an empty list.
    m_control.reset();
    EXPECT_TRUE(m_prompts.faults().empty()) << m_prompts.faults().front();
}

void ControlFixture::answerNewSequence(std::vector<std::string> names)
{
    if (names.empty())
        return;
    const std::string name = names.front();
    names.erase(names.begin());
    // Each handler serves one dialog and sets up the next only after accepting: {"MAIN", "second"}
    // answers two dialogs in turn. The proposal is recorded before the name overwrites it.
    testing_support::ModalDialogWatch::whenShown("NewSequence", [this, name, names](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("Name");
        m_newSequenceDialogs.push_back({dialog.windowTitle().toStdString(),
                                        dialog.findChild<QLabel*>("Label")->text().toStdString(),
                                        edit->text().toStdString()});
        edit->setText(QString::fromStdString(name));
        dialog.accept();
        answerNewSequence(names);
    });
}

com::ComPtr<ControlObject> ControlFixture::newControl()
{
    com::ComPtr<ControlObject> control;
    EXPECT_EQ(ControlObject::create(control), S_OK);
    return control;
}

BSTR ControlFixture::path(const std::string& name) const
{
    return BSTR::fromUtf8(native(name));
}

std::vector<std::string> ControlFixture::lines() const
{
    std::vector<std::string> text;
    const int count = m_control->GetLineCount();
    for (int line = 0; line < count; ++line)
        text.push_back(BSTR(m_control->GetLine(line)).toUtf8());
    return text;
}

LONG ControlFixture::call(HRESULT (CTorvoColorChangeCtrl::*member)(LONG*))
{
    // A result the member never sets shows up as -99.
    LONG result = -99;
    EXPECT_EQ((m_control.get()->*member)(&result), S_OK);
    return result;
}

LONG ControlFixture::open(const std::string& name)
{
    LONG result = -99;
    EXPECT_EQ(m_control->Open(path(name), &result), S_OK);
    return result;
}

LONG ControlFixture::saveAs(const std::string& name)
{
    LONG result = -99;
    EXPECT_EQ(m_control->SaveAs(path(name), &result), S_OK);
    return result;
}

std::string ControlFixture::messageTexts() const
{
    std::string texts;
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts()) {
        // File dialogs are recorded in the same list and skipped here.
        if (prompt.kind == platform::PromptKind::MessageBox)
            texts += prompt.text + "\n";
    }
    return texts;
}

} // namespace colorchangecontroltest
