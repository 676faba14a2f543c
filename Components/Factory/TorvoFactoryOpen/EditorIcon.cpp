/*
 * Turns the editor name of an alias entry into one of Qt's standard pictures, as the application's
 * current style draws it, so a QApplication has to exist before either function is called.
 */
#include "Components/Factory/TorvoFactoryOpen/EditorIcon.h"

#include "Platform/Files/NameCase.h"

#include <QApplication>
#include <QStyle>

namespace torvofactoryopen {

namespace {

QIcon standardIcon(QStyle::StandardPixmap picture)
{
    return QApplication::style()->standardIcon(picture);
}

} // namespace

QIcon EditorIcon::forEditor(const std::optional<std::string>& editor)
{
    struct Kind {
        const char* name;
        QStyle::StandardPixmap picture;
    };
    // The first name equal without regard to case decides: "graphics" gets the computer picture.
    static constexpr Kind kinds[] = {
        {"Graphics", QStyle::SP_ComputerIcon},
        {"Brush", QStyle::SP_DialogResetButton},
        {"ColorChange", QStyle::SP_BrowserReload},
        {"Text", QStyle::SP_FileIcon},
    };
    if (editor)
        for (const Kind& kind : kinds)
            if (platform::NameCase::equal(*editor, kind.name))
                return standardIcon(kind.picture);
    return {};
}

QIcon EditorIcon::browse()
{
    return standardIcon(QStyle::SP_DirOpenIcon);
}

} // namespace torvofactoryopen
