/*
 * Shows an IPv4 address as four line edits with dots between them and converts between address
 * text, Fields and the edits. FieldsOf parses text without touching a widget, SetFields puts the
 * result into the edits, and Text joins what they hold.
 */
#include "Shared/IpAddressEdit/IpAddressEdit.h"

#include "Shared/TokenString/CTokenString.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cctype>

namespace kvshared {

namespace {

constexpr int maxPart = 255;

std::string trimmed(const std::string& text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // For text that is all blanks, first is the end and last the beginning, so the comparison
    // below fails and the result is empty.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::optional<int> partOf(const std::string& text)
{
    const std::string part = trimmed(text);
    if (part.empty())
        return 0;
    int value = 0;
    for (const char digit : part) {
        if (!std::isdigit(static_cast<unsigned char>(digit)))
            return std::nullopt;
        value = value * 10 + (digit - '0');
        // Tested after each digit, so value never exceeds 2559 and a long run of digits cannot
        // overflow. "256" goes 2, 25, 256 and is refused; "010" goes 0, 1, 10.
        if (value > maxPart)
            return std::nullopt;
    }
    return value;
}

} // namespace

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t index = 0; index < m_fields.size(); ++index) {
        if (index)
            layout->addWidget(new QLabel(".", this));
        QLineEdit* field = new QLineEdit(this);
        field->setObjectName(QString("ipField%1").arg(index));
        field->setValidator(new QIntValidator(0, maxPart, field));
        field->setMaxLength(3);
        // Qt emits textEdited for the user's edits but not for setText, which is what keeps
        // SetFields from calling m_changed.
        connect(field, &QLineEdit::textEdited, this, [this] {
            if (m_changed)
                m_changed();
        });
        layout->addWidget(field);
        m_fields[index] = field;
    }
}

IpAddressEdit::Fields IpAddressEdit::FieldsOf(const std::string& address)
{
    Fields fields{};
    kvshared::CTokenString<char> parts(address, '.');
    // Relies on NextToken giving an empty string once the parts run out, which partOf turns into
    // 0. Parts after the fourth are not read.
    for (std::optional<int>& field : fields)
        field = partOf(parts.NextToken());
    return fields;
}

void IpAddressEdit::SetFields(const Fields& fields)
{
    for (std::size_t index = 0; index < m_fields.size(); ++index)
        m_fields[index]->setText(fields[index] ? QString::number(*fields[index]) : QString());
}

std::string IpAddressEdit::Text() const
{
    std::string text;
    for (const QLineEdit* field : m_fields) {
        // Text is empty only before the first field, since each field adds at least one digit; a
        // blank one gives 0 through toInt.
        if (!text.empty())
            text += '.';
        text += std::to_string(field->text().toInt());
    }
    return text;
}

} // namespace kvshared
