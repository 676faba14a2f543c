#pragma once
// The four fields of an IPv4 address, each blank or a number 0 to 255. Only the user's typing reports a
// change; filling the fields from an address does not.

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace kvshared {

class IpAddressEdit : public QWidget {
public:
    using Fields = std::array<std::optional<int>, 4>;

    explicit IpAddressEdit(QWidget* parent = nullptr);

    // The fields of a dotted address: each part read as a decimal number, blanks around it ignored (so
    // "010" is ten, not eight); a missing or empty part is 0; a part that is no number or exceeds 255 leaves
    // its field blank.
    static Fields FieldsOf(const std::string& address);

    void SetFields(const Fields& fields);
    // "a.b.c.d" of the four fields, a blank field as 0.
    std::string Text() const;
    void OnChanged(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    std::array<QLineEdit*, 4> m_fields{};
    std::function<void()> m_changed;
};

} // namespace kvshared
