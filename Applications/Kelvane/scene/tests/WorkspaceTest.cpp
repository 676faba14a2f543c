// Workspaces: what a program document and its graphic window bring back when a saved workspace reopens.

#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Applications/Kelvane/shell/CKelvaneWorkspaceManagerEx.h"
#include "Applications/Kelvane/shell/WorkspaceTransformText.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/Ui/PromptCodes.h"

#include <QMdiArea>
#include <QSettings>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

using kelvane::CKelvaneWorkspaceManagerEx;

// A test that reopens a workspace cannot go on with the view it had before, so this fixture finds
// the program and its graphic view again through the application.
class KelvaneWorkspace : public KelvaneGraphicWindow {
protected:
    CKelvaneWorkspaceManagerEx& manager() { return *m_app->mainFrame()->workspaceManager(); }

    // Walks the documents of every template and answers a program only when it is the sole one.
    // None and two both give null, so a program left open beside the restored one fails the test
    // as well.
    kelvane::CKelvaneDoc* OnlyProgram() const
    {
        std::vector<kelvane::CKelvaneDoc*> programs;
        for (const platform::app::CMultiDocTemplate* docTemplate : m_app->GetTemplates())
            for (platform::app::CDocument* document : docTemplate->GetDocuments())
                if (auto* program = dynamic_cast<kelvane::CKelvaneDoc*>(document))
                    programs.push_back(program);
        return programs.size() == 1 ? programs.front() : nullptr;
    }

    // The casts pass over windows of other kinds and views of other classes; the first graphic
    // view in the sub-window list is taken, and null means there is none.
    static kelvane::CLomarGraphicView* GraphicViewOf(kelvane::CMainFrame& frame)
    {
        for (QMdiSubWindow* window : frame.mdiArea()->subWindowList())
            if (auto* child = dynamic_cast<platform::app::CMDIChildWnd*>(window))
                if (auto* view = dynamic_cast<kelvane::CLomarGraphicView*>(child->GetActiveView()))
                    return view;
        return nullptr;
    }

    static std::vector<double> Numbers(const std::string& text)
    {
        std::vector<double> numbers;
        for (const QString& number : QString::fromStdString(text).split(','))
            numbers.push_back(number.toDouble());
        return numbers;
    }

    // The turn is in radians, and the other two angles stay 0.
    static kvmath::CTransformationMatrix Placed(double x, double y, double z, double turnAboutZ)
    {
        kvmath::CTransformationMatrix transform;
        transform.SetPoseEuler(x, y, z, 0, 0, turnAboutZ);
        return transform;
    }
};

// One file added twice: the scene names the copies "<file> (0)" and "<file> (1)", and each copy's place must
// come back to the copy it belonged to.
TEST_F(KelvaneWorkspace, WorkpiecesMachineTypeAndAnOrthographicCameraInSelectionModeComeBack)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const std::string box = writeFile("Box.wrl");
    std::filesystem::copy_file(testData / "Box.wrl", box, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(m_document->AddWorkpiece(box), 1);
    ASSERT_EQ(m_document->AddWorkpiece(box), 1);
    const std::string first = m_document->GetWorkpieceName(0);
    const std::string second = m_document->GetWorkpieceName(1);
    m_document->SetWorkpieceTransform(first, Placed(100, 0, 0, 0));
    // The two places differ in shift and in turn, so a place handed to the wrong copy fails the
    // text comparisons below.
    m_document->SetWorkpieceTransform(second, Placed(0, 250, -30, 1.5707963267948966));
    m_document->SetWorkpieceScale(second, 50);
    m_document->m_nMachineType = 16;
    // A toggle reaches the orthographic camera only from the perspective one, so the test relies
    // on the view opening in perspective.
    view.ToggleCameraType();
    view.IvfViewmodesSelectionmode();
    // Kept as text, since the view compared after reopening is another object.
    const std::string camera = view.GetCameraPosText();
    const std::string file = writeFile("saved.wsp");
    ASSERT_TRUE(manager().SaveWorkspaceAs(file));
    // The temporary QSettings writes its change to the file when it is destroyed at the end of
    // this statement, before the workspace is opened. The entry belongs to the first copy: its
    // stored 0 must come back as 100, while the second copy keeps its 50.
    QSettings(QString::fromStdString(file), QSettings::IniFormat).setValue("Document1/WorkpieceScale1", "0");

    ASSERT_TRUE(manager().OpenWorkspace(file));
    processEvents();

    kelvane::CKelvaneDoc* program = OnlyProgram();
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->GetWorkpieceCount(), 2);
    EXPECT_EQ(program->GetWorkpieceName(0), box + " (0)");
    EXPECT_EQ(program->GetWorkpieceName(1), box + " (1)");
    EXPECT_EQ(kelvane::WorkspaceTransformText::Write(*program->GetWorkpieceTransform(box + " (0)")),
              "100, 0, 0, 1, 0, 0, 0");
    // A quarter turn about z is the quaternion cos 45°, 0, 0, sin 45°, scalar part first, hence
    // 0.707107 at both ends. The scale of 50 does not show here, because the text holds only the
    // position and the rotation.
    EXPECT_EQ(kelvane::WorkspaceTransformText::Write(*program->GetWorkpieceTransform(box + " (1)")),
              "0, 250, -30, 0.707107, 0, 0, 0.707107");
    EXPECT_DOUBLE_EQ(program->GetWorkpieceScale(box + " (0)"), 100);
    EXPECT_NEAR(program->GetWorkpieceScale(box + " (1)"), 50, 1e-4);
    EXPECT_EQ(program->m_nMachineType, 16);
    kelvane::CLomarGraphicView* restored = GraphicViewOf(*m_app->mainFrame());
    ASSERT_NE(restored, nullptr);
    // A different object shows that the window was built anew and not just left standing. Only the
    // address of the old view is used.
    EXPECT_NE(restored, &view);
    EXPECT_FALSE(restored->IsPerspectiveCamera());
    EXPECT_FALSE(restored->IvfIsViewing());
    // The camera travels in its perspective form: switching back rounds its last digit.
    const std::vector<double> restoredCamera = Numbers(restored->GetCameraPosText());
    const std::vector<double> savedCamera = Numbers(camera);
    // Stops the test here, before the loop could index past the end of a shorter list.
    ASSERT_EQ(restoredCamera.size(), savedCamera.size());
    for (std::size_t index = 0; index < savedCamera.size(); ++index)
        EXPECT_NEAR(restoredCamera[index], savedCamera[index], 1e-5) << index;
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(m_prompts.faults().empty()) << m_prompts.faults().front();
}

