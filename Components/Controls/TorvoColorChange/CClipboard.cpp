/*
 * Puts plain text on the system clipboard and reads it back through Qt, doing nothing when the
 * process has no GUI application object.
 */
#include "Components/Controls/TorvoColorChange/CClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace torvocolorchange {

int CClipboard::SetText(const std::u16string& text)
{
    // With no application object, or only a QCoreApplication, the cast gives null and the
    // clipboard is not asked for.
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard)
        return 0;
    clipboard->clear();
    if (text.empty())
        return 0;
    clipboard->setText(QString::fromStdU16String(text));
    return 1;
}

std::u16string CClipboard::GetText()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::clipboard()->text().toStdU16String();
}

} // namespace torvocolorchange
