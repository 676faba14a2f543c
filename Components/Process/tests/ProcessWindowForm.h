#pragma once
// A plug-in's process window control, made by its ProgID in a registered store, and the form it shows; the tests
// drive the form's widgets as a user would and read back the instruction lines they change.

#include "Components/Process/tests/ProcessServers.h"

#include "Platform/Ui/IControlWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace processservertest {

inline void processWindowApplication()
{
    static int argc = 1;
    static char name[] = "ProcessWindowTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// The texts of a form that are cut in their places: a label, a button's caption or a group's title narrower or
// lower than the text.
inline QStringList clippedTexts(const QWidget& form)
{
    QStringList clipped;
    const auto holds = [&clipped](const QWidget& widget, const QString& text, int room) {
        const QFontMetrics metrics = widget.fontMetrics();
        if (widget.width() < metrics.horizontalAdvance(text) + room || widget.height() < metrics.height())
            clipped << text;
    };
    for (const QLabel* label : form.findChildren<QLabel*>())
        holds(*label, label->text(), 0);
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            holds(*button, button->text(), button->iconSize().width() * button->inherits("QRadioButton"));
    for (const QGroupBox* group : form.findChildren<QGroupBox*>())
        holds(*group, group->title(), 0);
    return clipped;
}

template <class Window> class ProcessWindowForm : public ProcessServers {
protected:
    ProcessWindowForm(const std::vector<std::string>& servers, const std::string& windowProgId)
        : ProcessServers(servers)
    {
        processWindowApplication();
        control = create<Window>(windowProgId);
        com::ComPtr<IControlWidget> host;
        if (control)
            control->QueryInterface(com::interfaceId<IControlWidget>(), host.putVoid());
        if (host)
            form.reset(host->widget(nullptr));
    }

    com::ComPtr<TORVOLOMARLib::IInstruction> instruction(const std::string& progId, const std::string& line)
    {
        int result = -1;
        const auto item = parsedLine(progId, line, result);
        com::ComPtr<TORVOLOMARLib::IInstruction> parsed;
        if (item)
            item->QueryInterface(com::interfaceId<TORVOLOMARLib::IInstruction>(), parsed.putVoid());
        return parsed;
    }

    com::ComPtr<Window> control;
    std::unique_ptr<QWidget> form;
};

} // namespace processservertest