TEST_F(KelvaneWorkspace, AWorkspaceOfUntitledDocumentsIsNotSaved)
{
    ASSERT_TRUE(initInstance());
    m_app->OnFileNew();
    // With a document open, the refusal below comes from its missing name and not from an
    // application without documents.
    ASSERT_FALSE(m_app->GetTemplates().front()->GetDocuments().empty());
    m_prompts.answerMessageBox(IDOK);
    // Only the path is put together and no file is made, as the last check needs the file to be
    // absent unless the save wrote it.
    const std::string file = (m_folder.path() / "untitled.wsp").string();

    EXPECT_FALSE(manager().SaveWorkspaceAs(file));

    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().front().text, "Can't save a workspace without named documents");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(KelvaneWorkspace, CancelInTheSaveQuestionKeepsTheDocumentsOpen)
{
    OpenOn("two_movel.prg");
    // The modified flag is what brings up the question; the answer has to be queued before the
    // close asks it.
    m_document->SetModifiedFlag(true);
    m_prompts.answerMessageBox(IDCANCEL);

    EXPECT_FALSE(manager().CloseWorkspace());

    // Comparing with the same object also catches a document that was closed and opened again.
    EXPECT_EQ(OnlyProgram(), m_document);
}

TEST_F(KelvaneWorkspace, TheFileDialogsStartInTheDefaultFolder)
{
    ASSERT_TRUE(initInstance());
    // No file name stands for a cancelled dialog: the call returns false, yet the prompt is
    // recorded with the settings checked below.
    m_prompts.answerSaveFileDialog(std::nullopt);
    std::string name;

    EXPECT_FALSE(manager().PromptWorkspaceFileName(name, true));

    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().front().initialFolder, m_app->GetDefaultDirectory());
    EXPECT_EQ(m_prompts.prompts().front().defaultExtension, "wsp");
    // Descriptions and patterns alternate between single bars, and a double bar ends the list.
    EXPECT_EQ(m_prompts.prompts().front().filter, "Workspaces (*.wsp)|*.wsp|All Files (*.*)|*.*||");
}

TEST(WorkspaceTransformText, OnlySevenNumbersMakeATransform)
{
    // Blanks after the commas are optional, but six numbers, an empty text or a word in place of a
    // number give no transform.
    const struct {
        const char* text;
        bool read;
    } cases[] = {
        {"1, 2, 3, 1, 0, 0, 0", true},
        {"1,2,3,0.707107,0,0,0.707107", true},
        {"1, 2, 3, 1, 0, 0", false},
        {"", false},
        {"a, 2, 3, 1, 0, 0, 0", false},
    };
    for (const auto& given : cases)
        EXPECT_EQ(kelvane::WorkspaceTransformText::Read(given.text).has_value(), given.read) << given.text;
}

// Read as it stood, such a quaternion gave a matrix that scaled and sheared the workpiece, written back as
// another rotation altogether.
TEST(WorkspaceTransformText, AQuaternionFarFromUnitLengthIsReadAsTheRotationItPointsTo)
{
    const auto transform = kelvane::WorkspaceTransformText::Read("100, 0, 0, 1, 0, 10, 0");
    ASSERT_TRUE(transform.has_value());
    const std::string written = kelvane::WorkspaceTransformText::Write(*transform);
    // The quaternion 1, 0, 10, 0 has the length √101, about 10.0499. Divided by it, 1 becomes
    // 0.0995037 and 10 becomes 0.995037, while the position stays as it was.
    EXPECT_EQ(written, "100, 0, 0, 0.0995037, 0, 0.995037, 0");
}

// Near a half turn the six digits of a stored quaternion left it short of unit length, and the matrix read from it
// was written back as a turn about another axis.
TEST(WorkspaceTransformText, AHalfTurnReadBackKeepsItsAxis)
{
    // The scalar part 0 is the cosine of half the angle, so this is a half turn, and the last
    // three numbers are its axis.
    const char* const stored = "1, 2, 3, 0, 0.00612617, 0.943397, -0.331609";
    const auto transform = kelvane::WorkspaceTransformText::Read(stored);
    ASSERT_TRUE(transform.has_value());
    // A quaternion and its negative are the same rotation, so equal text also demands that the
    // axis comes back with the stored signs.
    EXPECT_EQ(kelvane::WorkspaceTransformText::Write(*transform), stored);
}

} // namespace

} // namespace kelvanetest
