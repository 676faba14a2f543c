/*
 * Supplies the definition dialogs with translated texts, the delete question, the status field and
 * the check for a name already taken. The question passes through the same translation lookup as
 * the other texts before the name is put in.
 */
#include "Components/Process/TorvoMotionbank/DialogMessages.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/ProgramText/AsciiText.h"

#include <QLabel>

#include <algorithm>

namespace torvomotionbank {

QString DialogMessages::text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("TorvoMotionbank", source));
}

bool DialogMessages::confirmDelete(const char* format, const std::string& name)
{
    const std::string question = text(format).toStdString();
    // The name is spliced in by hand, so a percent sign within it stays plain text. A text without
    // %s is shown unchanged.
    const std::size_t place = question.find("%s");
    const std::string filled =
        place == std::string::npos ? question : question.substr(0, place) + name + question.substr(place + 2);
    // No and Cancel both count as a refusal.
    return platform::PromptService::current().messageBox(filled, text("Warning").toStdString(),
                                                         MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES;
}

QLabel* DialogMessages::newStatusField(QWidget* parent)
{
    auto* status = new QLabel(parent);
    status->setObjectName("Status");
    status->setFrameShape(QFrame::StyledPanel);
    // The height is fixed from the font, so the field keeps its line while it is empty.
    status->setMinimumHeight(status->fontMetrics().height() + 6);
    return status;
}

bool DialogMessages::holdsName(const std::vector<std::string>& names, const QString& name)
{
    return std::ranges::any_of(names, [&name](const std::string& held) {
        return kvtext::AsciiText::EqualNoCase(held, name.toStdString());
    });
}

} // namespace torvomotionbank
