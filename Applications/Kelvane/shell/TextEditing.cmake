# The program text editing of the main program: the wrapper of the text control, the text view with its find,
# replace and go-to dialogs, and the instruction guide.
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets)

add_library(KelvaneTextEditing STATIC
  EditSearch.cpp
  CDlgEditFind.cpp
  CDlgEditReplace.cpp
  CDlgEditGoto.cpp
  CKelvaneViewEventSink.cpp
  CKelvaneView.cpp
  GetFolderOfPath.cpp
  CLomarInstructionGuideToolBox.cpp)
target_link_libraries(KelvaneTextEditing PUBLIC KelvaneCommands SharedTextpane3 SharedInstructionCatalogue LomarModel KelvaneContextWizard PlatformApp PlatformCom
  PlatformFiles PlatformUi SharedTrace SharedList Qt5::Widgets)
# The view meets its document and frame through the model document's interfaces (IKelvaneTextDocument,
# ITextEditingFrame), so it stands above the model document.
target_link_libraries(KelvaneTextEditing PUBLIC KelvaneModelDocument)

# Doubles of the program document and its parser, for the tests and the benchmark of the text view.
add_library(KelvaneTextEditingTesting STATIC tests/TextEditingDoubles.cpp)
target_link_libraries(KelvaneTextEditingTesting PUBLIC KelvaneTextEditing)

kelvane_add_test_program(KelvaneTextEditing
  SOURCES
    tests/TextEditingFixture.cpp
    tests/KelvaneViewTest.cpp
    tests/FindReplaceTest.cpp
    tests/InstructionGuideTest.cpp
    tests/GetFolderOfPathTest.cpp
  LIBRARIES KelvaneTextEditingTesting LomarModelTesting KelvaneDialogTesting ${QSCINTILLA_LIBRARY})
add_dependencies(KelvaneTextEditingTests Textpane QorXml kvregsvr)

# The instruction catalogue the guide reads from the program folder.
configure_file(LomarInstructions.xml ${KELVANE_PROGRAM_FOLDER}/LomarInstructions.xml COPYONLY)
