// The control as the host uses it: created by ProgID, its window placed, its members called by dispid, its
// events heard, its property kept by the host, and bad arguments answered without harm.

#include "BrushEditorFixture.h"

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/PersistPropertyBag.h"
#include "Platform/Com/RegistryPropertyBag.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Ui/IControlWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <memory>

namespace brusheditortest {

namespace {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

using torvobrush::CTorvoBrushEditorCtrl;

// Six headings joined by bars. The tests compare the whole string, so the order and the separators
// count as well as the words.
const std::string defaultHeadings = "Fluid|Atom|Shape|HV|Rotation|Comment";

// Asks the control for IControlWidget and takes ownership of the window it makes without a parent,
// so the returned pointer is what deletes it. The interface itself must be there in every case, or
// the expectation fails. A control that has the interface but makes no window gives null.
std::unique_ptr<QWidget> windowOf(IDispatch* control)
{
    com::ComPtr<IControlWidget> widget;
    EXPECT_EQ(control->QueryInterface(com::interfaceId<IControlWidget>(), widget.putVoid()), S_OK);
    return std::unique_ptr<QWidget>(widget ? widget->widget(nullptr) : nullptr);
}

// Converts before comparing, so a test need not care which integer type a member answers with. A
// value that can't be converted is recorded as a failure of the test.
LONG longOf(const VARIANT& value)
{
    VARIANT converted;
    EXPECT_EQ(value.ChangeTypeTo(VT_I4, converted), S_OK);
    return converted.lVal();
}

// Makes no conversion: a member that answers with a number or with nothing gives a marker text,
// which can't be mistaken for the empty string that several members rightly return.
std::string textOf(const VARIANT& value)
{
    return value.vt() == VT_BSTR ? value.bstrVal().toUtf8() : "<not a string>";
}

class BrushEditorControl : public BrushEditorFixture {
protected:
    // Runs before the test body, so createControl finds the ProgID in each test of this class. The
    // line editor is registered too because the control has no window without it.
    BrushEditorControl() { registerControlAndLineEditor(); }
};

TEST_F(BrushEditorControl, IsCreatedByProgIdWithTheEditorWindowOverItsWholeWindow)
{
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    const std::unique_ptr<QWidget> window = windowOf(control.get());
    ASSERT_TRUE(window);
    window->resize(640, 480);
    // Qt holds back the resize event of a hidden widget until it is shown, so the window must be
    // visible before the size of the editor inside it means anything.
    window->show();
    QWidget* editor = window->findChild<QWidget*>("BrushEditorWnd");
    ASSERT_NE(editor, nullptr);
    // geometry() is in the parent's coordinates while rect() starts at 0,0, so the two are equal
    // only when the editor sits in the top left corner and fills the window: 640 by 480 here, 300
    // by 200 after the second resize.
    EXPECT_EQ(editor->geometry(), window->rect());
    window->resize(300, 200);
    EXPECT_EQ(editor->geometry(), window->rect());
    EXPECT_TRUE(editor->isEnabled());
}

TEST_F(BrushEditorControl, ANewControlAnswersAsAnEmptyEditor)
{
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(textOf(call(control.get(), id::GetFileName)), "");
    EXPECT_EQ(textOf(call(control.get(), id::GetBrushTables)), "");
    // An error in the numbers comes back as the text of the result; the call itself still
    // succeeds, which call() checks.
    EXPECT_EQ(textOf(call(control.get(), id::GetBrushValues, {VARIANT::fromI2(1), VARIANT::fromI2(1)})), "out of range");
    EXPECT_EQ(headingsOf(control.get()), defaultHeadings);
    // The answers follow two conventions. A question such as IsEnabled answers 1 for yes, while a
    // command such as Open or Save answers 1 when it was refused or failed and 0 otherwise. Undo
    // with nothing to undo therefore answers 0.
    const struct {
        DISPID member;
        std::vector<VARIANT> arguments;
        LONG answer;
    } cases[] = {
        {id::IsModified, {}, 0},
        {id::IsEnabled, {}, 1},
        {id::GetReadOnly, {}, 0},
        {id::CanUndo, {}, 0},
        {id::CanRedo, {}, 0},
        {id::Undo, {}, 0},
        {id::Redo, {}, 0},
        // Nothing is selected, so nothing is copied or cut: refused, for the host to say why.
        {id::Copy, {}, 1},
        {id::Cut, {}, 1},
        {id::Paste, {}, 0},
        {id::OffsetSelection, {}, 0},
        {id::Print, {}, 1},
        {id::Open, {VARIANT(u"/nowhere/front.prg")}, 1},
        {id::Save, {}, 1},
        {id::SaveAs, {VARIANT(u"/nowhere/front.prg")}, 1},
        {id::ConfigureBrushtable, {}, 1},
        {id::SetActiveBrushTable, {VARIANT(u"bd1")}, 1},
    };
    // The one dialog: "Configure Brushtable", cancelled.
    testing_support::ModalDialogWatch::whenShown("ConfigureBrushtable", [](QDialog& dialog) { dialog.reject(); });
    // The rows run in order on one control, so each one meets the state the earlier ones left.
    // ConfigureBrushtable blocks in its modal dialog until that is closed, so the watch has to be
    // armed before this loop starts; the cancelled dialog is what gives the answer 1.
    for (const auto& item : cases)
        EXPECT_EQ(longOf(call(control.get(), item.member, item.arguments)), item.answer) << "dispid " << item.member;
    // Only the success of these calls is checked, not their results. EditBrushValues takes two
    // numbers and the others take none, and a wrong count would make Invoke fail.
    for (DISPID member : {id::SelectAll, id::New, id::EditBrushValues})
        call(control.get(), member, member == id::EditBrushValues
                                        ? std::vector<VARIANT>{VARIANT::fromI2(1), VARIANT::fromI2(1)}
                                        : std::vector<VARIANT>{});
    // None of the calls above, refused or carried out, may leave the empty sheet marked as
    // changed.
    EXPECT_EQ(longOf(call(control.get(), id::IsModified)), 0);
}

TEST_F(BrushEditorControl, ADisabledControlRefusesTheSheetCommandsAndStillAnswersReadOnly)
{
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    const std::unique_ptr<QWidget> window = windowOf(control.get());
    ASSERT_TRUE(window);
    // Set while the control is still enabled, so that there is a value to be kept once it is
    // disabled.
    call(control.get(), id::SetReadOnly, {VARIANT::fromI2(1)});
    EXPECT_EQ(longOf(call(control.get(), id::Disable)), 0);

    EXPECT_EQ(longOf(call(control.get(), id::IsEnabled)), 0);
    EXPECT_FALSE(window->findChild<QWidget*>("BrushtableGrid")->isEnabled());
    // An enabled control with nothing to do answers 0 to Undo, Redo, Paste and OffsetSelection, so
    // the 1 here comes from the disabling. Copy and Cut answer 1 in both states.
    for (DISPID refused : {id::Undo, id::Redo, id::Copy, id::Cut, id::Paste, id::OffsetSelection})
        EXPECT_EQ(longOf(call(control.get(), refused)), 1) << "dispid " << refused;
    EXPECT_EQ(longOf(call(control.get(), id::CanUndo)), 0);
    EXPECT_EQ(longOf(call(control.get(), id::CanRedo)), 0);
    // The disabled state is reported ahead of the range: the same 1,1 gives "out of range" on an
    // enabled empty control.
    EXPECT_EQ(textOf(call(control.get(), id::GetBrushValues, {VARIANT::fromI2(1), VARIANT::fromI2(1)})),
              "control disabled");
    EXPECT_EQ(longOf(call(control.get(), id::GetReadOnly)), 1);
    // The call succeeds but has no effect while the control is disabled, so the value stays 1. The
    // same call after Enable brings it to 0.
    call(control.get(), id::SetReadOnly, {VARIANT::fromI2(0)});
    EXPECT_EQ(longOf(call(control.get(), id::GetReadOnly)), 1);

    EXPECT_EQ(longOf(call(control.get(), id::Enable)), 0);
    EXPECT_TRUE(window->findChild<QWidget*>("BrushtableGrid")->isEnabled());
    call(control.get(), id::SetReadOnly, {VARIANT::fromI2(0)});
    EXPECT_EQ(longOf(call(control.get(), id::GetReadOnly)), 0);
}

TEST_F(BrushEditorControl, HeadingsPutByTheHostAreKeptAcrossARecreation)
{
    // Declared outside the block below so that it outlives the first control. It is the only thing
    // handed from the first control to the second.
    com::ComPtr<com::ComObject<com::RegistryPropertyBag>> bag;
    ASSERT_EQ(com::ComObject<com::RegistryPropertyBag>::create(
                  bag, HKEY_CURRENT_USER, u"Software\\Qor\\Zidarudu\\Yx\\Kelvane\\v2.0\\Brushdata\\Control"),
              S_OK);
    {
        // This control and its persist interface are released at the end of the block, before the
        // second control is created.
        const com::ComPtr<IDispatch> control = createControl();
        ASSERT_TRUE(control);
        EXPECT_EQ(putHeadings(control.get(), BSTR(u"A|B|C|D")), S_OK);
        com::ComPtr<IPersistPropertyBag> persist;
        ASSERT_EQ(control->QueryInterface(com::interfaceId<IPersistPropertyBag>(), persist.putVoid()), S_OK);
        CLSID clsid{};
        EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
        EXPECT_EQ(clsid, TORVOBRUSHEDITORLib::CLSID_TorvoBrushEditor);
        // The second TRUE asks for all properties to be written, even those still at their
        // defaults.
        EXPECT_EQ(persist->Save(bag.get(), TRUE, TRUE), S_OK);
    }
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    // A new control doesn't look for kept headings by itself. Checking the defaults here proves
    // that the "A|B|C|D" below comes from Load.
    EXPECT_EQ(headingsOf(control.get()), defaultHeadings);
    com::ComPtr<IPersistPropertyBag> persist;
    ASSERT_EQ(control->QueryInterface(com::interfaceId<IPersistPropertyBag>(), persist.putVoid()), S_OK);
    EXPECT_EQ(persist->Load(bag.get()), S_OK);
    EXPECT_EQ(headingsOf(control.get()), "A|B|C|D");

    // A host that kept nothing yet gives the control its default headings.
    com::ComPtr<com::ComObject<com::RegistryPropertyBag>> empty;
    ASSERT_EQ(com::ComObject<com::RegistryPropertyBag>::create(empty, HKEY_CURRENT_USER, u"Software\\Empty"), S_OK);
    // The control still holds "A|B|C|D" at this point, so Load must put the defaults back when the
    // value is missing instead of leaving the old headings in place.
    EXPECT_EQ(persist->Load(empty.get()), S_OK);
    EXPECT_EQ(headingsOf(control.get()), defaultHeadings);
    EXPECT_EQ(persist->Load(nullptr), E_POINTER);
}

TEST_F(BrushEditorControl, ModifiedStateChangedFiresOnceForEachChange)
{
    // Made directly from its class instead of by ProgID, because the test calls GetLineEditor and
    // UpdateModifiedState on the object itself.
    com::ComPtr<com::ComObject<CTorvoBrushEditorCtrl>> control;
    ASSERT_EQ(com::ComObject<CTorvoBrushEditorCtrl>::create(control), S_OK);
    ASSERT_NE(control->GetLineEditor(), nullptr);
    const auto sink = advise(static_cast<IDispatch*>(control.get()));

    // A new control counts as unmodified, so the first update finds no change and fires nothing.
    control->UpdateModifiedState();
    EXPECT_TRUE(sink->heard.empty());
    // The line is added behind the control's back, through the line editor. The first update then
    // sees the state go from unmodified to modified and fires; the second sees no further change,
    // so one event is heard.
    ASSERT_EQ(control->GetLineEditor()->AddLine(BSTR(u"MODULE Front")), S_OK);
    control->UpdateModifiedState();
    control->UpdateModifiedState();
    EXPECT_EQ(sink->heard, std::vector<DISPID>{TORVOBRUSHEDITORLib::DISPID_ModifiedStateChanged});

    // Saving turns the state back to unmodified. That is a change too, so the next update fires
    // the second event and the one after it stays silent.
    ASSERT_EQ(control->GetLineEditor()->SaveAs(BSTR::fromUtf8((m_folder.path() / "Front.prg").string())), S_OK);
    control->UpdateModifiedState();
    control->UpdateModifiedState();
    // With parentheses the vector holds two copies of the dispid. Braces would make a list of the
    // number 2 and the dispid.
    EXPECT_EQ(sink->heard, std::vector<DISPID>(2, TORVOBRUSHEDITORLib::DISPID_ModifiedStateChanged));
}

TEST_F(BrushEditorControl, BadArgumentsGetTheirAnswersOrAFailureNeverACrash)
{
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    const BSTR longText(std::u16string(100000, u'x'));
    // A null string, an empty one and one of 100000 characters. The first two must be treated
    // alike.
    for (const BSTR& text : {BSTR(), BSTR(u""), longText}) {
        // An empty name opens a new, empty file.
        EXPECT_EQ(longOf(call(control.get(), id::Open, {VARIANT(text)})), text.view().empty() ? 0 : 1);
        EXPECT_EQ(longOf(call(control.get(), id::SaveAs, {VARIANT(text)})), 1);
        EXPECT_EQ(longOf(call(control.get(), id::SetActiveBrushTable, {VARIANT(text)})), 1);
        // Headings are taken as they come, whatever their length or form, and read back unchanged.
        // The null string reads back as empty text.
        EXPECT_EQ(putHeadings(control.get(), text), S_OK);
        EXPECT_EQ(headingsOf(control.get()), text.toUtf8());
    }
    // Both ends of the SHORT range and zero. Zero gets an answer of its own, "no brushtab", while
    // the ends are "out of range".
    for (SHORT number : {SHORT(-32768), SHORT(0), SHORT(32767)}) {
        const VARIANT values =
            call(control.get(), id::GetBrushValues, {VARIANT::fromI2(number), VARIANT::fromI2(number)});
        EXPECT_EQ(textOf(values), number == 0 ? "no brushtab" : "out of range");
        // The second number is the mirror of the first: -32768 goes with 32767, 0 with -1 and
        // 32767 with -32768. The sum is done in int, so negating -32768 doesn't overflow and each
        // result fits a SHORT again.
        call(control.get(), id::EditBrushValues, {VARIANT::fromI2(number), VARIANT::fromI2(static_cast<SHORT>(-number - 1))});
        call(control.get(), id::SetReadOnly, {VARIANT::fromI2(number)});
    }
    HRESULT hr = S_OK;
    // invoke is used here because call would count the expected failure as an error. Open needs a
    // name and gets none; below, 28 is the dispid of no member.
    invoke(control.get(), id::Open, {}, &hr);
    EXPECT_EQ(hr, DISP_E_BADPARAMCOUNT);
    invoke(control.get(), 28, {}, &hr);
    EXPECT_EQ(hr, DISP_E_MEMBERNOTFOUND);

    // The fixture's invoke hands over a result variable every time, so a null result pointer can
    // only be tried by calling the interface's own methods.
    com::ComPtr<TORVOBRUSHEDITORLib::_DTorvoBrushEditor> typed;
    ASSERT_EQ(control.queryInterface(typed), S_OK);
    EXPECT_EQ(typed->IsModified(nullptr), E_POINTER);
    EXPECT_EQ(typed->GetReadOnly(nullptr), E_POINTER);
    EXPECT_EQ(typed->GetFileName(nullptr), E_POINTER);
    EXPECT_EQ(typed->get_strBrushHeadings(nullptr), E_POINTER);
    EXPECT_EQ(typed->Disable(nullptr), E_POINTER);
    // After all the bad input the same control must still answer, and still be enabled.
    SHORT enabled = 0;
    EXPECT_EQ(typed->IsEnabled(&enabled), S_OK);
    EXPECT_EQ(enabled, 1);
}

TEST_F(BrushEditorControl, ThePropertyPageKeepsItsCheckBoxAndChangesNothing)
{
    // The page is an object of its own with its own ProgID, and it shows its window without a
    // control being attached.
    com::ComPtr<IControlWidget> page;
    ASSERT_EQ(com::InstanceCreation::create(TORVOBRUSHEDITORLib::propertyPageProgId, page), S_OK);
    const std::unique_ptr<QWidget> window(page->widget(nullptr));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle().toStdString(), "General");
    auto* lightColors = window->findChild<QCheckBox*>("LightColors");
    ASSERT_NE(lightColors, nullptr);
    // The ampersand marks the shortcut letter, and Qt leaves it in the text it returns.
    EXPECT_EQ(lightColors->text().toStdString(), "&Light Colors");
    EXPECT_FALSE(lightColors->isChecked());
    lightColors->setChecked(true);

