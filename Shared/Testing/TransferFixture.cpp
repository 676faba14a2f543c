/*
 * Sets up what a transfer test needs and takes it down again. The Transfer constructor builds the
 * folders, registers three servers and writes a small factory whose root goes into the registry
 * store, so a test body starts with all of it in place. The controller's part is played on
 * loopback by a Python FTP server, a scripted one, or a socket that listens and stays silent.
 * Overwrite questions are answered from a timer, because the code that asks them is blocked in a
 * modal dialog. The remaining helpers handle files, times and error texts for assertions.
 */
#include "Shared/Testing/TransferFixture.h"

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Platform/Com/ErrorInfo.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"

#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/Registry/CRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvoftptest {

namespace {

using testing_support::ComponentRegistration;

const std::string programFolder = testing_support::BuildFolders::programFolder();
const std::string testData = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

// A failed registration is recorded with the library's name and the set-up goes on, since EXPECT
// does not leave the function.
void registerServer(const std::string& library)
{
    EXPECT_EQ(ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/" + library}), 0) << library;
}

// Port and address go in network byte order, hence htons and htonl. Port 0 asks the system to pick
// a free port when the address is bound.
sockaddr_in loopback(unsigned port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

bool TestServer::startFtp(const std::filesystem::path& folder, const std::string& address, const std::string& user,
                          const std::string& password)
{
    // The -w option gives the user write access; without it pyftpdlib serves the folder read-only
    // and uploads are refused.
    return start({"/usr/bin/python3", "-m", "pyftpdlib", "-i", address, "-p", "PORT", "-w", "-d", folder.string(),
                  "-u", user, "-P", password});
}

bool TestServer::startScripted(const std::string& mode, const std::filesystem::path& folder)
{
    std::vector<std::string> arguments{"/usr/bin/python3", testData + "/scripted_ftp_server.py", "PORT", mode};
    // Without a folder the argument is left off altogether, so the script gets just the port and
    // the mode.
    if (!folder.empty())
        arguments.push_back(folder.string());
    return start(arguments);
}

// The system completes connections to a listening socket by itself, up to the backlog, so a
// client's connect succeeds and its wait for a greeting then runs into its own timeout.
SilentServer::SilentServer() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_socket, 4);
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    // The port was bound as 0, so the number the system chose is known only after getsockname has
    // filled the address in.
    m_port = ntohs(address.sin_port);
}

SilentServer::~SilentServer()
{
    ::close(m_socket);
}

// Looks for a modal dialog every 5 ms. The timer fires inside the dialog's own event loop, which
// is how a click gets through while the asking code waits.
OverwriteAnswers::OverwriteAnswers(std::vector<const char*> buttons, std::string owner)
    : m_buttons(std::move(buttons)), m_owner(std::move(owner)), m_timer(new QTimer)
{
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        // With no modal window, or one that is not a dialog, the cast gives null and this tick
        // does nothing. A dialog that is already hidden is passed over too, so one question is not
        // answered twice.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The command's progress window may show while it works: it asks nothing.
        if (!dialog || !dialog->isVisible() || dialog->objectName() == "TransferProgress" ||
            (!m_owner.empty() && dialog->objectName().toStdString() == m_owner))
            return;
        // Any other dialog would block the test for good, so it is reported and closed.
        if (dialog->objectName() != "COverwriteDlg") {
            ADD_FAILURE() << "unexpected modal window " << dialog->objectName().toStdString();
            dialog->done(0);
            return;
        }
        questions.push_back(dialog->findChild<QLabel*>("leftText")->text().toStdString() + " | " +
                            dialog->findChild<QLabel*>("rightText")->text().toStdString());
        // A question without a picture adds an empty name, which keeps pictures and questions at
        // the same index.
        const QList<QLabel*> picture = dialog->findChildren<QLabel*>(QRegularExpression("^picture"));
        pictures.push_back(picture.isEmpty() ? "" : picture.first()->objectName().toStdString());
        // The question is already counted here. With one button, the first question gives size 1
        // and uses index 0; a second gives size 2, which is more than 1, and is refused with "no"
        // so that the asking call can return.
        if (questions.size() > m_buttons.size()) {
            ADD_FAILURE() << "a question too many: " << questions.back();
            dialog->findChild<QPushButton*>("no")->click();
            return;
        }
        dialog->findChild<QPushButton*>(m_buttons[questions.size() - 1])->click();
    });
    m_timer->start(5);
}

