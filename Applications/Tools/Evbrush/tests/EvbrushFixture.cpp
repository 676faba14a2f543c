/*
 * Drives the dialog inside the test process: a test copies a program file, types its path, clicks
 * a button, then compares the file's lines and the recorded boxes. QApplication and the plug-in
 * registration come before the dialog is built. Answers to message boxes are queued before the
 * click, because the click returns only when its work is done.
 */
#include "Applications/Tools/Evbrush/tests/EvbrushFixture.h"
#include "Platform/Testing/BuildFolders.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <sstream>

namespace evbrushtest {

namespace {

bool startApplication()
{
    // All static, since QApplication keeps using argc and argv for as long as it lives and a
    // process may hold only one; later fixtures reuse it.
    static int argc = 1;
    static char name[] = "EvbrushTests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return true;
}

// The paint plug-in, registered before the dialog is made.
bool registerPaintPlugIn()
{
    EXPECT_EQ(torvolomartest::runRegistrationTool({testing_support::BuildFolders::programFolder() + "/libTorvoCoatix.so"}), 0);
    return true;
}

} // namespace

// Both members are declared before m_dialog, so their initialisers run before the dialog is
// constructed. Moving them below it would break that order.
EvbrushFixture::EvbrushFixture() : m_application(startApplication()), m_paintPlugIn(registerPaintPlugIn()) {}

std::filesystem::path EvbrushFixture::copyOfData(const std::string& name, const std::string& copyName)
{
    std::string crlf;
    for (const char byte : testing_support::TemporaryFolder::read(evbrushData / name)) {
        // "a\nb" becomes "a\r\nb". The data files need bare LF ends, as an existing CR would be
        // doubled.
        if (byte == '\n')
            crlf += '\r';
        crlf += byte;
    }
    return m_folder.write(copyName.empty() ? name : copyName, crlf);
}

std::vector<std::string> EvbrushFixture::linesOf(const std::filesystem::path& file)
{
    std::istringstream text(testing_support::TemporaryFolder::read(file));
    std::vector<std::string> lines;
    // A line end at the end of the file adds no empty line: "a\r\n" gives the single line "a".
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string EvbrushFixture::lineOf(const std::filesystem::path& file, std::size_t index)
{
    const auto lines = linesOf(file);
    return index < lines.size() ? lines[index] : "<no line>";
}

void EvbrushFixture::type(const std::filesystem::path& file)
{
    m_dialog.findChild<QLineEdit*>("File")->setText(QString::fromStdString(file.string()));
}

bool EvbrushFixture::click(const char* button, int boxesExpected)
{
    // Qt ignores click() on a disabled button, so answers queued for it would be left over; hence
    // the check comes first.
    if (!isEnabled(button))
        return false;
    for (int i = 0; i < boxesExpected; ++i)
        m_prompts.answerMessageBox(IDOK);
    m_dialog.findChild<QPushButton*>(button)->click();
    return true;
}

bool EvbrushFixture::isEnabled(const char* button) const
{
    return m_dialog.findChild<QPushButton*>(button)->isEnabled();
}

std::vector<std::string> EvbrushFixture::boxes() const
{
    std::vector<std::string> shown;
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts()) {
        // File dialogs are recorded in the same list and are left out here.
        if (prompt.kind == platform::PromptKind::MessageBox)
            shown.push_back(prompt.text + ":" + prompt.caption);
    }
    return shown;
}

} // namespace evbrushtest