    // Created after the box was ticked, so a setting written by the page would have had its chance
    // to reach this control.
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(headingsOf(control.get()), defaultHeadings);
}

TEST_F(BrushEditorControl, TheAboutBoxNamesTheControlsLibraryAndTheServersItUses)
{
    // The about box depends on this server, which the fixture doesn't register by default.
    // BrushEditorWithoutLineEditor covers the case where it is absent.
    registerLibrary(programFolder / "libTorvoTools.so");
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    std::string productName;
    std::string further;
    // Must be set before AboutBox is called, because that call returns only once the dialog is
    // closed. The texts are copied out here since the dialog's fields can't be relied on
    // afterwards.
    testing_support::ModalDialogWatch::whenShown("About", [&](QDialog& dialog) {
        productName = dialog.findChild<QLineEdit*>("ProductName")->text().toStdString();
        further = dialog.findChild<QPlainTextEdit*>("AdditionalInformation")->toPlainText().toStdString();
        dialog.accept();
    });
    call(control.get(), id::AboutBox);
    EXPECT_EQ(productName, "Kelvane for Linux");
    // Only the file name is looked for within the longer text, which is printed in full if the
    // name is not found.
    EXPECT_NE(further.find("libTorvoTools.so"), std::string::npos) << further;
    EXPECT_NE(further.find("libTorvoEditorSimulator.so"), std::string::npos) << further;
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// Registers the control alone, so that creating it succeeds while its line editor can't be found.
class BrushEditorWithoutLineEditor : public BrushEditorFixture {
protected:
    BrushEditorWithoutLineEditor() { registerLibrary(programFolder / controlLibrary); }
};

TEST_F(BrushEditorWithoutLineEditor, TheControlHasNoWindowAndItsLineEditorCallsFail)
{
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    // windowOf still expects the widget interface to be there; it is the window that is missing.
    EXPECT_FALSE(windowOf(control.get()));
    // These members need the line editor for their answer, so the call itself fails. That is why
    // invoke is used and not call, which expects S_OK.
    for (DISPID member : {id::IsModified, id::GetReadOnly}) {
        HRESULT hr = S_OK;
        invoke(control.get(), member, {}, &hr);
        EXPECT_EQ(hr, E_POINTER) << "dispid " << member;
    }
    HRESULT hr = S_OK;
    invoke(control.get(), id::SetReadOnly, {VARIANT::fromI2(1)}, &hr);
    EXPECT_EQ(hr, E_POINTER);
    // In contrast to the members above, these succeed as calls without a line editor and give an
    // ordinary answer.
    EXPECT_EQ(longOf(call(control.get(), id::CanUndo)), 0);
    EXPECT_EQ(longOf(call(control.get(), id::Disable)), 0);
    EXPECT_EQ(longOf(call(control.get(), id::Undo)), 1);
    EXPECT_EQ(textOf(call(control.get(), id::GetFileName)), "");
}

TEST_F(BrushEditorWithoutLineEditor, TheAboutBoxWithoutTheToolsServerSaysSo)
{
    const com::ComPtr<IDispatch> control = createControl();
    ASSERT_TRUE(control);
    // The answer has to be in place before AboutBox asks for it.
    m_prompts.answerMessageBox(IDOK);
    call(control.get(), id::AboutBox);
    // An assertion, not an expectation, because the lines below read the first prompt and must not
    // run when there is none.
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "TorvoTool.dll not correct registered.");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(m_prompts.prompts()[0].icon, MB_ICONERROR);
}

} // namespace

} // namespace brusheditortest