OverwriteAnswers::~OverwriteAnswers()
{
    // The timer's callback holds this object's address, so the timer must go before the members
    // do.
    delete m_timer;
}

// The variable is set from the folder's path, so m_folder must stay declared before m_runtime. The
// "run" folder it names is created only in the body below.
Transfer::Transfer() : m_runtime("XDG_RUNTIME_DIR", (m_folder.path() / "run").c_str())
{
    application();
    std::filesystem::create_directories(m_folder.path() / "run");
    ::chmod((m_folder.path() / "run").c_str(), 0700);
    std::filesystem::create_directories(local());
    std::filesystem::create_directories(served());
    registerServer("libTorvoFTP.so");
    registerServer("libPlantree.so");
    registerServer("libQorXml.so");
    m_folder.write("factory/Factory.xml", "<Factory><Name>Plant</Name></Factory>");
    m_folder.write("factory/S1/Station.xml", "<Station><Name>Line 1</Name></Station>");
    m_folder.write("factory/S1/R0/Robot.xml", "<Robot><Name>Robot 0</Name><IpAddress>10.0.0.5</IpAddress></Robot>");
    m_folder.write("factory/S1/R1/Robot.xml",
                   "<Robot><Name>Robot 1</Name><IpAddress>127.000.0.001</IpAddress></Robot>");
    kvshared::CRegistry<std::string> factory;
    factory.Open(HKEY_LOCAL_MACHINE, QorFactoryLib::settingsKey);
    factory.SetValue(QorFactoryLib::factoryRootValue, (m_folder.path() / "factory").string() + "/");
}

// The application is made on the first call and lives until the process ends, since Qt allows one
// at a time. QApplication keeps references to argc and argv, so they are static as well.
void Transfer::application()
{
    static int argc = 1;
    static char name[] = "TorvoFTPTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

unsigned Transfer::freePort()
{
    return testing_support::LoopbackServer::freePort();
}

// ASSERT_TRUE leaves only this function; after a failure the calling test goes on.
void Transfer::setRobotLogin(const char* password, unsigned port) const
{
    kvshared::ControllerLogin login;
    login.user = robotUser;
    login.password = password;
    login.port = port;
    ASSERT_TRUE(kvshared::ControllerLogin::storeForRobotFolder((m_folder.path() / "factory/S1/R1").string(),
                                                               "127.000.0.001", login));
}

// The file must lie below the test's folder, because the path is turned into one relative to it.
std::filesystem::path Transfer::write(const std::filesystem::path& file, const std::string& bytes) const
{
    return m_folder.write(std::filesystem::relative(file, m_folder.path()).string(), bytes);
}

std::string Transfer::read(const std::filesystem::path& file)
{
    return testing_support::TemporaryFolder::read(file);
}

// Access and modification time are both set to whole seconds, so timeOf gives back the same value.
void Transfer::setTime(const std::filesystem::path& file, std::time_t time)
{
    const timespec times[2] = {{time, 0}, {time, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

std::time_t Transfer::timeOf(const std::filesystem::path& file)
{
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mtime;
}

// Errors go to the error code instead of being thrown and end the walk, so a missing folder gives
// an empty list.
std::vector<std::string> Transfer::transferFilesLeft() const
{
    std::vector<std::string> left;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(m_folder.path() / "run", error), end; !error && it != end;
         it.increment(error))
        if (it->path().filename().string().starts_with("Mox"))
            left.push_back(it->path().string());
    return left;
}

// Keeps a null string apart from an empty one, which would look the same in a comparison of texts.
std::string shown(const BSTR& value)
{
    return value.IsNull() ? "<null>" : value.toUtf8();
}

std::string errorDescription()
{
    com::ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.put()) != S_OK || !error)
        return "";
    BSTR description;
    error->GetDescription(&description);
    return description.toUtf8();
}

} // namespace torvoftptest
